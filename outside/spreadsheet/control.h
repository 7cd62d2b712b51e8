// The stand-in's test control: a count (through the kit's control by name) and a record of the
// member calls, failures asked for the next call of a member, the running instance, and the
// objects handed out.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "outside/standin/entrycontrol.h"
#include "platform/comserver.h"

namespace spreadsheet {

class Control {
 public:
  // The most lines the call record keeps; later calls are counted, not recorded.
  static constexpr size_t kMaxRecordLines = 100000;

  static Control& Instance();

  // Counts a call of the member and records its line ("Workbooks.Item get 3"); throws the
  // AutomationError asked for the member's next call, if any (it is then used up).
  void Enter(std::string_view member, std::string line);
  // The next call of the member (any object's; the name in its letter case) fails with text;
  // asked again before that call, the call after it fails too.
  void FailNext(std::string member, std::string text);
  // Calls of the member since the last reset; of every member for an empty name.
  int64_t Calls(std::string_view member) const;
  // The recorded calls, one a line, each ending in "\n".
  std::string Record() const;

  // Registers the started application as the running instance unless one is registered.
  void Started(platform::IDispatch* application);
  // Revokes the running instance and forgets the counts, the record and the failures.
  void Reset();

  // Objects of the stand-in alive: made and gone. Applications are counted apart.
  void ObjectMade(bool application);
  void ObjectGone(bool application);
  // The objects alive apart from the running instance that the stand-in holds.
  int64_t Outstanding() const;

 private:
  standin::NamedEntryControl<std::string> members_;
  mutable std::mutex mutex_;
  std::vector<std::string> record_;
  platform::DWORD running_ = 0;
  std::atomic<int64_t> objects_{0};
  std::atomic<int64_t> applications_{0};
};

}  // namespace spreadsheet
