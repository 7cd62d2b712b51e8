// QVBaseV1's initialisation check and coded texts.
#include "session/dllfun.h"

#include "bridges/globals.h"
#include "sysinfo/messagetext.h"
#include "sysinfo/sysinfo.h"
#include "sysinfo/threadobjects.h"

// The status is read only after all six slots are known to be set, so a partly filled block gets
// -9 and never reaches the sysInfo lookup.
int CheckInited(bool needOnline, std::string& err) {
  const ThreadObjects& objects = CurrentThreadObjects();
  if (objects.com.Get() == nullptr || objects.crypt.Get() == nullptr || objects.sysProperty.Get() == nullptr ||
      objects.translate.Get() == nullptr || objects.sysInfo.Get() == nullptr || objects.globalVar.Get() == nullptr) {
    err = globals::kNotInited;
    return kResultFailed;
  }
  if (needOnline && objects.sysInfo.Get()->UserInfo.GetStatus() != userstatus::kOnline) {
    err = CodedText("BAS0001");
    return kResultNotOnline;
  }
  err.clear();
  return kResultOk;
}

std::string CodedText(const char* code) {
  // Any failure of the lookup yields the bare code, which keeps CodedText from throwing.
  try {
    const std::string text = MessageOf(code);
    // When MessageOf returns the code itself, that is returned as it is rather than doubled as
    // "BAS0001 BAS0001"; any other text gets the code and a blank in front.
    return text == code ? text : std::string(code) + " " + text;
  } catch (...) {
    return code;
  }
}
