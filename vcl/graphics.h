// Colours, fonts, the canvas's text measurement, and pictures.
//
// TColor is 32-bit and signed: a plain colour is 0x00BBGGRR, a system colour 0x80000000 plus the
// system's colour index (clBtnFace is 0x8000000F, -2147483633). A font's Height is in pixels
// (negative: the character height); setting Size (points) sets Height to
// -(Size * PixelsPerInch / 72) rounded, and Size reads back the same way. The canvas measures
// text with the platform's text-metrics provider in its font's pixel height.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "vcl/export.h"
#include "vcl/object.h"
#include "vcl/sysutils.h"

namespace vcl {

using TColor = int32_t;

constexpr TColor SystemColor(int index) {
  return static_cast<TColor>(0x80000000u | static_cast<uint32_t>(index));
}

inline constexpr TColor clScrollBar = SystemColor(0);
inline constexpr TColor clBackground = SystemColor(1);
inline constexpr TColor clActiveCaption = SystemColor(2);
inline constexpr TColor clInactiveCaption = SystemColor(3);
inline constexpr TColor clMenu = SystemColor(4);
inline constexpr TColor clWindow = SystemColor(5);
inline constexpr TColor clWindowFrame = SystemColor(6);
inline constexpr TColor clMenuText = SystemColor(7);
inline constexpr TColor clWindowText = SystemColor(8);
inline constexpr TColor clCaptionText = SystemColor(9);
inline constexpr TColor clActiveBorder = SystemColor(10);
inline constexpr TColor clInactiveBorder = SystemColor(11);
inline constexpr TColor clAppWorkSpace = SystemColor(12);
inline constexpr TColor clHighlight = SystemColor(13);
inline constexpr TColor clHighlightText = SystemColor(14);
inline constexpr TColor clBtnFace = SystemColor(15);
inline constexpr TColor clBtnShadow = SystemColor(16);
inline constexpr TColor clGrayText = SystemColor(17);
inline constexpr TColor clBtnText = SystemColor(18);
inline constexpr TColor clInactiveCaptionText = SystemColor(19);
inline constexpr TColor clBtnHighlight = SystemColor(20);
inline constexpr TColor cl3DDkShadow = SystemColor(21);
inline constexpr TColor cl3DLight = SystemColor(22);
inline constexpr TColor clInfoText = SystemColor(23);
inline constexpr TColor clInfoBk = SystemColor(24);

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clLtGray = 0xC0C0C0;
inline constexpr TColor clDkGray = 0x808080;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;

using TFontCharset = uint8_t;
inline constexpr TFontCharset ANSI_CHARSET = 0;
inline constexpr TFontCharset DEFAULT_CHARSET = 1;
inline constexpr TFontCharset GB2312_CHARSET = 134;
inline constexpr TFontCharset CHINESEBIG5_CHARSET = 136;

// A set of font styles (bits).
using TFontStyles = uint8_t;
inline constexpr TFontStyles fsBold = 0x1;
inline constexpr TFontStyles fsItalic = 0x2;
inline constexpr TFontStyles fsUnderline = 0x4;
inline constexpr TFontStyles fsStrikeOut = 0x8;

enum TFontPitch { fpDefault, fpVariable, fpFixed };

// Integer a * b / c rounded to the nearest, halves away from zero, as the system's MulDiv.
VCL_API int MulDiv(int a, int b, int c);

class VCL_API TFont : public TPersistent {
  VCL_CLASS(TFont, TPersistent)
  // The class library's default font: "MS Sans Serif", 8 points (height -11), DEFAULT_CHARSET,
  // clWindowText, no style.
  TFont();

  const AnsiString& Name() const { return name_; }
  void SetName(const AnsiString& name);
  int Height() const { return height_; }
  void SetHeight(int height);
  int Size() const;
  void SetSize(int size);
  TFontCharset Charset() const { return charset_; }
  void SetCharset(TFontCharset charset);
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  TFontStyles Style() const { return style_; }
  void SetStyle(TFontStyles style);
  TFontPitch Pitch() const { return pitch_; }
  void SetPitch(TFontPitch pitch);
  int PixelsPerInch() const { return pixelsPerInch_; }
  void SetPixelsPerInch(int pixelsPerInch) { pixelsPerInch_ = pixelsPerInch; }

