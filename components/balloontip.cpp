/*
 * Drives one tracking tooltip window through its messages. The constructor makes a stopped hide
 * timer and the window. Show removes the single tool and adds it back with the new text, title and
 * place, then starts the timer, and the timer's handler takes the tip down. shown_ records whether
 * the tip is up, so only a tip that is up gets deactivated. On QVBase, Show first checks the
 * Windows version and may show a message box instead, changing no state.
 */
#include "components/balloontip.h"

#include "platform/codepage.h"
#include "platform/window.h"
#include "util/msgbox.h"
#include "util/sysutil.h"

namespace {

// What the two editions do differently, all of it (and the message box of QVBase's Show).
constexpr platform::UINT kToolRecordSize =
    QV_EDITION_V1 ? platform::TTTOOLINFOA_V2_SIZE : platform::TTTOOLINFOA_V3_SIZE;
// For a 20-byte text, the delay is 3000 + 30×20 = 3600 ms in QVBase and 3000 + 20×20 = 3400 ms in
// the earlier edition.
constexpr unsigned kDelayPerByte = QV_EDITION_V1 ? 20 : 30;
constexpr const char* kEmptyText = QV_EDITION_V1 ? "错误信息" : "undefined error";  // UTF-8, shown in GBK

constexpr platform::DWORD kTipStyle = platform::WS_POPUP | platform::TTS_BALLOON | platform::TTS_CLOSE;
constexpr int kMaxTipWidth = 200;
constexpr unsigned kShortDelay = 3000;
constexpr int kShortText = 10;

// The tooltip messages take the tool record's address as their LPARAM.
platform::LPARAM Record(const void* tool) { return reinterpret_cast<platform::LPARAM>(tool); }

// Focuses the control when it can take the focus; an exception from focusing is dropped, and
// the balloon still points at the control.
void FocusIfPossible(vcl::TWinControl* control) {
  if (!control->CanFocus()) return;
  try {
    control->SetFocus();
  } catch (...) {
  }
}

}  // namespace

#if !QV_EDITION_V1
bool balloontip::UsesMessageBox(int32_t versionCode) { return versionCode >= 0 && versionCode < 510; }
#endif

BalloonTip::BalloonTip() : hideTimer_(std::make_unique<vcl::TTimer>(nullptr)) {
  hideTimer_->SetEnabled(false);
  hideTimer_->OnTimer = vcl::Handler(this, &BalloonTip::HideTimer);
  CreateTipWindow(0);
}

BalloonTip::~BalloonTip() {
  hideTimer_.reset();
  if (window_ != nullptr) platform::DestroyWindow(window_);
}

void BalloonTip::CreateTipWindow(int id) {
  using platform::CW_USEDEFAULT;
  // The tip has one window: one made before goes.
  if (window_ != nullptr) platform::DestroyWindow(window_);
  window_ = platform::CreateWindowEx(0, platform::TOOLTIPS_CLASS, "", kTipStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                                     CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
  platform::SendMessage(window_, platform::TTM_SETMAXTIPWIDTH, 0, kMaxTipWidth);
  tool_.cbSize = kToolRecordSize;
  tool_.uFlags = platform::TTF_IDISHWND | platform::TTF_TRACK;
  // The tool's hwnd and uId are both set to the id, since with TTF_IDISHWND uId is read as a
  // window handle; the constructor's 0 makes both null.
  tool_.hwnd = reinterpret_cast<platform::HWND>(static_cast<intptr_t>(id));
  tool_.uId = static_cast<platform::UINT_PTR>(id);
}

void BalloonTip::ShowError(vcl::TWinControl* control, const std::string& text) {
  FocusIfPossible(control);
  Show(text, "", platform::TTI_ERROR, control);
}

void BalloonTip::ShowInfo(vcl::TWinControl* control, const std::string& text) {
  FocusIfPossible(control);
  Show(text, "", platform::TTI_INFO, control);
}

void BalloonTip::Show(const std::string& text, const std::string& title, int icon, vcl::TControl* control) {
#if !QV_EDITION_V1
  if (balloontip::UsesMessageBox(GetWinVersion())) {
    if (icon == platform::TTI_INFO) {
      MsgBox(text, nullptr, title);
    } else {
      ErrBox(text, nullptr, title);
    }
    return;
  }
#endif
  using platform::SendMessage;
  if (shown_) {
    SendMessage(window_, platform::TTM_TRACKACTIVATE, platform::FALSE, Record(&tool_));
    shown_ = false;
  }
  // Deleting the tool before adding it again keeps the window at one tool; on the first Show there
  // is none yet.
  SendMessage(window_, platform::TTM_DELTOOLA, 0, Record(&tool_));
  // The tool record points into text_, so the text must live in the member, not in the caller's
  // argument, for as long as the tool is shown.
  text_ = text.empty() ? platform::GbkText(kEmptyText) : text;
  title_ = title;
  tool_.lpszText = text_.data();
  SendMessage(window_, platform::TTM_ADDTOOLA, 0, Record(&tool_));
  SendMessage(window_, platform::TTM_SETTITLEA, static_cast<platform::WPARAM>(icon), Record(title_.c_str()));
  // The anchor is the control's centre in screen coordinates; TTM_TRACKPOSITION takes X and Y as
  // the 16-bit halves of the LPARAM.
  const vcl::TPoint anchor = control->ClientToScreen({control->Width() / 2, control->Height() / 2});
  SendMessage(
      window_, platform::TTM_TRACKPOSITION, 0,
      platform::MAKELPARAM(static_cast<platform::WORD>(anchor.X), static_cast<platform::WORD>(anchor.Y)));
  SendMessage(window_, platform::TTM_TRACKACTIVATE, platform::TRUE, Record(&tool_));
  // Every Show counts its delay afresh, also when the interval stays the same.
  hideTimer_->SetEnabled(false);
  // The length comes from text_, so an empty text is timed by the substituted default text.
  SetHideDelay(static_cast<int>(text_.size()));
  shown_ = true;
  hideTimer_->SetEnabled(true);
}

void BalloonTip::SetHideDelay(int length) {
  // For example, 10 bytes give 3000 ms, and 11 bytes give 3000 + 30×11 = 3330 ms in QVBase.
  hideTimer_->SetInterval(length <= kShortText ? kShortDelay
                                               : kShortDelay + kDelayPerByte * static_cast<unsigned>(length));
}

void BalloonTip::HideTimer(vcl::TObject*) {
  if (!shown_) return;
  platform::SendMessage(window_, platform::TTM_TRACKACTIVATE, platform::FALSE, Record(&tool_));
  shown_ = false;
  hideTimer_->SetEnabled(false);
}
