// The word wrap: Qvutil's FindWrapPosition and GetTextWidth, and the wrapping routine of the check
// box, the radio button and the label (components/internal/wordwrap.h).
#include <climits>
#include <string_view>

#include "components/internal/wordwrap.h"
#include "components/qvutil.h"
#include "vcl/graphics.h"

namespace {

// The first byte of the character in the system's code page.
unsigned char FirstByte(char16_t character) {
  // A character below 0x80 is its own byte; any other is converted alone and its first byte taken,
  // which for a double-byte character is the lead byte, 0x80 or above.
  if (character < 0x80) return static_cast<unsigned char>(character);
  return static_cast<unsigned char>(vcl::WideToAnsi(std::u16string_view(&character, 1))[0]);
}

// A device context of a window, given back at the end.
class WindowDC {
 public:
  // The context is taken on construction and released on destruction, so it is held while
  // SetForButton measures; copying is deleted so it is released once.
  explicit WindowDC(platform::HWND window) : window_(window), dc_(platform::GetDC(window)) {}
  ~WindowDC() { platform::ReleaseDC(window_, dc_); }
  WindowDC(const WindowDC&) = delete;
  WindowDC& operator=(const WindowDC&) = delete;
  platform::HDC Get() const { return dc_; }

 private:
  platform::HWND window_;
  platform::HDC dc_;
};

}  // namespace

namespace Qvutil {

int FindWrapPosition(const vcl::WideString& line) {
  const int count = static_cast<int>(line.size());
  for (int position = count; position >= 1; --position) {
    const unsigned char first = FirstByte(line[static_cast<size_t>(position - 1)]);
    if (first == 0x20 || first == 0x09) return position;
    if (first < 0x80) continue;
    // For a blank-free line of four whose last character is double-byte, position 4 gives 3, so
    // only that character moves to the next line.
    if (position == count) return position - 1;
    if (position > 1) return position;
  }
  return -1;
}

bool GetTextWidth(platform::HDC dc, const std::string& text, platform::SIZE& size) {
  // GetTextExtentPoint32A takes an int count, so a longer text fails instead of being measured in
  // part.
  if (text.size() > static_cast<size_t>(INT_MAX)) return false;
  return platform::GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size) !=
         platform::FALSE;
}

}  // namespace Qvutil

namespace wordwrap {

Wrapped Wrap(const std::string& text, int limit, const Rules& rules) {
  const vcl::WideString wide = vcl::AnsiToWide(text);
  vcl::WideString result;
  vcl::WideString line;
  int height = rules.lineHeight;
  for (size_t i = 0; i < wide.size(); ++i) {
    // A lone '\r' stays a character of the line; a "\r\n" pair is copied whole, with i stepping
    // past the '\r'.
    if (wide[i] == u'\n' || (wide[i] == u'\r' && i + 1 < wide.size() && wide[i + 1] == u'\n')) {
      result += line;
      if (wide[i] == u'\r') result += wide[i++];
      result += u'\n';
      line.clear();
      height += rules.lineHeight;
      continue;
    }
    line += wide[i];
    const std::optional<platform::SIZE> size = rules.measure(vcl::WideToAnsi(line));
    // A failed measurement never wraps; with breakAtLimit a width equal to the limit already
    // wraps, without it only a larger one.
    if (!size || (rules.breakAtLimit ? size->cx < limit : size->cx <= limit)) continue;
    const int position = Qvutil::FindWrapPosition(line);
    // With no break position, a line of five keeps four characters and carries the last one.
    const size_t cut = position < 0 ? line.size() - 1 : static_cast<size_t>(position);
    result.append(line, 0, cut);
    result += u"\r\n";
    line.erase(0, cut);
    // The label's measure gives cy 0, so its height is never used.
    height += size->cy;
  }
  result += line;
  return {vcl::WideToAnsi(result), height};
}

void SetForButton(vcl::TButtonControl& control, const std::string& text) {
  if (!control.WordWrap()) {
    control.SetCaption(text);
    return;
  }
  const int width = control.Width();
  const WindowDC dc(control.Handle());
  Rules rules;
  rules.measure = [&dc](const std::string& line) -> std::optional<platform::SIZE> {
    platform::SIZE size{};
    // Each line is measured with "\r\n" appended.
    if (!Qvutil::GetTextWidth(dc.Get(), line + "\r\n", size)) return std::nullopt;
    return size;
  };
  platform::SIZE letter{};
  // When the letter cannot be measured, the default lineHeight of Rules stays.
  if (Qvutil::GetTextWidth(dc.Get(), "a", letter)) rules.lineHeight = letter.cy;
  const Wrapped wrapped = Wrap(text, width, rules);
  control.SetCaption(wrapped.caption);
  control.SetWidth(width);
  control.SetHeight(wrapped.height);
}

void SetForLabel(vcl::TCustomLabel& label, const std::string& text) {
  // The label is wrapped here only with AutoSize on and WordWrap off.
  if (!label.AutoSize() || label.WordWrap()) {
    label.SetCaption(text);
    return;
  }
  const int width = label.Width();
  vcl::TCanvas* canvas = label.Canvas();
  Rules rules;
  rules.breakAtLimit = false;
  rules.measure = [canvas](const std::string& line) -> std::optional<platform::SIZE> {
    return platform::SIZE{canvas->TextWidth(line), 0};
  };
  label.SetCaption(Wrap(text, width, rules).caption);
  label.SetWidth(width);
}

}  // namespace wordwrap
