#include "view/view.h"

#include <QApplication>
#include <QEventLoop>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <stdexcept>

#include "platform/gdi.h"
#include "platform/tooltip.h"
#include "vcl/application.h"
#include "vcl/forms.h"
#include "vcl/menus.h"
#include "view/balloon.h"
#include "view/binding.h"
#include "view/buttonbindings.h"
#include "view/dialogs.h"
#include "view/formbinding.h"
#include "view/input.h"
#include "view/systemwords.h"
#include "view/viewtext.h"

namespace qvview {

namespace {

// How often the model's timers are run while a form shows (ms).
constexpr int kClockInterval = 10;

}  // namespace

View& View::Instance() {
  // Made once and never destroyed: the hooks that point at it stay installed to the process's end.
  static View* view = new View();
  return *view;
}

View::View() = default;
View::~View() = default;  // never run: the view lives to the process's end

const char* View::Start() {
  std::lock_guard<std::mutex> lock(startMutex_);
  if (started_) return nullptr;
  started_ = true;
  vcl::SetViewObserver([this](const vcl::TViewEvent& event) { Observe(event); });
  vcl::SetModalDriver([this](vcl::TCustomForm& form) { RunModal(form); });
  platform::SetUiResponder([this](const platform::UiRequest& request) { return Respond(request); });
  platform::SetTooltipObserver([this](platform::HWND window) { TooltipChanged(window); });
  return nullptr;
}

bool View::EnsureApplication() {
  if (appReady_) return OnUiThread();
  std::lock_guard<std::mutex> lock(startMutex_);
  if (appReady_) return OnUiThread();
  if (appFailed_) return false;
  if (QCoreApplication* existing = QCoreApplication::instance()) {
    // A host's own application is kept; it must show widgets, and this must be its thread.
    if (qobject_cast<QApplication*>(existing) == nullptr) {
      appFailed_ = true;
      std::fprintf(stderr, "[view] headless: the process's Qt application shows no widgets\n");
      return false;
    }
    if (existing->thread() != QThread::currentThread()) return false;
  } else {
    static int argc = 1;
    static char name[] = "quorvane";
    static char* argv[] = {name, nullptr};
    auto* application = new QApplication(argc, argv);
    application->setQuitOnLastWindowClosed(false);
  }
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    vcl::Screen->SetDesktopSize(screen->geometry().width(), screen->geometry().height());
    platform::SetScreenLogPixels(static_cast<int>(std::lround(screen->logicalDotsPerInchY())));
  }
  systemwords::Install(qApp);
  context_ = new QObject();
  router_ = new InputRouter(*this, context_);
  qApp->installEventFilter(router_);
  balloons_ = std::make_unique<Balloons>();
  clock_ = new QTimer(context_);
  clock_->setInterval(kClockInterval);
  QObject::connect(clock_, &QTimer::timeout, context_, [this] { Tick(); });
  appReady_ = true;
  return true;
}

bool View::OnUiThread() const {
  return appReady_ && QCoreApplication::instance() != nullptr &&
         QCoreApplication::instance()->thread() == QThread::currentThread();
}

void View::Observe(const vcl::TViewEvent& event) {
  if (event.change == vcl::TViewChange::FormShown) {
    if (!EnsureApplication()) return;
  } else if (!OnUiThread()) {
    return;
  }
  try {
    Observed(event);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "[view] %s\n", e.what());
  }
}

void View::Observed(const vcl::TViewEvent& event) {
  vcl::TComponent* component = event.component;
  switch (event.change) {
    case vcl::TViewChange::Placed: {
      auto* control = dynamic_cast<vcl::TControl*>(component);
      if (control == nullptr) return;
      if (Bind(control) != nullptr) {
        BindTree(control);
      } else if (Binding* stale = Find(control)) {
        Unbind(stale);  // moved off every form
      }
      return;
    }
    case vcl::TViewChange::Removed:
      if (Binding* binding = Find(component)) Unbind(binding);
      return;
    case vcl::TViewChange::Changed:
      if (Binding* binding = Find(component)) {
        binding->Sync(event.property == nullptr ? "" : event.property);
      } else {
        MenuChanged(component);
      }
      return;
    case vcl::TViewChange::Focused:
      Focus(component);
      return;
    case vcl::TViewChange::FormShown:
      ShowForm(static_cast<vcl::TCustomForm*>(component));
      return;
    case vcl::TViewChange::FormHidden:
      HideForm(static_cast<vcl::TCustomForm*>(component));
      return;
  }
}

