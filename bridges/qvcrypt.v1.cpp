// QVBaseV1's own parts of the crypto wrapper: the constructors by handle alone and by
// application name (which loads QVCrypt from the installation and releases it), and the two
// steps the editions do their own way: no store key, and the certificate for GetCertField.
#include <string>

#include "bridges/internal/installedlibrary.h"
#include "bridges/internal/qvcrypt.h"
#include "bridges/qvcrypt.h"
#include "platform/module.h"

namespace {

constexpr installedlibrary::Failures kQVCryptLoadFailures{"读注册表出错！", "装载加密dll失败！"};

}  // namespace

TQVCrypt::TQVCrypt(void* module) { Init(module); }

TQVCrypt::TQVCrypt(const std::string& appName) : appName_(appName) {
  ownLibrary_ = installedlibrary::LoadBound(appName_, installation::kQVCryptFile,
                                            platform::LOAD_WITH_ALTERED_SEARCH_PATH, kQVCryptLoadFailures,
                                            [this](platform::HMODULE module) { Init(module); });
  pLoginThreadInit(appName_.c_str());
}

TQVCrypt::~TQVCrypt() {
  if (ownLibrary_ != nullptr) platform::FreeLibrary(ownLibrary_);
}

namespace qvcryptwrap::edition {

void PublishThreadId(platform::DWORD) {}

// The earlier edition has no shared store: the session's certificate is the card's, as this
// object last read it.
std::string SessionCertificate(const std::string& cardCert) { return cardCert; }

}  // namespace qvcryptwrap::edition
