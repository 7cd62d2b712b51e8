/*
 * Passes the owner to TStringGrid and registers the class on kPageAdditional.
 */
#include "components/qvstringgrid.h"

#include "components/internal/family.h"

TQVStringGrid::TQVStringGrid(vcl::TComponent* owner) : vcl::TStringGrid(owner) {}

void Qvstringgrid::Register() { family::RegisterOn<TQVStringGrid>(family::kPageAdditional); }
