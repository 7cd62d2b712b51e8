// QVBaseV1's InitModule: the calling thread's session ended and its object block released, then
// the six objects made in their order, each stored in its slot at once, the registry read into
// the system information and the skin's colours set; answers the two module handles.
#include <memory>
#include <string>

#include "bridges/qvcom.h"
#include "bridges/qvcrypt.h"
#include "edition/exception.h"
#include "session/boundary.h"
#include "session/dllfun.h"
#include "session/globalvar.h"
#include "session/hostparams.h"
#include "sysinfo/loader.h"
#include "sysinfo/sysinfo.h"
#include "sysinfo/sysproperty.h"
#include "sysinfo/threadobjects.h"
#include "sysinfo/translate.h"
#include "util/strutil.h"
#include "vcl/application.h"

namespace {

constexpr char kPatternFile[] = "pattern.ini";

// The session record's keep-alive thread ends before any wrapper of the block goes.
void StopRecord(TGlobalVar& record) { record.StopAlive(); }

// The skin's colours from the property folder's pattern.ini, read into the reference data's
// pattern table.
void LoadSkin(TQVCrypt& crypt, TSysProperty& reference, SysInfo& info) {
  if (!crypt.LoadEncryptIni(info.LocalFile.GetPropDir() + kPatternFile, reference.pattern)) return;
  info.SysPattern.SetColors(reference.pattern[info.BaseInfo.GetPattern()]);
}

}  // namespace

int DoInitModule(const char* params, char** out, int* outLen, std::string& err) {
  // The thread's block is made at its first call, under the boundary like every other step.
  ThreadObjects* block = nullptr;
  return boundary::Guarded(
      "InitModule", err,
      [&] {
        ThreadObjects& objects = *(block = &CurrentThreadObjects());
        DoLogout(err);
        objects.Release();
        const hostparams::InitParams init = hostparams::ReadInitParams(params);
        const std::string& appName = init.appName;
        vcl::Application->SetHandle(init.parent);

        objects.crypt.Reset(std::make_unique<TQVCrypt>(appName));
        TQVCrypt& crypt = objects.crypt.Required();
        objects.translate.Reset(std::make_unique<TTranslate>());
        objects.com.Reset(std::make_unique<TQVCom>(appName));
        objects.sysProperty.Reset(std::make_unique<TSysProperty>(appName, crypt.Module()));
        objects.sysInfo.Reset(std::make_unique<SysInfo>());
        objects.globalVar.Reset(std::make_unique<TGlobalVar>(), StopRecord);
        static const bool registered = (RegisterReleaseAtExit(), true);
        static_cast<void>(registered);

        SysInfo& info = objects.sysInfo.Required();
        info.BaseInfo.SetAppNam(appName);
        info.BaseInfo.SetConnTyp(StrUtil::ToInt(init.connType));
        LoadSysInfo(&info);
        LoadSkin(crypt, objects.sysProperty.Required(), info);

        AllocOutBuffer(
            out, outLen,
            hostparams::ResultList({{"QVCOM", hostparams::HandleText(objects.com.Required().ownLibrary)},
                                    {"QVCRYPT", hostparams::HandleText(crypt.Module())}}));
        err.clear();
        return kResultOk;
      },
      [&] {
        if (block != nullptr) block->Release();
      });
}
