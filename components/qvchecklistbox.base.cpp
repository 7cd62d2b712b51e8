/*
 * Constructs TQVCheckListBox with nothing beyond its base and registers it on the Additional page.
 */
#include "components/qvchecklistbox.h"

#include "components/internal/family.h"

TQVCheckListBox::TQVCheckListBox(vcl::TComponent* owner) : vcl::TCheckListBox(owner) {}

void Qvchecklistbox::Register() { family::RegisterOn<TQVCheckListBox>(family::kPageAdditional); }
