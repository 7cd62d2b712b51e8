// Controls: TControl (position, text, font, visibility, clicks, messages) and TWinControl (child
// controls, focus, tab order, keys, window handle).
//
// Parent and owner are separate: a control's owner frees it, its parent shows it; a windowed
// control frees its child controls when it goes. Every move or resize passes SetBounds; a
// change of Visible or of the text delivers CM_VISIBLECHANGED or CM_TEXTCHANGED through
// Perform and Dispatch. ParentFont true copies the parent's font (and follows it); a change of
// the control's own font clears it. Aligned children (Align) are laid out in their parent's
// client area whenever either changes.
//
// Focus: CanFocus is false for a control hidden or disabled, itself or through a parent (the
// form included); SetFocus on such a control raises EInvalidOperation. The form keeps the focus
// (vcl/forms.h). Tab order: the windowed children of a parent by TabOrder, depth first into
// containers. Handles come from the platform's window table on first use; messages sent to
// them reach Perform.
//
// Accelerators: a caption's letter after a single '&' ("OK[&O]": O; "&&" is an '&' shown). A key
// that the form offers as an accelerator (vcl/input.h) goes to its controls in child order,
// depth first, until one takes it (DialogChar): a button clicks, a check box or radio button is
// focused and clicked, a label focuses its FocusControl, a group box its first tab stop.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/window.h"
#include "vcl/component.h"
#include "vcl/export.h"
#include "vcl/graphics.h"
#include "vcl/messages.h"
#include "vcl/sysutils.h"

namespace vcl {

class TWinControl;
class TPopupMenu;

using platform::HWND;

struct VCL_API TPoint {
  int X;
  int Y;
  bool operator==(const TPoint&) const = default;
};

// A set of shift keys and mouse buttons (bits).
using TShiftState = uint16_t;
inline constexpr TShiftState ssShift = 0x1;
inline constexpr TShiftState ssAlt = 0x2;
inline constexpr TShiftState ssCtrl = 0x4;
inline constexpr TShiftState ssLeft = 0x8;
inline constexpr TShiftState ssRight = 0x10;
inline constexpr TShiftState ssMiddle = 0x20;
inline constexpr TShiftState ssDouble = 0x40;

enum TMouseButton { mbLeft, mbRight, mbMiddle };
enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum TAlignment { taLeftJustify, taRightJustify, taCenter };

// What the mouse is doing to a control (bits).
using TControlState = uint16_t;
inline constexpr TControlState csLButtonDown = 0x1;  // a left click is focusing the control

using TCursor = int16_t;
inline constexpr TCursor crDefault = 0;
inline constexpr TCursor crArrow = -2;
inline constexpr TCursor crIBeam = -4;
inline constexpr TCursor crHourGlass = -11;
inline constexpr TCursor crHandPoint = -21;

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TKeyEvent = std::function<void(TObject* Sender, WORD& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;
using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;

// A published handler bound as an event: Handler(this, &TMyForm::FormShow). A virtual
// handler runs the override of the object's class.
template <class T, class R, class... A>
auto Handler(T* object, R (T::*method)(A...)) {
  return [object, method](A... args) { return (object->*method)(args...); };
}

class VCL_API TControl : public TComponent {
  VCL_CLASS(TControl, TComponent)
  explicit TControl(TComponent* owner);
  ~TControl() override;

  TWinControl* Parent() const { return parent_; }
  virtual void SetParent(TWinControl* parent);

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetLeft(int left) { SetBounds(left, top_, width_, height_); }
  void SetTop(int top) { SetBounds(left_, top, width_, height_); }
  void SetWidth(int width) { SetBounds(left_, top_, width, height_); }
  void SetHeight(int height) { SetBounds(left_, top_, width_, height); }
  // Every move and resize passes here.
  virtual void SetBounds(int left, int top, int width, int height);
  virtual int ClientWidth() const { return width_; }
  virtual int ClientHeight() const { return height_; }
  void SetClientWidth(int width) { SetWidth(width_ - ClientWidth() + width); }
  void SetClientHeight(int height) { SetHeight(height_ - ClientHeight() + height); }
  // A point of the control's client area on the screen: the positions of the control and of
  // its parents up to the form, and the form's own position, added.
  TPoint ClientToScreen(TPoint point) const;
  TPoint ScreenToClient(TPoint point) const;

  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool enabled);

  // The control's one text: its caption, or the text of an edit.
  AnsiString Caption() const { return GetText(); }
  void SetCaption(const AnsiString& caption) { SetText(caption); }
  AnsiString Text() const { return GetText(); }
  void SetText(const AnsiString& text);

  const AnsiString& Hint() const { return hint_; }
  void SetHint(const AnsiString& hint) { hint_ = hint; }
  bool ShowHint() const { return showHint_; }
  void SetShowHint(bool showHint) { showHint_ = showHint; }
  const AnsiString& HelpKeyword() const { return helpKeyword_; }
  void SetHelpKeyword(const AnsiString& keyword) { helpKeyword_ = keyword; }
  int HelpContext() const { return helpContext_; }
  void SetHelpContext(int context) { helpContext_ = context; }
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor cursor);
  TControlState ControlState() const { return controlState_; }
  void SetControlState(TControlState state) { controlState_ = state; }
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  TFont* Font() const { return font_.get(); }
  void SetFont(TFont* font) { font_->Assign(font); }
  bool ParentFont() const { return parentFont_; }
  void SetParentFont(bool parentFont);
  TAlign Align() const { return align_; }
  void SetAlign(TAlign align);
  bool AutoSize() const { return autoSize_; }
  virtual void SetAutoSize(bool autoSize);
  TPopupMenu* PopupMenu() const { return popupMenu_; }
  void SetPopupMenu(TPopupMenu* menu);

