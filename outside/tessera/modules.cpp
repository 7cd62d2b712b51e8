/*
 * Keeps a mutex-guarded map from module name to handler and context, and routes each command to
 * its handler. Send copies the handler out under the lock and calls it only after releasing it, so
 * a handler may register modules or use the store. The reply reaches a local optional through
 * WriteReply and is then copied into a buffer handed out under the module's name.
 */
#include "outside/tessera/modules.h"

#include <cstring>
#include <new>
#include <optional>

#include "outside/standin/librarystate.h"
#include "outside/tessera/kit.h"

namespace tessera {

namespace {

// A null text or negative length still sets an empty reply. Send then hands out a buffer for it
// instead of answering null. A second call replaces the first reply through emplace.
void WriteReply(void* target, const char* text, int32_t length) {
  auto* reply = static_cast<std::optional<std::string>*>(target);
  if (text == nullptr || length < 0) length = 0;
  reply->emplace(length > 0 ? text : "", static_cast<size_t>(length));
}

}  // namespace

Modules& Modules::Instance() {
  constinit static standin::LibraryState<Modules> modules;
  return modules.Get();
}

void Modules::Register(const std::string& module, TesseraCommandHandler handler, void* context) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (handler == nullptr) {
    handlers_.erase(module);
  } else {
    handlers_[module] = Handler{handler, context};
  }
}

void Modules::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  handlers_.clear();
}

int32_t Modules::Send(const std::string& module, const char* command, const char* request, char** reply,
                      std::string& error) {
  Handler handler{};
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = handlers_.find(module);
    if (it == handlers_.end()) {
      error = "no module " + module;
      return -1;
    }
    handler = it->second;
  }
  std::optional<std::string> answer;
  char err[128] = {};
  const int32_t result = handler.answer(handler.context, command, request, WriteReply, &answer, err);
  if (result != 0) {
    error.assign(err, strnlen(err, sizeof err));
    if (error.empty()) error = "module " + module + " failed the command";
    return result;
  }
  if (!answer) {
    *reply = nullptr;
    return 0;
  }
  *reply = HandedOut().Bytes(*answer, module);
  if (*reply == nullptr) throw std::bad_alloc();
  return 0;
}

}  // namespace tessera
