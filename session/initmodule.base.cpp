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
#include "session/hosttexts.h"
#include "sysinfo/loader.h"
#include "sysinfo/sysinfo.h"
#include "sysinfo/sysproperty.h"
#include "util/strutil.h"
#include "vcl/application.h"

int DoInitModule(const char* params, char** out, int* outLen, std::string& err) {
  // The second lambda is Guarded's cleanup: it releases whatever process-wide objects the steps
  // made before one of them failed.
  return boundary::Guarded(
      "InitModule", err,
      [&] {
        // Any session left by an earlier call is ended, then that call's objects are freed, so a
        // repeated InitModule starts from nothing.
        DoLogout(err);
        ReleaseGlobals();
        // The parameters are read only after the old state has been released, so an invalid list
        // leaves the library uninitialised.
        const hostparams::InitParams init = hostparams::ReadInitParams(params);
        const std::string& appName = init.appName;
        vcl::Application->SetHandle(init.parent);

        // The store is loaded first and the wrappers are made only after LoadBaseDlls; the
        // wrappers take the g_hQVCrypt and g_hQVCom handles.
        const TESSERA* store = InitStoreLibrary(appName);
        StoreInit();
        TDLLWrapper::LoadDLLs(appName.c_str());
        InitLanguageLibrary(appName);
        // The texts are copied right after the language library loads, so the host's codes keep
        // their texts in the current language even if a later step fails.
        hosttexts::Keep();
        LoadBaseDlls(appName);
        auto crypt = std::make_shared<TQVCrypt>(g_hQVCrypt, appName);
        SetWrappers(std::move(crypt), std::make_shared<TQVCom>(g_hQVCom));
        g_SysInfo = new SysInfo;
        g_SysInfo->BaseInfo.SetAppNam(appName);
        LoadSysInfo(g_SysInfo);
        // Both passwords are set empty after LoadSysInfo, so whatever LoadSysInfo read, the
        // session starts with no online or card password.
        g_SysInfo->UserInfo.SetOnlinePwd("");
        g_SysInfo->UserInfo.SetIccPwd("");
        g_SysInfo->BaseInfo.SetConnTyp(StrUtil::ToInt(init.connType));
        g_SysProperty = new TSysProperty(appName);

        // ResultList writes the keys in byte order: QVCOM, then QVCRYPT, then QVTESSERA.
        AllocOutBuffer(out, outLen,
                       hostparams::ResultList({{"QVCOM", hostparams::HandleText(g_hQVCom)},
                                               {"QVCRYPT", hostparams::HandleText(g_hQVCrypt)},
                                               {"QVTESSERA", hostparams::HandleText(store->Module())}}));
        err.clear();
        return kResultOk;
      },
      [] { ReleaseGlobals(); });
}
