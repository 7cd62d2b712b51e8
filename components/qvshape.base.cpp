/*
 * Passes the owner to TShape; registers the class on kPageAdditional.
 */
#include "components/qvshape.h"

#include "components/internal/family.h"

TQVShape::TQVShape(vcl::TComponent* owner) : vcl::TShape(owner) {}

void Qvshape::Register() { family::RegisterOn<TQVShape>(family::kPageAdditional); }
