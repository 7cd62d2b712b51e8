#include "sysinfo/sysproperty.h"

TSysProperty* g_SysProperty = nullptr;
