// The rich edit: a memo whose characters carry attributes (font name, size, colour, style) and
// whose paragraphs carry an alignment.
//
// Text inserted at the caret (SelText, typing) takes the insertion attributes: those of the
// character before the caret when the caret moves, changed by writing SelAttributes while
// nothing is selected. Writing SelAttributes with a selection changes the selected characters;
// reading it gives the first selected character's attributes (the insertion attributes when
// nothing is selected). Paragraph is the caret's paragraph (up to its line break). Text set as a
// whole takes the control's font, left-justified.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "vcl/export.h"
#include "vcl/graphics.h"
#include "vcl/stdctrls.h"

namespace vcl {

class TCustomRichEdit;

// What a character of a rich edit carries.
struct VCL_API TCharAttributes {
  AnsiString name;
  int size = 8;  // points
  TColor color = clWindowText;
  TFontStyles style = 0;
  TFontCharset charset = DEFAULT_CHARSET;
  TAlignment alignment = taLeftJustify;  // the paragraph's
};

class VCL_API TTextAttributes : public TPersistent {
  VCL_CLASS(TTextAttributes, TPersistent)
  explicit TTextAttributes(TCustomRichEdit* richEdit) : richEdit_(richEdit) {}

  AnsiString Name() const;
  void SetName(const AnsiString& name);
  int Size() const;
  void SetSize(int size);
  // Pixels: the size at the screen's pixels per inch.
  int Height() const;
  void SetHeight(int height);
  TColor Color() const;
  void SetColor(TColor color);
  TFontStyles Style() const;
  void SetStyle(TFontStyles style);
  TFontCharset Charset() const;
  void SetCharset(TFontCharset charset);
  // Takes a font's (or other attributes') name, size, colour, style and charset.
  void Assign(TPersistent* source) override;

 protected:
  void AssignTo(TPersistent* dest) override;

 private:
  TCustomRichEdit* richEdit_;
};

class VCL_API TParaAttributes : public TPersistent {
  VCL_CLASS(TParaAttributes, TPersistent)
  explicit TParaAttributes(TCustomRichEdit* richEdit) : richEdit_(richEdit) {}
  TAlignment Alignment() const;
  void SetAlignment(TAlignment alignment);

 private:
  TCustomRichEdit* richEdit_;
};

class VCL_API TCustomRichEdit : public TCustomMemo {
  VCL_CLASS(TCustomRichEdit, TCustomMemo)
  explicit TCustomRichEdit(TComponent* owner);
  ~TCustomRichEdit() override;

  TTextAttributes* SelAttributes() const { return selAttributes_.get(); }
  void SetSelAttributes(TTextAttributes* attributes) { selAttributes_->Assign(attributes); }
  TParaAttributes* Paragraph() const { return paragraph_.get(); }
  bool PlainText() const { return plainText_; }
  void SetPlainText(bool plainText) { plainText_ = plainText; }

  // The attributes of the selection (see above).
  TCharAttributes SelectionAttributes() const;
  // The attributes of the character holding byte index of the text; the insertion attributes
  // outside the text. Reads only (a view draws the text by it).
  TCharAttributes AttributesAt(int index) const;
  // Changes the selection's attributes (or the insertion attributes) by change.
  void ChangeSelectionAttributes(const std::function<void(TCharAttributes&)>& change);
  TAlignment ParagraphAlignment() const;
  void SetParagraphAlignment(TAlignment alignment);

 protected:
  void StoreText(const AnsiString& text) override;
  // An empty rich edit takes the new font as its insertion attributes.
  void CMFontChanged(TMessage& message) override;
  void ReplaceRange(size_t start, size_t length, std::string_view text) override;
  void SelectionMoved() override;

 private:
  // What each byte of the text carries: its attributes with the font name as an index into
  // names_, so that the values are plain bytes to copy and fill.
  struct TStoredAttributes {
    uint32_t name;
    int size;
    TColor color;
    TFontStyles style;
    TFontCharset charset;
    TAlignment alignment;
  };

  TCharAttributes FontAttributes() const;
  // The start and end (after its line break) of the paragraph holding position.
  void ParagraphAt(size_t position, size_t& start, size_t& end) const;
  TStoredAttributes Store(const TCharAttributes& attributes);
  TCharAttributes Load(const TStoredAttributes& stored) const;

  // One TStoredAttributes per byte of the text, in blocks of kBlock values: growing adds blocks
  // and never moves what the others hold (a whole array would be copied at every doubling). The
  // first block starts as small as the text and grows in place to a whole block.
  class TAttributeArray {
   public:
    static constexpr size_t kBlock = 4096;

    TAttributeArray() = default;
    TAttributeArray(const TAttributeArray&) = delete;
    TAttributeArray& operator=(const TAttributeArray&) = delete;
    ~TAttributeArray();
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    TStoredAttributes& operator[](size_t i) { return blocks_[i / kBlock][i % kBlock]; }
    const TStoredAttributes& operator[](size_t i) const { return blocks_[i / kBlock][i % kBlock]; }
    // Replaces the length values at start with count copies of value.
    void Replace(size_t start, size_t length, size_t count, const TStoredAttributes& value);
    // Calls change on each value from start to end, a block at a time.
    template <class Change>
    void ForEach(size_t start, size_t end, Change change) {
      while (start < end) {
        const size_t last = std::min(end, (start / kBlock + 1) * kBlock);
        TStoredAttributes* value = blocks_[start / kBlock] + start % kBlock;
#pragma GCC unroll 8
        for (TStoredAttributes* const stop = value + (last - start); value != stop; ++value) change(*value);
        start = last;
      }
    }

   private:
    std::vector<TStoredAttributes*> blocks_;
    size_t size_ = 0;
    size_t capacity_ = 0;
  };

  TAttributeArray attributes_;
  std::vector<AnsiString> names_;  // every font name stored, each once
  TCharAttributes insertion_;
  std::unique_ptr<TTextAttributes> selAttributes_;
  std::unique_ptr<TParaAttributes> paragraph_;
  bool plainText_ = false;
};

class VCL_API TRichEdit : public TCustomRichEdit {
  VCL_CLASS(TRichEdit, TCustomRichEdit)
  explicit TRichEdit(TComponent* owner) : TCustomRichEdit(owner) {}
};

}  // namespace vcl
