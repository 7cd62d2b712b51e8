// qvhost: a host program of QVBase. It loads the library the way a host does (at run time, the
// seven functions bound by name, or by ordinal), runs the calls given on its command line in
// order in one process, and prints what each answered. See Usage below.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "host/calls.h"
#include "platform/codepage.h"
#include "platform/lasterror.h"
#include "platform/module.h"
#include "platform/paths.h"

namespace {

using qvhost::Api;
using qvhost::Call;

// Printed only by --help; the errors of ParseOptions point to it with "(see --help)".
constexpr char kUsage[] =
    "Usage: qvhost [--by-ordinal] [--library FILE] [--print-module FILE] CALL...\n"
    "\n"
    "Loads QVBase and runs the calls in order in this one process, as a host program does.\n"
    "\n"
    "A CALL is a function's name, with its argument after a colon:\n"
    "  InitModule:PARAMS   Login:PARAMS   GetSysInfo:PARAMS   (a parameter list)\n"
    "  Logout   SetAlive   SetConfig:TYPE                     (TYPE a number)\n"
    "PARAMS is a list of items KEY=VALUE separated by \" ;\", for example\n"
    "  qvhost 'InitModule:APPNAM=QVDemo ;CONTYP=1' \\\n"
    "         'Login:LGNTYP=0 ;LGNNAM=demo ;LGNPWD=31415926' \\\n"
    "         'GetSysInfo:SYSTYP=USRINF' SetAlive Logout\n"
    "\n"
    "Login's type LGNTYP:\n"
    "  0      the silent road with LGNNAM and LGNPWD (a card user's PIN in ICCPWD)\n"
    "  -1     the silent road with the last login's credentials, without them the\n"
    "         online login dialog\n"
    "  2      the offline login dialog (the card's PIN)\n"
    "  3      whether the stored card password is still the same\n"
    "  other  the online login dialog (name, and password and PIN in secure fields)\n"
    "SetConfig's TYPE opens a dialog: 1 the communication settings (server list, proxy),\n"
    "2 the login name's change, 3 the online password's, 4 the card PIN's, 5 the\n"
    "certificate viewer. A dialog is a window when the process has a display and the\n"
    "window backend (libqvview_qt.so) loads; otherwise it closes at once as cancelled\n"
    "and the call answers -7 with BAS0008.\n"
    "\n"
    "The earlier edition (--library with the path of libQVBaseV1.so): its session\n"
    "belongs to the calling thread; its Login answers the session's information as\n"
    "sections, printed a line at a time; it takes the bank's server from the registry\n"
    "value XQBHost0 of the application's Comm key. Its Login of type 0, and of -1 with\n"
    "its last login's credentials, takes the silent road; any other type opens its\n"
    "online login dialog (plain controls, its own texts, no settings button). Its\n"
    "SetConfig types 1 to 4 open the communication settings (the proxy only) and the\n"
    "three changes, type 5 the certificate viewer without its actions.\n"
    "\n"
    "For each call it prints the function's name and result code, the error text (when there\n"
    "is one) and each item of the result list, texts converted from the system's code page to\n"
    "UTF-8, the value of an item that holds a password or PIN (PWD, LGNPWD, ICCPWD ...)\n"
    "masked. Every result buffer goes back to the library through FreeBuffer. After an\n"
    "InitModule that failed, a missing registry file is named.\n"
    "\n"
    "Options:\n"
    "  --by-ordinal    bind the functions by their ordinals (100 ... 1000), not by name\n"
    "  --library FILE  the library to load (an absolute path; default: libQVBase.so in the\n"
    "                  bin folder beside this program's folder)\n"
    "  --print-module FILE\n"
    "                  load the client's print module FILE (an absolute path, as the sample\n"
    "                  installation's bin/Print.so) and register it with the shared store in\n"
    "                  its folder before the calls, so that lists printed in this process\n"
    "                  reach it\n"
    "  --help          this text\n"
    "\n"
    "The library finds its installation through the registry file named by QV_REGISTRY.\n"
    "Exit status: 0 when every call answered 0, 1 when a call failed, 2 when the command line\n"
    "is wrong or the library cannot be loaded.\n";

// kUsageError also covers a library, print module or binding that fails in main, not only a wrong
// command line.
enum ExitStatus { kAllDone = 0, kCallFailed = 1, kUsageError = 2 };

// Filled by ParseOptions. library and printModule already hold path texts in the form the loader
// takes; library is empty until ParseOptions falls back to DefaultLibrary.
struct Options {
  bool byOrdinal = false;
  std::string library;
  std::string printModule;
  std::vector<Call> calls;
};

// Returns kUsageError so that callers can write return Fail(...) or status = Fail(...) in one
// step.
int Fail(const std::string& message) {
  std::fprintf(stderr, "qvhost: %s\n", message.c_str());
  return kUsageError;
}

// The library beside this program: <program folder>/../bin/libQVBase.so, as an absolute path
// text; empty when the program's own file is unknown or its name is no path text.
std::string DefaultLibrary() {
  // The program's own file is found from the address of a function inside it.
  const std::string program = platform::LibraryFileOf(reinterpret_cast<const void*>(&DefaultLibrary));
  if (program.empty()) return {};
  std::error_code error;
  // For example, a program at /opt/q/host/qvhost gives /opt/q/host/../bin/libQVBase.so, which
  // weakly_canonical below turns into /opt/q/bin/libQVBase.so.
  const std::filesystem::path library =
      std::filesystem::path(platform::NativePath(program)).parent_path() / ".." / "bin" / "libQVBase.so";
  // weakly_canonical resolves the ".." even when the library file does not exist; the error_code
  // overload reports problems through error instead of throwing.
  std::string text;
  platform::PathText(std::filesystem::weakly_canonical(std::filesystem::absolute(library), error).string(),
                     text);
  return text;
}

// A file named on the command line (the file system's name, UTF-8) as the path text the
// platform's loader takes; false after writing why it cannot be one.
bool FileOption(const char* option, const char* file, std::string& text) {
  // On failure the reason is written through Fail, so callers only set the status.
  if (platform::PathText(file, text)) return true;
  Fail(std::string(option) + ": " + platform::GetLastErrorDetail());
  return false;
}

// Reads the command line; false after writing why it is wrong.
bool ParseOptions(int argc, char** argv, Options& options, int& status) {
  // Arguments are read left to right, and options and calls may be mixed; calls keep their
  // command-line order.
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Parsing stops at once and main returns 0 without loading anything; a false answer here is
    // not an error, status says which it is.
    if (arg == "--help") {
      std::fputs(kUsage, stdout);
      status = kAllDone;
      return false;
    }
    if (arg == "--by-ordinal") {
      options.byOrdinal = true;
    } else if (arg == "--library") {
      // The ++i takes the next argument as the file; when none is left, parsing fails.
      if (++i == argc) {
        status = Fail("--library needs a file");
        return false;
      }
      // FileOption has already written the reason, so only the status is set here.
      if (!FileOption("--library", argv[i], options.library)) {
        status = kUsageError;
        return false;
      }
    } else if (arg == "--print-module") {
      if (++i == argc) {
        status = Fail("--print-module needs a file");
        return false;
      }
      if (!FileOption("--print-module", argv[i], options.printModule)) {
        status = kUsageError;
        return false;
      }
    } else if (arg.starts_with("--")) {
      status = Fail("unknown option " + std::string(arg) + " (see --help)");
      return false;
    } else {
      // Any other argument is a call; the first one ParseCall rejects ends parsing with its
      // reason.
      Call call;
      std::string why;
      if (!qvhost::ParseCall(arg, call, why)) {
        status = Fail(why);
        return false;
      }
      options.calls.push_back(call);
    }
  }
  // At least one call is required, even when options were given.
  if (options.calls.empty()) {
    status = Fail("no call given (see --help)");
    return false;
  }
  // The default applies only when --library was absent, and DefaultLibrary may answer empty text.
  if (options.library.empty()) options.library = DefaultLibrary();
  return true;
}

