// The window table: windows of registered classes, and the messages sent to them.
//
// A window class is a name (compared without regard to ASCII letter case) and a procedure.
// CreateWindowEx makes a window of a registered class: a handle in the table that keeps the
// creation values and one pointer-sized user value. SendMessage calls the procedure of the
// window's class with the window and the message, on the calling thread, and returns what it
// returns. Nothing is drawn: a class's procedure holds whatever state its windows have (the
// class library's controls, the folder browser, the tooltip of the balloon tip).
//
// Thread-safe: the table is locked while it is read or changed, never while a procedure runs,
// so a procedure may create, destroy and send to windows.
#pragma once

#include <cstdint>

#include "platform/api.h"
#include "platform/wintypes.h"

namespace platform {

using ATOM = WORD;
using HMENU = struct HMENU__*;
using LONG_PTR = intptr_t;
using WNDPROC = LRESULT (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The class record, with the fields a class here has.
struct WNDCLASS {
  UINT style = 0;
  WNDPROC lpfnWndProc = nullptr;
  HMODULE hInstance = nullptr;
  const char* lpszClassName = nullptr;
};

// What WM_CREATE carries in lParam.
struct CREATESTRUCT {
  void* lpCreateParams;
  HMODULE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  int cy;
  int cx;
  int y;
  int x;
  LONG style;
  const char* lpszName;
  const char* lpszClass;
  DWORD dwExStyle;
};

inline constexpr UINT WM_CREATE = 0x0001;
inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_USER = 0x0400;

inline constexpr DWORD WS_POPUP = 0x80000000;
inline constexpr DWORD WS_CHILD = 0x40000000;
inline constexpr DWORD WS_VISIBLE = 0x10000000;
inline constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000);

inline constexpr int GWLP_USERDATA = -21;

inline constexpr LONG ERROR_INVALID_WINDOW_HANDLE = 1400;
inline constexpr LONG ERROR_CANNOT_FIND_WND_CLASS = 1407;
inline constexpr LONG ERROR_CLASS_ALREADY_EXISTS = 1410;
inline constexpr LONG ERROR_CLASS_DOES_NOT_EXIST = 1411;
inline constexpr LONG ERROR_CLASS_HAS_WINDOWS = 1412;

// Registers a class; 0 with ERROR_CLASS_ALREADY_EXISTS when its name is taken, or with
// ERROR_INVALID_PARAMETER without a name or a procedure.
QV_SYSTEM_API ATOM RegisterClass(const WNDCLASS* windowClass);
// Removes a class that has no windows: FALSE with ERROR_CLASS_HAS_WINDOWS or
// ERROR_CLASS_DOES_NOT_EXIST.
QV_SYSTEM_API BOOL UnregisterClass(const char* className, HMODULE instance);

// Makes a window of a registered class and sends it WM_CREATE (lParam: the CREATESTRUCT, whose
// lpCreateParams is param). A procedure that answers WM_CREATE with -1 refuses the window,
// which is destroyed again; the result is then null. Null with ERROR_CANNOT_FIND_WND_CLASS for
// a class that is not registered, or ERROR_INVALID_WINDOW_HANDLE for a parent that is not a
// window. Handles are never reused within the process.
QV_SYSTEM_API HWND CreateWindowEx(DWORD exStyle, const char* className, const char* windowName, DWORD style,
                                  int x, int y, int width, int height, HWND parent, HMENU menu,
                                  HMODULE instance, void* param);
// Sends WM_DESTROY to the window, then destroys its child windows, and takes it out of the
// table. FALSE with ERROR_INVALID_WINDOW_HANDLE for a handle that is not a window.
QV_SYSTEM_API BOOL DestroyWindow(HWND window);
QV_SYSTEM_API BOOL IsWindow(HWND window);
// The parent given at creation, or null.
QV_SYSTEM_API HWND GetParent(HWND window);
// Copies the window's class name (as registered) with its NUL, cut to size; returns the bytes
// copied without the NUL, or 0 with ERROR_INVALID_WINDOW_HANDLE.
QV_SYSTEM_API int GetClassName(HWND window, char* name, int size);

// The window's user value (GWLP_USERDATA); the set form returns the previous value. 0 with
// ERROR_INVALID_WINDOW_HANDLE for a handle that is not a window, ERROR_INVALID_PARAMETER for
// another index.
QV_SYSTEM_API LONG_PTR GetWindowLongPtr(HWND window, int index);
QV_SYSTEM_API LONG_PTR SetWindowLongPtr(HWND window, int index, LONG_PTR value);

// The number of live windows of the class (of every class when className is null); 0 for a class
// that is not registered.
QV_SYSTEM_API int CountWindows(const char* className);

// Calls the procedure of the window's class and returns its result; 0 with
// ERROR_INVALID_WINDOW_HANDLE for a handle that is not a window.
QV_SYSTEM_API LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace platform
