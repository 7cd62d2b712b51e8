// A binding: the one widget that shows one control of the model, made when the control is
// placed on a form and removed with it. The model is the truth: Sync reads the control's state
// into the widget when the model says that a property changed, and the widget holds nothing of
// its own. A person's mouse on the widget goes back to the model as its user's actions
// (vcl/input.h); keys go there through the view's input router.
#pragma once

#include <QEvent>
#include <QPalette>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <string_view>
#include <vector>

#include "vcl/controls.h"

class QMouseEvent;

namespace qvview {

class View;

// True when property names the given one, or is empty (everything).
inline bool Is(std::string_view property, std::string_view name) {
  return property.empty() || property == name;
}

class Binding {
 public:
  Binding(View& view, vcl::TControl* control, QWidget* widget);
  virtual ~Binding();
  Binding(const Binding&) = delete;
  Binding& operator=(const Binding&) = delete;

  vcl::TControl* Control() const { return control_; }
  QWidget* Widget() const { return widget_; }
  // Where the widgets of the control's children go.
  virtual QWidget* Container() const { return widget_; }
  Binding* Parent() const { return parent_; }

  // Shows the model's state of property ("Bounds", "Text", ...); an empty name: everything.
  void Sync(std::string_view property);
  // The widget that shows the control's focus (the widget itself, or a part of it).
  virtual QWidget* FocusWidget() const { return widget_; }
  // Shows what the binding deferred (long lists): View::Flush runs it once per batch of changes.
  virtual void SyncDeferred() {}

  // A mouse event on one of the binding's widgets; true when the event is taken (the widget does
  // not see it). By default a left click is the user's Click (a double click DoubleClick), a
  // right click RightClick with the control's popup menu; a scroll bar's clicks scroll.
  virtual bool Mouse(QMouseEvent* event, QWidget* receiver);

  // Raises the widgets of the children in the model's order (the last one in front).
  void Restack();

  // The code page of the control's texts, by its font's character set (view/viewfont.h), and a
  // text of the control as Unicode.
  unsigned CodePage() const;
  QString Text(std::string_view bytes) const;

 protected:
  View& TheView() const { return view_; }
  // The class's own properties (property as in Sync).
  virtual void SyncOwn(std::string_view property) { (void)property; }
  // The widget's place: the control's bounds in its parent's client area.
  virtual void SyncBounds();
  virtual void SyncVisible();
  // Font, text and background colours; a disabled control keeps the style's colours of the
  // disabled state, so that it looks disabled as the style draws it.
  virtual void SyncLook();
  // The mouse cursor over the control.
  void SyncCursor();
  // The palette role that shows the control's Color, and whether the widget paints it.
  virtual QPalette::ColorRole BackgroundRole() const { return QPalette::Window; }
  virtual bool FillsBackground() const { return false; }
  // Runs the popup menu of the control after the user's right click (none: nothing).
  void PopupMenu(QWidget* receiver);

 private:
  friend class View;

  View& view_;
  vcl::TControl* control_;
  QPointer<QWidget> widget_;
  Binding* parent_ = nullptr;
  std::vector<Binding*> children_;
  unsigned codePage_ = 0;        // the code page the texts were drawn in
  bool pressed_ = false;         // a left button went down on the widget
  bool swallowRelease_ = false;  // the release after a double click
};

// The binding of the control's class, its widget made in parent (null for a form's window); a
// class without a widget of its own shows as a plain panel (README.md lists those classes).
std::unique_ptr<Binding> MakeBinding(View& view, vcl::TControl* control, QWidget* parent);

// Widget helpers the bindings share (the model's fonts: view/viewfont.h).
// The colour of a model colour: a plain one as it is, a system one from the application's palette;
// an invalid colour for clNone and clDefault.
QColor ColorOf(vcl::TColor color);
// Whether the widget is (in) a scroll bar: its clicks scroll, as the system's do.
bool InScrollBar(const QWidget* widget);
// The horizontal alignment of a model's alignment.
Qt::Alignment AlignmentOf(vcl::TAlignment alignment);
// Makes the widget and everything in it take no focus of its own (the view moves the focus as
// the model says).
void TakeNoFocus(QWidget* widget);
// Draws the style's frame of a focused field around the widget.
void DrawFocusFrame(QWidget* widget);

// A widget of class Base that draws the style's frame of a focused field around itself while
// it has the focus: a list, a memo or a plain panel, around which the style draws no focus.
template <class Base>
class FocusFramed : public Base {
 public:
  using Base::Base;

 protected:
  bool event(QEvent* event) override {
    const bool taken = Base::event(event);
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) this->update();
    if (event->type() == QEvent::Paint && this->hasFocus()) DrawFocusFrame(this);
    return taken;
  }
};

}  // namespace qvview