  // Moves the control to the end (front) or start (back) of its parent's controls.
  void BringToFront();
  void SendToBack();

  // Sends a message to the control's handler and returns its result.
  LRESULT Perform(UINT message, WPARAM wParam, LPARAM lParam);
  void Dispatch(void* message) override;

  // What a click and a double click run (code may run them too): OnClick, OnDblClick.
  virtual void Click();
  virtual void DblClick();
  virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
  // What a user's click does to the control (vcl/input.h): Click here; a check box changes its
  // state, a radio button checks itself.
  virtual void UserClick() { Click(); }
  // An accelerator key (a character, vcl/input.h) offered to the control: true when it took it.
  // Nothing here; a windowed control offers it to its children.
  virtual bool DialogChar(char key);

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;

 protected:
  virtual AnsiString GetText() const { return text_; }
  // Stores the text; TControl's SetText calls it only for a changed text, then sends
  // CM_TEXTCHANGED.
  virtual void StoreText(const AnsiString& text) { text_ = text; }
  virtual void CMVisibleChanged(TMessage& message);
  virtual void CMEnabledChanged(TMessage& message);
  virtual void CMTextChanged(TMessage& message);
  virtual void CMFontChanged(TMessage& message);
  virtual void CMColorChanged(TMessage& message);
  virtual void CMParentFontChanged(TMessage& message);
  void Notification(TComponent* component, TOperation operation) override;
  // Resizes an auto-sized control to its content (nothing here).
  virtual void AdjustSize() {}
  // Tells the view of a change of a drawn property.
  void Changed(const char* property);
  // Takes the focus away from the control (and what it contains) when it can no longer hold
  // it: hidden or disabled, or removed from its parent (removing).
  void RemoveFocus(bool removing);

 private:
  friend class TWinControl;
  void FontChanged();

  TWinControl* parent_ = nullptr;
  int left_ = 0;
  int top_ = 0;
  int width_ = 0;
  int height_ = 0;
  bool visible_ = true;
  bool enabled_ = true;
  AnsiString text_;
  AnsiString hint_;
  AnsiString helpKeyword_;
  int helpContext_ = 0;
  bool showHint_ = false;
  TCursor cursor_ = crDefault;
  TControlState controlState_ = 0;
  TColor color_ = clBtnFace;
  std::unique_ptr<TFont> font_;
  bool parentFont_ = true;
  bool copyingParentFont_ = false;
  TAlign align_ = alNone;
  bool autoSize_ = false;
  TPopupMenu* popupMenu_ = nullptr;
};

class VCL_API TWinControl : public TControl {
  VCL_CLASS(TWinControl, TControl)
  explicit TWinControl(TComponent* owner);
  ~TWinControl() override;

