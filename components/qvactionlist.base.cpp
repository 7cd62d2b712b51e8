/*
 * Constructs TQVActionList with nothing beyond its base and registers it on the Stand palette
 * page.
 */
#include "components/qvactionlist.h"

#include "components/internal/family.h"

TQVActionList::TQVActionList(vcl::TComponent* owner) : vcl::TActionList(owner) {}

void Qvactionlist::Register() { family::RegisterOn<TQVActionList>(family::kPageStand); }
