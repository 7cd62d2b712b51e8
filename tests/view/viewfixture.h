// The view tests' fixture: the view started on the test program's Qt application (tests/view/
// main.cpp), helpers that act while a modal loop runs, and a watchdog that ends a modal form that
// a broken test leaves waiting.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <QWidget>
#include <QtTest/QTest>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "components/qvshieldpad.h"
#include "outside/qvsafelib/qvsafelib.h"
#include "platform/codepage.h"
#include "platform/com.h"
#include "platform/comserver.h"
#include "session/dllfun.h"
#include "session/qvbase_api.h"
#if !QV_EDITION_V1
#include "sysinfo/settingsstore.h"
#endif
#if QV_EDITION_V1
#include "sysinfo/threadobjects.h"
#endif
#include "tests/support/codepagescope.h"
#include "tests/support/installation.h"
#include "tests/support/scripted_bank.h"
#include "tests/view/scriptcheck.h"
#include "vcl/application.h"
#include "vcl/forms.h"
#include "vcl/stdctrls.h"
#include "view/view.h"
#include "view/viewtext.h"

namespace viewtest {

// A dialog as a person sees and uses it: how it is made, the screenshot's file name on 936.
struct UsedDialog {
  std::string shot;
  std::function<vcl::TCustomForm*()> make;
};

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

  // Every label, check box, radio button and button that shows on the form holds its whole text
  // in its widget's rectangle, measured with the widget's font (a word-wrapped label wrapped at
  // its width, as it draws), and no other control of the form but its parents stands on the
  // text or a pixel beside it; a failure names the form, the controls and the sizes.
  static void ExpectEveryTextFits(const vcl::TCustomForm* form) {
    QWidget* window = W(form);
    ASSERT_NE(window, nullptr);
    const std::vector<std::pair<vcl::TControl*, QWidget*>> shown = ShownControls(form);
    for (const auto& [control, widget] : shown) {
      QRect room;
      QRect needed;
      if (!TextRoom(widget, room, needed)) continue;
      EXPECT_TRUE(needed.width() <= room.width() && needed.height() <= room.height())
          << form->Name() << "." << control->Name() << ": the text \"" << Shown(widget).toStdString()
          << "\" needs " << needed.width() << "x" << needed.height() << " and has " << room.width() << "x"
          << room.height() << " (" << QFontInfo(widget->font()).family().toStdString() << ", "
          << widget->font().pixelSize() << " px)";
      const QRect text = QRect(widget->mapTo(window, needed.topLeft()), needed.size()).adjusted(-1, 0, 1, 0);
      for (const auto& [other, otherWidget] : shown) {
        if (otherWidget == widget || otherWidget->isAncestorOf(widget) || widget->isAncestorOf(otherWidget)) continue;
        const QRect place(otherWidget->mapTo(window, QPoint(0, 0)), otherWidget->size());
        EXPECT_FALSE(text.intersects(place))
            << form->Name() << "." << control->Name() << ": the text \"" << Shown(widget).toStdString()
            << "\" at " << text.x() << "," << text.y() << " " << text.width() << "x" << text.height()
            << " meets " << other->Name() << " at " << place.x() << "," << place.y() << " " << place.width()
            << "x" << place.height();
      }
    }
  }

