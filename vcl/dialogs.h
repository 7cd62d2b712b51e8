// The common dialogs as components: what the library sets on them is stored.
#pragma once

#include <memory>

#include "vcl/component.h"
#include "vcl/export.h"
#include "vcl/graphics.h"

namespace vcl {

// Base of the dialog components; it adds only the owner constructor to TComponent.
class VCL_API TCommonDialog : public TComponent {
  VCL_CLASS(TCommonDialog, TComponent)
  explicit TCommonDialog(TComponent* owner) : TComponent(owner) {}
};

// Holds the file dialog's settings as plain values: each setter stores what it is given without
// checking it or raising a change, and nothing here shows a dialog.
class VCL_API TOpenDialog : public TCommonDialog {
  VCL_CLASS(TOpenDialog, TCommonDialog)
  explicit TOpenDialog(TComponent* owner) : TCommonDialog(owner) {}
  const AnsiString& Title() const { return title_; }
  void SetTitle(const AnsiString& title) { title_ = title; }
  // "description|pattern|..."
  const AnsiString& Filter() const { return filter_; }
  // Kept exactly as given; the pipe-separated pairs are neither split nor checked here.
  void SetFilter(const AnsiString& filter) { filter_ = filter; }
  int FilterIndex() const { return filterIndex_; }
  void SetFilterIndex(int index) { filterIndex_ = index; }
  const AnsiString& FileName() const { return fileName_; }
  void SetFileName(const AnsiString& name) { fileName_ = name; }
  const AnsiString& InitialDir() const { return initialDir_; }
  void SetInitialDir(const AnsiString& dir) { initialDir_ = dir; }
  const AnsiString& DefaultExt() const { return defaultExt_; }
  void SetDefaultExt(const AnsiString& ext) { defaultExt_ = ext; }

 private:
  AnsiString title_;
  AnsiString filter_;
  // Starts at 1; SetFilterIndex takes any int, including 0 or values past the filter's pairs.
  int filterIndex_ = 1;
  AnsiString fileName_;
  AnsiString initialDir_;
  AnsiString defaultExt_;
};

// Adds no members, so a save dialog carries the same settings as an open dialog.
class VCL_API TSaveDialog : public TOpenDialog {
  VCL_CLASS(TSaveDialog, TOpenDialog)
  explicit TSaveDialog(TComponent* owner) : TOpenDialog(owner) {}
};

class VCL_API TOpenPictureDialog : public TOpenDialog {
  VCL_CLASS(TOpenPictureDialog, TOpenDialog)
  explicit TOpenPictureDialog(TComponent* owner) : TOpenDialog(owner) {}
};

// A TSavePictureDialog is also a TOpenPictureDialog and a TOpenDialog, so code that takes either
// base accepts it.
class VCL_API TSavePictureDialog : public TOpenPictureDialog {
  VCL_CLASS(TSavePictureDialog, TOpenPictureDialog)
  explicit TSavePictureDialog(TComponent* owner) : TOpenPictureDialog(owner) {}
};

class VCL_API TFontDialog : public TCommonDialog {
  VCL_CLASS(TFontDialog, TCommonDialog)
  explicit TFontDialog(TComponent* owner) : TCommonDialog(owner), font_(std::make_unique<TFont>()) {}
  TFont* Font() const { return font_.get(); }
  // The given font goes to Assign on the dialog's own font and is not stored, so the pointer
  // returned by Font stays the same for the dialog's life.
  void SetFont(TFont* font) { font_->Assign(font); }

 private:
  // Created in the constructor and never replaced, so Font never returns null.
  std::unique_ptr<TFont> font_;
};

}  // namespace vcl
