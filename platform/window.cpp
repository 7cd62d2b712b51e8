/*
 * Keeps an in-process table of window classes and windows behind one mutex, and draws nothing.
 * RegisterClass and UnregisterClass edit a class map keyed by the ASCII-lowercased name. Each
 * window holds a share of its class record and raises that record's window count, and
 * UnregisterClass refuses a class whose count is above zero. CreateWindowEx takes a fresh handle
 * from a counter. CreateWindowEx, DestroyWindow and SendMessage read the procedure under the lock
 * but call it only after releasing the lock. The tooltip class is in the table from its first use.
 */
#include "platform/window.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/internal/builtinclasses.h"
#include "platform/lasterror.h"
#include "platform/tooltip.h"

namespace platform {

namespace {

// Only ASCII A to Z are lowered and every other byte stays as it is, so "Edit" and "EDIT" share
// one key while non-ASCII letters that differ only in case do not.
std::string FoldCase(const char* name) {
  std::string folded = name;
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return folded;
}

struct WindowClass {
  std::string name;  // as registered
  WNDPROC procedure;
  // Live windows of this class: raised in CreateWindowEx, lowered in Remove, and read by
  // UnregisterClass and CountWindows.
  int windows = 0;
};

struct Window {
  // A share of the class record, so a window reaches its procedure and registered name without a
  // lookup by class name.
  std::shared_ptr<WindowClass> windowClass;
  // Null for a top-level window; ChildrenOf compares against this value.
  HWND parent;
  LONG_PTR userData = 0;
};

struct WindowTable {
  // The table starts with the classes the system holds once the common controls are loaded.
  WindowTable() {
    classes.emplace(FoldCase(TOOLTIPS_CLASS),
                    std::make_shared<WindowClass>(WindowClass{TOOLTIPS_CLASS, detail::TooltipProcedure}));
  }

