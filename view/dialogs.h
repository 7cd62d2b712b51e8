// The platform's user-interface calls as real dialogs, for the view's responder: message boxes
// with the style's buttons, icon and default button. Each runs modally on the UI thread; the
// model's timers keep running meanwhile. What the dialogs say of their own is in the code page's
// language (view/systemwords.h); a file dialog's types show the caller's descriptions.
#pragma once

#include "platform/ui.h"

class QWidget;

namespace qvview {

// The button the person pressed (IDOK, IDCANCEL, ...); closing the box gives the answer that
// changes nothing, as the headless default would.
platform::UiAnswer AskMessageBox(const platform::MessageBoxCall& call, QWidget* parent);
// The chosen files' full paths and the filter left selected (from 1); no files when cancelled.
platform::UiAnswer AskFileDialog(const platform::FileDialogCall& call, QWidget* parent);
// The chosen folder; none when cancelled.
platform::UiAnswer AskFolder(const platform::FolderCall& call, QWidget* parent);
// Opens the help file of the topic ("file.chm::/topic.htm") with the desktop's handler; button
// non-zero when it opened.
platform::UiAnswer OpenHelp(const platform::HelpCall& call);

}  // namespace qvview
