// InitModule's body: ends what an earlier call left, loads the outside libraries in their order,
// makes the process-wide objects and answers the module handles.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "bridges/basedlls.h"
#include "bridges/dllwrapper.h"
#include "bridges/langclient.h"
#include "bridges/qvcom.h"
#include "bridges/qvcrypt.h"
#include "bridges/storeclient.h"
#include "edition/exception.h"
#include "session/boundary.h"
#include "session/dllfun.h"
#include "session/hostparams.h"
#include "session/loginlock.h"
#include "sysinfo/loader.h"
#include "sysinfo/sysinfo.h"
#include "sysinfo/sysproperty.h"
#include "text/mbcs.h"
#include "util/strutil.h"
#include "vcl/application.h"

namespace {

constexpr char kInvalidAppName[] = "BAS0002 Invalid application name.";
constexpr char kInvalidConnType[] = "BAS0003 Invalid connection method.";

// The application name names a registry key and, through it, folders: it must be one plain
// name, without '\', '/', ".." or control characters (a double-byte character is taken whole,
// so a GBK or Big5 trail byte 0x5C is not a '\').
bool IsPlainName(std::string_view name) {
  if (name.empty() || name.find("..") != std::string_view::npos) return false;
  for (size_t i = 0; i < name.size(); i += mbcs::CharLength(name, i)) {
    if (mbcs::CharLength(name, i) == 2) continue;
    const auto c = static_cast<unsigned char>(name[i]);
    if (c == '\\' || c == '/' || c < 0x20 || c == 0x7F) return false;
  }
  return true;
}

// A module handle as a signed decimal number of its full width.
std::string HandleText(const void* handle) { return std::to_string(reinterpret_cast<intptr_t>(handle)); }

platform::HWND WindowOf(const std::string& text) {
  return reinterpret_cast<platform::HWND>(static_cast<intptr_t>(StrUtil::ToInt(text)));
}

}  // namespace

int DoInitModule(const char* params, char** out, int* outLen, std::string& err) {
  const LoginLockHold hold;
  if (const int refused = CheckLoginLock(hold, err)) return refused;
  return boundary::Guarded(
      "InitModule", err,
      [&] {
        DoLogout(err);
        ReleaseGlobals();
        const STLUtil::StringMap items = hostparams::Parse(params);
        const std::string appName = hostparams::Value(items, "APPNAM");
        const std::string connType = hostparams::Value(items, "CONTYP");
        if (!IsPlainName(appName)) throw TException(kInvalidAppName);
        if (connType.empty()) throw TException(kInvalidConnType);
        vcl::Application->SetHandle(WindowOf(hostparams::Value(items, "PARENT")));

        const TESSERA* store = InitStoreLibrary(appName);
        StoreInit();
        TDLLWrapper::LoadDLLs(appName.c_str());
        InitLanguageLibrary(appName);
        LoadBaseDlls(appName);
        auto crypt = std::make_shared<TQVCrypt>(g_hQVCrypt, appName);
        SetWrappers(std::move(crypt), std::make_shared<TQVCom>(g_hQVCom));
        g_SysInfo = new SysInfo;
        g_SysInfo->BaseInfo.SetAppNam(appName);
        LoadSysInfo(g_SysInfo);
        g_SysInfo->UserInfo.SetOnlinePwd("");
        g_SysInfo->UserInfo.SetIccPwd("");
        g_SysInfo->BaseInfo.SetConnTyp(StrUtil::ToInt(connType));
        g_SysProperty = new TSysProperty(appName);

        AllocOutBuffer(out, outLen,
                       hostparams::ResultList({{"QVCOM", HandleText(g_hQVCom)},
                                               {"QVCRYPT", HandleText(g_hQVCrypt)},
                                               {"QVTESSERA", HandleText(store->Module())}}));
        err.clear();
        return kResultOk;
      },
      [] { ReleaseGlobals(); });
}
