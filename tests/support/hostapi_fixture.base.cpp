#include "tests/support/hostapi_fixture.h"

#include "bridges/storeclient.h"
#include "core/qvproperty.h"
#include "outside/qvsafelib/qvsafelib.h"
#include "platform/comserver.h"
#include "session/dllfun.h"
#include "sysinfo/messagetext.h"
#include "sysinfo/settingsstore.h"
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

void HostApiTest::NameServer(const std::string& host) {
  SetSetting("connect", "selected", host);
  SaveSettingsSection("hosts", QVPropertyVector("host=" + host, " ;", "\r\n"));
}

std::string HostText(const char* code, bool) { return std::string(code) + " " + GetMessageText(code, true); }

}  // namespace hostapi_test
