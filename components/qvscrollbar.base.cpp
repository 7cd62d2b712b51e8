/*
 * Gives the class library's scroll bar the library's name and registers it on the Stand page.
 */
#include "components/qvscrollbar.h"

#include "components/internal/family.h"

TQVScrollBar::TQVScrollBar(vcl::TComponent* owner) : vcl::TScrollBar(owner) {}

void Qvscrollbar::Register() { family::RegisterOn<TQVScrollBar>(family::kPageStand); }
