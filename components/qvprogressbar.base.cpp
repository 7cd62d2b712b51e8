/*
 * Gives the class library's progress bar the library's name and registers it on the Win32 page.
 */
#include "components/qvprogressbar.h"

#include "components/internal/family.h"

TQVProgressBar::TQVProgressBar(vcl::TComponent* owner) : vcl::TProgressBar(owner) {}

void Qvprogressbar::Register() { family::RegisterOn<TQVProgressBar>(family::kPageWin32); }
