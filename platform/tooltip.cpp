#include "platform/tooltip.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "platform/internal/builtinclasses.h"
#include "platform/lasterror.h"
#include "platform/module.h"

namespace platform {

namespace {

struct Tooltip {
  TooltipState state;
  int tracked = -1;  // index of the tracked tool in state.tools, or -1
};

struct Tooltips {
  std::mutex mutex;
  std::map<HWND, Tooltip> windows;
};

Tooltips& TheTooltips() {
  static Tooltips tooltips;
  return tooltips;
}

struct Observer {
  std::mutex mutex;
  std::shared_ptr<const TooltipObserver> observer;
};

Observer& TheObserver() {
  static Observer observer;
  return observer;
}

// Tells the observer, if any, of a change of window.
void Notify(HWND window) {
  std::shared_ptr<const TooltipObserver> observer;
  {
    Observer& slot = TheObserver();
    std::lock_guard<std::mutex> lock(slot.mutex);
    observer = slot.observer;
  }
  if (observer) (*observer)(window);
}

bool Handled(UINT message) {
  switch (message) {
    case TTM_ADDTOOLA:
    case TTM_DELTOOLA:
    case TTM_SETTITLEA:
    case TTM_TRACKPOSITION:
    case TTM_TRACKACTIVATE:
    case TTM_SETMAXTIPWIDTH:
      return true;
    default:
      return false;
  }
}

// A tool record's text: a copy of the characters, or the empty text for a pointer that names no
// characters.
std::string ToolText(const char* text) {
  if (IS_INTRESOURCE(text) || text == LPSTR_TEXTCALLBACKA) return {};
  return text;
}

// The size of the record at lParam when it names a known form, else 0.
UINT FormOf(LPARAM lParam) {
  if (lParam == 0) return 0;
  UINT size = 0;
  std::memcpy(&size, reinterpret_cast<const void*>(lParam), sizeof size);
  return size == TTTOOLINFOA_V2_SIZE || size == TTTOOLINFOA_V3_SIZE ? size : 0;
}

// The whole record at lParam as a tool, reading no further than its size says; false for a
// missing record or a size of no known form.
bool ReadTool(LPARAM lParam, TooltipTool& tool) {
  const UINT size = FormOf(lParam);
  if (size == 0) return false;
  const auto* record = reinterpret_cast<const TTTOOLINFOA_V2*>(lParam);
  tool = TooltipTool{size,
                     record->uFlags,
                     record->hwnd,
                     record->uId,
                     record->rect,
                     record->hinst,
                     ToolText(record->lpszText),
                     record->lParam,
                     nullptr};
  if (size == TTTOOLINFOA_V3_SIZE) tool.reserved = static_cast<const TTTOOLINFOA*>(record)->lpReserved;
  return true;
}

// The index of the tool of that window and id, or -1.
int FindTool(const TooltipState& state, HWND window, UINT_PTR id) {
  for (size_t i = 0; i < state.tools.size(); ++i) {
    if (state.tools[i].window == window && state.tools[i].id == id) return static_cast<int>(i);
  }
  return -1;
}

// The index of the tool that the record at lParam names by window and id (the rest of the
// record, its text among it, is not read), or -1.
int FindTool(const TooltipState& state, LPARAM lParam) {
  if (FormOf(lParam) == 0) return -1;
  const auto* record = reinterpret_cast<const TTTOOLINFOA_V2*>(lParam);
  return FindTool(state, record->hwnd, record->uId);
}

void TakeDown(Tooltip& tooltip) {
  tooltip.state.active = false;
  tooltip.state.text.clear();
}

LRESULT Handle(Tooltip& tooltip, UINT message, WPARAM wParam, LPARAM lParam) {
  TooltipState& state = tooltip.state;
  switch (message) {
    case TTM_ADDTOOLA: {
      TooltipTool tool;
      if (!ReadTool(lParam, tool)) return FALSE;
      const int existing = FindTool(state, tool.window, tool.id);
      if (existing < 0) {
        state.tools.push_back(std::move(tool));
        return TRUE;
      }
      state.tools[static_cast<size_t>(existing)] = std::move(tool);
      if (existing == tooltip.tracked && state.active)
        state.text = state.tools[static_cast<size_t>(existing)].text;
      return TRUE;
    }
    case TTM_DELTOOLA: {
      const int index = FindTool(state, lParam);
      if (index < 0) return 0;
      state.tools.erase(state.tools.begin() + index);
      if (index == tooltip.tracked) {
        tooltip.tracked = -1;
        TakeDown(tooltip);
      } else if (index < tooltip.tracked) {
        --tooltip.tracked;
      }
      return 0;
    }
    case TTM_SETTITLEA: {
      const int icon = static_cast<int>(wParam);
      if (icon < TTI_NONE || icon > TTI_ERROR || lParam == 0) return FALSE;
      state.icon = icon;
      state.title = reinterpret_cast<const char*>(lParam);
      return TRUE;
    }
    case TTM_TRACKPOSITION:
      state.x = static_cast<int16_t>(LOWORD(lParam));
      state.y = static_cast<int16_t>(HIWORD(lParam));
      return 0;
    case TTM_TRACKACTIVATE: {
      if (wParam == FALSE) {
        TakeDown(tooltip);
        return 0;
      }
      const int index = FindTool(state, lParam);
      if (index < 0) return 0;
      tooltip.tracked = index;
      state.active = true;
      state.text = state.tools[static_cast<size_t>(index)].text;
      return 0;
    }
    case TTM_SETMAXTIPWIDTH:
      return std::exchange(state.maxWidth, static_cast<int>(lParam));
    default:
      return 0;
  }
}

}  // namespace

LRESULT detail::TooltipProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  bool changed = false;
  {
    Tooltips& tooltips = TheTooltips();
    std::lock_guard<std::mutex> lock(tooltips.mutex);
    if (message == WM_CREATE) {
      Tooltip& tooltip = tooltips.windows[window];
      tooltip.state.style = static_cast<DWORD>(reinterpret_cast<const CREATESTRUCT*>(lParam)->style);
      return 0;
    }
    if (message == WM_DESTROY) {
      changed = tooltips.windows.erase(window) > 0;
    } else {
      auto it = tooltips.windows.find(window);
      if (it != tooltips.windows.end() && Handled(message)) {
        result = Handle(it->second, message, wParam, lParam);
        changed = true;
      }
    }
  }
  if (changed) Notify(window);
  return result;
}

void SetTooltipObserver(TooltipObserver observer) {
  Observer& slot = TheObserver();
  std::lock_guard<std::mutex> lock(slot.mutex);
  if (observer) {
    slot.observer = std::make_shared<const TooltipObserver>(std::move(observer));
  } else {
    slot.observer.reset();
  }
}

BOOL GetTooltipState(HWND window, TooltipState* state) {
  Tooltips& tooltips = TheTooltips();
  std::lock_guard<std::mutex> lock(tooltips.mutex);
  auto it = tooltips.windows.find(window);
  if (it == tooltips.windows.end()) return Refuse<BOOL>(ERROR_INVALID_WINDOW_HANDLE, "not a tooltip window");
  if (state != nullptr) *state = it->second.state;
  return TRUE;
}

}  // namespace platform
