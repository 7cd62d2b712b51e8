// The clipboard: one text slot for the process (CF_TEXT), reached through Clipboard().
#pragma once

#include <algorithm>
#include <string_view>
#include <utility>

#include "vcl/export.h"
#include "vcl/object.h"

namespace vcl {

class VCL_API TClipboard : public TPersistent {
  VCL_CLASS(TClipboard, TPersistent)
  TClipboard() = default;
  // Open and Close bracket a series of changes (nested brackets are counted).
  void Open() { ++openCount_; }
  void Close() {
    if (openCount_ > 0) --openCount_;
  }
  void Clear() { text_.clear(); }
  // The text up to its first NUL.
  void SetTextBuf(const char* buffer) { text_ = buffer == nullptr ? "" : buffer; }
  // The same, the text taken over without a copy.
  void SetTextBuf(AnsiString&& text) {
    text_ = std::move(text);
    text_.resize(std::min(text_.size(), text_.find('\0')));
  }
  const AnsiString& AsText() const { return text_; }
  void SetAsText(std::string_view text) { text_ = AnsiString(text.substr(0, text.find('\0'))); }

 private:
  AnsiString text_;
  int openCount_ = 0;
};

// The process's clipboard.
VCL_API TClipboard* Clipboard();

}  // namespace vcl
