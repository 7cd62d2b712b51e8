// The platform's user-interface calls as real dialogs, for the view's responder: message boxes
// with the style's buttons, icon and default button. Each runs modally on the UI thread; the
// model's timers keep running meanwhile.
#pragma once

#include "platform/ui.h"

class QWidget;

namespace qvview {

// The button the person pressed (IDOK, IDCANCEL, ...); closing the box gives the answer that
// changes nothing, as the headless default would.
platform::UiAnswer AskMessageBox(const platform::MessageBoxCall& call, QWidget* parent);

}  // namespace qvview
