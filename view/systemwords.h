// The system's own words in the user's language: what the message boxes and the file and folder
// dialogs say of their own (their buttons, the title of a box given no caption, the dialogs'
// titles, labels and columns), in the language of the ANSI code page, as the system of that
// language says them: Simplified Chinese under 936, Traditional Chinese under 950, English under
// 437. The language is the code page's at the moment a word is asked, so each dialog speaks the
// language of the code page it was made under.
#pragma once

#include <QString>

class QCoreApplication;

namespace systemwords {

// The view's own word for the English one (a word of the view's table: "Error", "Save in:",
// "Save as type:", ...) in the code page's language.
QString Word(const char* english);

// Installs on the application the translator of Qt's own words in its message boxes and file
// dialogs (its standard buttons, the file dialog's labels, buttons, columns and menus); the rest
// of Qt's texts, and an application's own, pass it untouched.
void Install(QCoreApplication* application);

}  // namespace systemwords