// Loads the print module and runs its registration with the store beside it; the module stays
// loaded for the process. False after writing why it failed.
bool RegisterPrintModule(const std::string& file) {
  platform::HMODULE module = platform::LoadLibrary(file.c_str());
  if (module == nullptr) {
    Fail(platform::AnsiToUtf8("cannot load " + file + ": " + platform::GetLastErrorDetail()));
    return false;
  }
  using Register = int32_t (*)();
  // The entry is looked up by name; a missing entry and a non-zero answer produce the same
  // message.
  const auto registerModule = reinterpret_cast<Register>(platform::GetProcAddress(module, "PrintRegister"));
  if (registerModule == nullptr || registerModule() != 0) {
    Fail(platform::AnsiToUtf8(file) + " could not register with the shared store");
    return false;
  }
  return true;
}

}  // namespace

// The steps run in a fixed order: parse, load the library, register the print module, bind, then
// run the calls. Registering first lets lists printed during the calls reach the module.
int main(int argc, char** argv) {
  Options options;
  int status = kAllDone;
  if (!ParseOptions(argc, argv, options, status)) return status;

  platform::HMODULE module = platform::LoadLibrary(options.library.c_str());
  if (module == nullptr) {
    // The path and error detail are converted to UTF-8 before printing.
    return Fail(
        platform::AnsiToUtf8("cannot load " + options.library + ": " + platform::GetLastErrorDetail()));
  }
  // The library is given back before the early return; the print module stays loaded.
  if (!options.printModule.empty() && !RegisterPrintModule(options.printModule)) {
    platform::FreeLibrary(module);
    return kUsageError;
  }
  Api api;
  std::string why;
  // why names the first function the library lacks.
  if (!qvhost::BindAll(module, options.byOrdinal, api, why)) {
    Fail(why);
    platform::FreeLibrary(module);
    return kUsageError;
  }
  // Every call runs even after one has failed; the exit status is 1 when any call did not answer
  // 0.
  for (const Call& call : options.calls) {
    if (!qvhost::Run(api, call)) status = kCallFailed;
  }
  // Run has already given each result buffer back through FreeBuffer, so the library can be
  // unloaded here.
  platform::FreeLibrary(module);
  return status;
}
