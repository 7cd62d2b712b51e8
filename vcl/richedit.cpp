/*
 * Keeps one stored attribute value per byte of the memo's text and serves the selection's
 * attributes from it. ReplaceRange updates the array before the memo's text, giving new bytes the
 * insertion attributes. ChangeSelectionAttributes rewrites the selected bytes, paragraph alignment
 * is written over the range that ParagraphAt finds, and SelectionMoved reloads the insertion
 * attributes at the caret. Font names are kept once in names_, so stored values are plain bytes
 * that TAttributeArray shifts and fills with memmove and fill_n in malloc'd blocks.
 */
#include "vcl/richedit.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <vector>

#include "vcl/application.h"

namespace vcl {

namespace {

// Block lists: values in blocks of block values each, addressed by one index across them.

// Calls piece(first, n) for each run of values within one block, over n values from index.
template <class T, class Piece>
void ForEachRun(const std::vector<T*>& blocks, size_t block, size_t index, size_t n, Piece piece) {
  while (n > 0) {
    // A run ends at n or at the end of index's block: with block 4096, index 4090 and n 10, the
    // runs are 6 and then 4.
    const size_t run = std::min(n, block - index % block);
    piece(blocks[index / block] + index % block, run);
    index += run;
    n -= run;
  }
}

// Moves n values from index from to index to; the two ranges may overlap.
template <class T>
void MoveValues(const std::vector<T*>& blocks, size_t block, size_t to, size_t from, size_t n) {
  const auto at = [&blocks, block](size_t i) { return blocks[i / block] + i % block; };
  if (to < from) {
    while (n > 0) {
      // Each run stays inside one block of both the source and the destination, so a single
      // memmove covers it; memmove is needed because the two pieces may overlap within a block.
      const size_t run = std::min({n, block - from % block, block - to % block});
      std::memmove(at(to), at(from), run * sizeof(T));
      to += run;
      from += run;
      n -= run;
    }
  } else if (to > from) {
    // From the end, so that no value is overwritten before it has moved.
    while (n > 0) {
      // Counts back from the last value of each range to the start of its block: with block 4096,
      // from 4090, to 4100 and n 10, values 4096..4099 move to 4106..4109 first (run 4), then
      // 4090..4095 move to 4100..4105 (run 6).
      const size_t run = std::min({n, (from + n - 1) % block + 1, (to + n - 1) % block + 1});
      n -= run;
      std::memmove(at(to + n), at(from + n), run * sizeof(T));
    }
  }
}

}  // namespace

// TTextAttributes

AnsiString TTextAttributes::Name() const { return richEdit_->SelectionAttributes().name; }

void TTextAttributes::SetName(const AnsiString& name) {
  richEdit_->ChangeSelectionAttributes([&name](TCharAttributes& a) { a.name = name; });
}

int TTextAttributes::Size() const { return richEdit_->SelectionAttributes().size; }

void TTextAttributes::SetSize(int size) {
  richEdit_->ChangeSelectionAttributes([size](TCharAttributes& a) { a.size = size; });
}

// Converts points to pixels: size 12 at 96 pixels per inch gives 12 * 96 / 72 = 16, and
// SetHeight(16) stores 12 back.
int TTextAttributes::Height() const { return MulDiv(Size(), Screen->PixelsPerInch(), 72); }

void TTextAttributes::SetHeight(int height) { SetSize(MulDiv(height, 72, Screen->PixelsPerInch())); }

TColor TTextAttributes::Color() const { return richEdit_->SelectionAttributes().color; }

void TTextAttributes::SetColor(TColor color) {
  richEdit_->ChangeSelectionAttributes([color](TCharAttributes& a) { a.color = color; });
}

TFontStyles TTextAttributes::Style() const { return richEdit_->SelectionAttributes().style; }

void TTextAttributes::SetStyle(TFontStyles style) {
  richEdit_->ChangeSelectionAttributes([style](TCharAttributes& a) { a.style = style; });
}

TFontCharset TTextAttributes::Charset() const { return richEdit_->SelectionAttributes().charset; }

void TTextAttributes::SetCharset(TFontCharset charset) {
  richEdit_->ChangeSelectionAttributes([charset](TCharAttributes& a) { a.charset = charset; });
}

void TTextAttributes::Assign(TPersistent* source) {
  TCharAttributes from;
  if (auto* font = dynamic_cast<TFont*>(source)) {
    from.name = font->Name();
    from.size = font->Size();
    from.color = font->Color();
    from.style = font->Style();
    from.charset = font->Charset();
  } else if (auto* other = dynamic_cast<TTextAttributes*>(source)) {
    from = other->richEdit_->SelectionAttributes();
  } else {
    TPersistent::Assign(source);
    return;
  }
  // The source's alignment is not copied, so each character keeps its paragraph's alignment.
  richEdit_->ChangeSelectionAttributes([&from](TCharAttributes& a) {
    const TAlignment alignment = a.alignment;
    a = from;
    a.alignment = alignment;
  });
}

void TTextAttributes::AssignTo(TPersistent* dest) {
  auto* font = dynamic_cast<TFont*>(dest);
  if (font == nullptr) {
    TPersistent::AssignTo(dest);
    return;
  }
  const TCharAttributes a = richEdit_->SelectionAttributes();
  font->SetName(a.name);
  font->SetSize(a.size);
  font->SetColor(a.color);
  font->SetStyle(a.style);
  font->SetCharset(a.charset);
}

// TParaAttributes

TAlignment TParaAttributes::Alignment() const { return richEdit_->ParagraphAlignment(); }

void TParaAttributes::SetAlignment(TAlignment alignment) { richEdit_->SetParagraphAlignment(alignment); }

// TCustomRichEdit

TCustomRichEdit::TCustomRichEdit(TComponent* owner)
    : TCustomMemo(owner),
      selAttributes_(std::make_unique<TTextAttributes>(this)),
      paragraph_(std::make_unique<TParaAttributes>(this)) {
  insertion_ = FontAttributes();
}

TCustomRichEdit::~TCustomRichEdit() = default;

TCharAttributes TCustomRichEdit::AttributesAt(int index) const {
  // Negative or past-the-end indexes give the insertion attributes, so index size() answers with
  // what typing there would get.
  if (index < 0 || static_cast<size_t>(index) >= attributes_.size()) return insertion_;
  return Load(attributes_[static_cast<size_t>(index)]);
}

TCharAttributes TCustomRichEdit::SelectionAttributes() const {
  if (SelLength() > 0) return Load(attributes_[static_cast<size_t>(SelStart())]);
  return insertion_;
}

void TCustomRichEdit::ChangeSelectionAttributes(const std::function<void(TCharAttributes&)>& change) {
  // With nothing selected only insertion_ changes, and no Changed is sent because no character
  // changed.
  if (SelLength() == 0) {
    change(insertion_);
    return;
  }
  const size_t start = static_cast<size_t>(SelStart());
  for (size_t i = start; i < start + static_cast<size_t>(SelLength()); ++i) {
    TCharAttributes attributes = Load(attributes_[i]);
    change(attributes);
    attributes_[i] = Store(attributes);
  }
  Changed("SelAttributes");
}

TAlignment TCustomRichEdit::ParagraphAlignment() const {
  size_t start, end;
  ParagraphAt(static_cast<size_t>(SelStart()), start, end);
  // When the text is empty or the caret follows a final line break, the paragraph is empty and
  // start equals the text's size, so the insertion alignment answers.
  return start < attributes_.size() ? attributes_[start].alignment : insertion_.alignment;
}

void TCustomRichEdit::SetParagraphAlignment(TAlignment alignment) {
  size_t start, end;
  ParagraphAt(static_cast<size_t>(SelStart()), start, end);
  // Every byte of the paragraph, its line break included, takes the alignment; insertion_ takes it
  // too, so typing in an empty paragraph keeps it.
  attributes_.ForEach(start, end, [alignment](TStoredAttributes& stored) { stored.alignment = alignment; });
  insertion_.alignment = alignment;
  Changed("Paragraph");
}

void TCustomRichEdit::StoreText(const AnsiString& text) {
  insertion_ = FontAttributes();
  TCustomMemo::StoreText(text);
}

void TCustomRichEdit::CMFontChanged(TMessage& message) {
  TCustomMemo::CMFontChanged(message);
  // Once text exists, its characters keep their own attributes and the font change leaves
  // insertion_ alone.
  if (!attributes_.empty()) return;
  const TAlignment alignment = insertion_.alignment;
  insertion_ = FontAttributes();
  insertion_.alignment = alignment;
}

void TCustomRichEdit::ReplaceRange(size_t start, size_t length, std::string_view text) {
  // The array is updated first so it keeps one value per byte: text.size() copies of the insertion
  // attributes replace length old values.
  attributes_.Replace(start, length, text.size(), Store(insertion_));
  TCustomMemo::ReplaceRange(start, length, text);
}

void TCustomRichEdit::SelectionMoved() {
  const size_t caret = static_cast<size_t>(SelStart());
  if (caret > 0) {
    // The alignment is read before insertion_ is overwritten because ParagraphAlignment may fall
    // back to insertion_, and the byte before the caret may be the previous paragraph's line
    // break.
    const TAlignment alignment = ParagraphAlignment();
    insertion_ = Load(attributes_[caret - 1]);
    insertion_.alignment = alignment;
  } else if (!attributes_.empty()) {
    // At the start of a non-empty text, the first character's attributes, alignment included, are
    // taken; an empty text leaves insertion_ as it is.
    insertion_ = Load(attributes_[0]);
  }
}

TCharAttributes TCustomRichEdit::FontAttributes() const {
  TCharAttributes a;
  a.name = Font()->Name();
  a.size = Font()->Size();
  a.color = Font()->Color();
  a.style = Font()->Style();
  a.charset = Font()->Charset();
  return a;
}

TCustomRichEdit::TStoredAttributes TCustomRichEdit::Store(const TCharAttributes& attributes) {
  uint32_t name = 0;
  while (name < names_.size() && names_[name] != attributes.name) ++name;
  if (name == names_.size()) names_.push_back(attributes.name);
  return {name,
          attributes.size,
          attributes.color,
          attributes.style,
          attributes.charset,
          attributes.alignment};
}

TCharAttributes TCustomRichEdit::Load(const TStoredAttributes& stored) const {
  return {names_[stored.name], stored.size, stored.color, stored.style, stored.charset, stored.alignment};
}

void TCustomRichEdit::ParagraphAt(size_t position, size_t& start, size_t& end) const {
  const std::string_view text = TextView();
  // memrchr looks only at the bytes before position: in "ab\ncd", position 4 gives start 3 and end
  // 5, and position 2, the line break itself, gives 0 and 3.
  const auto* before = static_cast<const char*>(memrchr(text.data(), '\n', position));
  start = before == nullptr ? 0 : static_cast<size_t>(before - text.data()) + 1;
  const size_t after = text.find('\n', position);
  end = after == std::string_view::npos ? text.size() : after + 1;
}

TCustomRichEdit::TAttributeArray::~TAttributeArray() {
  for (TStoredAttributes* block : blocks_) std::free(block);
}

void TCustomRichEdit::TAttributeArray::Replace(size_t start, size_t length, size_t count,
                                               const TStoredAttributes& value) {
  static_assert(std::is_trivially_copyable_v<TStoredAttributes>);
  const size_t size = size_ - length + count;
  // The first block grows by realloc until it reaches kBlock: from capacity 0, a size of 10 gives
  // 10, then a size of 15 gives max(15, 20) = 20.
  if (size > capacity_ && capacity_ < kBlock) {
    const size_t capacity = size >= kBlock ? kBlock : std::max(size, std::min(size_t{kBlock}, 2 * capacity_));
    if (blocks_.empty()) blocks_.push_back(nullptr);
    void* grown = std::realloc(blocks_[0], capacity * sizeof(TStoredAttributes));
    if (grown == nullptr) throw std::bad_alloc();
    blocks_[0] = static_cast<TStoredAttributes*>(grown);
    capacity_ = capacity;
  }
  while (size > capacity_) {
    blocks_.push_back(static_cast<TStoredAttributes*>(std::malloc(kBlock * sizeof(TStoredAttributes))));
    if (blocks_.back() == nullptr) {
      blocks_.pop_back();
      throw std::bad_alloc();
    }
    capacity_ += kBlock;
  }
  // The tail after the replaced range, size_ - start - length values, moves to just after the new
  // count values before those are written.
  MoveValues(blocks_, kBlock, start + count, start + length, size_ - start - length);
  ForEachRun(blocks_, kBlock, start, count,
             [&value](TStoredAttributes* run, size_t n) { std::fill_n(run, n, value); });
  size_ = size;
}

}  // namespace vcl
