// The bindings of the text controls: edits (a line edit showing the model's text, its password
// character and caret or selection) and labels (caption, alignment, layout, word wrap).
#pragma once

#include "view/binding.h"

class QLabel;
class QLineEdit;

namespace vcl {
class TCustomEdit;
class TCustomLabel;
}  // namespace vcl

namespace qvview {

class EditBinding : public Binding {
 public:
  EditBinding(View& view, vcl::TCustomEdit* edit);

 protected:
  void SyncOwn(std::string_view property) override;
  QPalette::ColorRole BackgroundRole() const override { return QPalette::Base; }

 private:
  vcl::TCustomEdit* Edit() const;
  QLineEdit* LineEdit() const;
};

class LabelBinding : public Binding {
 public:
  LabelBinding(View& view, vcl::TCustomLabel* label);

 protected:
  void SyncOwn(std::string_view property) override;
  bool FillsBackground() const override;

 private:
  vcl::TCustomLabel* Label() const;
  QLabel* LabelWidget() const;
};

}  // namespace qvview
