#include "bridges/globals.h"

TQVCrypt* g_QVCrypt = nullptr;
TQVCom* g_QVCom = nullptr;