  int ControlCount() const { return static_cast<int>(controls_.size()); }
  // The child control at index, in child order; EListError outside.
  TControl* Controls(int index) const;
  // True for this control and every control inside it.
  bool ContainsControl(const TControl* control) const;

  virtual bool CanFocus() const;
  bool Focused() const;
  // Focuses the control: EInvalidOperation when it cannot take the focus.
  virtual void SetFocus();

  int TabOrder() const;
  void SetTabOrder(int order);
  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool tabStop) { tabStop_ = tabStop; }
  // This control's windowed children and theirs, depth first, each parent's by tab order.
  void GetTabOrderList(std::vector<TWinControl*>& list) const;
  // The control after (or before) current in tab order among those inside this one that can
  // take the focus (and are tab stops, when asked), wrapping around; null when none.
  TWinControl* FindNextControl(TWinControl* current, bool forward, bool checkTabStop) const;
  // Focuses FindNextControl's control, if any.
  void SelectNext(TWinControl* current, bool forward, bool checkTabStop);

  HWND Handle();
  bool HandleAllocated() const { return handle_ != nullptr; }
  const AnsiString& ImeName() const { return imeName_; }
  void SetImeName(const AnsiString& name) { imeName_ = name; }
  int BorderWidth() const { return borderWidth_; }
  void SetBorderWidth(int width);

  void SetBounds(int left, int top, int width, int height) override;
  // Lays out the aligned children again.
  void Realign();

  // The focus moving in (DoEnter) and out (DoExit): OnEnter and OnExit.
  virtual void DoEnter();
  virtual void DoExit();
  // The key handlers: OnKeyDown, OnKeyPress, OnKeyUp.
  virtual void KeyDown(WORD& key, TShiftState shift);
  virtual void KeyPress(char& key);
  virtual void KeyUp(WORD& key, TShiftState shift);
  // Whether the control takes key itself rather than as a dialog key (Tab, Enter, Esc).
  virtual bool WantsKey(WORD key) const;
  // Whether a click focuses the control (edits, buttons, lists do; containers do not).
  virtual bool TakesFocusOnClick() const { return false; }
  // Whether the control takes typed characters itself (text and list controls); a character
  // typed into any other control is offered to the form as an accelerator first.
  virtual bool WantsChars() const { return false; }
  // Offers the key to the children in child order, depth first.
  bool DialogChar(char key) override;
  // What the control does with a key nothing swallowed: a key going down (key-down phase) and
  // a character (key-press phase). Nothing here; edits edit their text.
  virtual void DefaultKeyDown(WORD key, TShiftState shift);
  virtual void DefaultKeyPress(char key);
  // A character an input method gives whole (a double-byte character). Nothing here.
  virtual void DefaultImeChar(std::string_view character);

  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;
  TKeyEvent OnKeyDown;
  TKeyPressEvent OnKeyPress;
  TKeyEvent OnKeyUp;

 protected:
  void CMFontChanged(TMessage& message) override;

 private:
  friend class TControl;
  void InsertControl(TControl* control);
  void RemoveControl(TControl* control);
  void AlignControls();

  std::vector<TControl*> controls_;
  std::vector<TWinControl*> tabList_;
  int pendingTabOrder_ = -1;  // a tab order set before the control had a parent
  bool tabStop_ = false;
  HWND handle_ = nullptr;
  AnsiString imeName_;
  int borderWidth_ = 0;
  bool aligning_ = false;
};

// Whether key (a character, any case) is the accelerator of caption: the letter after its last
// single '&', characters walked by the system's code page.
VCL_API bool IsAccel(char key, std::string_view caption);

// A control without a window of its own (labels, images, shapes), with a canvas.
class VCL_API TGraphicControl : public TControl {
  VCL_CLASS(TGraphicControl, TControl)
  explicit TGraphicControl(TComponent* owner);
  ~TGraphicControl() override;
  // The control's canvas, in the control's font.
  TCanvas* Canvas() const;

 private:
  std::unique_ptr<TCanvas> canvas_;
};

// A windowed control with a canvas.
class VCL_API TCustomControl : public TWinControl {
  VCL_CLASS(TCustomControl, TWinControl)
  explicit TCustomControl(TComponent* owner);
  ~TCustomControl() override;
  TCanvas* Canvas() const;

 private:
  std::unique_ptr<TCanvas> canvas_;
};

}  // namespace vcl
