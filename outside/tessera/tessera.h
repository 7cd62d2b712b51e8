/* The tessera stand-in's entry points exported by name: the registration of the modules that
 * answer commands (entry point 5), and test control.
 *
 * A program binds them with GetProcAddress(module, "TesseraTestReset") and calls them through
 * the types of these declarations (decltype(&TesseraTestReset)). Texts are NUL-terminated bytes.
 * The entry points bound by ordinal are in ordinals.h and README.md.
 */
#pragma once

#include <stdint.h>

#include "platform/ordinal.h"

/* Sets the reply of a command: length bytes of text (the reply ends at its first NUL for the
 * sender). Called at most once by a handler; a second call replaces the first reply. */
typedef void (*TesseraReplyWriter)(void* target, const char* text, int32_t length);

/* Answers a command sent to the module it was registered for: 0 for success (with a reply
 * set through writeReply, or none), anything else for a failure with its text written into
 * err (128 bytes, zeroed). The handler runs on the sender's thread, outside the store's lock,
 * so it may use the store itself. */
typedef int32_t (*TesseraCommandHandler)(void* context, const char* command, const char* request,
                                         TesseraReplyWriter writeReply, void* target, char* err);

/* Registers the handler for commands sent to the module (a later registration of the same name
 * replaces it; a null handler removes it). -1 for a null or empty name, else 0. */
QV_EXPORT_NAMED int32_t tessera_RegisterModule(const char* module, TesseraCommandHandler handler,
                                               void* context);

/* Test control. */

/* Forgets every value, module, call count and pending failure, and marks the store not ready.
 * Buffers handed out stay counted until they are given back. */
QV_EXPORT_NAMED void TesseraTestReset(void);
/* The next call of entry point `ordinal` fails with the text: an entry point with an error
 * buffer answers -1 with the text in it (entry point 5 answers -1 too), one answering a
 * boolean answers false, one whose result is not looked at does nothing and answers -1.
 * Entry points 3 and 6 cannot fail. */
QV_EXPORT_NAMED void TesseraTestFailNext(int32_t ordinal, const char* text);
/* How often entry point `ordinal` was called since the last reset. */
QV_EXPORT_NAMED int64_t TesseraTestCallCount(int32_t ordinal);
/* Read answers and command replies handed out and not given back. */
QV_EXPORT_NAMED int64_t TesseraTestOutstandingBuffers(void);
