// TQVRichEdit (unit Qvrichedit): the library's rich edit on the class library's TRichEdit (its
// TCustomRichEdit in the earlier edition), on palette page "QVComponents Win32" (QVBase registers it, the
// earlier edition does not).
//
// In QVBase it is a text input as the memo is (components/qvmemo.h): made 50 high with
// CheckWhenExit false, its whole text checked by Check and bound by Get and Set, Check(false) on
// every exit. The earlier edition's only stores DataField, CanBeEmpty, Language (ltAnsi, ltGB)
// and RichEditName, and has Add over a string map only.
//
// Add appends text written in a small markup language at the caret, through the class library's
// SelText (which replaces a selection; to append, put the caret at the end of the text):
//   - a byte other than '<' is text; so is a '<' among the last two bytes of the markup;
//   - "<<" is one '<';
//   - "<@text|key>" is text when the record's value under key is not empty, else nothing; without
//     a '|' the whole body is both text and key; a key the record lacks is added to it, empty;
//   - "<BR/>" is a line break (CR LF);
//   - any other "<codes>" is an attribute group for SetAttributes; the text before it is inserted
//     first, and the text after it takes the attributes it set.
// Add returns the bytes inserted, not counting the blanks of Z codes. A bad attribute group raises
// vcl::Exception (below); markup that ends before the '>' of a group or a conditional segment
// raises vcl::ERangeError. Either way, what was inserted before stays in the control and the text
// not yet inserted is dropped.
//
// SetAttributes applies one group of codes to the selection attributes (with no selection: those
// that text inserted at the caret takes) and to the caret's paragraph:
//   - "/..." gives the selection attributes the control's Font (name, size, colour, style); the
//     rest is ignored;
//   - otherwise, byte by byte: B, I, U, S bold, italic, underline, strike-out; L, R, T the
//     paragraph left-justified, right-justified, centred; F<digits> the font size; Z<digits> the
//     fill count, the number less the length of the control's last line (the text after its last
//     line break); C"<name>" the colour Qvutil::GetColorByName(name);
//   - then the style becomes exactly the styles named (a group without B turns bold off, ...), and
//     a fill count above 0 inserts that many blanks at the caret.
// Errors raise vcl::Exception with Msgpool::GetUiText(key, Language()): "red01" empty codes; "red02"
// a Z without digits or a number beyond 32 bits; "red03" the same for F; "red04" a C without a
// '"' after it; "red05" a colour name without its closing '"'; "red06" any other byte, its text
// followed by ":" and the whole codes. Codes read before the error stay applied (alignment, size,
// colour); the style and the fill are not.
//
// All of it runs on the thread that owns the form.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "components/qvtypes.h"
#include "components/typedinput.h"
#include "edition/export.h"
#include "vcl/richedit.h"

#if !QV_EDITION_V1
#include "components/qvedit.h"
#include "core/qvproperty.h"
#include "core/qvstring.h"
#endif

namespace Qvrichedit {

// The class library's base class of the edition.
using Base = std::conditional_t<QV_EDITION_V1 == 1, vcl::TCustomRichEdit, vcl::TRichEdit>;

}  // namespace Qvrichedit

#if QV_EDITION_V1
class QV_API TQVRichEdit : public Qvrichedit::Base {
#else
class QV_API TQVRichEdit : public Qvrichedit::Base, public qvedit::TextInput {
#endif
  VCL_CLASS(TQVRichEdit, Qvrichedit::Base)
  explicit TQVRichEdit(vcl::TComponent* owner);

  // Appends markup at the caret (above); attributes is read for the conditional segments.
  int Add(const std::string& text, std::map<std::string, std::string>& attributes);
#if !QV_EDITION_V1
  int Add(const QVString& text, QVProperty& attributes);
#endif
  // Applies one group of attribute codes (above).
  void SetAttributes(const std::string& codes);

#if !QV_EDITION_V1
  // A name for the control, apart from its component name, that the form's string resources
  // translate; empty when made. The setter stores the text as it is and does nothing else.
  const vcl::AnsiString& CtrlName() const { return name_; }
  void SetCtrlName(vcl::AnsiString ctrlName);
#else
  // The language of the component's own messages (Msgpool::GetUiText): ltAnsi or ltGB; ltGB when
  // made. The setter only stores the value.
  TLanguageType Language() const { return binding_.language; }
  void SetLanguage(TLanguageType language) { binding_.language = language; }
  // The record field of the text; empty when made. Stored only.
  const std::string& DataField() const { return binding_.dataField; }
  void SetDataField(std::string dataField) { binding_.dataField = std::move(dataField); }
  // Whether an empty text may be; true when made. Stored only.
  bool CanBeEmpty() const { return binding_.canBeEmpty; }
  void SetCanBeEmpty(bool canBeEmpty) { binding_.canBeEmpty = canBeEmpty; }
  // The control's name for the form's string resources; stored only.
  const vcl::AnsiString& RichEditName() const { return name_; }
  void SetRichEditName(vcl::AnsiString name) { name_ = std::move(name); }
#endif

 protected:
#if !QV_EDITION_V1
  // Check(false), then OnExit.
  void DoExit() override;
#endif

 private:
  // Whether the record's value under a key is not empty (adding the key when absent).
  using RecordLookup = std::function<bool(const std::string& key)>;

  int AddMarkup(std::string_view text, const RecordLookup& present);

  vcl::AnsiString name_;  // CtrlName (QVBase), RichEditName (the earlier edition)
#if QV_EDITION_V1
  typedinput::EarlierBinding binding_;
#endif
};

#if !QV_EDITION_V1
namespace Qvrichedit {

// Registers TQVRichEdit on its palette page; the form designer calls it, the library never does.
QV_API void Register();

}  // namespace Qvrichedit
#endif
