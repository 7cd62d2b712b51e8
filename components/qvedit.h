// TQVEdit (unit Qvedit): the library's single-line input field on the class library's TEdit
// (its TCustomEdit in the earlier edition), on palette page "QVComponents Stand" (QVBase
// registers it, the earlier edition does not); and qvedit::TypedEdit, the typed input that
// TQVEdit and TQVLabeledEdit share.
//
// A typed edit binds its text to the field DataField of a record or a map of strings (Get, Set:
// only while the edit's own Visible is true and DataField is not empty; Set makes an absent
// field, empty, in the caller's record or map), and checks its text (Check):
//   1. an edit hidden (its own flag) or disabled passes;
//   2. the text (GetStr, untrimmed) passes when the focused control's name is a cancel
//      control's (Qvutil::IsCancelControlName; the empty name when nothing has the focus);
//   3. an empty text passes, unless CanBeEmpty is false and the check is required: "noempty"
//      (the earlier edition: "ed01");
//   4. QVBase only: with MaxLength above 0 and a type other than the currency types, a display
//      length (GetDisplayLength) above MaxLength fails with "ed19" followed by the excess; with
//      MinLength above 0, one below it fails with "ed21" followed by the shortfall;
//   5. the text type's key (Qvutil::CheckTextType), if any, fails.
// A failure shows Msgpool::GetUiText(key, Language) (with its number) as an error on the shared
// balloon tip (Componentsbase), which focuses the edit, and the result is false.
//
// Entering a currency-type edit puts a non-empty trimmed text into its editing form
// (Qvutil::NormalizeAmount); the earlier edition also sets MaxLength 16 for ttCurrency when it
// is not 1 to 15. Leaving it runs Check(false) when CheckWhenExit is true (the earlier edition:
// Check() on every exit) and then, whether the check passed or not (the earlier edition: only
// when it passed), gives a non-empty currency text its display form (Qvutil::FormatAmount) or
// appends "%" to a ttPercent text without one (an empty text becomes "%"). The class library's
// OnExit runs after that and sees the new text. Change reports (OnChange) only the user's
// changes: setting Text from code is not reported.
//
// Nothing raises: a failed check is one balloon and false. Used on the thread that runs the
// windows.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "components/qvtypes.h"
#include "core/export.h"
#include "util/stlutil.h"
#include "vcl/stdctrls.h"

#if !QV_EDITION_V1
#include "components/qvcomponentsinterface.h"
#include "core/qvproperty.h"
#include "core/qvstring.h"
#endif

namespace qvedit {

// The class library's base class of the edition.
using Base = std::conditional_t<QV_EDITION_V1 == 1, vcl::TCustomEdit, vcl::TEdit>;

// The typed input of an edit: its published properties, its check, its binding to records and
// maps, and the work of entering and leaving it. A class derives from its class-library edit and
// from TypedEdit, handing TypedEdit the edit itself, and runs DoEnterEx and DoExitEx before the
// class library's DoEnter and DoExit.
class QV_API TypedEdit
#if !QV_EDITION_V1
    : public QVComponentsInterface
#endif
{
 public:
  // The record field the text is bound to; empty (unbound) when made.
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
  // Whether leaving the edit runs the check; true when made.
  bool CheckWhenExit() const { return checkWhenExit_; }
  void SetCheckWhenExit(bool checkWhenExit) { checkWhenExit_ = checkWhenExit; }
  // The least display length; 0 or less: none. 0 when made.
  int32_t MinLength() const { return minLength_; }
  void SetMinLength(int32_t minLength) { minLength_ = minLength; }

  bool Check(bool required) override;
  // The edit's Text.
  QVString GetStr() override;
  void Set(const QVString& text) override;
  void Get(STLUtil::StringMap& map) override;
  void Set(STLUtil::StringMap& map) override;
  void Get(QVProperty& record) override;
  void Set(QVProperty& record) override;
#else
  // The check as a required one: the earlier edition's only check, also run on every exit.
  virtual bool Check();
  virtual std::string GetStr();
  virtual void Set(const std::string& text);
  virtual void Get(STLUtil::StringMap& map);
  virtual void Set(STLUtil::StringMap& map);
#endif

 protected:
  explicit TypedEdit(vcl::TCustomEdit* edit) : edit_(edit) {}
  virtual ~TypedEdit();
  TypedEdit(const TypedEdit&) = delete;
  TypedEdit& operator=(const TypedEdit&) = delete;

  // The work of entering and of leaving the edit.
  void DoEnterEx();
  void DoExitEx();

 private:
  // The check's steps after the edit's own state (see the top of this file).
  bool CheckText(bool required);
#if !QV_EDITION_V1
  // The message of a text whose display length is out of bounds, or the empty text.
  std::string LengthMessage(const std::string& text) const;
#endif
  // Shows the message on the shared balloon tip at the edit; false.
  bool Refuse(const std::string& message) const;
  // Whether Get and Set exchange the text.
  bool IsBound() const;

  vcl::TCustomEdit* const edit_;
  vcl::AnsiString dataField_;
  TLanguageType language_ = ltGB;
  TTextType textType_ = ttAny;
  bool canBeEmpty_ = true;
#if !QV_EDITION_V1
  bool checkWhenExit_ = true;
  int32_t minLength_ = 0;
#endif
};

}  // namespace qvedit

class QV_API TQVEdit : public qvedit::Base, public qvedit::TypedEdit {
  VCL_CLASS(TQVEdit, qvedit::Base)
  // Height 22.
  explicit TQVEdit(vcl::TComponent* owner);

#if !QV_EDITION_V1
  // A name for the control, apart from its component name, that the form's string resources
  // translate; empty when made. The setter stores the text as it is and does nothing else.
  const vcl::AnsiString& CtrlName() const { return ctrlName_; }
  void SetCtrlName(vcl::AnsiString ctrlName);

  // Check(true) of every enabled direct child of parent whose class is exactly TQVEdit (not a
  // labeled edit, a list edit or another derived class), in child order; the results are not
  // collected, and controls inside child containers are not visited.
  static void CheckAllEditOnForm(vcl::TWinControl* parent);
#else
  // The earlier edition's name of the control, in the place of CtrlName; stored only.
  const vcl::AnsiString& EditName() const { return editName_; }
  void SetEditName(vcl::AnsiString editName);
#endif

 protected:
  // Reports the user's changes only (Modified set).
  void Change() override;
  // DoEnterEx, then OnEnter.
  void DoEnter() override;
  // DoExitEx, then OnExit.
  void DoExit() override;

 private:
#if !QV_EDITION_V1
  vcl::AnsiString ctrlName_;
#else
  vcl::AnsiString editName_;
#endif
};

#if !QV_EDITION_V1
namespace Qvedit {

// Registers TQVEdit on its palette page; the form designer calls it, the library never does.
QV_API void Register();

}  // namespace Qvedit
#endif
