// Which Chinese code page the system is set to (the process's ANSI code page).
//
// QVBaseV1 exports both checks; QVBase keeps them for its own units.
#pragma once

#include "edition/export.h"

// True when the ANSI code page is 936 (GBK, Simplified Chinese).
QV_V1_API bool IsSystemGB();
// True when the ANSI code page is 950 (Big5, Traditional Chinese).
QV_V1_API bool IsSystemBig5();
