/*
 * Keeps one process-wide test control. Each member call is counted through the name-keyed entry
 * control and appended to a capped line record. A failure queued for that member is thrown only
 * after that. The mutex guards the record and the running-instance registration, while the object
 * counts are atomics outside it. Reset revokes the registration only after releasing the lock,
 * because the ending application reports back here.
 */
#include "outside/spreadsheet/control.h"

#include <optional>
#include <utility>

#include "outside/spreadsheet/spreadsheet.h"
#include "platform/com.h"

namespace spreadsheet {

Control& Control::Instance() {
  // Never destroyed: objects released at the process's end still report to it.
  static Control* const control = new Control;
  return *control;
}

void Control::Enter(std::string_view member, std::string line) {
  std::optional<std::string> failure = members_.Enter(member);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (record_.size() < kMaxRecordLines) record_.push_back(std::move(line));
  }
  // Thrown only after counting and recording, so a call made to fail still shows in the count and
  // the record.
  if (failure) throw platform::AutomationError(*failure);
}

void Control::FailNext(std::string member, std::string text) { members_.FailNext(std::move(member), std::move(text)); }

int64_t Control::Calls(std::string_view member) const {
  return member.empty() ? members_.AllCalls() : members_.Calls(member);
}

std::string Control::Record() const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::string text;
  for (const std::string& line : record_) text += line + "\n";
  return text;
}

void Control::Started(platform::IDispatch* application) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Only the first application started while none is registered becomes the running instance. A
  // failed registration leaves running_ at 0, so the next start tries again.
  if (running_ != 0) return;
  platform::DWORD registration = 0;
  if (platform::SUCCEEDED(platform::RegisterActiveObject(application, kApplicationClass,
                                                          platform::ACTIVEOBJECT_STRONG, &registration))) {
    running_ = registration;
  }
}

void Control::Reset() {
  platform::DWORD running = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    running = std::exchange(running_, 0);
    record_.clear();
  }
  members_.Reset();
  // Outside the lock: the application's end reports to this object.
  if (running != 0) platform::RevokeActiveObject(running, nullptr);
}

void Control::ObjectMade(bool application) { ++(application ? applications_ : objects_); }

void Control::ObjectGone(bool application) { --(application ? applications_ : objects_); }

int64_t Control::Outstanding() const {
  std::lock_guard<std::mutex> lock(mutex_);
  // The registration holds the running instance, so it is taken off. One registered application
  // and two live ranges give 1 + 2 - 1 = 2.
  return objects_ + applications_ - (running_ != 0 ? 1 : 0);
}

}  // namespace spreadsheet
