// TQVEdit (unit Qvedit): the library's single-line input field on the class library's TEdit
// (its TCustomEdit in the earlier edition), on palette page "QVComponents Stand" (QVBase
// registers it, the earlier edition does not); qvedit::TextInput, the typed input of a text
// control that the edits, the memo and the rich edit share; and qvedit::TypedEdit, the typed
// input that TQVEdit and TQVLabeledEdit share.
//
// A text input binds its control's text to the field DataField of a record or a map of strings
// (Get, Set: only while the control's own Visible is true and DataField is not empty; Set makes
// an absent field, empty, in the caller's record or map), and checks its text (Check: GetStr
// with the control's MaxLength, by the typed input's check of components/typedinput.h).
//
// A typed edit is a text input that implements QVComponentsInterface (QVBase) and completes its
// text on entering and leaving. Entering a currency-type edit puts a non-empty trimmed text into its editing
// form (Qvutil::NormalizeAmount); the earlier edition also sets MaxLength 16 for ttCurrency when it is not 1
// to 15. Leaving it runs Check(false) when CheckWhenExit is true (the earlier edition: Check() on every exit)
// and then, whether the check passed or not (the earlier edition: only when it passed), gives a non-empty
// currency text its display form (Qvutil::FormatAmount) or appends "%" to a ttPercent text without one (an
// empty text becomes "%"). The class library's OnExit runs after that and sees the new text. Change reports
// (OnChange) only the user's changes: setting Text from code is not reported.
//
// Nothing raises: a failed check is one balloon and false. Used on the thread that runs the
// windows.
#pragma once

#include <string>
#include <type_traits>

#include "components/qvtypes.h"
#include "components/typedinput.h"
#include "edition/export.h"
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

// The typed input of a text control: its published properties and check
// (typedinput::TypedInput) on the control's Text, and its binding to records and maps. A class
// derives from its class-library control and from TextInput, handing TextInput the control.
class QV_API TextInput : public typedinput::TypedInput {
 public:
#if !QV_EDITION_V1
  virtual bool Check(bool required);
  // The control's Text (a memo's: its lines joined by CR LF).
  virtual QVString GetStr();
  virtual void Set(const QVString& text);
  virtual void Get(STLUtil::StringMap& map);
  virtual void Set(STLUtil::StringMap& map);
  virtual void Get(QVProperty& record);
  virtual void Set(QVProperty& record);
#else
  // The check as a required one: the earlier edition's only check, also run on every exit.
  virtual bool Check();
  virtual std::string GetStr();
  virtual void Set(const std::string& text);
  virtual void Get(STLUtil::StringMap& map);
  virtual void Set(STLUtil::StringMap& map);
#endif

 protected:
  explicit TextInput(vcl::TCustomEdit* control) : control_(control) {}
  virtual ~TextInput();
  TextInput(const TextInput&) = delete;
  TextInput& operator=(const TextInput&) = delete;

  vcl::TCustomEdit* Control() const { return control_; }

 private:
  // The typed input's check of GetStr with the control's MaxLength.
  bool CheckControl(bool required);
  // Whether Get and Set exchange the text.
  bool IsBound() const;

  vcl::TCustomEdit* const control_;
};

// The typed input of an edit: QVComponentsInterface's operations are the text input's, and the
// edit's text is completed on entering and leaving. A class derives from its class-library edit
// and from TypedEdit, handing TypedEdit the edit itself, and runs DoEnterEx and DoExitEx before
// the class library's DoEnter and DoExit.
#if QV_EDITION_V1
class QV_API TypedEdit : public TextInput {
#else
class QV_API TypedEdit : public TextInput, public QVComponentsInterface {
#endif
 public:
#if !QV_EDITION_V1
  bool Check(bool required) override { return TextInput::Check(required); }
  QVString GetStr() override { return TextInput::GetStr(); }
  void Set(const QVString& text) override { TextInput::Set(text); }
  void Get(STLUtil::StringMap& map) override { TextInput::Get(map); }
  void Set(STLUtil::StringMap& map) override { TextInput::Set(map); }
  void Get(QVProperty& record) override { TextInput::Get(record); }
  void Set(QVProperty& record) override { TextInput::Set(record); }
#endif

 protected:
  explicit TypedEdit(vcl::TCustomEdit* edit) : TextInput(edit) {}

  // The work of entering and of leaving the edit.
  void DoEnterEx();
  void DoExitEx();
};

}  // namespace qvedit

class QV_API TQVEdit : public qvedit::Base, public qvedit::TypedEdit {
  VCL_CLASS(TQVEdit, qvedit::Base)
  // Height 22.
  explicit TQVEdit(vcl::TComponent* owner);

#if !QV_EDITION_V1
  // A name for the control, apart from its component name, that the form's string resources
  // translate; empty when made. The setter stores the text as it is and does nothing else.
  const vcl::AnsiString& CtrlName() const { return name_; }
  void SetCtrlName(vcl::AnsiString ctrlName);

  // Check(true) of every enabled direct child of parent whose class is exactly TQVEdit (not a
  // labeled edit, a list edit or another derived class), in child order; the results are not
  // collected, and controls inside child containers are not visited.
  static void CheckAllEditOnForm(vcl::TWinControl* parent);
#else
  // The earlier edition's name of the control, in the place of CtrlName; stored only.
  const vcl::AnsiString& EditName() const { return name_; }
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
  vcl::AnsiString name_;  // CtrlName (QVBase), EditName (the earlier edition)
};

#if !QV_EDITION_V1
namespace Qvedit {

// Registers TQVEdit on its palette page; the form designer calls it, the library never does.
QV_API void Register();

}  // namespace Qvedit
#endif
