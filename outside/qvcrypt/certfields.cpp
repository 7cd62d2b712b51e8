/*
 * Reads named fields out of an X.509 certificate. CertField picks a reader by field name (date,
 * name entry, serial, public key or extension), and each reader returns nullopt when the field or
 * item is unknown, absent or cannot be converted. Dates are split into calendar parts through
 * ASN1_TIME_to_tm. Name entries are converted from UTF-8 to the process's ANSI code page. EndDay
 * turns the end date into a day count through DaysFromCivil.
 */
#include "outside/qvcrypt/certfields.h"

#include <openssl/bn.h>
#include <openssl/objects.h>

#include <cstdio>
#include <ctime>

#include "outside/qvcrypt/ossl.h"
#include "platform/codepage.h"

namespace qvcrypt {

namespace {

// The year is zero-padded to 4 digits and every other item to 2; a date in March has tm_mon 2, so
// "month" gives "03".
std::optional<std::string> DatePart(const ASN1_TIME* time, std::string_view item) {
  struct tm tm = {};
  if (time == nullptr || ASN1_TIME_to_tm(time, &tm) != 1) return std::nullopt;
  int value = 0;
  int width = 2;
  if (item == "year") {
    value = tm.tm_year + 1900;
    width = 4;
  } else if (item == "month") {
    value = tm.tm_mon + 1;
  } else if (item == "day") {
    value = tm.tm_mday;
  } else if (item == "hour") {
    value = tm.tm_hour;
  } else if (item == "minute") {
    value = tm.tm_min;
  } else if (item == "second") {
    value = tm.tm_sec;
  } else {
    return std::nullopt;
  }
  char text[16];
  // The width comes from the argument list, and 16 bytes hold any int with its sign.
  std::snprintf(text, sizeof text, "%0*d", width, value);
  return std::string(text);
}

int NameNid(std::string_view item) {
  if (item == "CN") return NID_commonName;
  if (item == "OU") return NID_organizationalUnitName;
  if (item == "O") return NID_organizationName;
  if (item == "L") return NID_localityName;
  if (item == "ST") return NID_stateOrProvinceName;
  if (item == "C") return NID_countryName;
  return NID_undef;
}

std::optional<std::string> NamePart(const X509_NAME* name, std::string_view item) {
  const int nid = NameNid(item);
  if (name == nullptr || nid == NID_undef) return std::nullopt;
  // Starting after -1 searches from the first entry, so only the first entry with that NID is
  // read.
  const int index = X509_NAME_get_index_by_NID(name, nid, -1);
  if (index < 0) return std::nullopt;
  unsigned char* utf8 = nullptr;
  const int n = ASN1_STRING_to_UTF8(&utf8, X509_NAME_ENTRY_get_data(X509_NAME_get_entry(name, index)));
  // A negative count means libcrypto allocated no buffer, so there is nothing to free.
  if (n < 0) return std::nullopt;
  std::string text(reinterpret_cast<const char*>(utf8), static_cast<size_t>(n));
  // The UTF-8 buffer belongs to libcrypto and is freed only after it has been copied into text.
  OPENSSL_free(utf8);
  std::string converted;
  if (!platform::ConvertCodePage(text, platform::kCodePageUtf8, platform::GetACP(), converted))
    return std::nullopt;  // a name the code page cannot write
  return converted;
}

std::optional<std::string> SerialBytes(X509* cert) {
  Owned<BIGNUM> serial(ASN1_INTEGER_to_BN(X509_get0_serialNumber(cert), nullptr));
  if (!serial) return std::nullopt;
  std::string out(static_cast<size_t>(BN_num_bytes(serial.get())), '\0');
  BN_bn2bin(serial.get(), reinterpret_cast<unsigned char*>(out.data()));
  // A zero serial has no bytes in BN_num_bytes, so it is returned as one zero byte rather than as
  // an empty string.
  if (out.empty()) out.assign(1, '\0');
  return out;
}

std::optional<std::string> BankExtension(X509* cert) {
  Owned<ASN1_OBJECT> oid(OBJ_txt2obj(kBankExtensionOid, 1));
  // When the OID text cannot be parsed, index stays -1 and the extension counts as absent.
  const int index = oid ? X509_get_ext_by_OBJ(cert, oid.get(), -1) : -1;
  if (index < 0) return std::nullopt;
  const ASN1_OCTET_STRING* value = X509_EXTENSION_get_data(X509_get_ext(cert, index));
  return ToBase64(std::string_view(reinterpret_cast<const char*>(ASN1_STRING_get0_data(value)),
                                   static_cast<size_t>(ASN1_STRING_length(value))));
}

}  // namespace

std::string PublicKeyBytes(X509* cert) {
  const ASN1_BIT_STRING* key = X509_get0_pubkey_bitstr(cert);
  if (key == nullptr) return {};
  return std::string(reinterpret_cast<const char*>(ASN1_STRING_get0_data(key)),
                     static_cast<size_t>(ASN1_STRING_length(key)));
}

std::optional<std::string> CertField(X509* cert, std::string_view field, std::string_view item) {
  if (field == "beginDate") return DatePart(X509_get0_notBefore(cert), item);
  if (field == "endDate") return DatePart(X509_get0_notAfter(cert), item);
  if (field == "issuer") return NamePart(X509_get_issuer_name(cert), item);
  if (field == "subject") return NamePart(X509_get_subject_name(cert), item);
  // The fields below take no item, so any non-empty item makes them unknown.
  if (!item.empty()) return std::nullopt;
  if (field == "version") return std::to_string(X509_get_version(cert));
  if (field == "serialNumber") return SerialBytes(cert);
  if (field == "publicKey") {
    std::string bytes = PublicKeyBytes(cert);
    // A certificate without key bits gives nullopt rather than an empty string.
    if (bytes.empty()) return std::nullopt;
    return bytes;
  }
  if (field == "bankExtension") return BankExtension(cert);
  return std::nullopt;
}

bool CertificateMatchesKey(X509* cert, EVP_PKEY* key) {
  return cert != nullptr && key != nullptr && X509_check_private_key(cert, key) == 1;
}

long DaysFromCivil(long year, unsigned month, unsigned day) {
  // Years are counted from March, which puts the leap day at the end of the year. For 1970-01-01:
  // year 1969, era 4, yoe 369, doy 306, doe 135080, and 584388 + 135080 - 719468 = 0.
  year -= month <= 2;
  // Negative years are shifted down before dividing, so era rounds toward minus infinity.
  const long era = (year >= 0 ? year : year - 399) / 400;
  const auto yoe = static_cast<unsigned>(year - era * 400);
  const unsigned doy = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long>(doe) - 719468;
}

std::optional<long> EndDay(X509* cert) {
  struct tm tm = {};
  if (ASN1_TIME_to_tm(X509_get0_notAfter(cert), &tm) != 1) return std::nullopt;
  return DaysFromCivil(tm.tm_year + 1900L, static_cast<unsigned>(tm.tm_mon + 1),
                       static_cast<unsigned>(tm.tm_mday));
}

}  // namespace qvcrypt
