/*
 * Binds the text controls to Qt widgets: each binding's SyncOwn takes the name of a changed model
 * property and pushes only the matching state into its widget. Edits and secret fields use a
 * QLineEdit, memos and rich edits a QTextEdit, and labels a QLabel. Model texts are bytes in the
 * binding's code page, so their selection offsets go through viewtext before they reach a widget.
 * For a memo, SyncText rebuilds the document and SyncCaret must follow it, because rebuilding
 * drops the cursor.
 */
#include "view/textbindings.h"

#include <QLabel>
#include <QLineEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include <algorithm>

#include "vcl/richedit.h"
#include "vcl/secretfield.h"
#include "vcl/stdctrls.h"
#include "view/viewfont.h"
#include "view/viewtext.h"

namespace qvview {

namespace {

// Any layout other than centre or bottom, tlTop included, gives top alignment.
Qt::Alignment VerticalOf(vcl::TTextLayout layout) {
  switch (layout) {
    case vcl::tlCenter:
      return Qt::AlignVCenter;
    case vcl::tlBottom:
      return Qt::AlignBottom;
    default:
      return Qt::AlignTop;
  }
}

// Builds a temporary TFont from the attributes so that the font is mapped by viewfont::FontOf;
// when ColorOf gives an invalid colour, no foreground is set and the editor's default text colour
// shows.
QTextCharFormat FormatOf(const vcl::TCharAttributes& attributes) {
  vcl::TFont font;
  font.SetName(attributes.name);
  font.SetSize(attributes.size);
  font.SetStyle(attributes.style);
  QTextCharFormat format;
  format.setFont(viewfont::FontOf(&font));
  const QColor color = ColorOf(attributes.color);
  if (color.isValid()) format.setForeground(color);
  return format;
}

// Compares the look only; alignment is left out because runs also break at paragraph ends, where
// alignment is applied.
bool SameLook(const vcl::TCharAttributes& a, const vcl::TCharAttributes& b) {
  return a.name == b.name && a.size == b.size && a.color == b.color && a.style == b.style;
}

}  // namespace

// Edit

EditBinding::EditBinding(View& view, vcl::TCustomEdit* edit, QWidget* parent)
    : Binding(view, edit, new QLineEdit(parent)) {}

vcl::TCustomEdit* EditBinding::Edit() const { return static_cast<vcl::TCustomEdit*>(Control()); }

QLineEdit* EditBinding::LineEdit() const { return static_cast<QLineEdit*>(Widget()); }

void EditBinding::SyncOwn(std::string_view property) {
  const vcl::TCustomEdit* edit = Edit();
  QLineEdit* line = LineEdit();
  if (Is(property, "ReadOnly")) line->setReadOnly(edit->ReadOnly());
  // A change of ReadOnly alone stops here, leaving the text and caret untouched.
  if (!(Is(property, "Text") || Is(property, "PasswordChar") || Is(property, "Selection"))) return;
  const std::string text = edit->Text();
  const QString shown = Text(text);
  // The mask is sized by the converted text's length, not by its bytes, so a two-byte character
  // shows one mask character.
  if (edit->PasswordChar() != '\0') {
    // The password character stands for each character of the text.
    line->setText(QString(shown.size(), QChar::fromLatin1(edit->PasswordChar())));
  } else if (line->text() != shown) {
    // Skipping setText when the text is equal keeps the line edit's own cursor and undo state.
    line->setText(shown);
  }
  // The text was set above, so only the selection is shown here.
  ShowTextSelection(line, text, edit->SelStart(), edit->SelLength(), edit->SelBackward(), CodePage(), false);
}

void ShowTextSelection(QLineEdit* line, std::string_view text, int selStart, int selLength, bool backward,
                       unsigned codePage, bool setText) {
  if (setText) {
    const QString shown = viewtext::ToUnicode(text, codePage);
    if (line->text() != shown) line->setText(shown);
  }
  const int start = viewtext::UnicodeOffset(text, static_cast<size_t>(selStart), false, codePage);
  const int end = viewtext::UnicodeOffset(text, static_cast<size_t>(selStart + selLength), false, codePage);
  // An empty or reversed range becomes a bare caret at the start.
  if (end <= start) {
    line->setCursorPosition(start);
  } else if (backward) {
    // With start 2 and end 5, setSelection(5, -3) selects 2..5 and leaves the caret at 2.
    line->setSelection(end, start - end);  // the caret at the start
  } else {
    line->setSelection(start, end - start);
  }
}

// Secret field

SecretFieldBinding::SecretFieldBinding(View& view, vcl::TSecretField* field, QWidget* parent)
    : Binding(view, field, new QLineEdit(parent)) {
  // Password mode also tells input methods that the text is hidden and turns copying off.
  LineEdit()->setEchoMode(QLineEdit::Password);
}

vcl::TSecretField* SecretFieldBinding::Field() const { return static_cast<vcl::TSecretField*>(Control()); }

QLineEdit* SecretFieldBinding::LineEdit() const { return static_cast<QLineEdit*>(Widget()); }

void SecretFieldBinding::SyncOwn(std::string_view property) {
  if (!Is(property, "SecretLength")) return;
  // A negative length counts as zero; a length of 5 gives "*****" with the caret at 5.
  const int length = std::max(0, Field()->SecretLength());
  QLineEdit* line = LineEdit();
  // Rebuilt only when the length differs, so the caret move below is the only effect of an
  // unchanged length.
  if (line->text().size() != length) line->setText(QString(length, QLatin1Char('*')));
  line->setCursorPosition(length);
}

// Memo and rich edit

MemoBinding::MemoBinding(View& view, vcl::TCustomMemo* memo, QWidget* parent)
    : Binding(view, memo, new FocusFramed<QTextEdit>(parent)) {
  // Only plain text enters the widget, so pasted rich text is not kept.
  TextEdit()->setAcceptRichText(false);
  TakeNoFocus(Widget());
}

vcl::TCustomMemo* MemoBinding::Memo() const { return static_cast<vcl::TCustomMemo*>(Control()); }

QTextEdit* MemoBinding::TextEdit() const { return static_cast<QTextEdit*>(Widget()); }

void MemoBinding::SyncOwn(std::string_view property) {
  QTextEdit* edit = TextEdit();
  if (Is(property, "ReadOnly")) edit->setReadOnly(Memo()->ReadOnly());
  if (Is(property, "WordWrap")) {
    edit->setLineWrapMode(Memo()->WordWrap() ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
  }
  // Font rebuilds only a plain memo; a rich edit's look comes from its per-character attributes.
  const bool text = Is(property, "Text") || Is(property, "SelAttributes") || Is(property, "Paragraph") ||
                    (property == "Font" && dynamic_cast<vcl::TCustomRichEdit*>(Memo()) == nullptr);
  if (text) SyncText();
  // The caret is placed after the text because rebuilding the document resets the cursor.
  if (text || Is(property, "Selection")) SyncCaret();
}

void MemoBinding::SyncText() {
  QTextEdit* edit = TextEdit();
  const std::string text = Memo()->Text();
  const auto* rich = dynamic_cast<const vcl::TCustomRichEdit*>(Memo());
  if (rich == nullptr) {
    edit->setPlainText(Text(viewtext::LineFeeds(text)));
    return;
  }
  // Runs of characters that look alike, each paragraph in its alignment.
  edit->clear();
  QTextCursor cursor(edit->document());
  size_t start = 0;
  // In "ab\ncd", where a and b look alike, the first run is "ab\n" (it stops after the LF), and
  // the next starts at c.
  while (start < text.size()) {
    const vcl::TCharAttributes first = rich->AttributesAt(static_cast<int>(start));
    // A run ends at a paragraph's end (after LF, or after a CR that no LF follows).
    auto endsParagraph = [&text](size_t i) {
      return text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'));
    };
    size_t end = start + 1;
    while (end < text.size() && !endsParagraph(end - 1) &&
           SameLook(rich->AttributesAt(static_cast<int>(end)), first))
      ++end;
    // The alignment of the run's first character is set on the cursor's current block before the
    // run is inserted.
    QTextBlockFormat block = cursor.blockFormat();
    block.setAlignment(AlignmentOf(first.alignment));
    cursor.setBlockFormat(block);
    cursor.insertText(Text(viewtext::LineFeeds(std::string_view(text).substr(start, end - start))),
                      FormatOf(first));
    start = end;
  }
}

void MemoBinding::SyncCaret() {
  const vcl::TCustomMemo* memo = Memo();
  const std::string text = memo->Text();
  QTextCursor cursor(TextEdit()->document());
  const int start = viewtext::UnicodeOffset(text, static_cast<size_t>(memo->SelStart()), true, CodePage());
  const int end = viewtext::UnicodeOffset(text, static_cast<size_t>(memo->SelStart() + memo->SelLength()),
                                          true, CodePage());
  cursor.setPosition(start);
  // The anchor stays at the start, so the caret ends at the selection's end; a memo shows no
  // backward selection.
  if (end > start) cursor.setPosition(end, QTextCursor::KeepAnchor);
  TextEdit()->setTextCursor(cursor);
}

// Label

LabelBinding::LabelBinding(View& view, vcl::TCustomLabel* label, QWidget* parent)
    : Binding(view, label, new QLabel(parent)) {
  // Plain text makes a caption show markup-like characters literally.
  LabelWidget()->setTextFormat(Qt::PlainText);
}

vcl::TCustomLabel* LabelBinding::Label() const { return static_cast<vcl::TCustomLabel*>(Control()); }

QLabel* LabelBinding::LabelWidget() const { return static_cast<QLabel*>(Widget()); }

// A transparent label leaves its parent's background visible.
bool LabelBinding::FillsBackground() const { return !Label()->Transparent(); }

void LabelBinding::SyncOwn(std::string_view property) {
  const vcl::TCustomLabel* label = Label();
  QLabel* widget = LabelWidget();
  // Accelerator markers are removed from the caption before it is shown.
  if (Is(property, "Text")) widget->setText(viewtext::WithoutAccelerators(Text(label->Caption())));
  if (Is(property, "Alignment") || Is(property, "Layout"))
    widget->setAlignment(AlignmentOf(label->Alignment()) | VerticalOf(label->Layout()));
  if (Is(property, "WordWrap")) widget->setWordWrap(label->WordWrap());
}

}  // namespace qvview
