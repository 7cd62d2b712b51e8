/*
 * Passes the owner to TSplitter and registers the class on kPageAdditional.
 */
#include "components/qvsplitter.h"

#include "components/internal/family.h"

TQVSplitter::TQVSplitter(vcl::TComponent* owner) : vcl::TSplitter(owner) {}

void Qvsplitter::Register() { family::RegisterOn<TQVSplitter>(family::kPageAdditional); }
