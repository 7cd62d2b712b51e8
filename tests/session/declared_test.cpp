// The declared shapes of the host API and the login session, both editions: the seven C
// functions, their bodies and the login road, the keep-alive thread, the communication route,
// the login steps and the logout transaction. Compile-time only: a changed shape fails the build.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/handles.h"
#include "platform/wintypes.h"
#include "session/alivethread.h"
#include "session/certrenewal.h"
#include "session/commroute.h"
#include "session/dllfun.h"
#include "session/loginrecords.h"
#include "session/loginroads.h"
#include "session/loginsequence.h"
#include "session/logouttransaction.h"
#include "session/qvbase_api.h"
#include "util/stlutil.h"
#include "vcl/component.h"
#include "vcl/thread.h"

// The seven exports: plain C functions in the system's API convention, with the host's types.
static_assert(std::is_same_v<decltype(&InitModule), int(QVBASE_CALL*)(const char*, char**, int*, char*)>);
static_assert(std::is_same_v<decltype(&Login), int(QVBASE_CALL*)(const char*, char**, int*, char*)>);
static_assert(std::is_same_v<decltype(&Logout), int(QVBASE_CALL*)(char*)>);
static_assert(std::is_same_v<decltype(&GetSysInfo), int(QVBASE_CALL*)(const char*, char**, int*, char*)>);
static_assert(std::is_same_v<decltype(&SetAlive), int(QVBASE_CALL*)(char*)>);
static_assert(std::is_same_v<decltype(&SetConfig), int(QVBASE_CALL*)(int, char*)>);
static_assert(std::is_same_v<decltype(&FreeBuffer), int(QVBASE_CALL*)(void*, char*)>);
static_assert(std::is_same_v<QVBaseListCall, decltype(&InitModule)> &&
              std::is_same_v<QVBaseErrCall, decltype(&Logout)> &&
              std::is_same_v<QVBaseSetConfig, decltype(&SetConfig)> &&
              std::is_same_v<QVBaseFreeBuffer, decltype(&FreeBuffer)>);

// Their ordinals and result codes.
static_assert(QVBASE_ORDINAL_INITMODULE == 100 && QVBASE_ORDINAL_LOGIN == 200 &&
              QVBASE_ORDINAL_LOGOUT == 300 && QVBASE_ORDINAL_GETSYSINFO == 400 &&
              QVBASE_ORDINAL_SETALIVE == 500 && QVBASE_ORDINAL_SETCONFIG == 600 &&
              QVBASE_ORDINAL_FREEBUFFER == 1000);
static_assert(QVBASE_OK == 0 && QVBASE_NOT_ONLINE == -4 && QVBASE_CARD_USERS_ONLY == -6 &&
              QVBASE_CANCELLED == -7 && QVBASE_FAILED == -9);
static_assert(kResultOk == 0 && kResultNotOnline == -4 && kResultCardUsersOnly == -6 &&
              kResultCancelled == -7 && kResultFailed == -9);

// No entry function: loading the library creates nothing and unloading runs the teardown of a
// static object, the Linux form of the loader's calls (an earlier choice).

// The bodies, the result-code map and the initialisation check. The host's error buffer
// reaches them as the text that the export then writes into it, bounded (the agreed bound of
// the error text); AllocOutBuffer takes outLen too, so that a null one is refused before
// anything is handed out (the agreed null rule), and sets it in place of returning the length.
static_assert(std::is_same_v<decltype(&MapReturnCode), int (*)(int, std::string&)>);
static_assert(std::is_same_v<decltype(&CheckInited), int (*)(bool, std::string&)>);
static_assert(std::is_same_v<decltype(&AllocOutBuffer), void (*)(char**, int*, const std::string&)>);
static_assert(std::is_same_v<decltype(&DoFreeBuffer), int (*)(void*)>);
static_assert(std::is_same_v<decltype(&DoInitModule), int (*)(const char*, char**, int*, std::string&)>);
static_assert(std::is_same_v<decltype(&DoLogin), int (*)(const char*, char**, int*, std::string&)>);
static_assert(std::is_same_v<decltype(&DoLogout), int (*)(std::string&)>);
static_assert(std::is_same_v<decltype(&DoGetSysInfo), int (*)(const char*, char**, int*, std::string&)>);
static_assert(std::is_same_v<decltype(&DoSetAlive), int (*)(std::string&)>);
static_assert(std::is_same_v<decltype(&DoSetConfig), int (*)(int, std::string&)>);

