/*
 * Turns the certificate fields a FieldReader returns into the viewer's texts. ReadCertificate
 * pulls each field through the reader and formats it with the helpers here. It stores each row's
 * value and detail lines in CertTexts and passes the lines to the stored callback, in the order
 * the fields are read. Dates and names are read one sub-field at a time, using the fixed part
 * lists below.
 */
#include "dialogs/certfields.h"

#include "core/base64.h"
#include "edition/exception.h"
#include "sysinfo/datestrings.h"
#include "sysinfo/messagetext.h"
#include "util/byteutil.h"
#include "util/strutil.h"

namespace certfields {

namespace {

// Sub-field names in the order the six-element date arrays are indexed, so index 0 is always the
// year and index 5 the second.
constexpr std::array<const char*, 6> kDateParts = {"year", "month", "day", "hour", "minute", "second"};
// Sub-field names in NameParts index order; NameLines also prints them as the line labels.
constexpr std::array<const char*, 6> kNameParts = {"CN", "OU", "O", "L", "ST", "C"};
constexpr size_t kEnterpriseOffset = 7;

std::array<std::string, 6> ReadDate(const FieldReader& field, const char* name) {
  std::array<std::string, 6> parts;
  // Each part is field(name, sub-field): ReadDate(field, "endDate")[0] is field("endDate",
  // "year").
  for (size_t i = 0; i < parts.size(); ++i) parts[i] = field(name, kDateParts[i]);
  return parts;
}

NameParts ReadName(const FieldReader& field, const char* name) {
  NameParts parts;
  for (size_t i = 0; i < parts.size(); ++i) parts[i] = field(name, kNameParts[i]);
  return parts;
}

}  // namespace

std::string RefusalText(const char* code) {
#if QV_EDITION_V1
  return MessageOf(code);
#else
  return FormatCodedMessage(code);
#endif
}

std::string VersionText(const std::string& version) {
  return "V" + std::to_string(static_cast<int64_t>(StrUtil::ToInt(version)) + 1);
}

std::string HexGroups(const std::string& bytes) {
  const std::string hex = String2BCD(bytes);
  std::string grouped;
  // Room for the digits plus at most one blank per four digits.
  grouped.reserve(hex.size() + hex.size() / 4);
  for (size_t i = 0; i < hex.size(); ++i) {
    grouped += hex[i];
    // A blank follows the digits at indices 3, 7, 11 and so on: "01A203B4" becomes "01A2 03B4 ",
    // and Trim then drops the trailing blank.
    if (i % 4 == 3) grouped += ' ';
  }
  return StrUtil::Trim(grouped);
}

std::string DateText(const std::array<std::string, 6>& parts, const DateWords& words) {
  return parts[0] + words.year + parts[1] + words.month + parts[2] + " " + parts[3] + ":" + parts[4] + ":" +
         parts[5];
}

std::vector<std::string> NameLines(const NameParts& name) {
  std::vector<std::string> lines;
  for (size_t i = 0; i < name.size(); ++i) lines.push_back(std::string(kNameParts[i]) + " = " + name[i]);
  return lines;
}

std::string NameSummary(const NameParts& name) {
  // The CN always opens the summary, even when it is empty; only the later parts are skipped when
  // empty.
  std::string summary = name[0];
  for (size_t i = 1; i < name.size(); ++i) {
    if (!name[i].empty()) summary += "," + name[i];
  }
  return summary;
}

std::string EnterpriseCode(const std::string& base64) {
  const std::string bytes = Base64::Decode(base64);
  // Nothing exists from index 7 on when there are seven bytes or fewer: seven bytes give "", eight
  // bytes give at most one character.
  if (bytes.size() <= kEnterpriseOffset) return "";
  const std::string code = bytes.substr(kEnterpriseOffset);
  // With no NUL, find returns npos and the whole remainder is kept.
  return code.substr(0, code.find('\0'));
}

CertTexts ReadCertificate(const FieldReader& field, const DateWords& words,
                          const std::function<void(Row row, const std::vector<std::string>& lines)>& stored) {
  CertTexts texts;
  // The row is stored first and the stored copy is then handed to the callback, so the caller sees
  // exactly what CertTexts keeps.
  const auto put = [&](Row row, std::string value, std::vector<std::string> lines) {
    texts.values[row] = std::move(value);
    texts.lines[row] = std::move(lines);
    stored(row, texts.lines[row]);
  };
  const std::string version = field("version", "");
  // Checked before any other field is read, so an empty version reaches no other field.
  if (version.empty()) throw TException(RefusalText("BAS0018"));
  const std::string versionText = VersionText(version);
  put(kVersion, versionText, {versionText});
  const std::string serial = HexGroups(field("serialNumber", ""));
  put(kSerial, serial, {serial});
  const std::string begin = DateText(ReadDate(field, "beginDate"), words);
  put(kBegin, begin, {begin});
  const std::array<std::string, 6> end = ReadDate(field, "endDate");
  // The three parts are joined as given, with no padding, so a one-digit month or day yields fewer
  // than eight digits and ParseYmdDate throws.
  texts.endDate = ParseYmdDate(end[0] + end[1] + end[2]);
  const std::string endText = DateText(end, words);
  put(kEnd, endText, {endText});
  const std::string key = HexGroups(field("publicKey", ""));
  // The key's hexadecimal appears only in the row's detail lines; the list value is a fixed text.
  put(kPublicKey, "RSA (1024 Bits)", {key});
  const NameParts issuer = ReadName(field, "issuer");
  texts.issuerCn = issuer[0];
  put(kIssuer, NameSummary(issuer), NameLines(issuer));
  const NameParts subject = ReadName(field, "subject");
  texts.subjectCn = subject[0];
  put(kSubject, NameSummary(subject), NameLines(subject));
  const std::string enterprise = EnterpriseCode(field("bankExtension", ""));
  put(kEnterprise, enterprise, {enterprise});
  return texts;
}

}  // namespace certfields
