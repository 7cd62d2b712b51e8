/*
 * Passes the owner to TTabControl and registers the class on kPageWin32.
 */
#include "components/qvtabcontrol.h"

#include "components/internal/family.h"

TQVTabControl::TQVTabControl(vcl::TComponent* owner) : vcl::TTabControl(owner) {}

void Qvtabcontrol::Register() { family::RegisterOn<TQVTabControl>(family::kPageWin32); }
