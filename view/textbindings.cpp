#include "view/textbindings.h"

#include <QLabel>
#include <QLineEdit>

#include "vcl/stdctrls.h"
#include "view/viewtext.h"

namespace qvview {

namespace {

Qt::Alignment HorizontalOf(vcl::TAlignment alignment) {
  switch (alignment) {
    case vcl::taRightJustify:
      return Qt::AlignRight;
    case vcl::taCenter:
      return Qt::AlignHCenter;
    default:
      return Qt::AlignLeft;
  }
}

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

}  // namespace

// Edit

EditBinding::EditBinding(View& view, vcl::TCustomEdit* edit) : Binding(view, edit, new QLineEdit()) {}

vcl::TCustomEdit* EditBinding::Edit() const { return static_cast<vcl::TCustomEdit*>(Control()); }

QLineEdit* EditBinding::LineEdit() const { return static_cast<QLineEdit*>(Widget()); }

void EditBinding::SyncOwn(std::string_view property) {
  const vcl::TCustomEdit* edit = Edit();
  QLineEdit* line = LineEdit();
  if (Is(property, "ReadOnly")) line->setReadOnly(edit->ReadOnly());
  if (!(Is(property, "Text") || Is(property, "PasswordChar") || Is(property, "Selection"))) return;
  const std::string text = edit->Text();
  const QString shown = viewtext::ToUnicode(text);
  if (edit->PasswordChar() != '\0') {
    // The password character stands for each character of the text.
    line->setText(QString(shown.size(), QChar::fromLatin1(edit->PasswordChar())));
  } else if (line->text() != shown) {
    line->setText(shown);
  }
  const int start = viewtext::UnicodeOffset(text, static_cast<size_t>(edit->SelStart()));
  const int end = viewtext::UnicodeOffset(text, static_cast<size_t>(edit->SelStart() + edit->SelLength()));
  if (end > start) {
    line->setSelection(start, end - start);
  } else {
    line->setCursorPosition(start);
  }
}

// Label

LabelBinding::LabelBinding(View& view, vcl::TCustomLabel* label) : Binding(view, label, new QLabel()) {
  LabelWidget()->setTextFormat(Qt::PlainText);
}

vcl::TCustomLabel* LabelBinding::Label() const { return static_cast<vcl::TCustomLabel*>(Control()); }

QLabel* LabelBinding::LabelWidget() const { return static_cast<QLabel*>(Widget()); }

bool LabelBinding::FillsBackground() const { return !Label()->Transparent(); }

void LabelBinding::SyncOwn(std::string_view property) {
  const vcl::TCustomLabel* label = Label();
  QLabel* widget = LabelWidget();
  if (Is(property, "Text")) widget->setText(viewtext::WithoutAccelerators(viewtext::ToUnicode(label->Caption())));
  if (Is(property, "Alignment") || Is(property, "Layout"))
    widget->setAlignment(HorizontalOf(label->Alignment()) | VerticalOf(label->Layout()));
  if (Is(property, "WordWrap")) widget->setWordWrap(label->WordWrap());
}

}  // namespace qvview
