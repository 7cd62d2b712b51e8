/*
 * Implements controls and windowed controls. Property setters skip unchanged values, then report
 * either through Changed to the view or through Perform, which wraps the message in a TMessage for
 * Dispatch and the CM_ handlers. A parent lists its children in controls_ and its windowed
 * children in tabList_; InsertControl and RemoveControl maintain both, and SetParent and the
 * destructors call them after moving the focus off the control. Realign lays out aligned children
 * against the client edges, guarded against reentry. Handle creates a window on first use and
 * passes the control pointer through creation, so the shared window procedure can route messages
 * to Perform.
 */
#include "vcl/controls.h"

#include <algorithm>
#include <mutex>
#include <set>
#include <string>

#include "platform/codepage.h"
#include "text/ascii.h"
#include "vcl/forms.h"
#include "vcl/menus.h"
#include "vcl/view.h"

namespace vcl {

namespace {

// The window procedure of every control's window: messages go to the control's Perform.
LRESULT ControlProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // lpCreateParams carries the control pointer that Handle passes as CreateWindowEx's last
  // argument; it is kept in the window's user data for later messages.
  if (message == platform::WM_CREATE) {
    const auto* create = reinterpret_cast<const platform::CREATESTRUCT*>(lParam);
    platform::SetWindowLongPtr(window, platform::GWLP_USERDATA,
                               reinterpret_cast<platform::LONG_PTR>(create->lpCreateParams));
    return 0;
  }
  // WM_DESTROY is answered here without calling Perform; ~TWinControl calls DestroyWindow while
  // the object is being torn down.
  if (message == platform::WM_DESTROY) return 0;
  auto* control = reinterpret_cast<TWinControl*>(platform::GetWindowLongPtr(window, platform::GWLP_USERDATA));
  // A window with no stored pointer answers 0.
  return control == nullptr ? 0 : control->Perform(message, wParam, lParam);
}

// Registers the window class of a control class (its class name) once.
void RegisterControlClass(const AnsiString& name) {
  static std::mutex mutex;
  static std::set<AnsiString> registered;
  std::lock_guard<std::mutex> lock(mutex);
  // insert reports false for a name already in the set, so each class name is registered once per
  // process.
  if (!registered.insert(name).second) return;
  platform::WNDCLASS windowClass;
  windowClass.lpfnWndProc = ControlProcedure;
  windowClass.lpszClassName = name.c_str();
  platform::RegisterClass(&windowClass);
}

}  // namespace

// TControl

TControl::TControl(TComponent* owner) : TComponent(owner), font_(std::make_unique<TFont>()) {
  // The lambda captures this; the font belongs to the control, and the destructor clears the
  // callback first.
  font_->OnChange = [this](TObject*) { FontChanged(); };
}

TControl::~TControl() {
  // Cleared first, so no font change during teardown calls FontChanged on a partly destroyed
  // control.
  font_->OnChange = nullptr;
  if (parent_ != nullptr) {
    // The focus leaves while the control is still inside its parent, so the form can still locate
    // it.
    RemoveFocus(true);
    parent_->RemoveControl(this);
  }
  detail::ForgetControl(this);
  NotifyView(TViewChange::Removed, this);
}

void TControl::SetParent(TWinControl* parent) {
  if (parent == parent_) return;
  if (parent == this) throw EInvalidOperation("A control cannot have itself as its parent");
  TWinControl* old = parent_;
  if (old != nullptr) {
    RemoveFocus(true);
    old->RemoveControl(this);
  }
  if (parent != nullptr) {
    parent->InsertControl(this);
    // This runs after insertion because CMParentFontChanged needs parent_ to be set.
    if (parentFont_) Perform(CM_PARENTFONTCHANGED, 0, 0);
    NotifyView(TViewChange::Placed, this);
    if (align_ != alNone) parent->Realign();
  } else {
    NotifyView(TViewChange::Removed, this);
  }
  if (old != nullptr && align_ != alNone) old->Realign();
}

void TControl::SetBounds(int left, int top, int width, int height) {
  // Equal bounds return early, with no Changed and no Realign.
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  Changed("Bounds");
  // When AlignControls calls this for a child, the parent's aligning_ flag makes this Realign
  // return at once.
  if (parent_ != nullptr && align_ != alNone) parent_->Realign();
}

