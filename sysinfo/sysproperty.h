// The reference-data object of the process: g_SysProperty, null until the host's initialisation
// creates it and again after its teardown. QVBase only.
#pragma once

#include "core/export.h"
#if QV_EDITION_V1
#error "the process's reference-data object belongs to QVBase only"
#endif

class TSysProperty;

extern TSysProperty* g_SysProperty;
