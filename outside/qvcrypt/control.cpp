#include "outside/qvcrypt/control.h"

#include <openssl/err.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>

#include "platform/module.h"
#include "platform/paths.h"
#include "platform/threads.h"

namespace qvcrypt {

namespace {

struct Control {
  std::mutex lock;
  std::map<int, std::string> failures;
  std::map<int, BadReply> badReplies;
  // The faulty answer of the call running on each thread (by thread id: no thread-local state
  // in a library that is unloaded while threads live).
  std::map<platform::DWORD, BadReply> running;
  std::map<int, int> calls;
  std::optional<std::string> cardFolder;
};

Control& State() {
  static Control control;
  return control;
}

// The folder above the one that holds this library (bin/), or empty when unknown.
std::string InstallationFolder() {
  const std::string file = platform::LibraryFileOf(reinterpret_cast<const void*>(&InstallationFolder));
  return std::filesystem::path(file).parent_path().parent_path().string();
}

}  // namespace

Call::Call(int ordinal) {
  Control& control = State();
  std::lock_guard<std::mutex> guard(control.lock);
  ++control.calls[ordinal];
  auto it = control.failures.find(ordinal);
  if (it != control.failures.end()) {
    failure_ = std::move(it->second);
    control.failures.erase(it);
  }
  auto bad = control.badReplies.find(ordinal);
  if (bad != control.badReplies.end()) {
    control.running[platform::GetCurrentThreadId()] = bad->second;
    control.badReplies.erase(bad);
  }
}

// libcrypto keeps its errors per thread; none of the stand-in's is left for the caller's code.
Call::~Call() {
  {
    Control& control = State();
    std::lock_guard<std::mutex> guard(control.lock);
    control.running.erase(platform::GetCurrentThreadId());
  }
  ERR_clear_error();
}

BadReply CurrentBadReply() {
  Control& control = State();
  std::lock_guard<std::mutex> guard(control.lock);
  auto it = control.running.find(platform::GetCurrentThreadId());
  return it == control.running.end() ? BadReply::kNone : it->second;
}

std::string CardFolder() {
  {
    Control& control = State();
    std::lock_guard<std::mutex> guard(control.lock);
    if (control.cardFolder) return *control.cardFolder;
  }
  if (const char* setting = std::getenv("QVCRYPT_CARD")) return setting;
  const std::string installation = InstallationFolder();
  return installation.empty() ? std::string() : platform::NativePath(installation + "/Card");
}

std::string StreamKey() {
  const char* setting = std::getenv("QVCRYPT_STREAM_KEY");
  return setting != nullptr ? setting : "QVCrypt stream key";
}

void ResetControl() {
  Control& control = State();
  std::lock_guard<std::mutex> guard(control.lock);
  control.failures.clear();
  control.badReplies.clear();
  control.calls.clear();
  control.cardFolder.reset();
}

void InjectFailure(int ordinal, const char* text) {
  Control& control = State();
  std::lock_guard<std::mutex> guard(control.lock);
  control.failures[ordinal] = text != nullptr ? text : "";
}

void InjectBadReply(int ordinal, int kind) {
  Control& control = State();
  std::lock_guard<std::mutex> guard(control.lock);
  if (kind == static_cast<int>(BadReply::kLengthOutside) || kind == static_cast<int>(BadReply::kNullBuffer)) {
    control.badReplies[ordinal] = static_cast<BadReply>(kind);
  } else {
    control.badReplies.erase(ordinal);
  }
}

int CallCount(int ordinal) {
  Control& control = State();
  std::lock_guard<std::mutex> guard(control.lock);
  auto it = control.calls.find(ordinal);
  return it == control.calls.end() ? 0 : it->second;
}

void SetCardFolder(const char* path) {
  Control& control = State();
  std::lock_guard<std::mutex> guard(control.lock);
  if (path == nullptr) {
    control.cardFolder.reset();
  } else {
    control.cardFolder = path;
  }
}

}  // namespace qvcrypt
