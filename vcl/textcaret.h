// The caret and the selection of a text control's text (an edit, a memo, a combo box's edit), in
// bytes of the text, and how a user's keys move them. The selection runs from Start() for
// Length() bytes; the caret stands at its end, or at its start when the user stretched it to the
// left. A double-byte character, and a memo's CR LF, is passed over whole.
#pragma once

#include <string_view>

#include "vcl/controls.h"

namespace vcl {

// A range of bytes of a text.
struct TTextRange {
  int start = 0;
  int length = 0;
};

class TextCaret {
 public:
  int Start() const { return start_; }
  int Length() const { return length_; }
  int Caret() const { return backward_ ? start_ : start_ + length_; }
  // Whether the caret stands at the selection's start.
  bool Backward() const { return backward_ && length_ > 0; }

  // The caret at position in a text of size bytes, nothing selected.
  void Place(int position, int size);
  // length bytes from start selected (both kept within size), the caret at the end.
  void Select(int start, int length, int size);

  // Moves the caret by a caret key: Left and Right by a character, Home and End to start and end
  // (the line's); with Shift the selection stretches from where it was anchored, without it a
  // selection goes (Left and Right stop at its ends). False for any other key.
  bool Move(std::string_view text, WORD key, TShiftState shift, int home, int end);

  // What Backspace and Delete remove: the selection, else the character before (after) the
  // caret; empty at the text's start (end).
  TTextRange BackspaceRange(std::string_view text) const;
  TTextRange DeleteRange(std::string_view text) const;

 private:
  void MoveTo(int position, bool extend);

  int start_ = 0;
  int length_ = 0;
  bool backward_ = false;
};

}  // namespace vcl
