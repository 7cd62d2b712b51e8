// typedinput::TypedInput: what the library's typed input components (the edits, the combo
// boxes) share: the published properties of their input check and of their binding to a
// record, and the check itself.
//
// The check of a control's text, in this order; the first step that decides ends it:
//   1. a control hidden (its own flag) or disabled passes;
//   2. the text (read now, untrimmed) passes when the focused control's name is a cancel
//      control's (Qvutil::IsCancelControlName; the empty name when nothing has the focus);
//   3. an empty text passes, unless CanBeEmpty is false and the check is required: "noempty"
//      (the earlier edition: "ed01");
//   4. QVBase only: with the control's maximum length above 0 and a type other than the
//      currency types, a display length (GetDisplayLength) above it fails with "ed19" followed
//      by the excess; with MinLength above 0, one below it fails with "ed21" followed by the
//      shortfall;
//   5. the text type's key (Qvutil::CheckTextType), if any, fails.
// A failure shows Msgpool::GetUiText(key, Language) (with its number) as an error on the shared
// balloon tip (Componentsbase), which focuses the control, and the result is false. Nothing
// raises. Used on the thread that runs the windows.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "components/qvtypes.h"
#include "edition/export.h"
#include "vcl/controls.h"

namespace typedinput {

class QV_API TypedInput {
 public:
  // The record field the value is bound to; empty (unbound) when made.
  const vcl::AnsiString& DataField() const { return dataField_; }
  void SetDataField(vcl::AnsiString dataField);
  // The type the check asks of the text; ttAny when made.
  TTextType TextType() const { return textType_; }
  void SetTextType(TTextType textType) { textType_ = textType; }
  // The language of the messages; ltGB when made.
  TLanguageType Language() const { return language_; }
  void SetLanguage(TLanguageType language) { language_ = language; }
  // Whether an empty text passes a required check; true when made.
  bool CanBeEmpty() const { return canBeEmpty_; }
  void SetCanBeEmpty(bool canBeEmpty) { canBeEmpty_ = canBeEmpty; }
#if !QV_EDITION_V1
  // Whether leaving the control runs the check (the edits; the combo boxes only store it); true
  // when made.
  bool CheckWhenExit() const { return checkWhenExit_; }
  void SetCheckWhenExit(bool checkWhenExit) { checkWhenExit_ = checkWhenExit; }
  // The least display length; 0 or less: none. 0 when made.
  int32_t MinLength() const { return minLength_; }
  void SetMinLength(int32_t minLength) { minLength_ = minLength; }
#endif

 protected:
  TypedInput() = default;
  ~TypedInput() = default;
  TypedInput(const TypedInput&) = delete;
  TypedInput& operator=(const TypedInput&) = delete;

  // The check above of the control's text, which text() gives (after step 1); maxLength is the
  // control's MaxLength.
  bool CheckText(vcl::TWinControl* control, const std::function<std::string()>& text, int32_t maxLength,
                 bool required) const;

 private:
#if !QV_EDITION_V1
  // The message of a text whose display length is out of bounds, or the empty text.
  std::string LengthMessage(const std::string& text, int32_t maxLength) const;
#endif

  vcl::AnsiString dataField_;
  TLanguageType language_ = ltGB;
  TTextType textType_ = ttAny;
  bool canBeEmpty_ = true;
#if !QV_EDITION_V1
  bool checkWhenExit_ = true;
  int32_t minLength_ = 0;
#endif
};

#if QV_EDITION_V1
// The earlier edition's binding properties of a control that is no typed input there (the combo
// box, the rich edit): stored only, behind the control's accessors.
struct EarlierBinding {
  vcl::AnsiString dataField;              // DataField; empty when made
  TLanguageType language = ltGB;          // Language, of the component's own messages
  bool canBeEmpty = true;                 // CanBeEmpty
};
#endif

}  // namespace typedinput