Binding* View::Find(const vcl::TComponent* component) const {
  auto it = bindings_.find(component);
  return it == bindings_.end() ? nullptr : it->second.get();
}

Binding* View::FindByWidget(const QObject* object) const {
  for (const QObject* o = object; o != nullptr; o = o->parent()) {
    auto it = widgets_.find(o);
    if (it != widgets_.end()) return it->second;
    // A window of its own (a popup, a dialog) is not the control's.
    if (o->isWidgetType() && static_cast<const QWidget*>(o)->isWindow()) return nullptr;
  }
  return nullptr;
}

Binding* View::Bind(vcl::TControl* control) {
  Binding* parent = nullptr;
  const bool topForm = control->Parent() == nullptr && dynamic_cast<vcl::TCustomForm*>(control) != nullptr;
  if (!topForm) {
    if (control->Parent() == nullptr) return nullptr;
    parent = Bind(control->Parent());
    if (parent == nullptr) return nullptr;
  }
  Binding* binding = Find(control);
  if (binding != nullptr && binding->parent_ == parent) return binding;
  if (binding != nullptr && (binding->parent_ == nullptr) != (parent == nullptr)) {
    // A form placed on a parent, or taken off it: a window becomes a widget or back.
    Unbind(binding);
    binding = nullptr;
  }
  if (binding == nullptr) {
    // Made in its parent, in front of its siblings as the model's last control is.
    std::unique_ptr<Binding> made =
        MakeBinding(*this, control, parent == nullptr ? nullptr : parent->Container());
    binding = made.get();
    widgets_[binding->Widget()] = binding;
    bindings_[control] = std::move(made);
  } else {
    auto& siblings = binding->parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), binding));
    binding->Widget()->setParent(parent->Container());
    binding->Widget()->raise();
  }
  binding->parent_ = parent;
  if (parent != nullptr) parent->children_.push_back(binding);
  binding->Sync("");
  return binding;
}

void View::BindTree(vcl::TControl* control) {
  auto* container = dynamic_cast<vcl::TWinControl*>(control);
  if (container == nullptr) return;
  for (int i = 0; i < container->ControlCount(); ++i) {
    vcl::TControl* child = container->Controls(i);
    if (Bind(child) != nullptr) BindTree(child);
  }
}

void View::Unbind(Binding* binding) {
  while (!binding->children_.empty()) Unbind(binding->children_.back());
  if (binding->parent_ != nullptr) {
    auto& siblings = binding->parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), binding));
  }
  deferred_.erase(binding);
  widgets_.erase(binding->Widget());
  if (shown_.erase(binding->Control()) > 0) UpdateClock();
  bindings_.erase(binding->Control());
}

void View::ShowForm(vcl::TCustomForm* form) {
  Binding* binding = Bind(form);
  if (binding == nullptr) return;
  BindTree(form);
  Flush();
  QWidget* window = binding->Widget();
  if (static_cast<FormBinding*>(binding)->TopLevel()) {
    if (!window->isVisible()) {
      window->setWindowModality((form->FormState() & vcl::fsModal) != 0 ? Qt::ApplicationModal
                                                                        : Qt::NonModal);
    }
    WindowPlaced();
    window->show();
    window->activateWindow();
  } else {
    window->show();
  }
  shown_.insert(form);
  UpdateClock();
}

void View::HideForm(vcl::TCustomForm* form) {
  if (Binding* binding = Find(form)) binding->Widget()->hide();
  if (shown_.erase(form) > 0) UpdateClock();
  EndFinishedLoops();
}

void View::Focus(vcl::TComponent* component) {
  Binding* binding = Find(component);
  if (binding == nullptr || binding->Widget() == nullptr) return;
  QWidget* widget = binding->FocusWidget();
  // The style draws the focus of a button, a box or a list only in a window whose focus the
  // keyboard moved: the model's focus is always shown.
  widget->window()->setAttribute(Qt::WA_KeyboardFocusChange);
  widget->setFocus(Qt::OtherFocusReason);
  // Enter clicks the focused button, else the default one: the form's buttons show which.
  const vcl::TCustomForm* form = vcl::GetParentForm(binding->Control());
  for (const auto& [shown, other] : bindings_) {
    auto* button = dynamic_cast<ButtonBinding*>(other.get());
    if (button != nullptr && vcl::GetParentForm(button->Control()) == form) button->Sync("Default");
  }
}

