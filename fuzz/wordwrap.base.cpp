// SetForWordWrap of the check box and the label over arbitrary captions in code pages 936 and
// 950: it ends, and for a caption that is text of the code page (it converts to UTF-16 and back
// unchanged) without line breaks, removing the inserted CR LF gives the caption back.
//
// Input: one byte of settings (bit 0: Big5, bit 1: the label, bits 2-7: the width in units of 6
// pixels), then the caption. A caption holding the byte 0x7F makes every measurement of a line
// holding it fail.
#include <cstdint>
#include <string>
#include <string_view>

#include "components/qvcheckbox.h"
#include "components/qvlabel.h"
#include "platform/codepage.h"
#include "platform/gdi.h"
#include "vcl/sysutils.h"

namespace {

std::string WithoutCrLf(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      ++i;
      continue;
    }
    out += text[i];
  }
  return out;
}

bool IsPlainCaption(const std::string& caption) {
  if (caption.find_first_of("\r\n") != std::string::npos) return false;
  std::string wide;
  if (!platform::ConvertCodePage(caption, platform::GetACP(), platform::kCodePageUtf16, wide)) return false;
  return vcl::WideToAnsi(vcl::AnsiToWide(caption)) == caption;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t settings = data[0];
  const std::string caption(reinterpret_cast<const char*>(data + 1), size - 1);
  platform::SetACP((settings & 1) != 0 ? platform::kCodePageBig5 : platform::kCodePageGbk);
  platform::SetTextMeasureFailure(
      [](std::string_view text) { return text.find('\x7F') != std::string_view::npos; });
  const int width = (settings >> 2) * 6;

  std::string shown;
  if ((settings & 2) != 0) {
    TQVLabel label(nullptr);
    label.SetWidth(width);
    label.SetForWordWrap(caption);
    shown = label.Caption();
    if (label.Width() != width) __builtin_trap();
  } else {
    TQVCheckBox box(nullptr);
    box.SetWordWrap(true);
    box.SetWidth(width);
    box.SetForWordWrap(caption);
    shown = box.Caption();
    if (box.Width() != width || box.Height() < 0) __builtin_trap();
  }
  if (IsPlainCaption(caption) && WithoutCrLf(shown) != caption) __builtin_trap();
  return 0;
}
