// TQVEdit (unit Qvedit): the library's single-line input field on the class library's TEdit
// (its TCustomEdit in the earlier edition), on palette page "QVComponents Stand" (QVBase
// registers it, the earlier edition does not); and qvedit::TypedEdit, the typed input that
// TQVEdit and TQVLabeledEdit share.
//
// A typed edit binds its text to the field DataField of a record or a map of strings (Get, Set:
// only while the edit's own Visible is true and DataField is not empty; Set makes an absent
// field, empty, in the caller's record or map), and checks its text (Check: GetStr with the
// edit's MaxLength, by the typed input's check of components/typedinput.h).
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

#include <string>
#include <type_traits>

#include "components/qvtypes.h"
#include "components/typedinput.h"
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

// The typed input of an edit: its published properties and check (typedinput::TypedInput), its
// binding to records and maps, and the work of entering and leaving it. A class derives from its
// class-library edit and from TypedEdit, handing TypedEdit the edit itself, and runs DoEnterEx
// and DoExitEx before the class library's DoEnter and DoExit.
// clang-format off
class QV_API TypedEdit : public typedinput::TypedInput
#if !QV_EDITION_V1
    , public QVComponentsInterface
#endif
{
  // clang-format on
 public:
#if !QV_EDITION_V1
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
  // The typed input's check of GetStr with the edit's MaxLength.
  bool CheckEdit(bool required);
  // Whether Get and Set exchange the text.
  bool IsBound() const;

  vcl::TCustomEdit* const edit_;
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
