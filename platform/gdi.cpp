/*
 * Hands out device contexts as made-up handle values kept in one process-wide table under a mutex,
 * and measures text with fixed character widths. GetDC mints a value and records its window, and
 * ReleaseDC removes it again. GetDeviceCaps and GetTextExtentPoint32A first check that the context
 * is still out. MeasureText copies the shared failure hook under the lock and calls it after the
 * lock is released. A hook may therefore call back into these functions, and a concurrent
 * SetTextMeasureFailure cannot destroy the hook while it runs.
 */
#include "platform/gdi.h"

#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "platform/lasterror.h"
#include "text/mbcs.h"

namespace platform {

namespace {

struct Contexts {
  std::mutex mutex;
  std::map<HDC, HWND> out;  // the contexts given out, with their windows
  // Each GetDC adds 0x10 before use, so the first context is 0x50010, the next 0x50020, and so on.
  uintptr_t next = 0x50000;
  int pixelsPerInch = 96;
  // Null when no failure is requested; shared so that a caller keeps its copy alive after a
  // replacement.
  std::shared_ptr<const std::function<bool(std::string_view)>> fails;
};

Contexts& TheContexts() {
  static Contexts contexts;
  return contexts;
}

// Takes the lock on its own, so callers must not hold it when they call this.
bool IsOut(HDC dc) {
  Contexts& contexts = TheContexts();
  std::lock_guard<std::mutex> lock(contexts.mutex);
  return contexts.out.count(dc) > 0;
}

}  // namespace

HDC GetDC(HWND window) {
  Contexts& contexts = TheContexts();
  std::lock_guard<std::mutex> lock(contexts.mutex);
  contexts.next += 0x10;
  HDC dc = reinterpret_cast<HDC>(contexts.next);
  contexts.out.emplace(dc, window);
  return dc;
}

int ReleaseDC(HWND window, HDC dc) {
  Contexts& contexts = TheContexts();
  std::lock_guard<std::mutex> lock(contexts.mutex);
  auto it = contexts.out.find(dc);
  // An unknown context and a context of another window both give 0; in the second case the context
  // stays out.
  if (it == contexts.out.end() || it->second != window) return 0;
  contexts.out.erase(it);
  return 1;
}

int GetDeviceCaps(HDC dc, int index) {
  // IsOut releases the lock before this function takes it again, so the check and the read are two
  // separate locked steps.
  if (!IsOut(dc) || (index != LOGPIXELSX && index != LOGPIXELSY)) return 0;
  Contexts& contexts = TheContexts();
  std::lock_guard<std::mutex> lock(contexts.mutex);
  return contexts.pixelsPerInch;
}

void SetScreenLogPixels(int pixelsPerInch) {
  Contexts& contexts = TheContexts();
  std::lock_guard<std::mutex> lock(contexts.mutex);
  // Zero or a negative value restores 96; any positive value is kept as given.
  contexts.pixelsPerInch = pixelsPerInch > 0 ? pixelsPerInch : 96;
}

BOOL GetTextExtentPoint32A(HDC dc, const char* text, int length, SIZE* size) {
  if (!IsOut(dc)) return Refuse<BOOL>(ERROR_INVALID_HANDLE, "not a device context that is out");
  if (text == nullptr || size == nullptr || length < 0) {
    return Refuse<BOOL>(ERROR_INVALID_PARAMETER, "no text or no size to measure");
  }
  // Every context measures with the system font, so "ab" gives cx 12 and cy 12.
  if (!MeasureText(std::string_view(text, static_cast<size_t>(length)), kSystemFontHeight, size)) {
    return Refuse<BOOL>(ERROR_GEN_FAILURE, "text measurement failed");
  }
  return TRUE;
}

bool MeasureText(std::string_view text, int fontHeight, SIZE* size) {
  std::shared_ptr<const std::function<bool(std::string_view)>> fails;
  {
    Contexts& contexts = TheContexts();
    std::lock_guard<std::mutex> lock(contexts.mutex);
    fails = contexts.fails;
  }
  // The hook sees exactly the text to be measured; when it reports a failure, size is left as it
  // was.
  if (fails && (*fails)(text)) return false;
  // A negative height is measured by its absolute value: -12 and 12 give the same extent.
  const LONG height = std::abs(fontHeight);
  LONG width = 0;
  // The loop advances by each character's length. With height 12, "a" followed by one two-byte
  // character gives 6 + 12 = 18. With an odd height such as 13, a single-byte character gets 6,
  // because the division drops the remainder.
  for (size_t i = 0; i < text.size(); i += mbcs::CharLength(text, i)) {
    width += mbcs::CharLength(text, i) == 2 ? height : height / 2;
  }
  size->cx = width;
  size->cy = height;
  return true;
}

void SetTextMeasureFailure(std::function<bool(std::string_view text)> fails) {
  Contexts& contexts = TheContexts();
  std::lock_guard<std::mutex> lock(contexts.mutex);
  // An empty function is stored as null, so MeasureText skips the check entirely.
  contexts.fails =
      fails ? std::make_shared<const std::function<bool(std::string_view)>>(std::move(fails)) : nullptr;
}

}  // namespace platform
