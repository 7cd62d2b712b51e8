// Messages and keys: the message record that Perform and Dispatch carry, the class library's
// control messages, the list view's messages the library sends, and the virtual keys.
#pragma once

#include "platform/wintypes.h"

namespace vcl {

using platform::LPARAM;
using platform::LRESULT;
using platform::UINT;
using platform::WORD;
using platform::WPARAM;

// The record a message handler receives; Result carries the handler's answer back to the sender.
struct TMessage {
  UINT Msg;
  WPARAM WParam;
  // WParam and LParam are the message's two arguments, whose meaning is set by each message
  // number.
  LPARAM LParam;
  LRESULT Result;
};

// Control messages are offsets from CM_BASE: CM_FONTCHANGED is 0xB000 + 14 = 0xB00E.
inline constexpr UINT CM_BASE = 0xB000;
inline constexpr UINT CM_PARENTFONTCHANGED = CM_BASE + 8;
inline constexpr UINT CM_VISIBLECHANGED = CM_BASE + 11;
inline constexpr UINT CM_ENABLEDCHANGED = CM_BASE + 12;
inline constexpr UINT CM_COLORCHANGED = CM_BASE + 13;
inline constexpr UINT CM_FONTCHANGED = CM_BASE + 14;
inline constexpr UINT CM_TEXTCHANGED = CM_BASE + 18;

// List view messages count from LVM_FIRST in the same way: LVM_GETTOPINDEX is 0x1000 + 39 =
// 0x1027.
inline constexpr UINT LVM_FIRST = 0x1000;
inline constexpr UINT LVM_ENSUREVISIBLE = LVM_FIRST + 19;
inline constexpr UINT LVM_GETTOPINDEX = LVM_FIRST + 39;

// Virtual key codes in the platform's numbering; VK_MENU is the Alt key, and VK_PRIOR and VK_NEXT
// are Page Up and Page Down.
inline constexpr WORD VK_BACK = 0x08;
inline constexpr WORD VK_TAB = 0x09;
inline constexpr WORD VK_RETURN = 0x0D;
inline constexpr WORD VK_SHIFT = 0x10;
inline constexpr WORD VK_CONTROL = 0x11;
inline constexpr WORD VK_MENU = 0x12;
inline constexpr WORD VK_ESCAPE = 0x1B;
inline constexpr WORD VK_SPACE = 0x20;
inline constexpr WORD VK_PRIOR = 0x21;
inline constexpr WORD VK_NEXT = 0x22;
inline constexpr WORD VK_END = 0x23;
inline constexpr WORD VK_HOME = 0x24;
inline constexpr WORD VK_LEFT = 0x25;
inline constexpr WORD VK_UP = 0x26;
inline constexpr WORD VK_RIGHT = 0x27;
inline constexpr WORD VK_DOWN = 0x28;
inline constexpr WORD VK_INSERT = 0x2D;
inline constexpr WORD VK_DELETE = 0x2E;
inline constexpr WORD VK_F1 = 0x70;

}  // namespace vcl
