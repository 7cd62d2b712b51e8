#include "fuzz/iniplus_target.h"
