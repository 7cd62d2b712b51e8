#include "tests/session/hostapi_fixture.h"

#include <stdexcept>

#include "bridges/globals.h"
#include "bridges/qvcom.h"
#include "bridges/storeclient.h"
#include "core/iniplus.h"
#include "platform/module.h"
#include "session/dllfun.h"
#include "sysinfo/sysinfo.h"
#include "vcl/application.h"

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

void Bank::Reset() {
  char err[256] = {};
  if (!Control<bool (*)(const char*, char*, int)>("QVComTestSetFixture")(QV_BANK_FIXTURE, err, sizeof err)) {
    throw std::runtime_error(std::string("bank fixture: ") + err);
  }
}

void Bank::FailNext(const std::string& record) {
  char err[256] = {};
  if (!Control<bool (*)(const char*, char*, int)>("QVComTestFailNext")(record.c_str(), err, sizeof err)) {
    throw std::runtime_error(std::string("bank fault: ") + err);
  }
}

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

HostApiTest::HostApiTest() : install_(kApp) {
  install_.WithStore().WithLanguage().WithCrypt().WithComm().WithFolder("SysData");
  Bank::Reset();
}

// Every keep-alive thread has ended when a test ends (its held probe released first): none may
// run on into the next test or the process's end.
HostApiTest::~HostApiTest() {
  Bank::Release();
  ReleaseGlobals(true);
  Bank::Reset();
  ResetStoreLibraryForTests();
  vcl::Application->SetHandle(nullptr);
}

std::string HostApiTest::Init() {
  const Answer answer = CallList(InitModule, kInitParams);
  EXPECT_EQ(answer.code, 0) << answer.err;
  return answer.out;
}

void HostApiTest::LogIn(const std::string& name, const std::string& password) {
  char err[128] = {};
  if (!g_QVCom->pInitCom(nullptr, false, "APPNAM=QVDemo ;URL=demo.quorvane.test:80", err)) {
    throw std::runtime_error(std::string("pInitCom: ") + err);
  }
  TIniPlus request, reply;
  request.PutProperty("NTUSRLGNX", {{"LGNNAM", name}, {"LGNPWD", password}}, 0);
  g_QVCom->Comm(2000, "NTUSRLGN", request, reply);
  g_SysInfo->UserInfo.SetLoginName(name);
  g_SysInfo->UserInfo.SetStatus(1);
}

}  // namespace hostapi_test
