// A user-interface responder for tests: answers with the answers given to it, in order, and
// records every call. Installed for its lifetime; afterwards the headless default answers.
#pragma once

#include <deque>
#include <mutex>
#include <vector>

#include "platform/ui.h"

namespace testsupport {

class ScriptedUi {
 public:
  ScriptedUi();
  ~ScriptedUi();
  ScriptedUi(const ScriptedUi&) = delete;
  ScriptedUi& operator=(const ScriptedUi&) = delete;

  // Queues the answer to a later call. Calls without a queued answer get the headless answer.
  void Answer(platform::UiAnswer answer);
  void AnswerButton(int button) { Answer(platform::UiAnswer{button, {}, 0}); }
  void AnswerFiles(std::vector<std::string> files, platform::DWORD filterIndex = 0) {
    Answer(platform::UiAnswer{0, std::move(files), filterIndex});
  }

  // The calls so far, in order.
  std::vector<platform::UiRequest> calls() const;

 private:
  platform::UiAnswer Respond(const platform::UiRequest& request);

  mutable std::mutex mutex_;
  std::deque<platform::UiAnswer> answers_;
  std::vector<platform::UiRequest> calls_;
};

}  // namespace testsupport
