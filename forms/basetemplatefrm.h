// TBaseTemplateFrm: the base form of every dialog of the library. It gives each dialog the same
// frame: a fixed-size, screen-centred dialog with a help button (its description), its texts in
// the configured language, the installation's help file, labels aligned by a user setting, the
// Enter key moving to the next control when the user asked for it, the help context number in
// the caption, and, for a sizeable form, its size and place kept in the registry between uses.
//
// Creation (vcl::Create, vcl/forms.h): the members (the error list among them) exist before any
// description or OnCreate runs; then the descriptions, base first; FormCreate (the OnCreate
// handler) when a description set OldCreateOrder true; InitForm (tip, saved geometry,
// InputValid, help file, label alignment); FormCreate when OldCreateOrder is false, as the base
// description leaves it. Every dialog of the library sets it true, so its texts are applied
// before InitForm.
//
// Texts (FormCreate): the string-resource records of the form's class chain are asked of the
// language library (once per class, each time the form is made; nothing is cached) and merged,
// the derived class winning per control and property; then every component the form owns, at
// any depth, takes the steps of its class (forms/internal/classtable.h). A step that finds no
// text leaves its property as designed and appends "Control <Name> property <key> set
// failed." to the error list; FormCreate writes one log entry listing them all. An exception of
// the language library or of a step ("Unsupported charset:1252") ends the pass at once, writes
// no log entry and reaches Application->HandleException; what was not yet set keeps its design
// value. A frame's components take the records of the frame's own class chain.
//
// Geometry: only a bsSizeable form reads and writes HKEY_LOCAL_MACHINE
// "SOFTWARE\XQB\Quorvane\Temp\" + Base64 of (Name + decimal HelpContext), values "WIDTH",
// "HEIGHT", "LEFT", "TOP" as decimal texts. A key is applied only when all four are present and
// the width and height are above 0: the size cut to the desktop, the place (unbounded) unless the
// form is screen-centred. The destructor writes them back; a failed write is silent.
//
// The earlier edition (QVBaseV1) shares the description, FormKeyPress and FormShow; it has no
// text resources, tip or saved geometry. Its constructor steps style the form from the calling
// thread's objects (sysinfo/threadobjects.h), in this order: the form's font from the style
// tables ("ftForm"), the help file (the local-file part's CSHELP), PixelsPerInch (the style
// tables'), ApplyFormStyle (form, form) (forms/formstyle.h), the caption through
// NormalizeCaption; then the form counts as styled, which leaves later normalisations of its
// texts alone. Its Enter setting is the base part's SimulateTab. A thread without its objects
// cannot make a form: "BAS0000 System has not been inited.". Everything runs on the thread that
// runs the windows; no lock.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "edition/export.h"
#include "vcl/forms.h"

#if !QV_EDITION_V1
#include "core/qviniplus.h"
#include "core/qvproperty.h"
#include "core/qvstring.h"
#include "components/balloontip.h"

class TQVLabel;
namespace vcl {
class TStrings;
class TCustomComboBoxEx;
class TCustomListView;
}  // namespace vcl
namespace classtable {
enum class Step : uint8_t;
struct TextProperty;
}  // namespace classtable
#endif

class QV_API TBaseTemplateFrm : public vcl::TForm {
  VCL_CLASS(TBaseTemplateFrm, vcl::TForm)
  explicit TBaseTemplateFrm(vcl::TComponent* Owner);
  // QVBase: deletes the tip, then saves the geometry of a sizeable form.
  ~TBaseTemplateFrm() override;

  // Published handlers. FormKeyPress: Enter, when the Enter setting is on, is swallowed and the
  // focus moves to the next tab stop (KeyPreview brings it every key, a memo's too). FormShow:
  // a HelpContext of six or more digits adds " (" + its first six digits + ")" to the caption,
  // once (a caption that already ends with it is left); fewer digits leave it. A derived form
  // may replace FormShow (the description binds the override) and call this one first.
  void FormKeyPress(vcl::TObject* Sender, char& Key);
  virtual void FormShow(vcl::TObject* Sender);

  // The form's input-check flag, which the dialogs' exit checks write and CheckEditControls
  // takes (QVBase: true once InitForm ran).
  bool InputValid = false;

#if !QV_EDITION_V1
  // The form's own balloon tip, made by InitForm, at the disposal of derived forms.
  std::unique_ptr<BalloonTip> Tip;

  // The failure lines of the steps, in the order they failed; only grows.
  const QVStringVector& ErrorList() const { return errorList_; }

  // The OnCreate handler: the form's texts (see above).
  void FormCreate(vcl::TObject* Sender);

