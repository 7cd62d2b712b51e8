#include "session/commroute.h"

#include "core/qvproperty.h"
#include "edition/exception.h"
#include "sysinfo/settingsstore.h"
#include "util/strutil.h"

namespace loginsteps {

namespace {

constexpr char kNoServer[] =
    "No bank server is configured: \"selected\" of [connect] is blank and [hosts] has no record.";

}  // namespace

std::string ChosenServer() {
  const std::string selected = GetSetting("connect", "selected");
  if (!StrUtil::Trim(selected).empty()) return selected;
  QVPropertyVector hosts;
  LoadSettingsSection("hosts", hosts);
  if (hosts.empty()) throw TException(kNoServer);
  return hosts[0].GetValue("host");
}

}  // namespace loginsteps
