// The balloon tip: the platform's tooltip windows (platform/tooltip.h) that the library's balloon
// tip drives in tracking mode, shown while their tip is up as a balloon whose stem points at the
// tracked point, with the icon, the title and the text (lines wrapped at the tooltip's maximum
// width). The platform tells of each change (SetTooltipObserver); a change told on another
// thread is shown on the view's UI thread.
#pragma once

#include <QPoint>
#include <QPointer>

#include <unordered_map>

#include "platform/window.h"

class QWidget;

namespace qvview {

class Balloons {
 public:
  Balloons() = default;
  ~Balloons();
  Balloons(const Balloons&) = delete;
  Balloons& operator=(const Balloons&) = delete;

  // The tooltip window's state changed; on the UI thread. offset takes the model's screen
  // points (a form's position plus its controls') to the screen's, where the window system put
  // the form's client area; the tip's texts are in the code page (the form's).
  void Changed(platform::HWND window, QPoint offset, unsigned codePage);

 private:
  std::unordered_map<platform::HWND, QPointer<QWidget>> balloons_;
};

}  // namespace qvview
