// The view tests' fixture: the view started on the test program's Qt application (tests/view/
// main.cpp), helpers that act while a modal loop runs, and a watchdog that ends a modal form that
// a broken test leaves waiting.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <set>
#include <string>

#include "session/dllfun.h"
#include "session/qvbase_api.h"
#if QV_EDITION_V1
#include "sysinfo/threadobjects.h"
#endif
#include "tests/support/installation.h"
#include "tests/support/scripted_bank.h"
#include "vcl/application.h"
#include "vcl/forms.h"
#include "view/view.h"
#include "view/viewtext.h"

namespace viewtest {

class ViewFixture : public ::testing::Test {
 protected:
  ViewFixture() {
    watchdog_.setSingleShot(true);
    watchdog_.setInterval(10000);
    QObject::connect(&watchdog_, &QTimer::timeout, [] {
      ADD_FAILURE() << "a modal form waited for 10 s";
      if (vcl::TCustomForm* form = vcl::Screen->ActiveForm()) form->SetModalResult(vcl::mrAbort);
      if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    watchdog_.start();
  }
  ~ViewFixture() override { Settle(); }

  // Runs steps in order, each once the event loop runs (inside the modal loop that the test's
  // ShowModal starts).
  static void Later(std::function<void()> step) { QTimer::singleShot(0, qApp, std::move(step)); }

  // Runs step on the modal widget of class T (a message box, a file dialog) once it is up.
  template <class T>
  static void WhenModal(std::function<void(T*)> step) {
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, [poll, step] {
      auto* modal = qobject_cast<T*>(QApplication::activeModalWidget());
      if (modal == nullptr) return;
      poll->stop();
      poll->deleteLater();
      step(modal);
    });
    poll->start(5);
  }

  static QWidget* W(const vcl::TComponent* component) { return qvview::WidgetOf(component); }

  // Deletes the widgets the view gave up (it deletes them later, as Qt asks for widgets that may
  // be inside their own event).
  static void Settle() {
    qvview::Flush();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  static QString U(const char* utf8) { return QString::fromUtf8(utf8); }

  // The text its widget shows: a label's, a button's or box's, a group's title, a combo box's
  // current item, a window's title.
  static QString Shown(QWidget* widget) {
    if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
    if (auto* group = qobject_cast<QGroupBox*>(widget)) return group->title();
    if (auto* combo = qobject_cast<QComboBox*>(widget)) return combo->currentText();
    return widget->windowTitle();
  }

  // Every control the form owns has its widget.
  static void ExpectEveryControlDrawn(const vcl::TCustomForm* form) {
    for (int i = 0; i < form->ComponentCount(); ++i) {
      auto* control = dynamic_cast<vcl::TControl*>(form->Components(i));
      if (control == nullptr) continue;
      EXPECT_NE(W(control), nullptr) << control->Name();
    }
  }

  // Writes the window's picture to the test's output folder; false when it is blank.
  static bool Screenshot(QWidget* window, const char* name) {
    const QImage shot = window->grab().toImage();
    if (!shot.save(QString::fromUtf8(QV_VIEW_OUTPUT "/") + QString::fromUtf8(name))) return false;
    std::set<QRgb> colours;
    for (int y = 0; y < shot.height(); y += 3) {
      for (int x = 0; x < shot.width(); x += 3) colours.insert(shot.pixel(x, y));
    }
    return colours.size() > 10;  // the controls and their texts are drawn
  }

  // The top-level windows that exist.
  static int Windows() { return static_cast<int>(QApplication::topLevelWidgets().size()); }

  // The top-level widget of that object name that shows, or null.
  static QWidget* Showing(const char* name) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (widget->objectName() == QLatin1String(name) && widget->isVisible()) return widget;
    }
    return nullptr;
  }

  // Runs step on the popup menu once it is up.
  static void WhenPopup(std::function<void(QWidget*)> step) {
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, [poll, step] {
      QWidget* popup = QApplication::activePopupWidget();
      if (popup == nullptr) return;
      poll->stop();
      poll->deleteLater();
      step(popup);
    });
    poll->start(5);
  }

 private:
  QTimer watchdog_;
};

// The view on a whole installation of the sample application (the language database's form
// texts, the scripted bank), the library initialised; QVBaseV1's on the calling thread, whose
// objects go when the test ends. The bank, loaded once for the process, reads this installation's
// bank/ and is reset to the sample bank when the test ends.
class InstalledViewFixture : public ViewFixture {
 protected:
  InstalledViewFixture() {
#if QV_EDITION_V1
    install_.WithCrypt().WithComm().WithReferenceFiles().WithBank().Set("User", {}).Set("Other", {});
#else
    install_.Whole().WithBank();
#endif
    testsupport::ScriptedBank::Reset(install_.BankFolder());
    char* out = nullptr;
    int outLen = 0;
    char err[QVBASE_ERR_SIZE] = {};
    initialised_ = InitModule("APPNAM=QVDemo ;CONTYP=1", &out, &outLen, err) == 0;
    FreeBuffer(out, err);
  }
  ~InstalledViewFixture() override {
#if QV_EDITION_V1
    CurrentThreadObjects().Release();
#else
    ReleaseGlobals();
#endif
    testsupport::ScriptedBank::Reset();
  }

  testsupport::Installation install_{"QVDemo"};
  bool initialised_ = false;
};

}  // namespace viewtest