TPoint TControl::ClientToScreen(TPoint point) const {
  // Adds the offsets of this control and of every ancestor. A control at (5,7) on a form at
  // (100,50) maps (1,1) to (106,58).
  for (const TControl* c = this; c != nullptr; c = c->parent_) {
    point.X += c->left_;
    point.Y += c->top_;
  }
  return point;
}

TPoint TControl::ScreenToClient(TPoint point) const {
  // Subtracts the same origin, so this inverts ClientToScreen.
  const TPoint origin = ClientToScreen(TPoint{0, 0});
  return TPoint{point.X - origin.X, point.Y - origin.Y};
}

void TControl::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  Perform(CM_VISIBLECHANGED, visible ? 1 : 0, 0);
}

void TControl::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Perform(CM_ENABLEDCHANGED, 0, 0);
}

void TControl::SetText(const AnsiString& text) {
  // The comparison goes through GetText, so subclasses that keep their text elsewhere are compared
  // correctly.
  if (GetText() == text) return;
  StoreText(text);
  Perform(CM_TEXTCHANGED, 0, 0);
}

void TControl::SetCursor(TCursor cursor) {
  if (cursor == cursor_) return;
  cursor_ = cursor;
  Changed("Cursor");
}

void TControl::SetColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  Perform(CM_COLORCHANGED, 0, 0);
}

void TControl::SetParentFont(bool parentFont) {
  if (parentFont == parentFont_) return;
  parentFont_ = parentFont;
  // Switching ParentFont on copies the parent's font at once; switching it off keeps the current
  // font.
  if (parentFont_ && parent_ != nullptr) Perform(CM_PARENTFONTCHANGED, 0, 0);
}

void TControl::SetAlign(TAlign align) {
  if (align == align_) return;
  align_ = align;
  if (parent_ != nullptr) parent_->Realign();
}

void TControl::SetAutoSize(bool autoSize) {
  if (autoSize == autoSize_) return;
  autoSize_ = autoSize;
  // Only switching AutoSize on triggers AdjustSize.
  if (autoSize_) AdjustSize();
}

void TControl::SetPopupMenu(TPopupMenu* menu) {
  if (menu == popupMenu_) return;
  // The link makes the menu notify this control when it goes; Notification then clears popupMenu_.
  if (popupMenu_ != nullptr) popupMenu_->RemoveFreeNotification(this);
  popupMenu_ = menu;
  if (popupMenu_ != nullptr) popupMenu_->FreeNotification(this);
}

void TControl::BringToFront() {
  if (parent_ == nullptr) return;
  auto& list = parent_->controls_;
  // parent_ being set implies this control is in the parent's controls_, as InsertControl ensures.
  list.erase(std::find(list.begin(), list.end(), this));
  list.push_back(this);
  Changed("Order");
}

void TControl::SendToBack() {
  if (parent_ == nullptr) return;
  auto& list = parent_->controls_;
  list.erase(std::find(list.begin(), list.end(), this));
  // The start of the list is the back of the stacking order.
  list.insert(list.begin(), this);
  Changed("Order");
}

LRESULT TControl::Perform(UINT message, WPARAM wParam, LPARAM lParam) {
  // Result starts at 0 and keeps that value unless a handler sets it.
  TMessage record{message, wParam, lParam, 0};
  Dispatch(&record);
  return record.Result;
}

void TControl::Dispatch(void* message) {
  auto& record = *static_cast<TMessage*>(message);
  // Six CM_ messages are handled here; every other message goes to DefaultHandler.
  switch (record.Msg) {
    case CM_VISIBLECHANGED:
      CMVisibleChanged(record);
      return;
    case CM_ENABLEDCHANGED:
      CMEnabledChanged(record);
      return;
    case CM_TEXTCHANGED:
      CMTextChanged(record);
      return;
    case CM_FONTCHANGED:
      CMFontChanged(record);
      return;
    case CM_COLORCHANGED:
      CMColorChanged(record);
      return;
    case CM_PARENTFONTCHANGED:
      CMParentFontChanged(record);
      return;
    default:
      DefaultHandler(message);
  }
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}

bool TControl::DialogChar(char) { return false; }

void TControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}

