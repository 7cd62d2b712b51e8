#include "view/viewfont.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "platform/codepage.h"
#include "platform/gdi.h"
#include "text/ascii.h"
#include "vcl/graphics.h"
#include "view/viewtext.h"

namespace viewfont {

namespace {

constexpr char kMingSimplified[] = "AR PL UMing CN";
constexpr char kMingTraditional[] = "AR PL UMing TW";
constexpr char kLastResort[] = "WenQuanYi Micro Hei";
constexpr char kLatinSans[] = "DejaVu Sans";

// The design faces the Ming face stands in for: Latin names, and the Chinese names in the bytes
// the form resources hold them in (GBK for the Song faces, Big5 for the Ming faces).
bool IsSongOrMing(const std::string& face) {
  const auto sameLetters = [](char a, char b) { return ascii::ToLower(a) == ascii::ToLower(b); };
  for (std::string_view latin : {"SimSun", "NSimSun", "MingLiU", "PMingLiU"}) {
    if (std::ranges::equal(face, latin, sameLetters)) return true;
  }
  for (const char* song : {"宋体", "新宋体"}) {
    if (face == platform::GbkText(song)) return true;
  }
  for (const char* ming : {"細明體", "新細明體"}) {
    if (face == platform::CodePageText(platform::kCodePageBig5, ming)) return true;
  }
  return false;
}

// The pixel size (em) of a font of the families whose height the model gives.
int PixelSizeOf(const QFont& font, int height) {
  if (height < 0) return -height;
  if (height == 0) return platform::kSystemFontHeight;
  // A cell height: the em whose ascent and descent add up to it.
  constexpr int kProbe = 100;
  QFont probe = font;
  probe.setPixelSize(kProbe);
  const QFontMetricsF metrics(probe);
  const qreal cell = metrics.ascent() + metrics.descent();
  if (cell <= 0) return height;
  return std::max(1, static_cast<int>(std::lround(height * kProbe / cell)));
}

}  // namespace

QStringList FamiliesOf(const std::string& face, unsigned char charset) {
  const QString ming =
      QString::fromLatin1(charset == vcl::CHINESEBIG5_CHARSET ? kMingTraditional : kMingSimplified);
  const bool designFace = face.empty() || IsSongOrMing(face);
  QStringList families;
  if (!designFace) {
    families << viewtext::ToUnicode(face, platform::CodePageOfCharset(charset));
  } else if (charset == vcl::ANSI_CHARSET) {
    families << QString::fromLatin1(kLatinSans);
  }
  families << ming << QString::fromLatin1(kLastResort);
  return families;
}

QFont FontOf(const vcl::TFont* font) {
  QFont qt;
  const QStringList families = FamiliesOf(font->Name(), font->Charset());
  qt.setFamilies(families);
  qt.setBold((font->Style() & vcl::fsBold) != 0);
  qt.setItalic((font->Style() & vcl::fsItalic) != 0);
  qt.setUnderline((font->Style() & vcl::fsUnderline) != 0);
  qt.setStrikeOut((font->Style() & vcl::fsStrikeOut) != 0);
  int height = font->Height();
  // The sans face standing for a design face: its cell as high as the design face's em.
  if (families.first() == QLatin1String(kLatinSans) && height < 0) height = -height;
  qt.setPixelSize(PixelSizeOf(qt, height));
  return qt;
}

unsigned CodePageOf(const vcl::TFont* font) { return platform::CodePageOfCharset(font->Charset()); }

}  // namespace viewfont
