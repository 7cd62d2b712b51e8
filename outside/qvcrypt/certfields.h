// What the card library tells about a certificate: its fields by name (ordinal 10), its key
// data and whether it belongs to a key.
//
// Fields and items:
//   "version"        the X.509 version number as decimal text (0 for v1, 2 for v3)
//   "serialNumber"   the serial number's bytes (big-endian, no sign byte)
//   "beginDate", "endDate" with "year" (4 digits), "month", "day", "hour", "minute",
//                    "second" (2 digits each), in UTC
//   "issuer", "subject" with "CN", "OU", "O", "L", "ST", "C": the first such entry, in the
//                    process's ANSI code page
//   "publicKey"      the bytes of the subject public key (for RSA, its DER RSAPublicKey)
//   "bankExtension"  Base64 of the value of the bank's enterprise-code extension
// The fields without items take the empty item.
#pragma once

#include <openssl/x509.h>

#include <optional>
#include <string>
#include <string_view>

namespace qvcrypt {

// The field's text or bytes; nullopt for a field or item that is unknown or absent.
std::optional<std::string> CertField(X509* cert, std::string_view field, std::string_view item);

// The bytes of the certificate's subject public key (the key data of ordinal 14).
std::string PublicKeyBytes(X509* cert);

// Whether the certificate is the one of that private key.
bool CertificateMatchesKey(X509* cert, EVP_PKEY* key);

// Days since 1970-01-01 of a calendar date (proleptic Gregorian).
long DaysFromCivil(long year, unsigned month, unsigned day);

// The day (days since 1970-01-01, UTC) on which the certificate's validity ends.
std::optional<long> EndDay(X509* cert);

}  // namespace qvcrypt
