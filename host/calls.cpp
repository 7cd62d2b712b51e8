// The calls a host runs against a loaded edition (see calls.h).
#include "host/calls.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/codepage.h"
#include "platform/module.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "session/qvbase_api.h"

namespace qvhost {
namespace {

// Looks up one export, by ordinal when byOrdinal is set and otherwise by name; on failure fn is
// null and why names both the name and the ordinal.
template <class Fn>
bool Bind(platform::HMODULE module, bool byOrdinal, const char* name, int ordinal, Fn& fn, std::string& why) {
  // The cast keeps the low 16 bits of the ordinal, which MAKEINTRESOURCE then passes as a
  // pointer-sized value.
  const char* symbol = byOrdinal ? platform::MAKEINTRESOURCE(static_cast<platform::WORD>(ordinal)) : name;
  fn = reinterpret_cast<Fn>(platform::GetProcAddress(module, symbol));
  if (fn != nullptr) return true;
  why = "the library has no " + std::string(name) + " (ordinal " + std::to_string(ordinal) + ")";
  return false;
}

// An item KEY=VALUE as it is printed: the value of a key that names a password or a PIN (PWD,
// LGNPWD, ICCPWD, PASSWORD, PIN and the like) masked, so that no secret reaches the terminal.
std::string Shown(std::string_view item) {
  // An item with no '=' or with an empty value is printed as it is.
  const size_t equals = item.find('=');
  if (equals == std::string_view::npos || equals + 1 == item.size()) return std::string(item);
  std::string key(item.substr(0, equals));
  // The key is uppercased only for matching, so the printed key keeps its case: "LgnPwd=abc"
  // prints as "LgnPwd=********".
  std::transform(key.begin(), key.end(), key.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  const bool secret = key.find("PWD") != std::string::npos || key.find("PASSWORD") != std::string::npos ||
                      key.find("PIN") != std::string::npos;
  if (!secret) return std::string(item);
  // The mask always has eight characters, so the value's length does not show.
  return std::string(item.substr(0, equals + 1)) + "********";
}

// Prints one call's answer: name and code, error text, result items (secrets masked, Shown). A
// result of sections (the earlier edition's login result: lines "[NAME]" and lines of items) is
// printed a line or an item at a time; an empty last line is left out.
void Report(const std::string& name, int code, const char* err, const char* out, int outLen) {
  std::printf("%s: %d\n", name.c_str(), code);
  // err is read as a C string; the zero fill in Run makes it empty when the call writes nothing.
  if (err[0] != '\0') std::printf("  error: %s\n", platform::AnsiToUtf8(err).c_str());
  if (out == nullptr || outLen <= 0) return;
  const std::string_view list(out, static_cast<size_t>(outLen));
  constexpr std::string_view kSeparator = " ;";
  constexpr std::string_view kLineBreak = "\r\n";
  // Each piece ends at whichever comes first, " ;" or CR LF, so "A=1 ;B=2\r\n[S]" prints A=1, B=2
  // and [S]; a list ending in CR LF moves start to its end, which leaves out the empty last line.
  for (size_t start = 0; start < list.size();) {
    const size_t item = list.find(kSeparator, start);
    const size_t line = list.find(kLineBreak, start);
    // npos is the largest value, so the separator that is found wins; if neither is found, substr
    // takes the rest of the list.
    const size_t end = std::min(item, line);
    std::printf("  %s\n", platform::AnsiToUtf8(Shown(list.substr(start, end - start))).c_str());
    if (end == std::string_view::npos) break;
    start = end + (end == line ? kLineBreak.size() : kSeparator.size());
  }
}

// After a failed InitModule: when the registry file the library reads does not exist, one line
// naming it and QV_REGISTRY, which names the installation's file.
void ExplainMissingRegistry() {
  const std::string file = platform::RegistryFile();
  std::error_code error;
  // With an error_code, exists does not throw, and a failed check counts as a missing file.
  if (!file.empty() && std::filesystem::exists(platform::NativePath(file), error)) return;
  const char* setting = std::getenv("QV_REGISTRY");
  const char* whose = setting != nullptr && *setting != '\0' ? "named by QV_REGISTRY" : "QV_REGISTRY not set";
  std::printf(
      "  note: no registry file %s (%s): set QV_REGISTRY to the installation's registry file, "
      "e.g. build/default/sample/registry.reg\n",
      file.empty() ? "(no HOME)" : platform::AnsiToUtf8(file).c_str(), whose);
}

}  // namespace

// Text is "Name" or "Name:argument", and the argument is everything after the first colon;
// call.name is set even for an unknown name so that why can name it.
bool ParseCall(std::string_view text, Call& call, std::string& why) {
  struct Known {
    const char* name;
    Function function;
    bool takesList;
  };
  static constexpr Known kKnown[] = {
      {"InitModule", Function::kInitModule, true}, {"Login", Function::kLogin, true},
      {"Logout", Function::kLogout, false},        {"GetSysInfo", Function::kGetSysInfo, true},
      {"SetAlive", Function::kSetAlive, false},    {"SetConfig", Function::kSetConfig, false}};
  const size_t colon = text.find(':');
  call.name = std::string(text.substr(0, colon));
  const bool hasArgument = colon != std::string_view::npos;
  if (hasArgument) call.argument = std::string(text.substr(colon + 1));
  for (const Known& known : kKnown) {
    if (call.name != known.name) continue;
    call.function = known.function;
    if (known.function == Function::kSetConfig) {
      char* end = nullptr;
      // strtol must use up the whole argument and stay in int range, so "SetConfig:" and
      // "SetConfig:1x" are refused.
      const long type = std::strtol(call.argument.c_str(), &end, 10);
      if (call.argument.empty() || *end != '\0' || type < INT_MIN || type > INT_MAX) {
        why = "SetConfig needs a type number, as in SetConfig:1";
        return false;
      }
      call.type = static_cast<int>(type);
    } else if (hasArgument && !known.takesList) {
      why = call.name + " takes no argument";
      return false;
    }
    return true;
  }
  why = "unknown call " + call.name + " (see --help)";
  return false;
}

bool BindAll(platform::HMODULE module, bool byOrdinal, Api& api, std::string& why) {
  // The && chain stops at the first missing export, so why names that export and the members after
  // it stay unbound.
  return Bind(module, byOrdinal, "InitModule", QVBASE_ORDINAL_INITMODULE, api.initModule, why) &&
         Bind(module, byOrdinal, "Login", QVBASE_ORDINAL_LOGIN, api.login, why) &&
         Bind(module, byOrdinal, "Logout", QVBASE_ORDINAL_LOGOUT, api.logout, why) &&
         Bind(module, byOrdinal, "GetSysInfo", QVBASE_ORDINAL_GETSYSINFO, api.getSysInfo, why) &&
         Bind(module, byOrdinal, "SetAlive", QVBASE_ORDINAL_SETALIVE, api.setAlive, why) &&
         Bind(module, byOrdinal, "SetConfig", QVBASE_ORDINAL_SETCONFIG, api.setConfig, why) &&
         Bind(module, byOrdinal, "FreeBuffer", QVBASE_ORDINAL_FREEBUFFER, api.freeBuffer, why);
}

bool Run(const Api& api, const Call& call) {
  // The zero fill lets Report print no error line when the call writes no text.
  char err[QVBASE_ERR_SIZE] = {};
  char* out = nullptr;
  int outLen = 0;
  const char* params = call.argument.c_str();
  int code = QVBASE_FAILED;
  switch (call.function) {
    case Function::kInitModule:
      code = api.initModule(params, &out, &outLen, err);
      break;
    case Function::kLogin:
      code = api.login(params, &out, &outLen, err);
      break;
    case Function::kGetSysInfo:
      code = api.getSysInfo(params, &out, &outLen, err);
      break;
    case Function::kLogout:
      code = api.logout(err);
      break;
    case Function::kSetAlive:
      code = api.setAlive(err);
      break;
    case Function::kSetConfig:
      code = api.setConfig(call.type, err);
      break;
  }
  Report(call.name, code, err, out, outLen);
  if (call.function == Function::kInitModule && code != QVBASE_OK) ExplainMissingRegistry();
  // A buffer handed back is freed through the library's own FreeBuffer, even after a failed call.
  if (out != nullptr) {
    char freeErr[QVBASE_ERR_SIZE] = {};
    const int freed = api.freeBuffer(out, freeErr);
    // A failed free is reported but does not change what Run returns.
    if (freed != QVBASE_OK) Report("FreeBuffer", freed, freeErr, nullptr, 0);
  }
  // Flushing sends each call's lines out before the next call or the host's exit.
  std::fflush(stdout);
  return code == QVBASE_OK;
}

}  // namespace qvhost
