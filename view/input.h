// The input router: one event filter on the Qt application that takes a person's input on the
// widgets of bound controls and hands it to the model's user actions (vcl/input.h) through
// View::Act, so that the widgets change only by what the model then holds.
//
// - Keys go to the focused control of the active form, none to a widget's own shortcut first
//   (such as the accelerator Qt gives a button's "&" caption: Alt with a letter is the model's
//   too, vcl/input.h): a typed text through user::Type after its conversion to the code page (a
//   character the code page cannot hold is refused at the keystroke: a beep, nothing typed),
//   any other key through user::Press. An input method's committed text is typed the same way.
//   Key releases are part of Press. The converted bytes are wiped once typed: a secret field's
//   characters (vcl/secretfield.h) stay with the field.
// - Mouse buttons go to the binding of the widget (view/binding.h).
// - Closing a form's window (its close box) is user::CloseBox; the window stays until the model
//   hides the form. A move or resize the window system reports (not one the view made) is
//   user::MoveForm with the window's new bounds.
// - The widgets' own context menus are off.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>

namespace qvview {

class View;
class Binding;

class InputRouter : public QObject {
 public:
  InputRouter(View& view, QObject* parent);
  bool eventFilter(QObject* watched, QEvent* event) override;

  // The view moved or resized a form's window: a move the window system reports for a short
  // while after is its echo, not a person's move.
  void Placing() { placed_.restart(); }

 private:
  bool Key(Binding* binding, QEvent* event);
  bool InputMethod(Binding* binding, QEvent* event);
  bool Window(Binding* binding, QObject* watched, QEvent* event);
  // Types a text into the focused control, character by character.
  void Type(const QString& text);

  View& view_;
  QElapsedTimer placed_;
};

}  // namespace qvview