  std::mutex mutex;
  std::map<std::string, std::shared_ptr<WindowClass>> classes;  // by folded name
  std::map<HWND, Window> windows;
  // Each new window first adds 0x10 to this counter and takes the result, so the first handle is
  // 0x30010 and the next 0x30020; the counter only grows.
  uintptr_t next = 0x30000;
};

// A function-local static, so the table and its tooltip class are built on first use, exactly once
// even when first calls race.
WindowTable& TheWindowTable() {
  static WindowTable table;
  return table;
}

// The window's entry, with the table locked by the caller; null with the last error set.
Window* EntryOf(WindowTable& table, HWND window) {
  auto it = table.windows.find(window);
  if (it != table.windows.end()) return &it->second;
  return Refuse<Window*>(ERROR_INVALID_WINDOW_HANDLE, "not a window");
}

WNDPROC ProcedureOf(HWND window) {
  WindowTable& table = TheWindowTable();
  std::lock_guard<std::mutex> lock(table.mutex);
  Window* entry = EntryOf(table, window);
  return entry == nullptr ? nullptr : entry->windowClass->procedure;
}

void Remove(HWND window) {
  WindowTable& table = TheWindowTable();
  std::lock_guard<std::mutex> lock(table.mutex);
  auto it = table.windows.find(window);
  // A handle that is already gone is ignored, so removing the same window twice cannot lower its
  // class count twice.
  if (it == table.windows.end()) return;
  --it->second.windowClass->windows;
  table.windows.erase(it);
}

// A copy taken under the lock, so DestroyWindow can recurse into the children without holding the
// lock; it scans every window in the table.
std::vector<HWND> ChildrenOf(HWND window) {
  WindowTable& table = TheWindowTable();
  std::lock_guard<std::mutex> lock(table.mutex);
  std::vector<HWND> children;
  for (const auto& [handle, entry] : table.windows) {
    if (entry.parent == window) children.push_back(handle);
  }
  return children;
}

}  // namespace

ATOM RegisterClass(const WNDCLASS* windowClass) {
  if (windowClass == nullptr || windowClass->lpszClassName == nullptr ||
      windowClass->lpfnWndProc == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  WindowTable& table = TheWindowTable();
  std::lock_guard<std::mutex> lock(table.mutex);
  // Emplacing a null record checks and reserves the name in one lookup; the record is filled in
  // only after the insert has succeeded.
  auto [it, added] = table.classes.emplace(FoldCase(windowClass->lpszClassName), nullptr);
  if (!added) {
    return Refuse<ATOM>(ERROR_CLASS_ALREADY_EXISTS,
                        std::string("window class ") + windowClass->lpszClassName);
  }
  it->second =
      std::make_shared<WindowClass>(WindowClass{windowClass->lpszClassName, windowClass->lpfnWndProc});
  // Derived from the class count after the insert: with the tooltip class and one new class the
  // size is 2, giving 0xC002; the modulo keeps results within 0xC000 to 0xFFFF.
  return static_cast<ATOM>(0xC000 + table.classes.size() % 0x4000);
}

BOOL UnregisterClass(const char* className, HMODULE) {
  if (className == nullptr) return Refuse<BOOL>(ERROR_CLASS_DOES_NOT_EXIST, "no window class name");
  WindowTable& table = TheWindowTable();
  std::lock_guard<std::mutex> lock(table.mutex);
  auto it = table.classes.find(FoldCase(className));
  if (it == table.classes.end()) {
    return Refuse<BOOL>(ERROR_CLASS_DOES_NOT_EXIST, std::string("window class ") + className);
  }
  if (it->second->windows > 0) {
    return Refuse<BOOL>(ERROR_CLASS_HAS_WINDOWS, std::string("window class ") + className);
  }
  table.classes.erase(it);
  return TRUE;
}

HWND CreateWindowEx(DWORD exStyle, const char* className, const char* windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menu, HMODULE instance, void* param) {
  HWND window = nullptr;
  // Copied out of the table so that WM_CREATE runs after the lock is released, letting the
  // procedure call back into the table.
  WNDPROC procedure = nullptr;
  {
    WindowTable& table = TheWindowTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    auto it = className == nullptr ? table.classes.end() : table.classes.find(FoldCase(className));
    if (it == table.classes.end()) {
      return Refuse<HWND>(ERROR_CANNOT_FIND_WND_CLASS,
                          std::string("window class ") + (className == nullptr ? "(none)" : className));
    }
    // A null parent makes a top-level window; any other parent must already be in the table.
    if (parent != nullptr && table.windows.count(parent) == 0) {
      return Refuse<HWND>(ERROR_INVALID_WINDOW_HANDLE, "the parent is not a window");
    }
    table.next += 0x10;
    window = reinterpret_cast<HWND>(table.next);
    table.windows.emplace(window, Window{it->second, parent});
    ++it->second->windows;
    procedure = it->second->procedure;
  }
  // The initializers follow CREATESTRUCT's member order, which lists height, width, y and x in
  // that order, hence the reversed position arguments.
  CREATESTRUCT create{param,      instance,  menu,   parent, height, width, y, x, static_cast<LONG>(style),
                      windowName, className, exStyle};
  // A refusal undoes the window through DestroyWindow, so the procedure also receives WM_DESTROY
  // and the class count drops back.
  if (procedure(window, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
    DestroyWindow(window);
    return nullptr;
  }
  return window;
}

BOOL DestroyWindow(HWND window) {
  // An unknown handle yields null here, with ERROR_INVALID_WINDOW_HANDLE already set by EntryOf.
  WNDPROC procedure = ProcedureOf(window);
  if (procedure == nullptr) return FALSE;
  // The parent gets WM_DESTROY before any child is destroyed, and children are destroyed
  // depth-first before the parent leaves the table, so while a child is destroyed its parent is
  // still a window.
  procedure(window, WM_DESTROY, 0, 0);
  for (HWND child : ChildrenOf(window)) DestroyWindow(child);
  Remove(window);
  return TRUE;
}

int CountWindows(const char* className) {
  WindowTable& table = TheWindowTable();
  std::lock_guard<std::mutex> lock(table.mutex);
  // A null name counts the windows of every class.
  if (className == nullptr) return static_cast<int>(table.windows.size());
  auto it = table.classes.find(FoldCase(className));
  return it == table.classes.end() ? 0 : it->second->windows;
}

BOOL IsWindow(HWND window) {
  WindowTable& table = TheWindowTable();
  std::lock_guard<std::mutex> lock(table.mutex);
  return table.windows.count(window) > 0 ? TRUE : FALSE;
}

HWND GetParent(HWND window) {
  WindowTable& table = TheWindowTable();
  std::lock_guard<std::mutex> lock(table.mutex);
  Window* entry = EntryOf(table, window);
  return entry == nullptr ? nullptr : entry->parent;
}

int GetClassName(HWND window, char* name, int size) {
  WindowTable& table = TheWindowTable();
  std::lock_guard<std::mutex> lock(table.mutex);
  Window* entry = EntryOf(table, window);
  if (entry == nullptr || name == nullptr || size <= 0) return 0;
  const std::string& text = entry->windowClass->name;
  // size is at least 1 here, so size - 1 cannot wrap: for size 4 and a class named "Edit", three
  // bytes "Edi" are copied and 3 is returned.
  const size_t length = std::min(text.size(), static_cast<size_t>(size) - 1);
  std::memcpy(name, text.data(), length);
  name[length] = '\0';
  return static_cast<int>(length);
}

namespace {

// The user value of the window, with the table locked by the caller; null with the last error.
LONG_PTR* UserData(WindowTable& table, HWND window, int index) {
  Window* entry = EntryOf(table, window);
  if (entry == nullptr) return nullptr;
  // GWLP_USERDATA is the only index with storage; any other index fails even for a valid window.
  if (index != GWLP_USERDATA) return Refuse<LONG_PTR*>(ERROR_INVALID_PARAMETER, "only GWLP_USERDATA is kept");
  return &entry->userData;
}

}  // namespace

LONG_PTR GetWindowLongPtr(HWND window, int index) {
  WindowTable& table = TheWindowTable();
  std::lock_guard<std::mutex> lock(table.mutex);
  LONG_PTR* value = UserData(table, window, index);
  return value == nullptr ? 0 : *value;
}

LONG_PTR SetWindowLongPtr(HWND window, int index, LONG_PTR value) {
  WindowTable& table = TheWindowTable();
  std::lock_guard<std::mutex> lock(table.mutex);
  LONG_PTR* slot = UserData(table, window, index);
  // exchange stores the new value and returns the previous one in a single step under the lock.
  return slot == nullptr ? 0 : std::exchange(*slot, value);
}

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WNDPROC procedure = ProcedureOf(window);
  // The procedure runs without the table lock, so it may itself create, destroy and send to
  // windows.
  return procedure == nullptr ? 0 : procedure(window, message, wParam, lParam);
}

}  // namespace platform
