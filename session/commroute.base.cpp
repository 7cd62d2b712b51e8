/*
 * Chooses QVBase's bank server from the settings store. It takes the "selected" value of the
 * connect section when that holds more than blanks, else the host of the first hosts record; an
 * empty hosts section raises TException.
 */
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
  const std::string selected = GetSetting(settingsnames::kConnect, settingsnames::kSelected);
  // The untrimmed value is returned; trimming only decides whether it counts as blank.
  if (!StrUtil::Trim(selected).empty()) return selected;
  QVPropertyVector hosts;
  LoadSettingsSection(settingsnames::kHosts, hosts);
  if (hosts.empty()) throw TException(kNoServer);
  return hosts[0].GetValue(settingsnames::kHost);
}

}  // namespace loginsteps