  // The string resources of a form's or frame's class chain, merged: the component's class,
  // then its parents up to (without) "TBaseTemplateFrm", "TForm", "TFrame" or "TObject";
  // LoadVclStrings per class, most basic first, each merged in (a new section copied whole;
  // into an existing one each record replaces the first record of the same "property", else
  // is appended). A class the library has nothing for contributes nothing; the client's
  // TException passes.
  static QVIniPlus LoadFormStrings(vcl::TComponent* component);
  // The records of the component's section (a form's class name, any other component's Name,
  // exact bytes), or the shared empty record list. Never creates a section.
  static const QVPropertyVector& FindControlSection(const QVIniPlus& resources,
                                                    const vcl::TComponent* component);
  // The "content" of the first record holding both fields whose "property" is name; else empty.
  static QVString FindPropertyContent(const QVPropertyVector& records, const std::string& name);
  static QVString GetControlString(const QVIniPlus& resources, const vcl::TComponent* component,
                                   const std::string& name);
  // "property" to "content" of every record holding both fields whose property begins with the
  // prefix (bytes, no separator: "Items" takes "ItemsEx.0.Caption" too); the later one wins.
  static QVProperty CollectIndexedProperties(const QVPropertyVector& records, const std::string& prefix);

  // Runs the steps of the component's class (the first class of the dispatch table it belongs
  // to; none for a class outside the table), then the same for each component it owns, in
  // order, a frame's with the frame's own resources. True when every step succeeded.
  bool SetComponetsStrings(const QVIniPlus& resources, vcl::TComponent* component);

  // Aligns every TQVLabel the component owns, at any depth (AlignLabel).
  void AlignLabels(vcl::TComponent* component);
  // A label that is not auto-sized takes the alignment setting: 0 centred, 1 left, 2 right;
  // any other value leaves it.
  void AlignLabel(TQVLabel* label);
#else
  // False while the constructor steps style the form, true afterwards.
  bool Styled() const { return styled_; }
#endif

 protected:
  void ReadDescription() override;
  void Constructed() override;
#if !QV_EDITION_V1
  // The constructor's own steps: Tip, RestoreFormGeometry, InputValid, HelpFile, AlignLabels.
  void InitForm();

  // The property steps. Each returns whether it set its property (ApplyFontCharset and
  // ApplyLanguage return true or throw "Unsupported charset:" + code page; ApplyFontSize and
  // ClearImeName always succeed); a failed step appends its line to the error list.
  // The steps of one row, in order, every one run; ParentFont is set where the row names it.
  bool ApplyClassStrings(const QVIniPlus& resources, vcl::TComponent* control,
                         std::span<const classtable::Step> row);
  // A non-empty design value takes the record's content; a missing or empty content fails
  // (the picture dialogs' Filter takes it and empties).
  bool ApplyTextProperty(const QVIniPlus& resources, vcl::TComponent* control,
                         const classtable::TextProperty& property);
  // Lines or Items: as many records under the prefix as lines, each line i replaced by "name.i"
  // in order; a missing one fails with the earlier lines already replaced.
  bool ApplyStringList(const QVIniPlus& resources, vcl::TComponent* control, const std::string& name,
                       vcl::TStrings* list);
  // Each item's (column's) caption from "ItemsEx.i.Caption" ("Columns.i") when present.
  bool ApplyItemCaptions(const QVIniPlus& resources, vcl::TCustomComboBoxEx* control);
  bool ApplyItemCaptions(const QVIniPlus& resources, vcl::TCustomListView* control);
  bool ApplyFontCharset(vcl::TControl* control);
  bool ApplyLanguage(vcl::TComponent* control);
  bool ApplyFontSize(vcl::TControl* control);
  bool ClearImeName(vcl::TWinControl* control);
#endif

 private:
  // The Enter setting of the edition.
  static bool SimulateTab();
#if !QV_EDITION_V1
  // Runs one step of a row.
  bool ApplyStep(const QVIniPlus& resources, vcl::TComponent* control, classtable::Step step);
  void AddFailure(const vcl::TComponent* control, const std::string& property);

  QVStringVector errorList_;
#else
  bool styled_ = false;
#endif
};

#if !QV_EDITION_V1
// The first record of the list whose "property" (empty when the record has none) is name, or
// null. The merge of LoadFormStrings uses it.
QV_API QVProperty* FindRecordByProperty(QVPropertyVector& records, const std::string& name);

// Applies the saved geometry to a sizeable form (see above).
QV_API void RestoreFormGeometry(vcl::TCustomForm* form);
#endif
