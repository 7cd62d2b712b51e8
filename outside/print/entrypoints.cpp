// Print.so's entry points: the command handler of module "Common", its registration with the
// store beside it, and the test control.
#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>

#include "outside/print/print.h"
#include "outside/print/printjob.h"
#include "platform/module.h"

namespace {

// The module the store routes print jobs to, and the command of a print job.
constexpr char kModule[] = "Common";
constexpr char kPrintCommand[] = "6";
// The error texts the module writes hold at most this many bytes before their NUL.
constexpr size_t kMaxErrorText = 127;

class Control {
 public:
  // Counts a call of the entry and takes its failure asked for, if any.
  std::optional<std::string> Enter(int32_t entry) {
    if (entry < 0 || entry >= PRINT_ENTRY_COUNT) return std::nullopt;
    calls_[entry].fetch_add(1, std::memory_order_relaxed);
    std::lock_guard<std::mutex> lock(mutex_);
    std::optional<std::string> failure = std::move(failures_[entry]);
    failures_[entry].reset();
    return failure;
  }
  void FailNext(int32_t entry, std::string text) {
    if (entry < 0 || entry >= PRINT_ENTRY_COUNT) return;
    std::lock_guard<std::mutex> lock(mutex_);
    failures_[entry] = std::move(text);
  }
  int64_t Calls(int32_t entry) const {
    return entry < 0 || entry >= PRINT_ENTRY_COUNT ? 0 : calls_[entry].load(std::memory_order_relaxed);
  }
  void Reset() {
    std::lock_guard<std::mutex> lock(mutex_);
    for (int32_t entry = 0; entry < PRINT_ENTRY_COUNT; ++entry) {
      calls_[entry].store(0, std::memory_order_relaxed);
      failures_[entry].reset();
    }
  }

 private:
  std::atomic<int64_t> calls_[PRINT_ENTRY_COUNT] = {};
  std::mutex mutex_;
  std::optional<std::string> failures_[PRINT_ENTRY_COUNT];
};

Control& State() {
  static Control control;
  return control;
}

// A refusal: the text (cut to the bound) in err, the result 1.
int32_t Refuse(char* err, const std::string& text) {
  if (err != nullptr) {
    const size_t length = std::min(text.size(), kMaxErrorText);
    std::memcpy(err, text.data(), length);
    err[length] = '\0';
  }
  return 1;
}

}  // namespace

QV_EXPORT_NAMED int32_t PrintCommand(void*, const char* command, const char* request, TesseraReplyWriter,
                                     void*, char* err) {
  if (std::optional<std::string> failure = State().Enter(PRINT_ENTRY_COMMAND)) return Refuse(err, *failure);
  if (command == nullptr || std::strcmp(command, kPrintCommand) != 0) {
    return Refuse(err, "unknown command " + std::string(command == nullptr ? "" : command));
  }
  const std::string text = request == nullptr ? std::string() : std::string(request);
  const std::string refusal = print::RefusalOf(text);
  if (!refusal.empty()) return Refuse(err, refusal);
  const std::string installation = print::InstallationFolder();
  if (installation.empty()) return Refuse(err, "cannot spool the print job: the installation is unknown");
  std::string pathOrReason;
  if (!print::Spool(installation + "Temp", text, pathOrReason)) return Refuse(err, pathOrReason);
  return 0;
}

QV_EXPORT_NAMED int32_t PrintRegister(void) {
  const std::string installation = print::InstallationFolder();
  if (installation.empty()) return -1;
  // Loaded once and held for the rest of the process: the store keeps calling this module.
  static const platform::HMODULE store = platform::LoadLibrary((installation + "bin/tessera.so").c_str());
  if (store == nullptr) return -1;
  const auto registerModule =
      reinterpret_cast<decltype(&tessera_RegisterModule)>(platform::GetProcAddress(store, "tessera_RegisterModule"));
  if (registerModule == nullptr) return -1;
  return registerModule(kModule, &PrintCommand, nullptr) == 0 ? 0 : -1;
}

QV_EXPORT_NAMED void PrintTestReset(void) { State().Reset(); }

QV_EXPORT_NAMED void PrintTestFailNext(int32_t entry, const char* text) {
  State().FailNext(entry, text == nullptr ? std::string() : std::string(text));
}

QV_EXPORT_NAMED int64_t PrintTestCallCount(int32_t entry) { return State().Calls(entry); }
