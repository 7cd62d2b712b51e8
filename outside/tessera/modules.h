// The modules that answer commands, by name, and the routing of a command to one of them.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "outside/tessera/tessera.h"

namespace tessera {

class Modules {
 public:
  static Modules& Instance();

  // A null handler removes the module.
  void Register(const std::string& module, TesseraCommandHandler handler, void* context);
  void Clear();

  // Sends the command to the module's handler. 0 with the reply (null when the handler set
  // none; else a reply buffer handed out for the module) or the handler's non-zero result with
  // its error text; -1 with "no module <name>" when none is registered under the name.
  int32_t Send(const std::string& module, const char* command, const char* request, char** reply,
               std::string& error);

 private:
  struct Handler {
    TesseraCommandHandler answer;
    void* context;
  };

  std::mutex mutex_;
  std::map<std::string, Handler> handlers_;
};

}  // namespace tessera
