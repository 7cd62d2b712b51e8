// Edition switch and export macros.
//
// The build compiles every source once per edition and sets QV_EDITION_V1 to 1 for QVBaseV1
// (the earlier edition) and to 0 for QVBase. Libraries are built with hidden visibility:
//   QV_API     marks what both libraries export;
//   QV_V1_API  marks what only QVBaseV1 exports (QVBase keeps it internal).
#pragma once

#ifndef QV_EDITION_V1
#error "QV_EDITION_V1 must be defined by the build (1 for QVBaseV1, 0 for QVBase)"
#endif

#define QV_EXPORT_ATTR __attribute__((visibility("default")))

#define QV_API QV_EXPORT_ATTR

#if QV_EDITION_V1
#define QV_V1_API QV_EXPORT_ATTR
#else
#define QV_V1_API
#endif
