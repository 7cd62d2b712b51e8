// The model's fonts as Qt fonts. The forms were laid out for the system's Song face (SimSun 9
// points, 12 pixels, whose lines are 12 pixels apart and whose characters are 6 and 12 pixels
// wide): a design face of the Song or Ming family is drawn in the installed Ming face of the same
// metrics (AR PL UMing, its Traditional cut for the Big5 character set), which also draws the
// Chinese characters of every other face; WenQuanYi Micro Hei is the last resort. A Western
// font (ANSI_CHARSET) of the Song or Ming face stands for the system's proportional sans face:
// its Latin text is drawn in DejaVu Sans (the platform's sans face, which message boxes use) at
// the size whose lines are as far apart as the design face's, so that it keeps the designed
// line height. The height is read as the class library means it: negative, the character height
// (the em); positive, the cell height (ascent and descent); zero, the system font's height.
#pragma once

#include <QFont>
#include <QStringList>

#include <string>

namespace vcl {
class TFont;
}  // namespace vcl

namespace viewfont {

// The families that draw a face of the character set (the face's name in the model's bytes): the
// Ming face for a Song or Ming design face (after the sans face for a Western one), else the
// face itself before the Ming face; the last resort last.
QStringList FamiliesOf(const std::string& face, unsigned char charset);

// The Qt font that draws the model's font: its families, pixel size and style.
QFont FontOf(const vcl::TFont* font);

// The code page of the texts drawn in the model's font, by its character set (GB2312 936, Big5
// 950, any other the ANSI code page), as the system's text drawing takes a font's texts.
unsigned CodePageOf(const vcl::TFont* font);

}  // namespace viewfont
