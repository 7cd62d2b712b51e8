/*
 * Checks viewkeys::Translate, which turns a Qt key, its modifiers and the text the toolkit reports
 * into a KeyStroke of one of three kinds: text to type, a virtual key with a shift state, or
 * nothing. The cases cover plain and shifted letters, a character with no key of its own, AltGr,
 * Ctrl and Alt letters, named keys, a lone modifier and an unmapped key.
 */
#include "view/keys.h"

#include <gtest/gtest.h>

namespace {

using viewkeys::KeyStroke;

TEST(ViewKeysTest, TextsAreTypedAndOtherKeysPressed) {
  const auto none = Qt::NoModifier;
  // Each row holds the input and the expected stroke; vk and shift matter only for kKey rows and
  // are zero elsewhere.
  const struct {
    int key;
    Qt::KeyboardModifiers modifiers;
    const char* text;
    KeyStroke::Kind kind;
    vcl::WORD vk;
    vcl::TShiftState shift;
  } cases[] = {
      {Qt::Key_A, none, "a", KeyStroke::kText, 0, 0},
      {Qt::Key_A, Qt::ShiftModifier, "A", KeyStroke::kText, 0, 0},
      {Qt::Key_unknown, none, "中", KeyStroke::kText, 0, 0},
      {Qt::Key_E, Qt::ControlModifier | Qt::AltModifier, "€", KeyStroke::kText, 0, 0},  // AltGr
      {Qt::Key_A, Qt::ControlModifier, "\x01", KeyStroke::kKey, 'A', vcl::ssCtrl},
      {Qt::Key_A, Qt::AltModifier, "a", KeyStroke::kKey, 'A', vcl::ssAlt},
      {Qt::Key_Return, none, "\r", KeyStroke::kKey, vcl::VK_RETURN, 0},
      {Qt::Key_Enter, Qt::KeypadModifier, "\r", KeyStroke::kKey, vcl::VK_RETURN, 0},
      {Qt::Key_Escape, none, "\x1b", KeyStroke::kKey, vcl::VK_ESCAPE, 0},
      {Qt::Key_Tab, none, "\t", KeyStroke::kKey, vcl::VK_TAB, 0},
      {Qt::Key_Backtab, Qt::ShiftModifier, "", KeyStroke::kKey, vcl::VK_TAB, vcl::ssShift},
      {Qt::Key_Backspace, none, "\b", KeyStroke::kKey, vcl::VK_BACK, 0},
      {Qt::Key_Delete, none, "\x7f", KeyStroke::kKey, vcl::VK_DELETE, 0},
      {Qt::Key_Home, Qt::ShiftModifier, "", KeyStroke::kKey, vcl::VK_HOME, vcl::ssShift},
      {Qt::Key_F5, none, "", KeyStroke::kKey, vcl::VK_F1 + 4, 0},
      {Qt::Key_Shift, Qt::ShiftModifier, "", KeyStroke::kNone, 0, 0},
      {Qt::Key_VolumeUp, none, "", KeyStroke::kNone, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    // The texts are UTF-8, so "中" and "€" reach Translate as single characters.
    const KeyStroke stroke = viewkeys::Translate(c.key, c.modifiers, QString::fromUtf8(c.text));
    EXPECT_EQ(stroke.kind, c.kind);
    if (c.kind == KeyStroke::kText) {
      EXPECT_EQ(stroke.text, QString::fromUtf8(c.text));
    }
    // Only key strokes are checked for a virtual key and shift state; for example, F5 is expected
    // as VK_F1 + 4 with no shift.
    if (c.kind != KeyStroke::kKey) continue;
    EXPECT_EQ(stroke.key, c.vk);
    EXPECT_EQ(stroke.shift, c.shift);
  }
}

}  // namespace
