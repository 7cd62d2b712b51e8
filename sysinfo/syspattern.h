// TSysPattern: QVBaseV1's style tables, a font size and a colour for each style key, where a key
// names a role of a control ("ftEdit" the font of edit boxes, "bkEdit" their background). It is
// a part of the thread's SysInfo (sysinfo/sysinfo.h), built and destroyed with it: the base form
// and the style engine set fonts and backgrounds from it, the login result writes both tables
// out, and a skin (a section of the encrypted "pattern.ini") overrides colours.
//
// Colours are the class library's values: a plain RGB value as 0x00BBGGRR, or 0x80000000 plus a
// system-colour index. Both tables keep their keys in byte order. A key a lookup does not find
// is added with 0 and 0 is used (0 points, black); the entry stays and is written out with the
// rest. Nothing reports an error. Belongs to the thread that built it; no lock. QVBaseV1 only.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "edition/export.h"
#if !QV_EDITION_V1
#error "the style tables belong to QVBaseV1 only"
#endif

#include "util/stlutil.h"
#include "vcl/graphics.h"

class QV_V1_API TSysPattern {
 public:
  // The default tables: sixteen font sizes of 9 points ("ftForm" to "ftStringGrid") and forty
  // colours (the controls' backgrounds and texts, then the named colours "Aqua" to "Yellow");
  // the screen's vertical pixels per inch, taken once from a device context of the application
  // window.
  TSysPattern();
  virtual ~TSysPattern();

  // The colour of the key (added as 0 when absent).
  int32_t GetColor(const std::string& key);

  // Styles the font for the key: its character set from the calling thread's language object;
  // its face "宋体" for character set 134, "Times New Roman" for character set 0 when the key is
  // "ftLabel" or "ftNote" (other keys keep theirs), the system's message font for any other set;
  // its size from the table; its height -(size * pixelsPerInch) / 72 (truncated toward zero) in
  // place of the one the size gave; its colour from the table. TException "BAS0000 System has
  // not been inited." on a thread without a language object.
  void ApplyFont(vcl::TFont* font, const std::string& key);

  // Sets the colour of every key of the map (overwritten or added) to StrUtil::ToInt of its
  // value: "0x" or "0X" reads hexadecimal, anything else decimal, as far as the digits go; a
  // value without leading digits gives 0. Font sizes stay.
  void SetColors(const STLUtil::StringMap& skin);

  std::map<std::string, int32_t> colors;
  std::map<std::string, int32_t> fontSizes;
  int pixelsPerInch;
};
