// Export of a stand-in library's entry points by number and by name.
//
// Shared libraries on this system have no ordinals: entry point N is the exported C symbol
// "qv_ordinal_N", which GetProcAddress (platform/module.h) looks up for ordinal N. A stand-in
// written in C or C++ defines its entry points with these macros:
//
//   QV_EXPORT_ORDINAL(22, bool, (int kind, const char* code, char* err)) { ... }
//   QV_EXPORT_NAMED int GetCurrentCharset(int* charset) { ... }
//
// Stand-ins are built with hidden visibility and -Bsymbolic (cmake/QvStandIn.cmake), so only
// these entry points are exported and their own calls never bind to another library's names.
#pragma once

#define QV_ORDINAL_PREFIX "qv_ordinal_"

#ifdef __cplusplus
#define QV_EXPORT_NAMED extern "C" __attribute__((visibility("default")))
#else
#define QV_EXPORT_NAMED __attribute__((visibility("default")))
#endif

// Declares or defines entry point number n with the given result type and parameter list.
#define QV_EXPORT_ORDINAL(n, result, params) QV_EXPORT_NAMED result qv_ordinal_##n params
