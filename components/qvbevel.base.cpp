/*
 * Constructs TQVBevel as its base and registers it on the Additional page.
 */
#include "components/qvbevel.h"

#include "components/internal/family.h"

TQVBevel::TQVBevel(vcl::TComponent* owner) : vcl::TBevel(owner) {}

void Qvbevel::Register() { family::RegisterOn<TQVBevel>(family::kPageAdditional); }
