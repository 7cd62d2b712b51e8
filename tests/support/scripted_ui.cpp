/*
 * For its lifetime, installs a platform responder that records every request. It hands each
 * request to the answerer given at construction, or else answers from a queue, each entry tagged
 * with the variant index of the request kind it is for. A head answer of another kind fails the
 * test but stays queued for its own kind.
 */
#include "tests/support/scripted_ui.h"

#include <iterator>
#include <utility>

namespace testsupport {

ScriptedUi::ScriptedUi() : ScriptedUi(Answerer()) {}

ScriptedUi::ScriptedUi(Answerer answerer) : answerer_(std::move(answerer)) {
  // The lambda keeps this, so the object must stay where it was built; copying is deleted.
  platform::SetUiResponder([this](const platform::UiRequest& request) { return Respond(request); });
}

ScriptedUi::~ScriptedUi() { platform::SetUiResponder(nullptr); }

void ScriptedUi::Queue(size_t kind, platform::UiAnswer answer) {
  std::lock_guard<std::mutex> lock(mutex_);
  answers_.push_back({kind, std::move(answer)});
}

std::vector<platform::UiRequest> ScriptedUi::calls() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return calls_;
}

platform::UiAnswer ScriptedUi::Respond(const platform::UiRequest& request) {
  std::unique_lock<std::mutex> lock(mutex_);
  calls_.push_back(request);
  if (answerer_) {
    // The lock is dropped before the answerer runs, so mutex_ is not held across its work.
    lock.unlock();
    return answerer_(request);
  }
  if (answers_.empty()) return platform::HeadlessAnswer(request);
  // With a file answer (index 1) at the head and a message box (index 0) called, the test fails,
  // the box gets the headless answer, and the file answer waits.
  if (answers_.front().kind != request.index()) {
    static const char* const kKinds[] = {"a message box", "a file dialog", "the folder browser",
                                         "a help topic"};
    static_assert(std::size(kKinds) == std::variant_size_v<platform::UiRequest>);
    ADD_FAILURE() << "the script answers " << kKinds[answers_.front().kind] << ", but the call is "
                  << platform::UiCallName(request);
    return platform::HeadlessAnswer(request);
  }
  platform::UiAnswer answer = std::move(answers_.front().answer);
  answers_.pop_front();
  return answer;
}

}  // namespace testsupport
