// Print.so's entry points: the command handler of module "Common", its registration with the
// store beside it, and the test control.
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "outside/print/print.h"
#include "outside/print/printjob.h"
#include "outside/standin/entrycontrol.h"
#include "outside/standin/installation.h"
#include "outside/standin/librarystate.h"
#include "platform/lasterror.h"
#include "platform/module.h"
#include "platform/paths.h"

namespace {

// The module the store routes print jobs to, and the command of a print job.
constexpr char kModule[] = "Common";
constexpr char kPrintCommand[] = "6";
// The error texts the module writes hold at most this many bytes before their NUL.
constexpr size_t kMaxErrorText = 127;

// The test control lasts while the library is loaded and registers no exit handler
// (librarystate.h).
standin::EntryControl<std::string>& Control() {
  constinit static standin::LibraryState<standin::EntryControl<std::string>> control;
  return control.Get([] { return standin::EntryControl<std::string>(PRINT_ENTRY_COUNT); });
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
  if (std::optional<std::string> failure = Control().Enter(PRINT_ENTRY_COMMAND)) return Refuse(err, *failure);
  if (command == nullptr || std::strcmp(command, kPrintCommand) != 0) {
    return Refuse(err, "unknown command " + std::string(command == nullptr ? "" : command));
  }
  const std::string text = request == nullptr ? std::string() : std::string(request);
  const std::string refusal = print::RefusalOf(text);
  if (!refusal.empty()) return Refuse(err, refusal);
  const std::string installation = standin::InstallationFolder();
  if (installation.empty()) return Refuse(err, "cannot spool the print job: the installation is unknown");
  std::string folder;
  if (!platform::NativePath(installation + "Temp", folder)) {
    return Refuse(err, "cannot spool the print job: " + platform::GetLastErrorDetail());
  }
  std::string pathOrReason;
  if (!print::Spool(folder, text, pathOrReason)) return Refuse(err, pathOrReason);
  return 0;
}

QV_EXPORT_NAMED int32_t PrintRegister(void) {
  const std::string installation = standin::InstallationFolder();
  if (installation.empty()) return -1;
  // Loaded once and held for the rest of the process: the store keeps calling this module.
  static const platform::HMODULE store = platform::LoadLibrary((installation + "bin/tessera.so").c_str());
  if (store == nullptr) return -1;
  const auto registerModule =
      reinterpret_cast<decltype(&tessera_RegisterModule)>(platform::GetProcAddress(store, "tessera_RegisterModule"));
  if (registerModule == nullptr) return -1;
  return registerModule(kModule, &PrintCommand, nullptr) == 0 ? 0 : -1;
}

QV_EXPORT_NAMED void PrintTestReset(void) { Control().Reset(); }

QV_EXPORT_NAMED void PrintTestFailNext(int32_t entry, const char* text) {
  Control().FailNext(entry, text == nullptr ? std::string() : std::string(text));
}

QV_EXPORT_NAMED int64_t PrintTestCallCount(int32_t entry) { return Control().Calls(entry); }
