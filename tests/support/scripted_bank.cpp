#include "tests/support/scripted_bank.h"

#include <stdexcept>
#include <vector>

#include "platform/module.h"

namespace testsupport {

namespace {

// The QVCom the library loads from an installation: the build's file, linked there.
platform::HMODULE BankLibrary() {
  static const platform::HMODULE module = platform::LoadLibrary(built::kQVCom);
  if (module == nullptr) throw std::runtime_error("cannot load QVCom");
  return module;
}

template <class Fn>
Fn Control(const char* name) {
  auto entry = reinterpret_cast<Fn>(platform::GetProcAddress(BankLibrary(), name));
  if (entry == nullptr) throw std::runtime_error(std::string("QVCom has no ") + name);
  return entry;
}

std::string CallField(int index, const char* field) {
  const auto get = Control<int (*)(int, const char*, char*, int)>("QVComTestGetCall");
  const int length = get(index, field, nullptr, 0);
  if (length < 0) return std::string();
  std::string value(static_cast<size_t>(length) + 1, '\0');
  get(index, field, value.data(), length + 1);
  value.resize(static_cast<size_t>(length));
  return value;
}

// The record's indexes of the calls of the entry point.
std::vector<int> CallsOf(int ordinal) {
  std::vector<int> indexes;
  const int count = Control<int (*)()>("QVComTestCallCount")();
  for (int i = 0; i < count; ++i) {
    if (CallField(i, "ORD") == std::to_string(ordinal)) indexes.push_back(i);
  }
  return indexes;
}

}  // namespace

void ScriptedBank::Reset(const std::string& folder) {
  char err[256] = {};
  if (!Control<bool (*)(const char*, char*, int)>("QVComTestSetFixture")(folder.c_str(), err, sizeof err)) {
    throw std::runtime_error(std::string("bank fixture: ") + err);
  }
}

void ScriptedBank::FailNext(const std::string& record) {
  char err[256] = {};
  if (!Control<bool (*)(const char*, char*, int)>("QVComTestFailNext")(record.c_str(), err, sizeof err)) {
    throw std::runtime_error(std::string("bank fault: ") + err);
  }
}

void ScriptedBank::SetReply(const std::string& code, const std::string& bytes) {
  Control<void (*)(const char*, const char*, int)>("QVComTestSetReply")(code.c_str(), bytes.data(),
                                                                        static_cast<int>(bytes.size()));
}

void ScriptedBank::SetInstallation(const char* folder) {
  Control<void (*)(const char*)>("QVComTestSetInstallation")(folder);
}

void ScriptedBank::Release() { Control<void (*)()>("QVComTestRelease")(); }

int ScriptedBank::HeldCalls() { return Control<int (*)()>("QVComTestHeldCalls")(); }

int ScriptedBank::Calls(int ordinal) { return static_cast<int>(CallsOf(ordinal).size()); }

std::string ScriptedBank::Field(int ordinal, int index, const char* field) {
  const std::vector<int> indexes = CallsOf(ordinal);
  if (index < 0 || static_cast<size_t>(index) >= indexes.size()) return "(no such call)";
  return CallField(indexes[static_cast<size_t>(index)], field);
}

int ScriptedBank::OutstandingBuffers() { return Control<int (*)()>("QVComTestOutstandingBuffers")(); }

}  // namespace testsupport
