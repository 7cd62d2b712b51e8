/*
 * Tracks a caret and a selection as byte offsets into a text, with backward_ recording which end
 * the caret sits on. The helpers find character boundaries, so keys, Backspace and Delete step
 * over a double-byte character or a CR LF pair as one unit. Move turns a key into MoveTo, and the
 * range methods derive what to remove without changing the state.
 */
#include "vcl/textcaret.h"

#include <algorithm>

#include "text/mbcs.h"

namespace vcl {

namespace {

// The start of the character before position (a double-byte character or a CR LF whole).
int PreviousCharacter(std::string_view text, int position) {
  if (position <= 0) return 0;
  if (position >= 2 && text.substr(static_cast<size_t>(position) - 2, 2) == "\r\n") return position - 2;
  size_t start = 0;
  // The scan runs forward from 0 because a trail byte cannot be told from a lead byte when walking
  // back. For example, with one byte at 0 and a two-byte character at 1, position 3 sets start to
  // 0, then 1, stops at 3 and returns 1.
  for (size_t i = 0; i < static_cast<size_t>(position); i += mbcs::CharLength(text, i)) start = i;
  return static_cast<int>(start);
}

// The end of the character at position.
int NextCharacter(std::string_view text, int position) {
  const auto at = static_cast<size_t>(position);
  if (at >= text.size()) return static_cast<int>(text.size());
  if (text.substr(at, 2) == "\r\n") return position + 2;
  return position + static_cast<int>(mbcs::CharLength(text, at));
}

}  // namespace

void TextCaret::Place(int position, int size) {
  start_ = std::clamp(position, 0, std::max(0, size));
  length_ = 0;
  backward_ = false;
}

void TextCaret::Select(int start, int length, int size) {
  start_ = std::clamp(start, 0, std::max(0, size));
  // The length is cut to what is left after the clamped start: start 5, length 10, size 8 gives 3.
  length_ = std::clamp(length, 0, std::max(0, size) - start_);
  backward_ = false;
}

void TextCaret::MoveTo(int position, bool extend) {
  if (!extend) {
    start_ = position;
    length_ = 0;
    backward_ = false;
    return;
  }
  // The anchor is the end opposite the caret. Take a forward selection from 4 for 3: its anchor is
  // 4, and extending to 2 gives start 2, length 2, backward.
  const int anchor = backward_ ? start_ + length_ : start_;
  start_ = std::min(anchor, position);
  length_ = std::abs(anchor - position);
  backward_ = position < anchor;
}

bool TextCaret::Move(std::string_view text, WORD key, TShiftState shift, int home, int end) {
  const bool extend = (shift & ssShift) != 0;
  switch (key) {
    case VK_HOME:
      MoveTo(home, extend);
      return true;
    case VK_END:
      MoveTo(end, extend);
      return true;
    case VK_LEFT:
      // Without Shift, an existing selection collapses onto its left end instead of stepping a
      // character.
      MoveTo(!extend && length_ > 0 ? start_ : PreviousCharacter(text, Caret()), extend);
      return true;
    case VK_RIGHT:
      MoveTo(!extend && length_ > 0 ? start_ + length_ : NextCharacter(text, Caret()), extend);
      return true;
    default:
      return false;
  }
}

TTextRange TextCaret::BackspaceRange(std::string_view text) const {
  if (length_ > 0) return {start_, length_};
  // At position 0 this gives an empty range; just after a CR LF it covers both bytes.
  const int start = PreviousCharacter(text, start_);
  return {start, start_ - start};
}

TTextRange TextCaret::DeleteRange(std::string_view text) const {
  if (length_ > 0) return {start_, length_};
  return {start_, NextCharacter(text, start_) - start_};
}

}  // namespace vcl
