// The template form of QVBaseV1: its status messages through the thread's language object.
#include <string_view>

#include "forms/templatefrm.h"
#include "sysinfo/messagetext.h"

namespace {

// '.' lies below every trail byte, so a byte search finds only whole characters.
constexpr std::string_view kEllipsis = "...";

}  // namespace

void TTemplateFrm::ShowStatusMessage(const std::string& text) {
  const size_t at = text.find(kEllipsis);
  const bool endsWithEllipsis = at != std::string::npos && at + kEllipsis.size() == text.size();
  if (!endsWithEllipsis) {
    StatusBar->SetSimpleText(GetMappedText(text));
    return;
  }
  StatusBar->SetSimpleText(GetMappedText(text.substr(0, at)) + std::string(kEllipsis));
}
