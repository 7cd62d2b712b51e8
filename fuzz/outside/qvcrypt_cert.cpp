// Fuzz target: certificates from outside (any bytes as PEM, DER or Base64 text) and every
// field the library reads from them (the entry point checks each field's length against the
// caller's buffer).
#include <cstdint>
#include <string_view>

#include "outside/qvcrypt/certfields.h"
#include "outside/qvcrypt/ossl.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  qvcrypt::Owned<X509> cert = qvcrypt::ParseCertificate(bytes);
  if (!cert) return 0;
  static constexpr std::string_view kFields[][2] = {
      {"version", ""},       {"serialNumber", ""},    {"publicKey", ""},    {"bankExtension", ""},
      {"beginDate", "year"}, {"beginDate", "second"}, {"endDate", "month"}, {"endDate", "day"},
      {"issuer", "CN"},      {"subject", "O"},        {"subject", "C"},     {"issuer", "ST"}};
  for (const auto& field : kFields) qvcrypt::CertField(cert.get(), field[0], field[1]);
  qvcrypt::EndDay(cert.get());
  qvcrypt::PublicKeyBytes(cert.get());
  qvcrypt::CertificateText(cert.get());
  return 0;
}