  // Copies another font (one change reported).
  void Assign(TPersistent* source) override;

  // Runs after every change.
  std::function<void(TObject* sender)> OnChange;

 private:
  void Changed();

  AnsiString name_;
  int height_;
  TFontCharset charset_;
  TColor color_;
  TFontStyles style_ = 0;
  TFontPitch pitch_ = fpDefault;
  int pixelsPerInch_;
};

struct VCL_API TSize {
  int cx;
  int cy;
};

class VCL_API TCanvas : public TPersistent {
  VCL_CLASS(TCanvas, TPersistent)
  TCanvas();
  ~TCanvas() override;

  TFont* Font() const { return font_.get(); }
  void SetFont(TFont* font) { font_->Assign(font); }
  // The text's extent in the canvas's font; 0 by 0 when the measurement fails.
  TSize TextExtent(std::string_view text) const;
  int TextWidth(std::string_view text) const { return TextExtent(text).cx; }
  int TextHeight(std::string_view text) const { return TextExtent(text).cy; }

 private:
  std::unique_ptr<TFont> font_;
};

// A picture file's error: what the image support found wrong with it.
class VCL_API EInvalidGraphic : public Exception {
  using Exception::Exception;
};
class VCL_API EJPEG : public EInvalidGraphic {
  using EInvalidGraphic::EInvalidGraphic;
};

class VCL_API TGraphic : public TPersistent {
  VCL_CLASS(TGraphic, TPersistent)
  virtual bool Empty() const = 0;
  virtual std::unique_ptr<TGraphic> Clone() const = 0;
  virtual void LoadFromFile(const AnsiString& fileName) = 0;
};

// A JPEG image kept as its file's bytes (nothing is decoded).
class VCL_API TJPEGImage : public TGraphic {
  VCL_CLASS(TJPEGImage, TGraphic)
  bool Empty() const override { return data_.empty(); }
  std::unique_ptr<TGraphic> Clone() const override;
  // Keeps the file's bytes. EFOpenError for a file that cannot be read, EJPEG for one that does
  // not start with the JPEG start marker FF D8; the image keeps what it held.
  void LoadFromFile(const AnsiString& fileName) override;
  void Assign(TPersistent* source) override;
  const std::string& Data() const { return data_; }

 private:
  std::string data_;
};

// A bitmap made in memory: its size and each pixel's plain colour (white when sized). Shown
// with a transparent image, its bottom-left pixel's colour is the transparent one. No bitmap
// file is read: LoadFromFile raises EInvalidGraphic.
class VCL_API TBitmap : public TGraphic {
  VCL_CLASS(TBitmap, TGraphic)
  bool Empty() const override { return pixels_.empty(); }
  std::unique_ptr<TGraphic> Clone() const override;
  void LoadFromFile(const AnsiString& fileName) override;
  void Assign(TPersistent* source) override;

  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetSize(int width, int height);
  // The pixel's colour; clNone outside the bitmap, where setting one does nothing.
  TColor Pixels(int x, int y) const;
  void SetPixels(int x, int y, TColor color);

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<TColor> pixels_;  // row by row, top first
};

// A picture holds one graphic of its own (a copy of what it is given).
class VCL_API TPicture : public TPersistent {
  VCL_CLASS(TPicture, TPersistent)
  TPicture();
  ~TPicture() override;

  TGraphic* Graphic() const { return graphic_.get(); }
  void SetGraphic(TGraphic* graphic);
  // Copies a picture or a graphic (null empties the picture).
  void Assign(TPersistent* source) override;

  std::function<void(TObject* sender)> OnChange;

 private:
  std::unique_ptr<TGraphic> graphic_;
};

}  // namespace vcl
