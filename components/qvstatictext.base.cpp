/*
 * Passes the owner to TStaticText and registers the class on kPageAdditional.
 */
#include "components/qvstatictext.h"

#include "components/internal/family.h"

TQVStaticText::TQVStaticText(vcl::TComponent* owner) : vcl::TStaticText(owner) {}

void Qvstatictext::Register() { family::RegisterOn<TQVStaticText>(family::kPageAdditional); }
