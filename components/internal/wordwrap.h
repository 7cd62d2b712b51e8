// Internal to components/ (not part of any API): SetForWordWrap of the check box, the radio button
// and the label, which set a caption with line breaks (CR LF) inserted so that it fits the control's
// width. QVBase only.
//
// The caption is taken as UTF-16 text (vcl::AnsiToWide) and walked character by character: a line
// break in the text (a lone LF, or CR LF) ends the line and stays as written; any other character
// joins the current line, which is then measured (in the code page); when it overflows,
// Qvutil::FindWrapPosition says where it breaks (-1: before its last character) and the part before
// goes to the caption followed by CR LF. A line that cannot be measured is not broken.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "edition/export.h"

#if QV_EDITION_V1
#error "the word wrap belongs to QVBase only"
#endif

#include "platform/gdi.h"
#include "vcl/stdctrls.h"

namespace wordwrap {

// How a control measures its lines.
struct Rules {
  // The extent of a line, or nothing when it cannot be measured.
  std::function<std::optional<platform::SIZE>(const std::string& line)> measure;
  // Whether a line as wide as the limit breaks (check box, radio button) or still fits (label).
  bool breakAtLimit = true;
  // The height added for each line break in the text; it is also the height the total starts at.
  int lineHeight = 0;
};

struct Wrapped {
  std::string caption;  // in the system's code page
  int height = 0;       // the line height, plus each break's: the text's line height or the measured one
};

Wrapped Wrap(const std::string& text, int limit, const Rules& rules);

// SetForWordWrap of a check box or a radio button: without WordWrap the text becomes the caption.
// Otherwise lines are measured with CR LF after them on a device context of the control's window
// (the system font), the height of "a" (0 when it cannot be measured) is the line height, a line
// breaks once as wide as the control, and the control takes the wrapped caption, its width and the
// total height.
void SetForButton(vcl::TButtonControl& control, const std::string& text);
// SetForWordWrap of a label: when AutoSize is false or WordWrap is true the text becomes the
// caption. Otherwise lines are measured with the label's canvas (its font), a line breaks once
// wider than the label, and the label takes the wrapped caption, then its width back.
void SetForLabel(vcl::TCustomLabel& label, const std::string& text);

}  // namespace wordwrap
