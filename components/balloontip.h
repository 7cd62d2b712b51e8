// BalloonTip: a message about one control without a dialog, in a balloon-shaped tooltip whose
// stem points at the middle of the control, with a title line and an icon, that hides by itself
// after a delay that grows with the length of the text.
//
// The input components share one tip (components/componentsbase.h) for the messages of their
// checks; every base form has one of its own. The tip is the common controls' tooltip in
// tracking mode (platform/tooltip.h), made by the constructor and destroyed by the destructor,
// with one tool; the hide delay runs on a class-library timer (vcl/timer.h), so the tip hides
// from the message loop.
//
// Show takes the tip down when it is up and puts it up again with the new text, title and
// place, and restarts the hide countdown. The delay is 3000 ms for a text of up to 10 bytes,
// else 3000 ms plus 30 ms (the earlier edition: 20 ms) for every byte of the text. An empty text
// is shown as "undefined error" (the earlier edition: "错误信息" in GBK). The tip keeps copies of
// its text and title. On a Windows older than XP (a known version code below 510) QVBase shows a
// message box instead and changes nothing; the earlier edition always shows the balloon.
//
// Results of the tooltip's messages are not read: when the window could not be made, no balloon
// is ever seen and nothing is reported. Used on the thread that runs the windows; no lock.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "edition/export.h"
#include "platform/tooltip.h"
#include "vcl/controls.h"
#include "vcl/timer.h"

class QV_API BalloonTip {
 public:
  // Makes the hide timer (stopped) and the tooltip window.
  BalloonTip();
  // Deletes the timer and destroys the tooltip window.
  ~BalloonTip();
  BalloonTip(const BalloonTip&) = delete;
  BalloonTip& operator=(const BalloonTip&) = delete;

  // Focuses the control when it can take the focus (an exception from focusing is dropped), then
  // shows the text with the empty title and the error icon (ShowError) or the information icon
  // (ShowInfo). This is the call of the input checks.
  void ShowError(vcl::TWinControl* control, const std::string& text);
  void ShowInfo(vcl::TWinControl* control, const std::string& text);
  // Shows the text and the title with the icon (platform::TTI_NONE to TTI_ERROR) at the middle of
  // the control, which must not be null.
  void Show(const std::string& text, const std::string& title, int icon, vcl::TControl* control);
  // Sets the hide timer's interval for a text of length bytes.
  void SetHideDelay(int length);
  // The hide timer's handler: takes a tip that is up down and stops the timer.
  void HideTimer(vcl::TObject* Sender);

  // Makes the tooltip window (lines wrap at 200 pixels) and fills the tool record for a tool of
  // that window handle and id; the constructor calls it with 0.
  void CreateTipWindow(int id);

  // The tooltip window (tests read what it shows through platform::GetTooltipState).
  platform::HWND Window() const { return window_; }

 private:
#if QV_EDITION_V1
  platform::TTTOOLINFOA_V2 tool_{};  // the earlier form, without the reserved pointer
#else
  platform::TTTOOLINFOA tool_{};
#endif
  bool shown_ = false;
  platform::HWND window_ = nullptr;
  std::unique_ptr<vcl::TTimer> hideTimer_;
  std::string text_;
  std::string title_;
};

#if !QV_EDITION_V1
namespace balloontip {
// Whether a Windows of this version code (GetWinVersion) shows a message box in place of the
// balloon: a known version before XP, 0 to 509. An unknown version (-1, newer ones among them)
// has the balloon.
bool UsesMessageBox(int32_t versionCode);
}  // namespace balloontip
#endif
