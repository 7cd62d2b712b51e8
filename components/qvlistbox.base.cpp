#include "components/qvlistbox.h"

#include "components/internal/family.h"

TQVListBox::TQVListBox(vcl::TComponent* owner) : vcl::TListBox(owner) {}

void Qvlistbox::Register() { family::RegisterOn<TQVListBox>(family::kPageStand); }
