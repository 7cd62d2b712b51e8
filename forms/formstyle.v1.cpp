/*
 * Implements the style engine declared in forms/formstyle.h. ApplyFormStyle gathers the thread's
 * style tables, base settings and character set into a Pass. It looks each owned control's exact
 * class name up in kClassRows and calls that row's function with the keys KeysOf derives from the
 * name. The group box, panel and page control functions re-enter ApplyFormStyle for their
 * containers, so each such pass reads the thread objects again and sets the form's colour again.
 * Every caption, column, item and hint goes through NormalizeCaption, which cuts blanks and a
 * suffix off by whole characters, maps the rest and reassembles it by character set.
 */
#include "forms/formstyle.h"

#include <string>
#include <string_view>
#include <vector>

#include "forms/basetemplatefrm.h"
#include "forms/internal/labelalignment.h"
#include "sysinfo/messagetext.h"
#include "sysinfo/sysinfo.h"
#include "sysinfo/threadobjects.h"
#include "sysinfo/translate.h"
#include "text/mbcs.h"
#include "util/stlutil.h"
#include "util/strutil.h"
#include "vcl/buttons.h"
#include "vcl/comctrls.h"
#include "vcl/graphics.h"
#include "vcl/listview.h"
#include "vcl/richedit.h"
#include "vcl/stdctrls.h"

namespace {

// Pixels added to a label's height when the character set is 0 and the form is unstyled.
constexpr int kLabelExtraHeight = 3;
// Used both to cut a memo's text and to end each mapped piece.
constexpr char kMemoLineBreak[] = "\r\n";

// The two style keys of a class name.
struct Keys {
  std::string font;
  std::string background;
};

// "TQVComboBox" starts with "TQV", so three characters go and the keys are "ftComboBox" and
// "bkComboBox", the same as for "TComboBox". Only an empty name is shorter than its cut; it gives
// "ft" and "bk".
Keys KeysOf(const std::string& className) {
  const size_t cut = className.starts_with("TQV") ? 3 : 1;
  const std::string rest = className.size() < cut ? "" : className.substr(cut);
  return {"ft" + rest, "bk" + rest};
}

// What one pass of the engine works with.
struct Pass {
  // Passed to NormalizeCaption, whose result depends on the form's Styled state.
  TBaseTemplateFrm* form;
  // References into the thread's SysInfo, taken at the start of each ApplyFormStyle call.
  TSysPattern& pattern;
  const TBaseInfo& settings;
  // The language object's character set, read once per pass; StyleLabel tests it.
  unsigned char charset;

