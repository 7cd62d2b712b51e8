// The style engine of QVBaseV1's base form. While a form derived from TBaseTemplateFrm is
// constructed, ApplyFormStyle gives each control of a known class its font and background from
// the thread's style tables (TSysPattern, sysinfo/syspattern.h), its label alignment and button
// style from the thread's base settings, and passes its visible texts (captions, column headers,
// combo-box items, memo lines, hints) through NormalizeCaption, which prepares a text written for
// the Simplified Chinese interface for the language of the thread's language object
// (TTranslate, sysinfo/translate.h).
//
// Style keys: for a class named N the background key is "bk" and the font key "ft", each
// followed by N without its first character ("TEdit" gives "bkEdit", "ftEdit"), or without its
// first three when N begins with "TQV" ("TQVEdit" gives the same keys). Classes are matched by
// their exact names, so a class derived from a listed one under another name is left alone:
//
//   TLabel            font "ftNote" when its Tag is 1, else "ftLabel"; on character set 0 and an
//                     unstyled form 3 pixels taller; when not AutoSize the alignment setting
//                     (0 centred, 1 left, 2 right, other values leave it); caption
//   TEdit             font; no IME name; background "bkReadOnly" when read-only, else
//                     "bkDisenable" when disabled, else "bkEdit"; AutoSize off
//   TQVEdit           font and background as TEdit
//   TQVShieldpad      nothing
//   TRichEdit         font "ftEdit"; no IME name; background "bkReadOnly" when read-only, else
//                     "bkEdit" when enabled, else "bkDisenable"
//   TListView, TQVListView  font, background; every column's caption
//   TGroupBox         font, background "bkPanel"; caption; then styled as a container
//   TPageControl      font; every page's caption, then the page styled as a container
//   TPanel            font, background; then styled as a container
//   TComboBox, TQVComboBox  font; background "bkDisenable" when disabled, else "bkComboBox";
//                     every item, the selected index kept
//   TListBox, TTreeView, TStatusBar ("ftBar", "bkBar")  font, background
//   TMemo             font; background "bkReadOnly" when read-only, else "bkMemo"; its text cut
//                     at CR LF, each piece through the language object followed by CR LF (so a
//                     text gains one final CR LF, and an empty memo becomes one CR LF)
//   TBitBtn           font "ftButton"; caption
//   TSpeedButton      font "ftButton"; Flat by the flat-buttons setting; caption
//   TCheckBox, TRadioButton  font "ftLabel"; caption
//
// Components are styled by ownership and hints by parentage: every pass sets the form's colour
// ("bkForm"), styles the components the container owns, then normalises the hints of the controls
// whose parent is the container. The form owns what lies in its panels, group boxes and pages,
// so the form's pass styles them all, and the pass into a container only normalises its
// children's hints; a control inside a container of another class keeps its hint.
//
// Nothing reports an error; a thread without its objects throws "BAS0000 System has not been
// inited." (sysinfo/threadobjects.h). Runs on the thread that builds the form. QVBaseV1 only.
#pragma once

#include <string>

#include "edition/export.h"
#if !QV_EDITION_V1
#error "the style engine belongs to QVBaseV1 only"
#endif

class TBaseTemplateFrm;
namespace vcl {
class TWinControl;
}

// Styles the components the container owns (the form itself as container, or a group box, panel
// or tab sheet of it), as above.
void ApplyFormStyle(TBaseTemplateFrm* form, vcl::TWinControl* container);

// The text to show. Unchanged while the form is styled or the language object's character set is
// 134 (always, in use). Otherwise the blanks around the text are counted and cut, a final ":" or
// a final bracketed four characters ("[&S]") set aside, and the rest passed through the language
// object; on character set 136 the result is the leading blanks, the text, the suffix and the
// trailing blanks; on any other, on character set 0 a bracketed suffix whose third character
// occurs in the upper-cased text becomes an "&" before its first occurrence, and the result is
// the text and what is left of the suffix, without the blanks. On character set 136 a text of
// blanks alone comes back as it was.
// Characters are walked whole: a double-byte character is never split or taken for a bracket.
std::string NormalizeCaption(const TBaseTemplateFrm* form, const std::string& text);
