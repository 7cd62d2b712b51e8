// The calls a host runs against a loaded edition: read from their texts ("Login:LGNTYP=0 ;..."),
// the seven functions bound by name or by ordinal, and each call run with its answer printed to
// stdout and its result buffer given back. qvhost runs its command line's calls through these;
// the hostile installation's test host runs the same calls in each of its children.
#ifndef QV_HOST_CALLS_H
#define QV_HOST_CALLS_H

#include <string>
#include <string_view>

#include "platform/module.h"
#include "session/qvbase_api.h"

namespace qvhost {

// The seven functions, bound.
struct Api {
  QVBaseListCall initModule = nullptr;
  QVBaseListCall login = nullptr;
  QVBaseErrCall logout = nullptr;
  QVBaseListCall getSysInfo = nullptr;
  QVBaseErrCall setAlive = nullptr;
  QVBaseSetConfig setConfig = nullptr;
  QVBaseFreeBuffer freeBuffer = nullptr;
};

enum class Function { kInitModule, kLogin, kLogout, kGetSysInfo, kSetAlive, kSetConfig };

// One call: a function and its argument.
struct Call {
  Function function = Function::kInitModule;
  std::string name;
  std::string argument;  // the parameter list, or SetConfig's type
  int type = 0;
};

// Reads one call from its text NAME or NAME:ARGUMENT; false with why it is wrong.
bool ParseCall(std::string_view text, Call& call, std::string& why);

// Binds the seven functions of a loaded edition by name, or by ordinal; false with the first one
// it lacks.
bool BindAll(platform::HMODULE module, bool byOrdinal, Api& api, std::string& why);

// Runs one call, prints its answer (name and result code, error text, each item of the result
// list converted to UTF-8, a password's or PIN's value masked) and gives its result buffer back
// through FreeBuffer; after a failed InitModule, names a missing registry file. True when it
// answered 0.
bool Run(const Api& api, const Call& call);

}  // namespace qvhost

#endif  // QV_HOST_CALLS_H