void TControl::CMVisibleChanged(TMessage&) {
  Changed("Visible");
  // Losing visibility drops the focus, but the control stays in its parent (removing false).
  if (!visible_) RemoveFocus(false);
  if (parent_ != nullptr && align_ != alNone) parent_->Realign();
}

void TControl::CMEnabledChanged(TMessage&) {
  Changed("Enabled");
  if (!enabled_) RemoveFocus(false);
}

void TControl::CMTextChanged(TMessage&) { Changed("Text"); }

void TControl::CMFontChanged(TMessage&) {
  Changed("Font");
  // A new font may change the size of an auto-sized control.
  AdjustSize();
}

void TControl::CMColorChanged(TMessage&) { Changed("Color"); }

void TControl::CMParentFontChanged(TMessage&) {
  if (!parentFont_ || parent_ == nullptr) return;
  // The flag tells FontChanged that this copy comes from the parent, so the OnChange that Assign
  // fires keeps parentFont_ true.
  copyingParentFont_ = true;
  font_->Assign(parent_->Font());
  copyingParentFont_ = false;
}

void TControl::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  // Clears the pointer once the linked menu is freed.
  if (operation == opRemove && component == popupMenu_) popupMenu_ = nullptr;
}

void TControl::Changed(const char* property) { NotifyView(TViewChange::Changed, this, property); }

void TControl::RemoveFocus(bool removing) {
  if (TCustomForm* form = GetParentForm(this)) form->DefocusControl(this, removing);
}

void TControl::FontChanged() {
  // Any font change not copied from the parent switches ParentFont off.
  if (!copyingParentFont_) parentFont_ = false;
  Perform(CM_FONTCHANGED, 0, 0);
}

// TWinControl

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
  // The focus leaves before the children are unparented: once they are, the form could no
  // longer tell that the focused control was inside this one.
  if (Parent() != nullptr) RemoveFocus(true);
  while (!controls_.empty()) {
    TControl* control = controls_.back();
    // The child is unparented before delete, so its own destructor skips RemoveFocus and
    // RemoveControl.
    RemoveControl(control);
    delete control;
  }
  // The window goes after every child has been freed.
  if (handle_ != nullptr) platform::DestroyWindow(handle_);
}

TControl* TWinControl::Controls(int index) const {
  if (index < 0 || index >= ControlCount()) {
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  }
  return controls_[static_cast<size_t>(index)];
}

bool TWinControl::ContainsControl(const TControl* control) const {
  // The walk starts at control itself, so a control contains itself.
  for (const TControl* c = control; c != nullptr; c = c->Parent()) {
    if (c == this) return true;
  }
  return false;
}

bool TWinControl::CanFocus() const {
  const TCustomForm* form = GetParentForm(this);
  if (form == nullptr) return false;
  // This control and every ancestor must be visible and enabled.
  for (const TControl* c = this; c != nullptr; c = c->Parent()) {
    if (!c->Visible() || !c->Enabled()) return false;
  }
  return true;
}

bool TWinControl::Focused() const { return Screen->ActiveControl() == this; }

