/*
 * Defines both wrapper pointers, each null until initialisation sets it.
 */
#include "bridges/globals.h"

globals::AtomicPointer<TQVCrypt> g_QVCrypt;
TQVCom* g_QVCom = nullptr;
