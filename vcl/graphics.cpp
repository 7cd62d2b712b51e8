/*
 * Implements fonts, the canvas's text measurement, and the JPEG, bitmap and picture types declared
 * in vcl/graphics.h. Font setters store a value and report through OnChange only when the value
 * differs. Size and SetSize convert between points and pixel height through MulDiv and the font's
 * PixelsPerInch, which is read once from the screen when the font is made. Graphics are copied by
 * Clone or Assign, and a picture always holds its own clone of the graphic it is given.
 */
#include "vcl/graphics.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/gdi.h"
#include "platform/paths.h"

namespace vcl {

namespace {

// Asks the screen's device context for its vertical pixels per inch and releases the context
// before returning.
int ScreenPixelsPerInch() {
  platform::HDC dc = platform::GetDC(nullptr);
  const int pixelsPerInch = platform::GetDeviceCaps(dc, platform::LOGPIXELSY);
  platform::ReleaseDC(nullptr, dc);
  return pixelsPerInch;
}

}  // namespace

int MulDiv(int a, int b, int c) {
  // A zero divisor gives -1 instead of a division.
  if (c == 0) return -1;
  // The product is taken in 64 bits so that a * b cannot overflow. For example, MulDiv(5, 1, 2)
  // gives (5 + 1) / 2 = 3, and MulDiv(-5, 1, 2) gives -3.
  const int64_t product = static_cast<int64_t>(a) * b;
  const int64_t half = std::llabs(c) / 2;
  // The rounding is done on magnitudes, and the sign is put back afterwards, so halves round away
  // from zero on both sides.
  const bool negative = (product < 0) != (c < 0);
  const int64_t magnitude = (std::llabs(product) + half) / std::llabs(c);
  return static_cast<int>(negative ? -magnitude : magnitude);
}

TFont::TFont()
    : name_("MS Sans Serif"),
      height_(-11),
      charset_(DEFAULT_CHARSET),
      color_(clWindowText),
      pixelsPerInch_(ScreenPixelsPerInch()) {}

void TFont::SetName(const AnsiString& name) {
  if (name == name_) return;
  name_ = name;
  Changed();
}

void TFont::SetHeight(int height) {
  if (height == height_) return;
  height_ = height;
  Changed();
}

// At 96 pixels per inch, a height of -11 gives MulDiv(-11, 72, 96) = -(792 + 48) / 96 = -8, so
// Size is 8.
int TFont::Size() const { return -MulDiv(height_, 72, pixelsPerInch_); }

// At 96 pixels per inch, SetSize(8) gives MulDiv(8, 96, 72) = (768 + 36) / 72 = 11, so the height
// is -11.
void TFont::SetSize(int size) { SetHeight(-MulDiv(size, pixelsPerInch_, 72)); }

void TFont::SetCharset(TFontCharset charset) {
  if (charset == charset_) return;
  charset_ = charset;
  Changed();
}

void TFont::SetColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  Changed();
}

void TFont::SetStyle(TFontStyles style) {
  if (style == style_) return;
  style_ = style;
  Changed();
}

void TFont::SetPitch(TFontPitch pitch) {
  if (pitch == pitch_) return;
  pitch_ = pitch;
  Changed();
}

void TFont::Assign(TPersistent* source) {
  auto* font = dynamic_cast<TFont*>(source);
  if (font == nullptr) {
    TPersistent::Assign(source);
    return;
  }
  // Fields are copied directly instead of through the setters, so exactly one change is reported,
  // even when nothing differed.
  name_ = font->name_;
  height_ = font->height_;
  charset_ = font->charset_;
  color_ = font->color_;
  style_ = font->style_;
  pitch_ = font->pitch_;
  pixelsPerInch_ = font->pixelsPerInch_;
  Changed();
}

void TFont::Changed() {
  if (OnChange) OnChange(this);
}

TCanvas::TCanvas() : font_(std::make_unique<TFont>()) {}

TCanvas::~TCanvas() = default;

TSize TCanvas::TextExtent(std::string_view text) const {
  platform::SIZE size{0, 0};
  // Only the font's pixel height is passed to the measurement.
  if (!platform::MeasureText(text, font_->Height(), &size)) return TSize{0, 0};
  return TSize{size.cx, size.cy};
}

std::unique_ptr<TGraphic> TJPEGImage::Clone() const {
  auto copy = std::make_unique<TJPEGImage>();
  copy->data_ = data_;
  return copy;
}

void TJPEGImage::LoadFromFile(const AnsiString& fileName) {
  std::string data;
  // The bytes are read into a local copy and kept only after the check, so a failure leaves data_
  // as it was.
  if (!platform::ReadWholeFile(fileName, data)) throw EFOpenError("Cannot open file \"" + fileName + "\"");
  if (data.size() < 2 || static_cast<unsigned char>(data[0]) != 0xFF ||
      static_cast<unsigned char>(data[1]) != 0xD8) {
    char message[64];
    // A byte missing from a short file is shown as 0.
    std::snprintf(message, sizeof message, "Not a JPEG file: starts with 0x%02x 0x%02x",
                  data.empty() ? 0 : static_cast<unsigned char>(data[0]),
                  data.size() < 2 ? 0 : static_cast<unsigned char>(data[1]));
    throw EJPEG(message);
  }
  data_ = std::move(data);
}

void TJPEGImage::Assign(TPersistent* source) {
  auto* image = dynamic_cast<TJPEGImage*>(source);
  if (image == nullptr) {
    TGraphic::Assign(source);
    return;
  }
  data_ = image->data_;
}

std::unique_ptr<TGraphic> TBitmap::Clone() const {
  auto copy = std::make_unique<TBitmap>();
  copy->width_ = width_;
  copy->height_ = height_;
  copy->pixels_ = pixels_;
  return copy;
}

void TBitmap::LoadFromFile(const AnsiString& fileName) {
  throw EInvalidGraphic("Bitmap files are not read: \"" + fileName + "\"");
}

void TBitmap::Assign(TPersistent* source) {
  auto* bitmap = dynamic_cast<TBitmap*>(source);
  if (bitmap == nullptr) {
    TGraphic::Assign(source);
    return;
  }
  width_ = bitmap->width_;
  height_ = bitmap->height_;
  pixels_ = bitmap->pixels_;
}

void TBitmap::SetSize(int width, int height) {
  // Negative sizes clamp to 0. Resizing discards every existing pixel and refills the whole bitmap
  // with clWhite.
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), clWhite);
}

TColor TBitmap::Pixels(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return clNone;
  // Pixels are row-major. On a bitmap 4 pixels wide, (x 2, y 1) is element 1 * 4 + 2 = 6.
  return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

void TBitmap::SetPixels(int x, int y, TColor color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = color;
}

TPicture::TPicture() = default;

TPicture::~TPicture() = default;

void TPicture::SetGraphic(TGraphic* graphic) {
  // The argument is cloned, so the caller keeps what it passed. OnChange fires even when the
  // picture is emptied.
  graphic_ = graphic == nullptr ? nullptr : graphic->Clone();
  if (OnChange) OnChange(this);
}

void TPicture::Assign(TPersistent* source) {
  if (source == nullptr) {
    SetGraphic(nullptr);
  } else if (auto* picture = dynamic_cast<TPicture*>(source)) {
    // A source picture with no graphic empties this one.
    SetGraphic(picture->Graphic());
  } else if (auto* graphic = dynamic_cast<TGraphic*>(source)) {
    SetGraphic(graphic);
  } else {
    TPersistent::Assign(source);
  }
}

}  // namespace vcl
