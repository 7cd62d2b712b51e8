/* The print module's stand-in (Print.so): its entry points, exported by name.
 *
 * PrintCommand answers the commands the shared store routes to module "Common" (register it with
 * tessera_RegisterModule, outside/tessera/tessera.h); PrintRegister registers it with the store
 * library beside this one. The rest is test control. Texts are NUL-terminated bytes. README.md
 * says what the module does.
 */
#pragma once

#include <stdint.h>

#include "outside/tessera/tessera.h"
#include "platform/ordinal.h"

/* Entry numbers of the test control. */
enum { PRINT_ENTRY_COMMAND = 0, PRINT_ENTRY_COUNT = 1 };

/* Answers a command of module "Common" (a TesseraCommandHandler; context unused): command "6"
 * with a readable print request is spooled and answered 0 without a reply; anything else gets a
 * non-zero result with its text in err (at most 127 bytes and a NUL). */
QV_EXPORT_NAMED int32_t PrintCommand(void* context, const char* command, const char* request,
                                     TesseraReplyWriter writeReply, void* target, char* err);

/* Registers PrintCommand as module "Common" with the store library in this library's folder
 * (tessera.so), loading it when the process has not: 0, or -1 when it cannot be loaded or has
 * no registration entry. */
QV_EXPORT_NAMED int32_t PrintRegister(void);

/* Test control. */

/* Forgets the call counts and the failures not yet taken. */
QV_EXPORT_NAMED void PrintTestReset(void);
/* The next call of the entry (PRINT_ENTRY_COMMAND) fails with the text, spooling nothing; asked
 * again before that call, the call after it fails too. */
QV_EXPORT_NAMED void PrintTestFailNext(int32_t entry, const char* text);
/* The calls of the entry since the start or the last reset. */
QV_EXPORT_NAMED int64_t PrintTestCallCount(int32_t entry);
