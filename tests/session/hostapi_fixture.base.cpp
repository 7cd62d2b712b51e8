#include "tests/session/hostapi_fixture.h"

#include <stdexcept>

#include "bridges/globals.h"
#include "bridges/qvcom.h"
#include "bridges/storeclient.h"
#include "core/iniplus.h"
#include "outside/qvsafelib/qvsafelib.h"
#include "platform/comserver.h"
#include "session/dllfun.h"
#include "sysinfo/sysinfo.h"
#include "vcl/application.h"

namespace hostapi_test {

HostApiTest::HostApiTest() : install_(kApp) {
  install_.WithStore().WithLanguage().WithCrypt().WithComm().WithFolder("SysData");
  Bank::Reset();
  // The secure password field the login dialog creates, as the installation registers it.
  EXPECT_EQ(platform::RegisterInprocServer(qvsafelib::kProgId, qvsafelib::kFieldClass, QV_QVSAFELIB),
            platform::S_OK);
}

// Every keep-alive thread has ended when a test ends (its held probe released first): none may
// run on into the next test or the process's end.
HostApiTest::~HostApiTest() {
  Bank::Release();
  ReleaseGlobals(true);
  Bank::Reset();
  ResetStoreLibraryForTests();
  vcl::Application->SetHandle(nullptr);
}

std::string HostApiTest::Init() {
  const Answer answer = CallList(InitModule, kInitParams);
  EXPECT_EQ(answer.code, 0) << answer.err;
  return answer.out;
}

void HostApiTest::LogIn(const std::string& name, const std::string& password) {
  char err[128] = {};
  if (!g_QVCom->pInitCom(nullptr, false, "APPNAM=QVDemo ;URL=demo.quorvane.test:80", err)) {
    throw std::runtime_error(std::string("pInitCom: ") + err);
  }
  TIniPlus request, reply;
  request.PutProperty("NTUSRLGNX", {{"LGNNAM", name}, {"LGNPWD", password}}, 0);
  g_QVCom->Comm(2000, "NTUSRLGN", request, reply);
  g_SysInfo->UserInfo.SetLoginName(name);
  g_SysInfo->UserInfo.SetStatus(1);
}

}  // namespace hostapi_test
