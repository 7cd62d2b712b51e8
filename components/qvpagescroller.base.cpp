/*
 * Gives the class library's page scroller the library's name and registers it on the Win32 page.
 */
#include "components/qvpagescroller.h"

#include "components/internal/family.h"

TQVPageScroller::TQVPageScroller(vcl::TComponent* owner) : vcl::TPageScroller(owner) {}

void Qvpagescroller::Register() { family::RegisterOn<TQVPageScroller>(family::kPageWin32); }
