// The binding of each control class, and the plain panel of the classes without a widget of
// their own (README.md lists them).
#include <QFrame>

#include "vcl/buttons.h"
#include "vcl/comctrls.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/listview.h"
#include "vcl/richedit.h"
#include "vcl/secretfield.h"
#include "vcl/stdctrls.h"
#include "view/binding.h"
#include "view/buttonbindings.h"
#include "view/formbinding.h"
#include "view/listbindings.h"
#include "view/panelbindings.h"
#include "view/textbindings.h"

namespace qvview {

namespace {

// A control class without a widget of its own: a plain panel that holds its children.
class PlainPanelBinding : public Binding {
 public:
  PlainPanelBinding(View& view, vcl::TControl* control, QWidget* parent)
      : Binding(view, control, new FocusFramed<QFrame>(parent)) {
    static_cast<QFrame*>(Widget())->setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
  }
};

template <class Model, class Made>
std::unique_ptr<Binding> Try(View& view, vcl::TControl* control, QWidget* parent) {
  auto* model = dynamic_cast<Model*>(control);
  return model == nullptr ? nullptr : std::make_unique<Made>(view, model, parent);
}

}  // namespace

std::unique_ptr<Binding> MakeBinding(View& view, vcl::TControl* control, QWidget* parent) {
  // Derived classes before their bases.
  using Maker = std::unique_ptr<Binding> (*)(View&, vcl::TControl*, QWidget*);
  static constexpr Maker kMakers[] = {
      Try<vcl::TCustomForm, FormBinding>,
      Try<vcl::TCustomMemo, MemoBinding>,  // the rich edit too
      Try<vcl::TCustomEdit, EditBinding>,
      Try<vcl::TSecretField, SecretFieldBinding>,
      Try<vcl::TCustomComboBox, ComboBinding>,
      Try<vcl::TCustomListView, ListViewBinding>,
      Try<vcl::TCustomListBox, ListBoxBinding>,
      Try<vcl::TCustomRadioGroup, RadioGroupBinding>,
      Try<vcl::TCustomGroupBox, GroupBoxBinding>,
      Try<vcl::TCustomCheckBox, CheckBoxBinding>,
      Try<vcl::TRadioButton, RadioButtonBinding>,
      Try<vcl::TButton, ButtonBinding>,
      Try<vcl::TSpeedButton, SpeedButtonBinding>,
      Try<vcl::TCustomLabel, LabelBinding>,
      Try<vcl::TPageControl, PageControlBinding>,
      Try<vcl::TTabSheet, TabSheetBinding>,
      Try<vcl::TCustomStatusBar, StatusBarBinding>,
      Try<vcl::TDateTimePicker, DateTimePickerBinding>,
      Try<vcl::TProgressBar, ProgressBarBinding>,
      Try<vcl::TImage, ImageBinding>,
      Try<vcl::TBevel, BevelBinding>,
      Try<vcl::TCustomPanel, PanelBinding>,
  };
  for (Maker make : kMakers) {
    if (std::unique_ptr<Binding> binding = make(view, control, parent)) return binding;
  }
  return std::make_unique<PlainPanelBinding>(view, control, parent);
}

}  // namespace qvview