  void Font(vcl::TControl* control, const std::string& key) const { pattern.ApplyFont(control->Font(), key); }
  void Colour(vcl::TControl* control, const std::string& key) const {
    control->SetColor(pattern.GetColor(key));
  }
  // Every text a style function rewrites goes through here, so an unstyled form on character set
  // 134 keeps its texts unchanged.
  std::string Normalised(const std::string& text) const { return NormalizeCaption(form, text); }
  void Caption(vcl::TControl* control) const { control->SetCaption(Normalised(control->Caption())); }
};

// The class keys are unused: the font key depends only on the Tag, where 1 gives "ftNote".
void StyleLabel(const Pass& pass, vcl::TControl* control, const Keys&) {
  auto* label = dynamic_cast<vcl::TCustomLabel*>(control);
  if (label == nullptr) return;
  if (pass.charset == vcl::ANSI_CHARSET && !pass.form->Styled())
    label->SetHeight(label->Height() + kLabelExtraHeight);
  pass.Font(label, label->Tag() == 1 ? "ftNote" : "ftLabel");
  // An auto-sized label keeps its alignment whatever the setting.
  if (!label->AutoSize()) labelalignment::Apply(label, pass.settings.GetAlign());
  pass.Caption(label);
}

// The background of an edit: read-only, else disabled, else its own.
std::string EditBackground(const vcl::TCustomEdit* edit, const Keys& keys) {
  // Read-only wins over disabled: an edit that is both gets "bkReadOnly".
  if (edit->ReadOnly()) return "bkReadOnly";
  return edit->Enabled() ? keys.background : "bkDisenable";
}

// Runs for TEdit only; TQVEdit goes to StyleTypedEdit, which keeps its IME name and AutoSize.
void StyleEdit(const Pass& pass, vcl::TControl* control, const Keys& keys) {
  auto* edit = dynamic_cast<vcl::TCustomEdit*>(control);
  if (edit == nullptr) return;
  pass.Font(edit, keys.font);
  edit->SetImeName("");
  pass.Colour(edit, EditBackground(edit, keys));
  edit->SetAutoSize(false);
}

void StyleTypedEdit(const Pass& pass, vcl::TControl* control, const Keys& keys) {
  auto* edit = dynamic_cast<vcl::TCustomEdit*>(control);
  if (edit == nullptr) return;
  pass.Font(edit, keys.font);
  pass.Colour(edit, EditBackground(edit, keys));
}

// Uses the fixed keys "ftEdit" and "bkEdit" rather than the "ftRichEdit" pair KeysOf would give.
// Its enabled test comes before the disabled key, which differs in form from EditBackground but
// gives the same choice.
void StyleRichEdit(const Pass& pass, vcl::TControl* control, const Keys&) {
  auto* edit = dynamic_cast<vcl::TCustomRichEdit*>(control);
  if (edit == nullptr) return;
  pass.Font(edit, "ftEdit");
  edit->SetImeName("");
  pass.Colour(edit, edit->ReadOnly() ? "bkReadOnly" : edit->Enabled() ? "bkEdit" : "bkDisenable");
}

void StyleListView(const Pass& pass, vcl::TControl* control, const Keys& keys) {
  auto* list = dynamic_cast<vcl::TCustomListView*>(control);
  if (list == nullptr) return;
  pass.Font(list, keys.font);
  pass.Colour(list, keys.background);
  vcl::TListColumns* columns = list->Columns();
  // Only column captions are rewritten; item texts are left as they are.
  for (int i = 0; i < columns->Count(); ++i) {
    vcl::TListColumn* column = columns->Items(i);
    column->SetCaption(pass.Normalised(column->Caption()));
  }
}

void StyleGroupBox(const Pass& pass, vcl::TControl* control, const Keys& keys) {
  auto* box = dynamic_cast<vcl::TWinControl*>(control);
  if (box == nullptr) return;
  pass.Font(box, keys.font);
  pass.Colour(box, "bkPanel");
  pass.Caption(box);
  // The form owns the box's controls, so this pass mostly normalises the hints of the box's
  // children and sets the form colour again.
  ApplyFormStyle(pass.form, box);
}

// The page control gets a font but no background. Each tab sheet gets its caption and then a pass
// of its own, which reaches the sheet's children's hints.
void StylePageControl(const Pass& pass, vcl::TControl* control, const Keys& keys) {
  auto* pages = dynamic_cast<vcl::TPageControl*>(control);
  if (pages == nullptr) return;
  pass.Font(pages, keys.font);
  for (int i = 0; i < pages->PageCount(); ++i) {
    vcl::TTabSheet* page = pages->Pages(i);
    pass.Caption(page);
    ApplyFormStyle(pass.form, page);
  }
}

void StylePanel(const Pass& pass, vcl::TControl* control, const Keys& keys) {
  auto* panel = dynamic_cast<vcl::TWinControl*>(control);
  if (panel == nullptr) return;
  pass.Font(panel, keys.font);
  pass.Colour(panel, keys.background);
  ApplyFormStyle(pass.form, panel);
}

void StyleComboBox(const Pass& pass, vcl::TControl* control, const Keys& keys) {
  auto* combo = dynamic_cast<vcl::TCustomComboBox*>(control);
  if (combo == nullptr) return;
  pass.Font(combo, keys.font);
  pass.Colour(combo, combo->Enabled() ? keys.background : "bkDisenable");
  // Read before the items are rewritten and set back afterwards, so the same index stays selected
  // whatever rewriting the strings does to it.
  const int selected = combo->ItemIndex();
  vcl::TStrings* items = combo->Items();
  // Items are replaced in place, one by one, so the count and order stay the same.
  for (int i = 0; i < items->Count(); ++i) items->SetStrings(i, pass.Normalised(items->Strings(i)));
  combo->SetItemIndex(selected);
}

void StylePlain(const Pass& pass, vcl::TControl* control, const Keys& keys) {
  pass.Font(control, keys.font);
  pass.Colour(control, keys.background);
}

void StyleStatusBar(const Pass& pass, vcl::TControl* control, const Keys&) {
  // Replaces the "ftStatusBar" and "bkStatusBar" keys KeysOf would give.
  StylePlain(pass, control, {"ftBar", "bkBar"});
}

// Every piece of the text between CR LFs through the language object, each followed by CR LF.
void StyleMemo(const Pass& pass, vcl::TControl* control, const Keys& keys) {
  auto* memo = dynamic_cast<vcl::TCustomMemo*>(control);
  if (memo == nullptr) return;
  pass.Font(memo, keys.font);
  pass.Colour(memo, memo->ReadOnly() ? "bkReadOnly" : keys.background);
  STLUtil::StringList pieces;
  // For "a\r\nb" the pieces are "a" and "b", and the new text is the mapping of "a", CR LF, the
  // mapping of "b", then CR LF.
  STLUtil::ParseString(memo->Text(), kMemoLineBreak, pieces);
  std::string text;
  // Calls GetMappedText directly, not NormalizeCaption, so memo lines are mapped even on a styled
  // form and keep their blanks and suffixes.
  for (const std::string& piece : pieces) text += GetMappedText(piece) + kMemoLineBreak;
  memo->Lines()->Clear();
  memo->Lines()->SetStrings(0, text);
}

// Needs no cast: Font and Caption are reached through TControl.
void StyleButton(const Pass& pass, vcl::TControl* control, const Keys&) {
  pass.Font(control, "ftButton");
  pass.Caption(control);
}

void StyleSpeedButton(const Pass& pass, vcl::TControl* control, const Keys&) {
  auto* button = dynamic_cast<vcl::TSpeedButton*>(control);
  if (button == nullptr) return;
  pass.Font(button, "ftButton");
  // Reads the flat-buttons setting anew on each pass.
  button->SetFlat(pass.settings.GetFlatButton());
  pass.Caption(button);
}

void StyleCheck(const Pass& pass, vcl::TControl* control, const Keys&) {
  pass.Font(control, "ftLabel");
  pass.Caption(control);
}

// Takes no step, with the same result as a class that has no row.
void LeaveAlone(const Pass&, vcl::TControl*, const Keys&) {}

struct ClassRow {
  std::string_view className;
  void (*style)(const Pass& pass, vcl::TControl* control, const Keys& keys);
};

// Each name appears once, so the order of the rows does not change which function runs.
constexpr ClassRow kClassRows[] = {
    {"TLabel", StyleLabel},
    {"TEdit", StyleEdit},
    {"TQVEdit", StyleTypedEdit},
    {"TQVShieldpad", LeaveAlone},
    {"TRichEdit", StyleRichEdit},
    {"TListView", StyleListView},
    {"TQVListView", StyleListView},
    {"TGroupBox", StyleGroupBox},
    {"TPageControl", StylePageControl},
    {"TPanel", StylePanel},
    {"TComboBox", StyleComboBox},
    {"TQVComboBox", StyleComboBox},
    {"TListBox", StylePlain},
    {"TMemo", StyleMemo},
    {"TStatusBar", StyleStatusBar},
    {"TBitBtn", StyleButton},
    {"TSpeedButton", StyleSpeedButton},
    {"TCheckBox", StyleCheck},
    {"TRadioButton", StyleCheck},
    {"TTreeView", StylePlain},
};

// Compares whole names exactly, so a derived class under another name gets no row.
const ClassRow* RowOf(const std::string& className) {
  for (const ClassRow& row : kClassRows) {
    if (row.className == className) return &row;
  }
  return nullptr;
}

// The text's characters' start positions.
std::vector<size_t> CharacterStarts(const std::string& text) {
  std::vector<size_t> starts;
  // Steps by mbcs::CharLength, so a double-byte character adds a single start, at its lead byte.
  for (size_t i = 0; i < text.size(); i += mbcs::CharLength(text, i)) starts.push_back(i);
  return starts;
}

// Splits a final ":" or a final bracketed four characters off the text; the suffix, or "".
std::string SplitSuffix(std::string& text) {
  const std::vector<size_t> starts = CharacterStarts(text);
  if (starts.empty()) return "";
  const size_t last = starts.back();
  // The last character is tested at its start, so a double-byte character is never taken for ':'.
  if (text[last] == ':') {
    text.resize(last);
    return ":";
  }
  constexpr size_t kBracketed = 4;
  // With fewer than four characters only the ':' case can apply; "[S]" stays in the text.
  if (starts.size() < kBracketed) return "";
  const size_t open = starts[starts.size() - kBracketed];
  // For "Save[&S]" the fourth start from the end is at '[' and the last is ']', so the text
  // becomes "Save" and the suffix "[&S]".
  if (text[open] != '[' || text[last] != ']') return "";
  std::string suffix = text.substr(open);
  text.resize(open);
  return suffix;
}

// The accelerator of a bracketed suffix ("[&S]" gives "S"): its third character.
std::string AcceleratorOf(const std::string& suffix) {
  const std::vector<size_t> starts = CharacterStarts(suffix);
  constexpr size_t kThird = 2;
  // ":" fails the '[' test and gives "". "[&S]" has starts 0, 1, 2 and 3, so the third character
  // is "S".
  if (suffix.empty() || suffix.front() != '[' || starts.size() <= kThird) return "";
  return suffix.substr(starts[kThird], mbcs::CharLength(suffix, starts[kThird]));
}

}  // namespace