  // Every control of the form that the model disables (itself or through a parent) is drawn
  // disabled: its widget is disabled, its palette's disabled text colours are not its enabled
  // ones, and a text control has no pixel as dark as its enabled text; every enabled control's
  // widget is enabled.
  static void ExpectDisabledDrawnDisabled(const vcl::TCustomForm* form) {
    for (const auto& [control, widget] : ShownControls(form)) {
      bool enabled = true;
      for (const vcl::TControl* c = control; c != nullptr; c = c->Parent()) enabled = enabled && c->Enabled();
      EXPECT_EQ(widget->isEnabled(), enabled) << form->Name() << "." << control->Name();
      if (enabled) continue;
      const QPalette& palette = widget->palette();
      for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        EXPECT_NE(palette.color(QPalette::Disabled, role), palette.color(QPalette::Active, role))
            << form->Name() << "." << control->Name() << " role " << role;
      }
      QRect room;
      QRect needed;
      if (!TextRoom(widget, room, needed)) continue;
      const QColor enabledText = palette.color(QPalette::Active, qobject_cast<QLabel*>(widget) != nullptr
                                                                     ? QPalette::WindowText
                                                                     : QPalette::ButtonText);
      EXPECT_GT(DarkestLightness(widget->grab().toImage()), enabledText.lightness() + 40)
          << form->Name() << "." << control->Name() << ": drawn as dark as enabled text";
    }
  }

  // Each dialog made on the code page and shown active (with ShowDialog's checks of its texts
  // when measureTexts), its disabled controls and the focus at each tab stop checked, its
  // screenshot written (ShotName), and deleted.
  static void ExpectDialogsUsable(const std::vector<UsedDialog>& dialogs, unsigned codePage, bool measureTexts) {
    const testsupport::CodePageScope page(codePage);
    for (const UsedDialog& dialog : dialogs) {
      const std::string shot = ShotName(dialog.shot, codePage);
      SCOPED_TRACE(shot);
      vcl::TCustomForm* form = dialog.make();
      ASSERT_NE(measureTexts ? ShowDialog(form, "") : ShowActive(form), nullptr);
      ExpectDisabledDrawnDisabled(form);
      ExpectFocusShownAtEachTabStop(form, shot);
      delete form;
      Settle();
    }
  }

  // One round of Tab through the form's tab stops, pressed as a person does (the view's keys):
  // after each, Qt's keyboard focus is in the widget of the model's focused control, the window
  // is marked for the style to draw keyboard focus, and the control's picture changes when the
  // focus leaves it. The screenshot shot is written when the focus is first on a button (else
  // after the round).
  static void ExpectFocusShownAtEachTabStop(vcl::TCustomForm* form, const std::string& shot) {
    QWidget* window = W(form);
    ASSERT_NE(window, nullptr);
    std::vector<vcl::TWinControl*> stops;
    form->GetTabOrderList(stops);
    const vcl::TWinControl* start = vcl::Screen->ActiveControl();
    vcl::TWinControl* previous = nullptr;
    QImage previousPicture;
    bool shotTaken = false;
    for (size_t i = 0; i <= stops.size(); ++i) {
      QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : window;
      QTest::keyClick(target, Qt::Key_Tab);
      Settle();
      vcl::TWinControl* focused = vcl::Screen->ActiveControl();
      ASSERT_NE(focused, nullptr) << form->Name();
      QWidget* widget = W(focused);
      ASSERT_NE(widget, nullptr) << form->Name() << "." << focused->Name();
      QWidget* focus = QApplication::focusWidget();
      EXPECT_TRUE(focus != nullptr && (focus == widget || widget->isAncestorOf(focus)))
          << form->Name() << "." << focused->Name() << " has no keyboard focus";
      EXPECT_TRUE(window->testAttribute(Qt::WA_KeyboardFocusChange)) << form->Name();
      if (previous != nullptr && previous != focused) {
        EXPECT_NE(W(previous)->grab().toImage(), previousPicture)
            << form->Name() << "." << previous->Name() << " looked the same with the focus";
      }
      previous = focused;
      previousPicture = widget->grab().toImage();
      if (!shotTaken && dynamic_cast<vcl::TButtonControl*>(focused) != nullptr) {
        shotTaken = true;
        EXPECT_TRUE(Screenshot(window, shot.c_str()));
      }
      if (focused == start) break;
    }
    if (!shotTaken) {
      EXPECT_TRUE(Screenshot(window, shot.c_str()));
    }
  }

  // Shows the form and activates its window as the window system does (the offscreen
  // platform's activation waits for the event loop): the keyboard focus goes to the window's
  // focus widget. Answers the window (null, with a failure, when the form has none).
  static QWidget* ShowActive(vcl::TCustomForm* form) {
    form->Show();
    Settle();
    QWidget* window = W(form);
    EXPECT_NE(window, nullptr) << form->Name();
    if (window != nullptr) QApplication::setActiveWindow(window);
    return window;
  }

  // Shows the form and its window active, and checks what every dialog's view must hold: a
  // window whose title starts with title, a widget for every control, every text fitting its
  // control and in the script of the code page's language (QVBaseV1's own texts Simplified
  // Chinese under every code page). Answers the window (null, with a failure, when the form has
  // none).
  static QWidget* ShowDialog(vcl::TCustomForm* form, const char* title) {
    QWidget* window = ShowActive(form);
    if (window == nullptr) return nullptr;
    EXPECT_TRUE(Shown(window).startsWith(U(title))) << Shown(window).toStdString();
    ExpectEveryControlDrawn(form);
    ExpectEveryTextFits(form);
    ExpectEveryTextInScript(window, QV_EDITION_V1 ? Script::kSimplified : ScriptOf(platform::GetACP()));
    return window;
  }

  // The screenshot's file name on the code page: "name.png" on 936, "name_950.png" on 950,
  // "name_437.png" on 437.
  static std::string ShotName(const std::string& shot, unsigned codePage) {
    if (codePage == platform::kCodePageGbk) return shot;
    return shot.substr(0, shot.rfind('.')) + "_" + std::to_string(codePage) + shot.substr(shot.rfind('.'));
  }

  // A dialog drawn in its initial state: how it is made, its title, one label and the text it
  // shows on 936, on 950 and on 437 (null: not looked at), the screenshot's file name on 936.
  struct DrawnDialog {
    const char* shot;
    std::function<vcl::TCustomForm*()> make;
    const char* title;
    const char* label;
    const char* text;
    const char* big5Title = nullptr;
    const char* big5Text = nullptr;
    const char* englishTitle = nullptr;
    const char* englishText = nullptr;
  };
  // Each dialog made on the code page (936, 950 or 437), shown (ShowDialog), its label's text
  // checked, its screenshot written (ShotName), and deleted.
  static void ExpectDialogsDrawn(const std::vector<DrawnDialog>& dialogs,
                                 unsigned codePage = platform::kCodePageGbk) {
    const testsupport::CodePageScope page(codePage);
    for (const DrawnDialog& d : dialogs) {
      const std::string shot = ShotName(d.shot, codePage);
      SCOPED_TRACE(shot);
      const bool gbk = codePage == platform::kCodePageGbk;
      const bool big5 = codePage == platform::kCodePageBig5;
      const char* title = gbk ? d.title : big5 ? d.big5Title : d.englishTitle;
      const char* text = gbk ? d.text : big5 ? d.big5Text : d.englishText;
      vcl::TCustomForm* form = d.make();
      QWidget* window = ShowDialog(form, title != nullptr ? title : "");
      ASSERT_NE(window, nullptr);
      auto* label = dynamic_cast<vcl::TControl*>(form->FindComponent(d.label));
      ASSERT_NE(label, nullptr);
      if (text != nullptr) {
        EXPECT_EQ(Shown(W(label)), U(text));
      }
      EXPECT_TRUE(Screenshot(window, shot.c_str()));
      delete form;
      Settle();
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
  // The form's controls whose widgets show, with their widgets.
  static std::vector<std::pair<vcl::TControl*, QWidget*>> ShownControls(const vcl::TCustomForm* form) {
    std::vector<std::pair<vcl::TControl*, QWidget*>> shown;
    QWidget* window = W(form);
    for (int i = 0; i < form->ComponentCount(); ++i) {
      auto* control = dynamic_cast<vcl::TControl*>(form->Components(i));
      QWidget* widget = control != nullptr ? W(control) : nullptr;
      if (widget != nullptr && widget->isVisibleTo(window)) shown.emplace_back(control, widget);
    }
    return shown;
  }

  // The lightness of the darkest pixel of a picture.
  static int DarkestLightness(const QImage& image) {
    int darkest = 255;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) darkest = std::min(darkest, image.pixelColor(x, y).lightness());
    }
    return darkest;
  }

  // The room a text widget draws its text in and the rectangle its text takes there; false for a
  // widget of another kind or without a text.
  static bool TextRoom(QWidget* widget, QRect& room, QRect& needed) {
    const QFontMetrics metrics(widget->font());
    if (auto* label = qobject_cast<QLabel*>(widget)) {
      if (label->text().isEmpty()) return false;
      room = label->contentsRect();
      const int wrap = label->wordWrap() ? int(Qt::TextWordWrap) : 0;
      needed = metrics.boundingRect(room, int(label->alignment()) | wrap, label->text());
      return true;
    }
    auto* button = qobject_cast<QAbstractButton*>(widget);
    if (button == nullptr || button->text().isEmpty()) return false;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    QStyle* style = button->style();
    if (qobject_cast<QCheckBox*>(button) != nullptr) {
      room = style->subElementRect(QStyle::SE_CheckBoxContents, &option, button);
    } else if (qobject_cast<QRadioButton*>(button) != nullptr) {
      room = style->subElementRect(QStyle::SE_RadioButtonContents, &option, button);
    } else if (qobject_cast<QPushButton*>(button) != nullptr) {
      room = style->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    } else {
      const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, button);
      room = button->rect().adjusted(frame, frame, -frame, -frame);
    }
    needed = metrics.boundingRect(room, Qt::AlignCenter | Qt::TextShowMnemonic, button->text());
    return true;
  }

  QTimer watchdog_;
};

