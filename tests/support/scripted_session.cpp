/*
 * Checks the forms, boxes and dialogs the code shows against one ordered list of steps. Its
 * ScriptedUi and ScriptedUser members install themselves as responder and modal driver, built with
 * lambdas that hand every request back to Respond or Drive. Both reduce a call to a kind, a match
 * text and flags for Take, which under the mutex records the call's line, compares it with
 * steps_[next_] and advances on a match. The first mismatch goes to Derail, which reports both
 * lists once and sets derailed_; after that every call gets the headless answer.
 */
#include "tests/support/scripted_session.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <exception>
#include <utility>
#include <variant>

namespace testsupport {

namespace {

std::string Flags(platform::UINT flags) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%x", flags);
  return text;
}

std::string BoxLine(const std::string& text, platform::UINT flags) {
  return "box \"" + text + "\" flags " + Flags(flags);
}

// The line of a call as the lists show it.
std::string CallLine(const platform::UiRequest& request) {
  if (const auto* box = std::get_if<platform::MessageBoxCall>(&request)) return BoxLine(box->text, box->style);
  if (const auto* dialog = std::get_if<platform::FileDialogCall>(&request))
    return std::string(dialog->save ? "save-file dialog" : "open-file dialog") + " \"" + dialog->title + "\"";
  if (const auto* folder = std::get_if<platform::FolderCall>(&request))
    return "folder browser \"" + folder->title + "\"";
  return "help \"" + std::get<platform::HelpCall>(request).topic + "\"";
}

}  // namespace

// ui_ and user_ are declared after the state their lambdas reach, so they are built after it and
// destroyed before it, uninstalling themselves while that state still exists.
ScriptedSession::ScriptedSession()
    : ui_([this](const platform::UiRequest& request) { return Respond(request); }),
      user_([this](vcl::TCustomForm& form) { Drive(form); }) {}

ScriptedSession::~ScriptedSession() {
  std::lock_guard<std::mutex> lock(mutex_);
  // Steps left over fail the test only when no earlier failure was reported, so a derailed session
  // reports once.
  if (!derailed_ && next_ < steps_.size()) Derail("the session ended before these steps were shown");
}

ScriptedSession& ScriptedSession::Form(const std::string& formClass, FormScript script) {
  return Add(Step{Kind::kForm, formClass, 0, std::move(script), {}});
}

ScriptedSession& ScriptedSession::FormEndsWith(const std::string& formClass, int result) {
  return Form(formClass, [result](vcl::TCustomForm& form) { form.SetModalResult(result); });
}

ScriptedSession& ScriptedSession::Box(std::string text, platform::UINT flags, int button) {
  // The button is the answer's first field; file dialog and folder steps carry their choices in
  // the second.
  return Add(Step{Kind::kBox, std::move(text), flags, {}, {button, {}, 0}});
}

ScriptedSession& ScriptedSession::OpenFile(std::vector<std::string> files, platform::DWORD filterIndex) {
  return Add(Step{Kind::kOpenFile, {}, 0, {}, {0, std::move(files), filterIndex}});
}

ScriptedSession& ScriptedSession::SaveFile(std::vector<std::string> files, platform::DWORD filterIndex) {
  return Add(Step{Kind::kSaveFile, {}, 0, {}, {0, std::move(files), filterIndex}});
}

// An empty folder leaves the chosen list empty, which the answer reads as cancelled.
ScriptedSession& ScriptedSession::Folder(std::string folder) {
  std::vector<std::string> chosen;
  if (!folder.empty()) chosen.push_back(std::move(folder));
  return Add(Step{Kind::kFolder, {}, 0, {}, {0, std::move(chosen), 0}});
}

ScriptedSession& ScriptedSession::Help(bool shown) {
  // Help is answered with 1 for shown and 0 for not.
  return Add(Step{Kind::kHelp, {}, 0, {}, {shown ? 1 : 0, {}, 0}});
}

std::vector<std::string> ScriptedSession::Shown() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return shown_;
}

bool ScriptedSession::Done() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return !derailed_ && next_ == steps_.size();
}

