// The window backend: shows the class library's model (vcl/) in Qt widgets and hands a person's
// keys, clicks and window moves back to the model's user actions (vcl/input.h).
//
// Started once per process (Start, which the class library's loader calls), the view installs
// itself as the observer of vcl/view.h, as the modal driver of vcl/application.h, as the
// platform's user-interface responder (platform/ui.h) and as the observer of the platform's
// tooltip windows (platform/tooltip.h: the balloon tip, view/balloon.h). The Qt application is made on the
// first form shown or dialog asked (a host's own application is kept), on that thread, the view's UI thread:
// every widget lives there; a notification of another thread is ignored and a dialog asked by another thread
// gets the headless answer.
//
// One binding per control placed on a form (view/binding.h), made on Placed, brought up to date on
// Changed, removed on Removed; a form's window shows on FormShown and hides on FormHidden. A
// modal form runs a nested event loop until its ModalResult is set or it hides. While a form
// shows, the model's timers run on the view's clock (Application->ProcessMessages every few
// milliseconds). The view tells the model the screen's size and pixels per inch.
#pragma once

#include <QObject>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/ui.h"
#include "vcl/view.h"
#include "view/export.h"

class QEventLoop;
class QTimer;
class QWidget;

namespace vcl {
class TComponent;
class TControl;
class TCustomForm;
class TWinControl;
}  // namespace vcl

namespace qvview {

class Balloons;
class Binding;
class InputRouter;

class View {
 public:
  static View& Instance();

  // Installs the view's hooks; null when it runs, else why not.
  const char* Start();

  // The hooks.
  void Observe(const vcl::TViewEvent& event);
  void RunModal(vcl::TCustomForm& form);
  platform::UiAnswer Respond(const platform::UiRequest& request);
  void TooltipChanged(platform::HWND window);

  // The binding of a control or form, or null.
  Binding* Find(const vcl::TComponent* component) const;
  // The binding whose widgets hold object (the widget itself or one inside it), or null.
  Binding* FindByWidget(const QObject* object) const;
  // Whether the Qt application exists and this is its thread.
  bool OnUiThread() const;

  // Runs a person's action on the model (an impossible action is dropped), then ends the modal
  // loops whose form has its result and shows what is deferred.
  void Act(const std::function<void()>& action);
  // Shows every deferred change now.
  void Flush();
  // Asks for binding's deferred part to be shown at the next flush.
  void Defer(Binding* binding);
  // The view is placing a form's window (the window system's echo is not a person's move).
  void WindowPlaced();

 private:
  View();
  ~View();

  // Makes (or adopts) the Qt application on this thread; false when this is not its thread or it
  // cannot be made.
  bool EnsureApplication();
  void Observed(const vcl::TViewEvent& event);
  // The binding of control and of its parents up to the form (made when missing); null for a
  // control that is not on a form.
  Binding* Bind(vcl::TControl* control);
  // Binds every control inside control.
  void BindTree(vcl::TControl* control);
  void Unbind(Binding* binding);
  void ShowForm(vcl::TCustomForm* form);
  void HideForm(vcl::TCustomForm* form);
  // Shows the model's focus on the control's widget, as the style draws keyboard focus.
  void Focus(vcl::TComponent* component);
  // A menu item changed: the menu bar of the form whose main menu holds it is made again.
  void MenuChanged(vcl::TComponent* item);
  void EndFinishedLoops();
  void Tick();
  void UpdateClock();

  std::unordered_map<const vcl::TComponent*, std::unique_ptr<Binding>> bindings_;
  std::unordered_map<const QObject*, Binding*> widgets_;
  std::unordered_set<Binding*> deferred_;
  bool flushPosted_ = false;
  struct ModalLoop {
    vcl::TCustomForm* form;
    QEventLoop* loop;
  };
  std::vector<ModalLoop> loops_;
  std::mutex startMutex_;
  bool started_ = false;
  std::atomic<bool> appReady_ = false;
  bool appFailed_ = false;
  QObject* context_ = nullptr;  // parent of the view's own Qt objects
  QTimer* clock_ = nullptr;
  InputRouter* router_ = nullptr;
  std::unique_ptr<Balloons> balloons_;
  std::unordered_set<const vcl::TComponent*> shown_;  // the forms showing
};

// What the tests and the benchmark reach.
// Starts the view (as the class library's loader does); null when it runs, else why not.
VIEW_API const char* Start();
// The widget that shows the control or form, or null.
VIEW_API QWidget* WidgetOf(const vcl::TComponent* component);
// Shows every deferred change now.
VIEW_API void Flush();

}  // namespace qvview
