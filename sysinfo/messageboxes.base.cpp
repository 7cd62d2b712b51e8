#include "sysinfo/messageboxes.h"

#include "bridges/globals.h"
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

}  // namespace

int ShowMessageBox(const std::string& text, const std::string& caption, platform::UINT flags) {
  return Box(text, GetMessageText(caption, true), flags);
}

void ShowInfoBox(const std::string& text, const std::string& caption) {
  Box(GetMessageText(text, true), GetMessageText(caption, true), platform::MB_ICONINFORMATION);
}

void ShowErrorBox(const std::string& text, const std::string& caption) {
  const std::string shown = text.starts_with(kCardErrorPrefix) ? ToDisplayCharset(text) : text;
  Box(GetMessageText(shown, false), caption, platform::MB_ICONERROR);
}

int ShowQuestionBox(const std::string& text) {
  return Box(GetMessageText(text, true), GetMessageText(kQuestionCaption, true),
             platform::MB_OKCANCEL | platform::MB_ICONQUESTION);
}

void OpenHelpTopic(const std::string& topic) {
  const std::string file = globals::Required(g_SysInfo).LocalFile.GetHelpFile() + "::/HTML/" + topic + ".htm";
  platform::HtmlHelp(platform::GetDesktopWindow(), file.c_str(), platform::HH_DISPLAY_TOPIC, 0);
}
