/*
 * Makes the draw grid through its base alone and registers it on the Additional page.
 */
#include "components/qvdrawgrid.h"

#include "components/internal/family.h"

TQVDrawGrid::TQVDrawGrid(vcl::TComponent* owner) : vcl::TDrawGrid(owner) {}

void Qvdrawgrid::Register() { family::RegisterOn<TQVDrawGrid>(family::kPageAdditional); }
