#include "components/qvcombobox.h"

TQVComboBox::TQVComboBox(vcl::TComponent* owner) : qvcombobox::Base(owner) {}
