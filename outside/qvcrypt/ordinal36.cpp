// Ordinal 36, which callers bind as optional; the QVCrypt-no36 variant leaves this file out.
#include <type_traits>

#include "outside/qvcrypt/cardaccess.h"
#include "outside/qvcrypt/control.h"
#include "outside/qvcrypt/output.h"
#include "outside/qvcrypt/qvcrypt_api.h"
#include "platform/ordinal.h"

using namespace qvcrypt;

// Installs a new-authority download: the certificate for the card's key, the encryption
// certificate and the encryption key data.
QV_EXPORT_ORDINAL(36, bool,
                  (const char* t1, int l1, const char* t2, int l2, const char* t3, int l3, char* err)) {
  Call call(36);
  if (call.Failure()) {
    WriteError(err, *call.Failure());
    return false;
  }
  if (l1 < 0 || l2 < 0 || l3 < 0 || (t1 == nullptr && l1 > 0) || (t2 == nullptr && l2 > 0) ||
      (t3 == nullptr && l3 > 0)) {
    WriteError(err, "Bad certificate.");
    return false;
  }
  CardAccess access = OpenCard();
  std::string error = access.error;
  if (access.card) {
    Owned<X509> cert = ParseCertificate(std::string_view(t1, static_cast<size_t>(l1)));
    Owned<X509> encCert = ParseCertificate(std::string_view(t2, static_cast<size_t>(l2)));
    if (access.card->InstallDoubleCertificate(cert.get(), encCert.get(),
                                              std::string_view(t3, static_cast<size_t>(l3)), error)) {
      return true;
    }
  }
  WriteError(err, error);
  return false;
}

static_assert(std::is_same_v<decltype(qv_ordinal_36), api::WriteDoubleCert>);
