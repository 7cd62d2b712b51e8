// A user-interface responder for tests: answers with the answers given to it, in order, and
// records every call. Installed for its lifetime; afterwards the headless default answers. It is
// also the box-and-dialog part of testsupport::ScriptedSession, which answers in its place.
//
// Each answer is for one kind of call (one alternative of platform::UiRequest): a call of
// another kind while an answer waits fails the test and gets the headless answer, and the
// answer waits on for its own kind. Calls without a queued answer get the headless answer.
//   ui.AnswerFiles({"C:\\Data\\a.txt"});
//   ui.AnswerButton(platform::IDOK);  // the question before replacing it
//   ... code under test ...
//   EXPECT_EQ(ui.CallAt<platform::MessageBoxCall>(1).style, 0x11u);
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

#include "platform/ui.h"

namespace testsupport {

class ScriptedUi {
 public:
  // What answers a call in place of the queue below (a scripted session's steps).
  using Answerer = std::function<platform::UiAnswer(const platform::UiRequest& request)>;

  ScriptedUi();
  explicit ScriptedUi(Answerer answerer);
  ~ScriptedUi();
  ScriptedUi(const ScriptedUi&) = delete;
  ScriptedUi& operator=(const ScriptedUi&) = delete;

  // The button of a message box.
  void AnswerButton(int button) { Queue<platform::MessageBoxCall>({button, {}, 0}); }
  // The files chosen in a file dialog, and the filter entry left selected (0: the one at start).
  void AnswerFiles(std::vector<std::string> files, platform::DWORD filterIndex = 0) {
    Queue<platform::FileDialogCall>({0, std::move(files), filterIndex});
  }
  // The folder chosen in the folder browser.
  void AnswerFolder(std::string folder) { Queue<platform::FolderCall>({0, {std::move(folder)}, 0}); }
  // Whether a help topic is shown.
  void AnswerHelp(bool shown) { Queue<platform::HelpCall>({shown ? 1 : 0, {}, 0}); }

  // The calls so far, in order.
  std::vector<platform::UiRequest> calls() const;

  // Call number index (from 0; -1 the last) as the alternative Call. Fails the test, giving an
  // empty Call, when there is no such call or it is of another kind.
  template <class Call>
  Call CallAt(int index) const {
    const std::vector<platform::UiRequest> all = calls();
    const int at = index < 0 ? static_cast<int>(all.size()) + index : index;
    if (at < 0 || at >= static_cast<int>(all.size())) {
      ADD_FAILURE() << "no user-interface call " << index << " among " << all.size();
      return {};
    }
    const auto* call = std::get_if<Call>(&all[static_cast<size_t>(at)]);
    if (call == nullptr) {
      ADD_FAILURE() << "user-interface call " << index << " is "
                    << platform::UiCallName(all[static_cast<size_t>(at)]);
      return {};
    }
    return *call;
  }

 private:
  struct Scripted {
    size_t kind;  // the index of the alternative it answers
    platform::UiAnswer answer;
  };

  template <class Call>
  void Queue(platform::UiAnswer answer) {
    Queue(platform::UiRequest(Call{}).index(), std::move(answer));
  }
  void Queue(size_t kind, platform::UiAnswer answer);
  platform::UiAnswer Respond(const platform::UiRequest& request);

  const Answerer answerer_;
  mutable std::mutex mutex_;
  std::deque<Scripted> answers_;
  std::vector<platform::UiRequest> calls_;
};

}  // namespace testsupport
