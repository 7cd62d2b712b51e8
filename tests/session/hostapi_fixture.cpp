#include "tests/session/hostapi_fixture.h"

#include <stdexcept>

#include <algorithm>
#include <iterator>
#include <vector>

#include "platform/module.h"

namespace hostapi_test {

namespace {

// The QVCom the library loads from the installation: the build's file, linked there.
platform::HMODULE BankLibrary() {
  static const platform::HMODULE module = platform::LoadLibrary(QV_QVCOM);
  if (module == nullptr) throw std::runtime_error("cannot load QVCom");
  return module;
}

template <class Fn>
Fn Control(const char* name) {
  auto entry = reinterpret_cast<Fn>(platform::GetProcAddress(BankLibrary(), name));
  if (entry == nullptr) throw std::runtime_error(std::string("QVCom has no ") + name);
  return entry;
}

}  // namespace

Answer CallList(QVBaseListCall call, const char* params) {
  char err[QVBASE_ERR_SIZE];
  std::fill(std::begin(err), std::end(err), 'x');
  char* out = nullptr;
  int outLen = -1;
  Answer answer;
  answer.code = call(params, &out, &outLen, err);
  answer.err = err;
  if (out != nullptr) {
    answer.buffer = true;
    answer.out.assign(out, static_cast<size_t>(outLen));
    EXPECT_EQ(out[outLen], '\0');
    EXPECT_EQ(FreeBuffer(out, err), 0);
  }
  return answer;
}

Answer CallErr(QVBaseErrCall call) {
  char err[QVBASE_ERR_SIZE];
  std::fill(std::begin(err), std::end(err), 'x');
  Answer answer;
  answer.code = call(err);
  answer.err = err;
  return answer;
}

void Bank::Reset(const std::string& folder) {
  char err[256] = {};
  if (!Control<bool (*)(const char*, char*, int)>("QVComTestSetFixture")(folder.c_str(), err, sizeof err)) {
    throw std::runtime_error(std::string("bank fixture: ") + err);
  }
}

void Bank::FailNext(const std::string& record) {
  char err[256] = {};
  if (!Control<bool (*)(const char*, char*, int)>("QVComTestFailNext")(record.c_str(), err, sizeof err)) {
    throw std::runtime_error(std::string("bank fault: ") + err);
  }
}

void Bank::SetInstallation(const char* folder) { Control<void (*)(const char*)>("QVComTestSetInstallation")(folder); }

void Bank::Release() { Control<void (*)()>("QVComTestRelease")(); }

int Bank::HeldCalls() { return Control<int (*)()>("QVComTestHeldCalls")(); }

namespace {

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

int Bank::Calls(int ordinal) { return static_cast<int>(CallsOf(ordinal).size()); }

std::string Bank::Field(int ordinal, int index, const char* field) {
  const std::vector<int> indexes = CallsOf(ordinal);
  if (index < 0 || static_cast<size_t>(index) >= indexes.size()) return "(no such call)";
  return CallField(indexes[static_cast<size_t>(index)], field);
}

int Bank::OutstandingBuffers() { return Control<int (*)()>("QVComTestOutstandingBuffers")(); }

}  // namespace hostapi_test
