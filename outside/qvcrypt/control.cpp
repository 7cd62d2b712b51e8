#include "outside/qvcrypt/control.h"

#include <openssl/err.h>

#include <cstdlib>
#include <map>
#include <mutex>

#include "outside/qvcrypt/ordinals.h"
#include "outside/qvcrypt/ossl.h"
#include "outside/standin/entrycontrol.h"
#include "outside/standin/installation.h"
#include "outside/standin/librarystate.h"
#include "platform/paths.h"
#include "platform/threads.h"

namespace qvcrypt {

namespace {

constexpr char kNoLibcrypto[] = "libcrypto is not set up";

// The calls of each entry point and the failures asked for their next calls. The library's
// states last while it is loaded and register no exit handler (librarystate.h).
standin::EntryControl<std::string>& Entries() {
  constinit static standin::LibraryState<standin::EntryControl<std::string>> entries;
  return entries.Get([] { return standin::EntryControl<std::string>(QVCRYPT_LAST_ORDINAL + 1); });
}

struct Control {
  std::mutex lock;
  std::map<int, BadReply> badReplies;
  // The faulty answer of the call running on each thread (by thread id: no thread-local state
  // in a library that is unloaded while threads live).
  std::map<platform::DWORD, BadReply> running;
  std::optional<std::string> cardFolder;
};

Control& TheControl() {
  constinit static standin::LibraryState<Control> control;
  return control.Get();
}

}  // namespace

Call::Call(int ordinal) : failure_(Entries().Enter(ordinal)) {
  if (!failure_ && !LibcryptoReady()) failure_ = kNoLibcrypto;
  Control& control = TheControl();
  std::lock_guard<std::mutex> guard(control.lock);
  auto bad = control.badReplies.find(ordinal);
  if (bad != control.badReplies.end()) {
    control.running[platform::GetCurrentThreadId()] = bad->second;
    control.badReplies.erase(bad);
  }
}

// libcrypto keeps its errors per thread; none of the stand-in's is left for the caller's code.
// Clearing walks the whole queue, so it runs only when the queue holds an error.
Call::~Call() {
  {
    Control& control = TheControl();
    std::lock_guard<std::mutex> guard(control.lock);
    control.running.erase(platform::GetCurrentThreadId());
  }
  if (ERR_peek_error() != 0) ERR_clear_error();
}

BadReply CurrentBadReply() {
  Control& control = TheControl();
  std::lock_guard<std::mutex> guard(control.lock);
  auto it = control.running.find(platform::GetCurrentThreadId());
  return it == control.running.end() ? BadReply::kNone : it->second;
}

std::string CardFolder() {
  {
    Control& control = TheControl();
    std::lock_guard<std::mutex> guard(control.lock);
    if (control.cardFolder) return *control.cardFolder;
  }
  // A path text, as the card's files are read through the platform: the setting's name of the
  // file system converted (empty, no card, when the code page cannot hold it).
  if (const char* setting = std::getenv("QVCRYPT_CARD")) {
    std::string folder;
    return platform::PathText(setting, folder) ? folder : std::string();
  }
  const std::string installation = standin::InstallationFolder();
  return installation.empty() ? std::string() : installation + "Card";
}

std::string StreamKey() {
  const char* setting = std::getenv("QVCRYPT_STREAM_KEY");
  return setting != nullptr ? setting : "QVCrypt stream key";
}

void ResetControl() {
  Entries().Reset();
  Control& control = TheControl();
  std::lock_guard<std::mutex> guard(control.lock);
  control.badReplies.clear();
  control.cardFolder.reset();
}

void FailNext(int ordinal, const char* text) { Entries().FailNext(ordinal, text != nullptr ? text : ""); }

void InjectBadReply(int ordinal, int kind) {
  Control& control = TheControl();
  std::lock_guard<std::mutex> guard(control.lock);
  if (kind == static_cast<int>(BadReply::kLengthOutside) || kind == static_cast<int>(BadReply::kNullBuffer)) {
    control.badReplies[ordinal] = static_cast<BadReply>(kind);
  } else {
    control.badReplies.erase(ordinal);
  }
}

int CallCount(int ordinal) { return static_cast<int>(Entries().Calls(ordinal)); }

void SetCardFolder(const char* path) {
  Control& control = TheControl();
  std::lock_guard<std::mutex> guard(control.lock);
  if (path == nullptr) {
    control.cardFolder.reset();
  } else {
    control.cardFolder = path;
  }
}

}  // namespace qvcrypt