void ApplyFormStyle(TBaseTemplateFrm* form, vcl::TWinControl* container) {
  SysInfo& info = CurrentThreadObjects().sysInfo.Required();
  const Pass pass{form, info.SysPattern, info.BaseInfo, CurrentThreadObjects().translate.Required().charset};
  // Set on every pass, including the nested ones for containers, always from the same key.
  form->SetColor(pass.pattern.GetColor("bkForm"));
  for (int i = 0; i < container->ComponentCount(); ++i) {
    auto* control = dynamic_cast<vcl::TControl*>(container->Components(i));
    // Owned components that are not controls, such as non-visual ones, are skipped.
    if (control == nullptr) continue;
    const std::string className = control->ClassName();
    const ClassRow* row = RowOf(className);
    if (row != nullptr) row->style(pass, control, KeysOf(className));
  }
  // Hints follow the parent chain: only direct children of this container are normalised here.
  for (int i = 0; i < container->ControlCount(); ++i) {
    vcl::TControl* child = container->Controls(i);
    child->SetHint(pass.Normalised(child->Hint()));
  }
}

std::string NormalizeCaption(const TBaseTemplateFrm* form, const std::string& text) {
  const unsigned char charset = CurrentThreadObjects().translate.Required().charset;
  // Character set 134 is the one texts are written for, so they need no change.
  if (form->Styled() || charset == vcl::GB2312_CHARSET) return text;
  // The blanks at both ends, counted by characters; a text of blanks alone counts them once, so
  // that it comes back as it was.
  const size_t lead = StrUtil::CalTrimChar(text, true, ' ');
  // For "   " lead is 3 and trail stays 0, so the Big5 result has 3 blanks, not 6.
  const size_t trail = lead == text.size() ? 0 : StrUtil::CalTrimChar(text, false, ' ');
  std::string s = text.substr(lead, text.size() - lead - trail);
  // Split off before mapping, so "Name:" is mapped as "Name".
  std::string suffix = SplitSuffix(s);
  s = GetMappedText(s);
  // Big5 keeps the blanks and the suffix exactly around the mapped text.
  if (charset == vcl::CHINESEBIG5_CHARSET)
    return std::string(lead, ' ') + s + suffix + std::string(trail, ' ');
  if (charset == vcl::ANSI_CHARSET) {
    const std::string accelerator = AcceleratorOf(suffix);
    // If "Save[&S]" maps back to "Save", "SAVE" contains "S" at 0 and the result is "&Save". A
    // mapping with no S, such as "Open", returns "Open[&S]".
    const size_t at =
        accelerator.empty() ? std::string::npos : StrUtil::Find(StrUtil::UpperCase(s), accelerator);
    if (at != std::string::npos) {
      s.insert(at, "&");
      suffix.clear();
    }
  }
  // For character sets other than 136 the counted blanks are dropped.
  return s + suffix;
}
