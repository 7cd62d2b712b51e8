// COM's run time: initialisation per thread, classes found through the registry and started as
// in-process servers, and the process's table of running objects.
//
// A thread calls CoInitialize before any other call here (they answer CO_E_NOTINITIALIZED
// otherwise) and CoUninitialize once for each CoInitialize, successful or not; the count is
// the thread's own. Only RevokeActiveObject needs none, so that a server can withdraw at any time.
//
// Classes: HKEY_CLASSES_ROOT\<ProgID>\CLSID holds the class's identifier as text,
// HKEY_CLASSES_ROOT\CLSID\{...}\InprocServer32 the absolute path of the library that serves it
// (platform/comserver.h writes both). CoCreateInstance loads that library once for the process
// (platform/module.h; it is never unloaded) and asks its exported DllGetClassObject for the
// class's factory. There are no servers in processes of their own.
#pragma once

#include <string>
#include <string_view>

#include "platform/api.h"
#include "platform/comtypes.h"
#include "platform/oleauto.h"

namespace platform {

// Where a class may run: only in-process servers exist here.
inline constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
inline constexpr DWORD CLSCTX_INPROC_HANDLER = 0x2;
inline constexpr DWORD CLSCTX_LOCAL_SERVER = 0x4;
inline constexpr DWORD CLSCTX_SERVER = 0x15;
inline constexpr DWORD CLSCTX_ALL = 0x17;

// How the running-object table holds an object: with a reference of its own, or without one
// (the object then revokes itself before it goes).
inline constexpr DWORD ACTIVEOBJECT_STRONG = 0x0;
inline constexpr DWORD ACTIVEOBJECT_WEAK = 0x1;

// Makes a class's objects (a server's factory, from DllGetClassObject).
struct IClassFactory : IUnknown {
  virtual HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** object) = 0;
  virtual HRESULT LockServer(BOOL lock) = 0;

 protected:
  ~IClassFactory() = default;
};

// The entry point an in-process server exports by the name "DllGetClassObject".
using DllGetClassObjectFn = HRESULT(REFCLSID clsid, REFIID iid, void** object);

// S_OK for the thread's first call, S_FALSE for every later one (both count). reserved must be
// null (E_INVALIDARG).
QV_SYSTEM_API HRESULT CoInitialize(void* reserved);
// Takes back one CoInitialize of the thread; nothing when it has none. Objects and loaded
// libraries stay.
QV_SYSTEM_API void CoUninitialize();

// The text form "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}" (upper-case hexadecimal digits).
QV_SYSTEM_API std::string GuidText(REFGUID guid);
// Reads the text form (either letter case); false for anything else.
QV_SYSTEM_API bool ParseGuid(std::string_view text, GUID& guid);
// The same in UTF-16: CLSIDFromString answers CO_E_CLASSSTRING for a text that is not one;
// StringFromGUID2 writes the 38 characters and a NUL and answers 39, or 0 when size is smaller.
QV_SYSTEM_API HRESULT CLSIDFromString(LPCOLESTR text, CLSID* clsid);
QV_SYSTEM_API int StringFromGUID2(REFGUID guid, LPOLESTR buffer, int size);

// The class registered under the ProgID (letters, digits, '.' and '_', at most 39 characters).
// CO_E_CLASSSTRING for a ProgID that is not one or not registered, or a registered identifier
// that does not read.
QV_SYSTEM_API HRESULT CLSIDFromProgID(LPCOLESTR progId, CLSID* clsid);

// A new object of the class, its interface iid in *object. context must allow
// CLSCTX_INPROC_SERVER and outer must be null (CLASS_E_NOAGGREGATION). REGDB_E_CLASSNOTREG when
// the class has no in-process server registered; a library that does not load answers
// HRESULT_FROM_WIN32 of LoadLibrary's error (a relative path included), one without
// DllGetClassObject CO_E_ERRORINDLL; the server's own failures pass through.
QV_SYSTEM_API HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** object);

// The running-object table of the process. RegisterActiveObject enters an object as the running
// instance of its class and hands out the number that revokes it (numbers are never reused);
// GetActiveObject gives a new reference to the class's earliest entry still registered
// (MK_E_UNAVAILABLE when there is none); RevokeActiveObject removes an entry (E_INVALIDARG for
// a number not registered) and releases the table's reference.
QV_SYSTEM_API HRESULT RegisterActiveObject(IUnknown* object, REFCLSID clsid, DWORD flags, DWORD* registration);
QV_SYSTEM_API HRESULT GetActiveObject(REFCLSID clsid, void* reserved, IUnknown** object);
QV_SYSTEM_API HRESULT RevokeActiveObject(DWORD registration, void* reserved);

}  // namespace platform
