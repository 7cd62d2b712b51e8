/*
 * Gives the class library's paint box the library's name and registers it on the Additional page.
 */
#include "components/qvpaintbox.h"

#include "components/internal/family.h"

TQVPaintBox::TQVPaintBox(vcl::TComponent* owner) : vcl::TPaintBox(owner) {}

void Qvpaintbox::Register() { family::RegisterOn<TQVPaintBox>(family::kPageAdditional); }