// The view on a whole installation of the sample application (the language database's form
// texts, the scripted bank), the library initialised; QVBaseV1's on the calling thread, whose
// objects go when the test ends. The bank, loaded once for the process, reads this installation's
// bank/ and is reset to the sample bank when the test ends.
class InstalledViewFixture : public ViewFixture {
 protected:
#if !QV_EDITION_V1
  // The settings the communication settings dialog reads its server list by, the sample
  // bank's.
  static void SetSampleServerList() {
    SetSetting("connect", "url", "https://demo.quorvane.test/hostlist");
    SetSetting("connect", "selected", "demo.quorvane.test:80");
  }
#endif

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

// The installed view for a dialog with secure fields: COM on the test's thread for the test's
// lifetime and the secure field's stand-in registered, as the login dialogs' launchers have it.
class SecureFieldsViewFixture : public InstalledViewFixture {
 protected:
  SecureFieldsViewFixture() {
    EXPECT_EQ(platform::CoInitialize(nullptr), platform::S_OK);
    registered_ = platform::RegisterInprocServer(qvsafelib::kProgId, qvsafelib::kFieldClass, QV_QVSAFELIB) ==
                  platform::S_OK;
  }
  ~SecureFieldsViewFixture() override {
    Settle();
    platform::CoUninitialize();
  }

  // The password entry that draws a secure field, or null.
  static QLineEdit* Entry(const TQVShieldpad* field) { return qobject_cast<QLineEdit*>(W(field)); }

  bool registered_ = false;
};

}  // namespace viewtest