// The login road: the road chosen by the login type, the silent road and the online dialog's.
static_assert(std::is_same_v<decltype(&LoginCore), int (*)(const char*, std::string&)>);
static_assert(
    std::is_same_v<decltype(&SilentLogin), int (*)(const char*, const char*, const char*, std::string&)>);
static_assert(std::is_same_v<decltype(&ShowOnlineLogin), int (*)(std::string&)>);

// The keep-alive thread: a thread of the class library with the four fields, in this order of
// declaration. It shares ownership of the wrappers it probes through (agreed), and its
// constructor takes the probe period, a setting (agreed), in place of the suspended flag: the
// class library's thread is always made suspended.
static_assert(std::is_base_of_v<vcl::TThread, TAliveThread> && std::has_virtual_destructor_v<TAliveThread>);
static_assert(std::is_constructible_v<TAliveThread, std::shared_ptr<TQVCom>, std::shared_ptr<TQVCrypt>,
                                      platform::DWORD>);
static_assert(std::is_same_v<decltype(&TAliveThread::m_pCom), std::shared_ptr<TQVCom> TAliveThread::*>);
static_assert(std::is_same_v<decltype(&TAliveThread::m_pCrypt), std::shared_ptr<TQVCrypt> TAliveThread::*>);
static_assert(std::is_same_v<decltype(&TAliveThread::m_dwOwnerThreadId), platform::DWORD TAliveThread::*>);
static_assert(std::is_same_v<decltype(&TAliveThread::m_hStopEvent), platform::HANDLE TAliveThread::*>);
static_assert(std::is_same_v<platform::DWORD, uint32_t>);
// Execute is the thread's virtual body: a class that overrides it compiles.
struct DeclaredAliveThreadProbe : TAliveThread {
  void Execute() override;
};
static_assert(std::is_polymorphic_v<DeclaredAliveThreadProbe>);

// The communication route, of the login-steps unit (namespace loginsteps): the step map and
// the application name it keeps.
static_assert(std::is_same_v<loginsteps::StepMap, std::map<std::string, std::string>>);
static_assert(std::is_same_v<decltype(&loginsteps::g_AppName), std::string*>);
static_assert(std::is_same_v<decltype(&loginsteps::PrepareConnection),
                             bool (*)(std::vector<std::string>&, std::string&, loginsteps::StepMap&)>);
static_assert(std::is_same_v<decltype(&loginsteps::CreateCommRoute), void (*)(loginsteps::StepMap&)>);
static_assert(std::is_same_v<decltype(&loginsteps::UpdateCardNumber), void (*)()>);
static_assert(std::is_same_v<decltype(&loginsteps::GetLoginNames), void (*)(std::vector<std::string>&)>);
static_assert(std::is_same_v<decltype(&loginsteps::ReadCert), void (*)()>);

// The login steps, the login transaction, the renewal and property download, the logout.
static_assert(std::is_same_v<decltype(&loginsteps::Login), int (*)(loginsteps::StepMap&, vcl::TComponent*)>);
static_assert(std::is_same_v<decltype(&loginsteps::PrepareCertificate), bool (*)()>);
static_assert(
    std::is_same_v<decltype(&loginsteps::SendLogin), void (*)(loginsteps::StepMap&, vcl::TComponent*)>);
static_assert(std::is_same_v<decltype(&loginsteps::AssociateCertCard),
                             int (*)(vcl::TComponent*, std::string, std::string)>);
static_assert(std::is_same_v<decltype(&loginsteps::GetPropFile), void (*)()>);
static_assert(std::is_same_v<decltype(&loginsteps::RequestUpdateCert), void (*)()>);
static_assert(std::is_same_v<decltype(&SendLogoutTransaction), bool (*)()>);
