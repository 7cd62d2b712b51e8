// The texts of the certificate viewer, formed from the fields of the session's certificate as
// the crypto library gives them one by one (TQVCrypt::GetCertField): the version, the serial
// number, the validity, the public key, the issuer's and the holder's names and the bank's
// enterprise code. The viewer never decodes certificate bytes itself. Both editions.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "vcl/sysutils.h"

namespace certfields {

// One field of the certificate: its text for the field and sub-field names ("version" and the
// empty text, "endDate" and "year", "issuer" and "CN", ...); empty when the library gives none.
using FieldReader = std::function<std::string(const std::string& field, const std::string& item)>;

// "V" and the version's number (StrUtil::ToInt) plus 1: "2" gives "V3", "0" gives "V1".
std::string VersionText(const std::string& version);

// The bytes as upper-case hexadecimal, two digits a byte, a blank after every fourth digit and
// none at the end: 01 A2 03 gives "01A2 03", 01 A2 03 B4 gives "01A2 03B4".
std::string HexGroups(const std::string& bytes);

// The words a date's text puts after its year and its month, in the language shown (the viewer
// takes the texts of "QVSM153" and "QVSM154": 年 and 月 in GBK or Big5, "-" in English).
struct DateWords {
  std::string year;
  std::string month;
};

// A date's six parts (year, month, day, hour, minute, second) as given, nothing padded:
// year, the year's word, month, the month's word, day " " hour ":" minute ":" second.
std::string DateText(const std::array<std::string, 6>& parts, const DateWords& words);

// A distinguished name's parts CN, OU, O, L, ST and C, in that order.
using NameParts = std::array<std::string, 6>;
// Its six lines "CN = ..." to "C = ...", empty parts included.
std::vector<std::string> NameLines(const NameParts& name);
// The CN, then each further non-empty part after a ",": an empty CN with OU X and O Y gives
// ",X,Y".
std::string NameSummary(const NameParts& name);

// The bank extension (Base64) decoded, from its eighth byte to the end, cut before the first NUL
// byte; empty when it decodes to fewer than eight bytes.
std::string EnterpriseCode(const std::string& base64);

// The text of a refusal the viewer raises for a message code: QVBase its coded text (the code, a
// blank and its text), QVBaseV1 its literal.
std::string RefusalText(const char* code);

// The viewer's list rows, in list order.
enum Row { kVersion, kSerial, kIssuer, kEnterprise, kBegin, kEnd, kSubject, kPublicKey, kRowCount };

// What the viewer shows of a certificate: each row's value (the list's second column) and detail
// lines, the two common names and the validity texts of the general text, and the end date.
struct CertTexts {
  std::array<std::string, kRowCount> values;
  std::array<std::vector<std::string>, kRowCount> lines;
  std::string issuerCn;
  std::string subjectCn;
  vcl::TDateTime endDate = 0;  // at midnight
};

// Reads the fields and forms the texts (the dates with words) in the field order: version,
// serial number, begin date, end date, public key, issuer, subject, bank extension;
// stored(row, lines) runs for each row as soon as its texts are formed. The public key's value is
// "RSA (1024 Bits)" whatever the key. Throws TException with RefusalText("BAS0018") for an empty
// version (nothing else read), and ParseYmdDate's TException when the end date's year, month and
// day do not join into an eight-digit date (the rows before it already stored).
CertTexts ReadCertificate(const FieldReader& field, const DateWords& words,
                          const std::function<void(Row row, const std::vector<std::string>& lines)>& stored);

}  // namespace certfields
