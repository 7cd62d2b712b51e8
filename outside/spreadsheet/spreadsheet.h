// The spreadsheet stand-in's class and its entry points by name: DllGetClassObject, which the
// platform's CoCreateInstance calls, and test control.
//
// The class is registered under the ProgID "Excel.Application" with this library as its
// in-process server (platform/comserver.h, RegisterInprocServer, or the sample installation's
// registry file). README.md lists the members its objects answer. A test binds the test-control
// entry points with GetProcAddress(module, "SpreadsheetTestReset") and calls them through the
// types of these declarations (decltype(&SpreadsheetTestReset)).
#pragma once

#include <cstdint>

#include "platform/comtypes.h"
#include "platform/ordinal.h"

namespace spreadsheet {

inline constexpr char kProgId[] = "Excel.Application";
// {3F8E2C71-5A4D-4B9E-8C26-71D0E9A4B5F3}
inline constexpr platform::CLSID kApplicationClass{
    0x3F8E2C71, 0x5A4D, 0x4B9E, {0x8C, 0x26, 0x71, 0xD0, 0xE9, 0xA4, 0xB5, 0xF3}};

}  // namespace spreadsheet

// The factory of the application class.
QV_EXPORT_NAMED platform::HRESULT DllGetClassObject(const platform::CLSID& clsid, const platform::IID& iid,
                                                    void** object);

/* Test control. */

/* Revokes the running instance (the application stays while a caller holds it) and forgets the
 * call counts, the call record and the failures not yet used. */
QV_EXPORT_NAMED void SpreadsheetTestReset(void);
/* Member calls (Invoke) of the member of that name since the last reset; of every member for
 * null or "". */
QV_EXPORT_NAMED int64_t SpreadsheetTestCallCount(const char* member);
/* The next call of the member fails as the application's error (DISP_E_EXCEPTION) with text;
 * asked again before that call, the call after it fails too. */
QV_EXPORT_NAMED void SpreadsheetTestFailNext(const char* member, const char* text);
/* Objects handed out and not released, the running instance the stand-in holds left out. */
QV_EXPORT_NAMED int64_t SpreadsheetTestOutstandingBuffers(void);
/* The call record, one call a line ("Workbooks.Item get 3\n"), UTF-8, written with a NUL into
 * out when it fits in size bytes; answers the record's length without the NUL. */
QV_EXPORT_NAMED int32_t SpreadsheetTestCallRecord(char* out, int32_t size);
