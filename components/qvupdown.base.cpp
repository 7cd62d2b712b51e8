/*
 * Passes the owner to TUpDown and registers the class on kPageWin32.
 */
#include "components/qvupdown.h"

#include "components/internal/family.h"

TQVUpDown::TQVUpDown(vcl::TComponent* owner) : vcl::TUpDown(owner) {}

void Qvupdown::Register() { family::RegisterOn<TQVUpDown>(family::kPageWin32); }
