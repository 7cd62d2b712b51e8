#include "sysinfo/messageboxes.h"

#include "bridges/globals.h"
#include "bridges/langclient.h"
#include "platform/ui.h"
#include "sysinfo/messagetext.h"
#include "sysinfo/sysinfo.h"
#include "vcl/application.h"

namespace {

constexpr char kQuestionCaption[] = "QVFR003";
constexpr char kCardErrorPrefix[] = "NC";

int Box(const std::string& text, const std::string& caption, platform::UINT flags) {
  return vcl::Application->MessageBox(text.c_str(), caption.c_str(), flags);
}

// The error box's text, mapped into the display code page once. A message code, alone or with
// its parameters, is looked up; one the language database does not know is a coded text of the
// bank ("NCB3001 ..."), GBK as all the bank's texts, and is mapped as any other text. Another
// text beginning "NC", an error text of the card library in the display code page, goes back to
// GBK first, for the mapping takes GBK texts.
std::string ErrorText(const std::string& text) {
  if (IsMessageCode(text)) {
    std::string found = GetMessageText(text, false);
    return found != text ? found : GetMappedText(text);
  }
  const std::string shown = text.starts_with(kCardErrorPrefix) ? ToDisplayCharset(text) : text;
  return GetMessageText(shown, false);
}

}  // namespace

int ShowMessageBox(const std::string& text, const std::string& caption, platform::UINT flags) {
  return Box(text, GetMessageText(caption, true), flags);
}

void ShowInfoBox(const std::string& text, const std::string& caption) {
  Box(GetMessageText(text, true), GetMessageText(caption, true), platform::MB_ICONINFORMATION);
}

void ShowErrorBox(const std::string& text, const std::string& caption) {
  Box(ErrorText(text), caption, platform::MB_ICONERROR);
}

int ShowQuestionBox(const std::string& text) {
  return Box(GetMessageText(text, true), GetMessageText(kQuestionCaption, true),
             platform::MB_OKCANCEL | platform::MB_ICONQUESTION);
}

void OpenHelpTopic(const std::string& topic) {
  const std::string file = globals::Required(g_SysInfo).LocalFile.GetHelpFile() + "::/HTML/" + topic + ".htm";
  platform::HtmlHelp(platform::GetDesktopWindow(), file.c_str(), platform::HH_DISPLAY_TOPIC, 0);
}
