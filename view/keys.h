// A person's key as the model takes it: a virtual key with its shift state (vcl::user::Press), or
// a typed text (vcl::user::Type, after the conversion to the code page).
#pragma once

#include <QString>
#include <Qt>

#include "vcl/controls.h"

namespace viewkeys {

struct KeyStroke {
  enum Kind { kNone, kKey, kText };
  Kind kind = kNone;
  vcl::WORD key = 0;           // kKey: the virtual key
  vcl::TShiftState shift = 0;  // kKey: Shift, Ctrl, Alt
  QString text;                // kText: what the key typed
};

// The stroke of a key event: a printable text typed without Ctrl or Alt is a text (the model
// finds the key that types each single-byte character itself); any other key the model knows
// is a key; the rest (a lone Shift, a media key) is none.
KeyStroke Translate(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text);

}  // namespace viewkeys
