#include "tests/support/scripted_ui.h"

namespace testsupport {

ScriptedUi::ScriptedUi() {
  platform::SetUiResponder([this](const platform::UiRequest& request) { return Respond(request); });
}

ScriptedUi::~ScriptedUi() { platform::SetUiResponder(nullptr); }

void ScriptedUi::Answer(platform::UiAnswer answer) {
  std::lock_guard<std::mutex> lock(mutex_);
  answers_.push_back(std::move(answer));
}

std::vector<platform::UiRequest> ScriptedUi::calls() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return calls_;
}

platform::UiAnswer ScriptedUi::Respond(const platform::UiRequest& request) {
  std::lock_guard<std::mutex> lock(mutex_);
  calls_.push_back(request);
  if (answers_.empty()) return platform::HeadlessAnswer(request);
  platform::UiAnswer answer = std::move(answers_.front());
  answers_.pop_front();
  return answer;
}

}  // namespace testsupport