void TWinControl::SetFocus() {
  if (!CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
  GetParentForm(this)->FocusControl(this);
}

int TWinControl::TabOrder() const {
  // Without a parent, TabOrder reports the pending value, -1 unless one was set.
  if (Parent() == nullptr) return pendingTabOrder_;
  const auto& list = Parent()->tabList_;
  return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void TWinControl::SetTabOrder(int order) {
  if (Parent() == nullptr) {
    pendingTabOrder_ = order;
    return;
  }
  auto& list = Parent()->tabList_;
  list.erase(std::find(list.begin(), list.end(), this));
  // A negative order, or one past the end, puts the control last. With 3 others, order 10 becomes
  // 3.
  if (order < 0 || order > static_cast<int>(list.size())) order = static_cast<int>(list.size());
  list.insert(list.begin() + order, this);
  Changed("TabOrder");
}

void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) const {
  for (TWinControl* control : tabList_) {
    list.push_back(control);
    // Depth first: each child, then that child's own children, before the next sibling.
    control->GetTabOrderList(list);
  }
}

TWinControl* TWinControl::FindNextControl(TWinControl* current, bool forward, bool checkTabStop) const {
  std::vector<TWinControl*> list;
  GetTabOrderList(list);
  if (list.empty()) return nullptr;
  const int count = static_cast<int>(list.size());
  int start = static_cast<int>(std::find(list.begin(), list.end(), current) - list.begin());
  // When current is absent, the first step lands on the first control (forward) or the last
  // (backward). For example, with count 4 going forward, start is 3 and the first candidate is 0.
  if (start == count) start = forward ? count - 1 : 0;
  int i = start;
  do {
    // The index wraps both ways; the do-while visits each entry once and checks current itself
    // last.
    i = forward ? (i + 1) % count : (i + count - 1) % count;
    TWinControl* candidate = list[static_cast<size_t>(i)];
    if (candidate->CanFocus() && (!checkTabStop || candidate->TabStop())) return candidate;
  } while (i != start);
  return nullptr;
}

void TWinControl::SelectNext(TWinControl* current, bool forward, bool checkTabStop) {
  if (TWinControl* next = FindNextControl(current, forward, checkTabStop)) next->SetFocus();
}

HWND TWinControl::Handle() {
  if (handle_ == nullptr) {
    const AnsiString name = ClassName();
    // The window class is named after the control's class and is registered once; this reaches
    // ControlProcedure's WM_CREATE as the creation parameter.
    RegisterControlClass(name);
    handle_ = platform::CreateWindowEx(0, name.c_str(), Text().c_str(), platform::WS_CHILD, Left(), Top(),
                                       Width(), Height(), nullptr, nullptr, nullptr, this);
  }
  return handle_;
}

void TWinControl::SetBorderWidth(int width) {
  if (width == borderWidth_) return;
  borderWidth_ = width;
  Changed("BorderWidth");
  Realign();
}

void TWinControl::SetBounds(int left, int top, int width, int height) {
  // Measured before the base SetBounds changes the size; a pure move does not lay out the children
  // again.
  const bool resized = width != Width() || height != Height();
  TControl::SetBounds(left, top, width, height);
  if (resized) Realign();
}

void TWinControl::Realign() {
  // Stops the SetBounds calls on children from starting a nested layout.
  if (aligning_) return;
  aligning_ = true;
  AlignControls();
  aligning_ = false;
}

void TWinControl::AlignControls() {
  // The free rectangle starts as the client area inset by the border; each placed control pulls
  // one edge inward.
  int left = borderWidth_;
  int top = borderWidth_;
  int right = ClientWidth() - borderWidth_;
  int bottom = ClientHeight() - borderWidth_;
  // Top and bottom controls take the full remaining width first; left and right ones take the
  // height that is left; client controls fill the rest.
  for (TAlign align : {alTop, alBottom, alLeft, alRight, alClient}) {
    std::vector<TControl*> aligned;
    for (TControl* control : controls_) {
      // Hidden controls are skipped and take no room.
      if (control->Align() == align && control->Visible()) aligned.push_back(control);
    }
    // Controls of one alignment keep their order along the edge they stack against.
    std::stable_sort(aligned.begin(), aligned.end(), [align](const TControl* a, const TControl* b) {
      switch (align) {
        case alTop:
          return a->Top() < b->Top();
        case alBottom:
          // Bottom controls are ordered by bottom edge, lowest first, so the lowest one sits
          // against the bottom edge.
          return a->Top() + a->Height() > b->Top() + b->Height();
        case alLeft:
          return a->Left() < b->Left();
        case alRight:
          return a->Left() + a->Width() > b->Left() + b->Width();
        default:
          return false;
      }
    });
    for (TControl* control : aligned) {
      // Clamped at 0 once the edges cross.
      const int width = std::max(0, right - left);
      const int height = std::max(0, bottom - top);
      switch (align) {
        case alTop:
          // For example, on a 200x100 client with no border, a top control 20 high gets
          // (0,0,200,20); a left control 30 wide then gets (0,20,30,80).
          control->SetBounds(left, top, width, control->Height());
          top += control->Height();
          break;
        case alBottom:
          control->SetBounds(left, bottom - control->Height(), width, control->Height());
          bottom -= control->Height();
          break;
        case alLeft:
          control->SetBounds(left, top, control->Width(), height);
          left += control->Width();
          break;
        case alRight:
          control->SetBounds(right - control->Width(), top, control->Width(), height);
          right -= control->Width();
          break;
        default:
          // Every client-aligned control gets the same remaining rectangle.
          control->SetBounds(left, top, width, height);
          break;
      }
    }
  }
}

void TWinControl::DoEnter() {
  if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
  if (OnExit) OnExit(this);
}

void TWinControl::KeyDown(WORD& key, TShiftState shift) {
  if (OnKeyDown) OnKeyDown(this, key, shift);
}

void TWinControl::KeyPress(char& key) {
  if (OnKeyPress) OnKeyPress(this, key);
}

void TWinControl::KeyUp(WORD& key, TShiftState shift) {
  if (OnKeyUp) OnKeyUp(this, key, shift);
}

bool TWinControl::WantsKey(WORD) const { return false; }

bool TWinControl::DialogChar(char key) {
  // A handler may change the children: each is looked up again.
  for (size_t i = 0; i < controls_.size(); ++i) {
    if (controls_[i]->DialogChar(key)) return true;
  }
  return false;
}

void TWinControl::DefaultKeyDown(WORD, TShiftState) {}

void TWinControl::DefaultKeyPress(char) {}

void TWinControl::DefaultImeChar(std::string_view) {}

void TWinControl::CMFontChanged(TMessage& message) {
  TControl::CMFontChanged(message);
  // Each child copies the new font only when its ParentFont is set.
  for (TControl* control : controls_) control->Perform(CM_PARENTFONTCHANGED, 0, 0);
}

void TWinControl::InsertControl(TControl* control) {
  // New children go at the end of controls_, which is the front of the stacking order.
  controls_.push_back(control);
  control->parent_ = this;
  if (auto* windowed = dynamic_cast<TWinControl*>(control)) {
    int order = windowed->pendingTabOrder_;
    // A pending order is clamped to the end of tabList_ and then reset to -1, so TabOrder
    // afterwards reads the control's position in tabList_.
    if (order < 0 || order > static_cast<int>(tabList_.size())) order = static_cast<int>(tabList_.size());
    tabList_.insert(tabList_.begin() + order, windowed);
    windowed->pendingTabOrder_ = -1;
  }
}

void TWinControl::RemoveControl(TControl* control) {
  // From the back: children usually go last first.
  controls_.erase(std::find(controls_.rbegin(), controls_.rend(), control).base() - 1);
  auto it = std::find(tabList_.rbegin(), tabList_.rend(), control);
  // Controls without a window are not in tabList_, so this search may fail.
  if (it != tabList_.rend()) tabList_.erase(it.base() - 1);
  control->parent_ = nullptr;
}

bool IsAccel(char key, std::string_view caption) {
  char hotKey = 0;
  // Stepping by the system character length keeps a trail byte of a double-byte character from
  // being read as '&'.
  for (size_t i = 0; i < caption.size(); i += platform::SystemCharLength(caption, i)) {
    // A trailing '&' marks nothing.
    if (caption[i] != '&' || i + 1 == caption.size()) continue;
    ++i;  // "&&" is an '&'; the last single one marks the key
    // Each later single '&' replaces the earlier one, so the last wins. "&&" consumes both
    // characters, and a multibyte character after '&' is never taken. For example, "&Save &As"
    // gives 'A'.
    if (caption[i] != '&' && platform::SystemCharLength(caption, i) == 1) hotKey = caption[i];
  }
  // A caption without an accelerator never matches, whatever the key.
  return hotKey != 0 && ascii::ToLower(hotKey) == ascii::ToLower(key);
}

// TGraphicControl, TCustomControl

TGraphicControl::TGraphicControl(TComponent* owner) : TControl(owner), canvas_(std::make_unique<TCanvas>()) {}

TGraphicControl::~TGraphicControl() = default;

TCanvas* TGraphicControl::Canvas() const {
  // The canvas font is refreshed from the control's font on every call, so later font changes show
  // up.
  canvas_->SetFont(Font());
  return canvas_.get();
}

TCustomControl::TCustomControl(TComponent* owner)
    : TWinControl(owner), canvas_(std::make_unique<TCanvas>()) {}

TCustomControl::~TCustomControl() = default;

TCanvas* TCustomControl::Canvas() const {
  canvas_->SetFont(Font());
  return canvas_.get();
}

}  // namespace vcl
