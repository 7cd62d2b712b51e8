#include "sysinfo/messageboxes.h"

#include "platform/codepage.h"
#include "platform/ui.h"
#include "sysinfo/messagetext.h"
#include "sysinfo/threadobjects.h"
#include "sysinfo/translate.h"
#include "text/textsplit.h"
#include "vcl/application.h"

namespace {

constexpr char kShownLineBreak[] = "\r\n";

// Each line of the text in the current language, joined as it was.
std::string TranslatedLines(const std::string& text) {
  std::string shown;
  bool first = true;
  textsplit::ForEachSeparated(text, kShownLineBreak, [&](std::string_view line) {
    if (!first) shown += kShownLineBreak;
    first = false;
    shown += GetMappedText(std::string(line));
  });
  return shown;
}

// The box shows its texts in the code page of the language object's character set (GBK for its
// GB2312), whatever the system's code page.
int Box(const std::string& text, const std::string& caption, platform::UINT flags) {
  const std::string shownText = TranslatedLines(text);
  const std::string shownCaption = GetMappedText(caption);
  const unsigned codePage = platform::CodePageOfCharset(CurrentThreadObjects().translate.Required().charset);
  return platform::MessageBoxInCodePage(vcl::Application->Handle(), shownText.c_str(), shownCaption.c_str(),
                                        flags, codePage);
}

}  // namespace

int ShowMessageBox(const std::string& text, const std::string& caption, platform::UINT flags) {
  return Box(text, caption, flags);
}

void ShowInfoBox(const std::string& text, const std::string& caption) {
  Box(text, caption, platform::MB_ICONINFORMATION);
}

void ShowErrorBox(const std::string& text, const std::string& caption) {
  Box(text, caption, platform::MB_ICONERROR);
}

int ShowQuestionBox(const std::string& text) {
  return Box(text, MessageOf("QVFR003"), platform::MB_OKCANCEL | platform::MB_ICONQUESTION);
}
