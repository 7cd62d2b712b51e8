// The bindings of the text controls: edits (a line edit showing the model's text, its password
// character and caret or selection, the caret at the end the user moved it to), secret fields (a password entry of one mask character per
// character the field holds, never the characters), memos (their lines, caret or selection, word wrap), rich
// edits (each character in the model's font name, size, colour and style, each paragraph in its
// alignment) and labels (caption, alignment, layout, word wrap).
#pragma once

#include <string_view>

#include "view/binding.h"

class QLabel;
class QLineEdit;
class QTextEdit;

namespace vcl {
class TCustomEdit;
class TCustomLabel;
class TCustomMemo;
class TCustomRichEdit;
class TSecretField;
}  // namespace vcl

namespace qvview {

// Shows a one-line text's selection (bytes of text in codePage) in a line edit, the caret at its
// end or, backward, at its start; with setText, the text too.
void ShowTextSelection(QLineEdit* line, std::string_view text, int selStart, int selLength, bool backward,
                       unsigned codePage, bool setText = true);

class EditBinding : public Binding {
 public:
  EditBinding(View& view, vcl::TCustomEdit* edit, QWidget* parent);

 protected:
  void SyncOwn(std::string_view property) override;
  QPalette::ColorRole BackgroundRole() const override { return QPalette::Base; }

 private:
  vcl::TCustomEdit* Edit() const;
  QLineEdit* LineEdit() const;
};

// A secret field (vcl/secretfield.h): the line edit in password mode holds as many filler
// characters as the field holds characters, so it draws the mask and nothing of the secret.
class SecretFieldBinding : public Binding {
 public:
  SecretFieldBinding(View& view, vcl::TSecretField* field, QWidget* parent);

 protected:
  void SyncOwn(std::string_view property) override;
  QPalette::ColorRole BackgroundRole() const override { return QPalette::Base; }

 private:
  vcl::TSecretField* Field() const;
  QLineEdit* LineEdit() const;
};

// A memo, and a rich edit with its characters' attributes.
class MemoBinding : public Binding {
 public:
  MemoBinding(View& view, vcl::TCustomMemo* memo, QWidget* parent);

 protected:
  void SyncOwn(std::string_view property) override;
  QPalette::ColorRole BackgroundRole() const override { return QPalette::Base; }

 private:
  vcl::TCustomMemo* Memo() const;
  QTextEdit* TextEdit() const;
  // The text (plain, or with the rich edit's attributes).
  void SyncText();
  void SyncCaret();
};

class LabelBinding : public Binding {
 public:
  LabelBinding(View& view, vcl::TCustomLabel* label, QWidget* parent);

 protected:
  void SyncOwn(std::string_view property) override;
  bool FillsBackground() const override;

 private:
  vcl::TCustomLabel* Label() const;
  QLabel* LabelWidget() const;
};

}  // namespace qvview