void View::MenuChanged(vcl::TComponent* component) {
  auto* item = dynamic_cast<vcl::TMenuItem*>(component);
  if (item == nullptr) return;
  while (item->Parent() != nullptr) item = item->Parent();
  auto* menu = dynamic_cast<vcl::TMainMenu*>(item->Owner());
  if (menu == nullptr) return;
  if (auto* form = dynamic_cast<FormBinding*>(Find(menu->Owner()))) form->SyncMenu();
}

void View::TooltipChanged(platform::HWND window) {
  if (!appReady_) return;
  if (!OnUiThread()) {
    // Another thread's tooltip: shown on the UI thread, from what the window holds then.
    QMetaObject::invokeMethod(
        context_, [this, window] { TooltipChanged(window); }, Qt::QueuedConnection);
    return;
  }
  // A tip points at a control of the active form, in the form's texts: the model counts the form's
  // position as its client area's, the screen has the window's frame between them.
  QPoint offset;
  unsigned codePage = viewtext::kAnsiCodePage;
  vcl::TCustomForm* form = vcl::Screen->ActiveForm();
  if (Binding* binding = Find(form); binding != nullptr && binding->Widget()->isVisible()) {
    offset = binding->Container()->mapToGlobal(QPoint(0, 0)) - QPoint(form->Left(), form->Top());
    codePage = binding->CodePage();
  }
  balloons_->Changed(window, offset, codePage);
}

void View::RunModal(vcl::TCustomForm& form) {
  // Another thread's form closes as the headless run closes it.
  if (!EnsureApplication()) return;
  Flush();
  if (form.ModalResult() != vcl::mrNone || !form.Visible()) return;
  QEventLoop loop;
  loops_.push_back({&form, &loop});
  loop.exec(QEventLoop::DialogExec);
  loops_.pop_back();
}

void View::EndFinishedLoops() {
  for (const ModalLoop& modal : loops_) {
    if (modal.form->ModalResult() != vcl::mrNone || !modal.form->Visible()) modal.loop->quit();
  }
}

void View::Act(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::logic_error&) {
    // An action the person cannot do where the model stands (a control of a form that is not
    // the active one): nothing happens, as on the system.
  } catch (const std::exception& e) {
    std::fprintf(stderr, "[view] %s\n", e.what());
  } catch (...) {
  }
  EndFinishedLoops();
  Flush();
}

void View::Tick() {
  try {
    vcl::Application->ProcessMessages();
  } catch (...) {
  }
  EndFinishedLoops();
  Flush();
}

void View::UpdateClock() {
  if (clock_ == nullptr) return;
  if (shown_.empty()) {
    clock_->stop();
  } else if (!clock_->isActive()) {
    clock_->start();
  }
}

void View::WindowPlaced() {
  if (router_ != nullptr) router_->Placing();
}

void View::Flush() {
  while (!deferred_.empty()) {
    Binding* binding = *deferred_.begin();
    deferred_.erase(deferred_.begin());
    binding->SyncDeferred();
  }
}

void View::Defer(Binding* binding) {
  deferred_.insert(binding);
  if (flushPosted_ || context_ == nullptr) return;
  flushPosted_ = true;
  QMetaObject::invokeMethod(
      context_,
      [this] {
        flushPosted_ = false;
        Flush();
      },
      Qt::QueuedConnection);
}

platform::UiAnswer View::Respond(const platform::UiRequest& request) {
  if (!EnsureApplication()) return platform::HeadlessRespond(request);
  QWidget* parent = QApplication::activeModalWidget();
  if (parent == nullptr) parent = QApplication::activeWindow();
  platform::UiAnswer answer;
  if (const auto* box = std::get_if<platform::MessageBoxCall>(&request)) {
    answer = AskMessageBox(*box, parent);
  } else if (const auto* files = std::get_if<platform::FileDialogCall>(&request)) {
    answer = AskFileDialog(*files, parent);
  } else if (const auto* folder = std::get_if<platform::FolderCall>(&request)) {
    answer = AskFolder(*folder, parent);
  } else {
    answer = OpenHelp(std::get<platform::HelpCall>(request));
  }
  EndFinishedLoops();
  return answer;
}

const char* Start() { return View::Instance().Start(); }

QWidget* WidgetOf(const vcl::TComponent* component) {
  Binding* binding = View::Instance().Find(component);
  return binding == nullptr ? nullptr : binding->Widget();
}

void Flush() { View::Instance().Flush(); }

}  // namespace qvview

// The entry point the class library's loader calls (vcl/viewloader.h).
extern "C" VIEW_API const char* qv_view_start() { return qvview::Start(); }
