// The platform library's export mark.
//
// The platform is one shared library (libqvplatform.so), loaded once per process by the
// editions, the stand-ins and the host, so that the last error, the handle and module tables,
// the user-interface responder, the clock, the code page and the registry settings exist once in
// the process, as they do on the system. It is built with hidden visibility; QV_SYSTEM_API marks
// what it exports (tests/exports/qvplatform.txt lists the names).
#pragma once

#define QV_SYSTEM_API __attribute__((visibility("default")))
