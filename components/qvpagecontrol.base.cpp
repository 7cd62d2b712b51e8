/*
 * Gives the class library's page control the library's name and registers it on the Win32 page.
 */
#include "components/qvpagecontrol.h"

#include "components/internal/family.h"

TQVPageControl::TQVPageControl(vcl::TComponent* owner) : vcl::TPageControl(owner) {}

void Qvpagecontrol::Register() { family::RegisterOn<TQVPageControl>(family::kPageWin32); }
