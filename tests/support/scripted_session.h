// The user of a test, scripted as one session: the modal forms, message boxes and file and folder
// dialogs the code under test must show, in one order, each with the user's answer.
//
//   testsupport::ScriptedSession session;
//   session.Form<TLoginDlg>([](TLoginDlg& form) { vcl::user::Click(*form.OkBtn); })
//       .Box("The password is wrong.", platform::MB_OK | platform::MB_ICONERROR)  // OK
//       .FormEndsWith("TLoginDlg", vcl::mrCancel);
//   ... code under test ...
//
// Installed for its lifetime as both the platform's user-interface responder and the class
// library's modal driver (its parts testsupport::ScriptedUi and testsupport::ScriptedUser, which
// record every call). Each form, box or dialog takes the next step: a form matches a step of its
// class, a box a step of its text and style flags, a file dialog an open or save step, the folder
// browser a folder step, a help call a help step. A form's script runs while the form is shown
// and may itself bring up forms and boxes, which take the steps after it.
//
// A call that does not match the next step, or that comes when none is left, fails the test with
// both lists (the steps expected, the calls shown so far); from then on every call gets the
// headless answer and no further failure is added. Steps left over when the session ends fail the
// test the same way. A script that throws fails the test. Calls may come from any thread.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/ui.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/scripted_user.h"
#include "vcl/forms.h"

namespace testsupport {

class ScriptedSession {
 public:
  using FormScript = std::function<void(vcl::TCustomForm& form)>;

  ScriptedSession();
  ~ScriptedSession();
  ScriptedSession(const ScriptedSession&) = delete;
  ScriptedSession& operator=(const ScriptedSession&) = delete;

  // A modal form of the class, played by the script (vcl/input.h: vcl::user::Click, Type, ...);
  // a script that returns with the form open, or none, leaves it the headless answer (mrCancel).
  ScriptedSession& Form(const std::string& formClass, FormScript script = {});
  template <class TFormClass>
  ScriptedSession& Form(std::function<void(TFormClass& form)> script) {
    return Form(TFormClass::StaticClass()->ClassName(),
                [script](vcl::TCustomForm& form) { script(dynamic_cast<TFormClass&>(form)); });
  }
  // A modal form of the class, ended with the modal result as a handler would end it.
  ScriptedSession& FormEndsWith(const std::string& formClass, int result);
  // A message box of exactly this text and these style flags (MB_...), answered with the button.
  ScriptedSession& Box(std::string text, platform::UINT flags, int button = platform::IDOK);
  // An open or save file dialog: the files chosen (none: cancelled) and the filter entry left
  // selected (0: the one at start).
  ScriptedSession& OpenFile(std::vector<std::string> files, platform::DWORD filterIndex = 0);
  ScriptedSession& SaveFile(std::vector<std::string> files, platform::DWORD filterIndex = 0);
  // The folder browser: the folder chosen (empty: cancelled).
  ScriptedSession& Folder(std::string folder);
  // A help topic, answered as shown or not.
  ScriptedSession& Help(bool shown);

  // What the code showed so far, one line a call ("form TLoginDlg", "box \"...\" flags 0x10").
  std::vector<std::string> Shown() const;
  // Whether every step was taken, in order, and nothing else was shown.
  bool Done() const;
  // The boxes and dialogs with every detail, in order (ScriptedUi::CallAt).
  const ScriptedUi& Ui() const { return ui_; }

 private:
  enum class Kind { kForm, kBox, kOpenFile, kSaveFile, kFolder, kHelp };
  struct Step {
    Kind kind;
    std::string match;  // a form's class, a box's text
    platform::UINT flags = 0;
    FormScript script;
    platform::UiAnswer answer;
  };

  ScriptedSession& Add(Step step);
  static std::string Describe(const Step& step);
  // The next step when it is of the kind and matches; else fails the test once and gives none.
  bool Take(Kind kind, const std::string& match, platform::UINT flags, const std::string& shown, Step& step);
  void Derail(const std::string& why);
  platform::UiAnswer Respond(const platform::UiRequest& request);
  void Drive(vcl::TCustomForm& form);

  mutable std::mutex mutex_;
  std::vector<Step> steps_;
  size_t next_ = 0;  // the index of the next step
  std::vector<std::string> shown_;
  bool derailed_ = false;
  ScriptedUi ui_;
  ScriptedUser user_;
};

}  // namespace testsupport
