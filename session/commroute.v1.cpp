/*
 * Chooses QVBaseV1's bank server from the value XQBHost0 of the application's registry key Comm. A
 * value of only blanks raises TException; otherwise the value is returned untrimmed.
 */
#include "session/commroute.h"

#include "edition/exception.h"
#include "session/sessionobjects.h"
#include "sysinfo/sysinfo.h"
#include "util/appregistry.h"
#include "util/registryutil.h"
#include "util/strutil.h"

namespace loginsteps {

namespace {

constexpr char kNoServer[] = "No bank server is configured: the registry value XQBHost0 of the key Comm is blank.";

}  // namespace

std::string ChosenServer() {
  STLUtil::StringMap values;
  // The application name comes from the base info, so each application reads its own key.
  ReadAppRegistryOf(SessionSysInfo().BaseInfo.GetAppNam(), "Comm", values);
  const std::string host = RegValueText(values, "XQBHost0");
  if (StrUtil::Trim(host).empty()) throw TException(kNoServer);
  return host;
}

}  // namespace loginsteps
