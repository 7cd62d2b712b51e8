/*
 * Turns a Qt key event's key, modifiers and text into the model's KeyStroke. A printable text
 * becomes a text stroke when it is typed with neither Ctrl nor Alt, or with both together as
 * AltGr. Otherwise the Qt key is looked up as a virtual key and paired with its shift state. A key
 * with no virtual key gives the empty stroke of kind kNone.
 */
#include "view/keys.h"

namespace viewkeys {

namespace {

// Meta and keypad modifiers are dropped, so only Shift, Ctrl and Alt reach the model.
vcl::TShiftState ShiftOf(Qt::KeyboardModifiers modifiers) {
  vcl::TShiftState shift = 0;
  if (modifiers & Qt::ShiftModifier) shift |= vcl::ssShift;
  if (modifiers & Qt::ControlModifier) shift |= vcl::ssCtrl;
  if (modifiers & Qt::AltModifier) shift |= vcl::ssAlt;
  return shift;
}

// The virtual key of a Qt key, 0 for none.
vcl::WORD VirtualKey(int qtKey) {
  // Qt numbers letters and digits by their uppercase ASCII codes, which match the virtual keys, so
  // they pass through unchanged. F-keys keep their offset from F1: Key_F3 gives VK_F1 + 2.
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return static_cast<vcl::WORD>(qtKey);  // 'A'..'Z'
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return static_cast<vcl::WORD>(qtKey);  // '0'..'9'
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
    return static_cast<vcl::WORD>(vcl::VK_F1 + (qtKey - Qt::Key_F1));
  struct Pair {
    int qt;
    vcl::WORD vk;
  };
  // Backtab and Enter share the virtual keys of Tab and Return.
  static constexpr Pair kKeys[] = {
      {Qt::Key_Backspace, vcl::VK_BACK},
      {Qt::Key_Tab, vcl::VK_TAB},
      {Qt::Key_Backtab, vcl::VK_TAB},
      {Qt::Key_Return, vcl::VK_RETURN},
      {Qt::Key_Enter, vcl::VK_RETURN},
      {Qt::Key_Escape, vcl::VK_ESCAPE},
      {Qt::Key_Space, vcl::VK_SPACE},
      {Qt::Key_PageUp, vcl::VK_PRIOR},
      {Qt::Key_PageDown, vcl::VK_NEXT},
      {Qt::Key_End, vcl::VK_END},
      {Qt::Key_Home, vcl::VK_HOME},
      {Qt::Key_Left, vcl::VK_LEFT},
      {Qt::Key_Up, vcl::VK_UP},
      {Qt::Key_Right, vcl::VK_RIGHT},
      {Qt::Key_Down, vcl::VK_DOWN},
      {Qt::Key_Insert, vcl::VK_INSERT},
      {Qt::Key_Delete, vcl::VK_DELETE},
      {Qt::Key_Semicolon, 0xBA},
      {Qt::Key_Equal, 0xBB},
      {Qt::Key_Comma, 0xBC},
      {Qt::Key_Minus, 0xBD},
      {Qt::Key_Period, 0xBE},
      {Qt::Key_Slash, 0xBF},
      {Qt::Key_QuoteLeft, 0xC0},
      {Qt::Key_BracketLeft, 0xDB},
      {Qt::Key_Backslash, 0xDC},
      {Qt::Key_BracketRight, 0xDD},
      {Qt::Key_Apostrophe, 0xDE},
  };
  for (const Pair& pair : kKeys) {
    if (pair.qt == qtKey) return pair.vk;
  }
  return 0;
}

bool Printable(const QString& text) {
  if (text.isEmpty()) return false;
  for (QChar c : text) {
    // A single control character, below 0x20 or DEL, makes the whole text unprintable, so a key
    // such as Return goes by its virtual key instead.
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
  }
  return true;
}

}  // namespace

KeyStroke Translate(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text) {
  const vcl::TShiftState shift = ShiftOf(modifiers);
  // AltGr reaches Qt as Ctrl+Alt on some systems: a text typed so is still a text.
  const bool altGr = (shift & (vcl::ssCtrl | vcl::ssAlt)) == (vcl::ssCtrl | vcl::ssAlt);
  // Ctrl or Alt alone turns even a printable text into a key: Ctrl+A gives the virtual key 'A'
  // with ssCtrl.
  if (Printable(text) && ((shift & (vcl::ssCtrl | vcl::ssAlt)) == 0 || altGr)) {
    KeyStroke stroke;
    stroke.kind = KeyStroke::kText;
    stroke.text = text;
    return stroke;
  }
  const vcl::WORD key = VirtualKey(qtKey);
  if (key == 0) return {};
  KeyStroke stroke;
  stroke.kind = KeyStroke::kKey;
  stroke.key = key;
  // Backtab is Qt's Shift+Tab. Shift is forced on so the model sees Shift+Tab even when the
  // modifiers did not report it.
  stroke.shift = qtKey == Qt::Key_Backtab ? static_cast<vcl::TShiftState>(shift | vcl::ssShift) : shift;
  return stroke;
}

}  // namespace viewkeys
