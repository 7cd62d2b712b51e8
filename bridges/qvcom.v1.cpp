// QVBaseV1's own parts of the communication wrapper: the constructor by application name (which
// loads QVCom from the installation and releases it) and its Comm of a request text, which
// sends without a character check and reads the speed.
#include <string>

#include "bridges/internal/installedlibrary.h"
#include "bridges/internal/qvcom.h"
#include "bridges/qvcom.h"
#include "platform/module.h"

namespace {

constexpr installedlibrary::Failures kQVComLoadFailures{"读注册表出错！", "装载通讯DLL失败！"};

}  // namespace

TQVCom::TQVCom(const std::string& appName) {
  ownLibrary = installedlibrary::LoadBound(appName, installation::kQVComFile, 0, kQVComLoadFailures,
                                           [this](platform::HMODULE module) { Init(module); });
}

TQVCom::~TQVCom() {
  if (ownLibrary != nullptr) platform::FreeLibrary(ownLibrary);
}

namespace qvcomwrap::edition {

std::string Comm(TQVCom& com, int kind, const std::string& code, const std::string& request,
                 bool replaceRet) {
  return Transact(com, kind, code, request, replaceRet, true);
}

}  // namespace qvcomwrap::edition