ScriptedSession& ScriptedSession::Add(Step step) {
  std::lock_guard<std::mutex> lock(mutex_);
  steps_.push_back(std::move(step));
  return *this;
}

// Only kind and match are described; the files and filter a dialog step answers with are not
// listed.
std::string ScriptedSession::Describe(const Step& step) {
  switch (step.kind) {
    case Kind::kForm:
      return "form " + step.match;
    case Kind::kBox:
      return BoxLine(step.match, step.flags);
    case Kind::kOpenFile:
      return "open-file dialog";
    case Kind::kSaveFile:
      return "save-file dialog";
    case Kind::kFolder:
      return "folder browser";
    case Kind::kHelp:
      return "help";
  }
  return "?";
}

// Called with mutex_ held (from Take and the destructor), so steps_ and shown_ are read directly.
// With three steps and next_ at 1, the second line ends "<- next"; when every step was taken, no
// line carries the arrow.
void ScriptedSession::Derail(const std::string& why) {
  derailed_ = true;
  std::string expected;
  for (size_t i = 0; i < steps_.size(); ++i) {
    expected += "\n  " + std::to_string(i + 1) + ". " + Describe(steps_[i]);
    if (i == next_) expected += "   <- next";
  }
  std::string shown;
  for (size_t i = 0; i < shown_.size(); ++i) shown += "\n  " + std::to_string(i + 1) + ". " + shown_[i];
  ADD_FAILURE() << "scripted session: " << why << "\nexpected:" << (expected.empty() ? " nothing" : expected)
                << "\nshown:" << (shown.empty() ? " nothing" : shown);
}

bool ScriptedSession::Take(Kind kind, const std::string& match, platform::UINT flags, const std::string& shown,
                           Step& step) {
  std::lock_guard<std::mutex> lock(mutex_);
  // The call's line is recorded before the derailed check, so Shown lists every call, even after a
  // failure.
  shown_.push_back(shown);
  if (derailed_) return false;
  if (next_ == steps_.size()) {
    Derail("no step was left for " + shown);
    return false;
  }
  const Step& expected = steps_[next_];
  // Steps and calls of the kinds that match on nothing leave the text and flags empty.
  if (expected.kind != kind || expected.match != match || expected.flags != flags) {
    Derail("step " + std::to_string(next_ + 1) + " is " + Describe(expected) + ", but the code showed " + shown);
    return false;
  }
  // The step is copied out, so its script runs after Take releases the lock. A form the script
  // brings up re-enters Take and would otherwise block on mutex_.
  step = steps_[next_++];
  return true;
}

platform::UiAnswer ScriptedSession::Respond(const platform::UiRequest& request) {
  // Any request that is not a box, file dialog or folder call is taken as help. Match and flags
  // stay empty for every kind but a box, and those steps store them empty too, so they compare
  // equal.
  Kind kind = Kind::kHelp;
  std::string match;
  platform::UINT flags = 0;
  if (const auto* box = std::get_if<platform::MessageBoxCall>(&request)) {
    kind = Kind::kBox;
    match = box->text;
    flags = box->style;
  } else if (const auto* dialog = std::get_if<platform::FileDialogCall>(&request)) {
    kind = dialog->save ? Kind::kSaveFile : Kind::kOpenFile;
  } else if (std::holds_alternative<platform::FolderCall>(request)) {
    kind = Kind::kFolder;
  }
  Step step;
  // On a mismatch, step stays default and the request gets the headless answer.
  if (!Take(kind, match, flags, CallLine(request), step)) return platform::HeadlessAnswer(request);
  return step.answer;
}

void ScriptedSession::Drive(vcl::TCustomForm& form) {
  const std::string formClass = form.ClassName();
  Step step;
  // A step with no script leaves the form open, so the modal loop ends it with the headless
  // answer.
  if (!Take(Kind::kForm, formClass, 0, "form " + formClass, step) || !step.script) return;
  try {
    step.script(form);
  } catch (const std::exception& e) {
    ADD_FAILURE() << "scripted session: the script of the form " << formClass << " failed: " << e.what();
  }
}

}  // namespace testsupport
