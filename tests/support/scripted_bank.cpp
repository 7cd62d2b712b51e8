/*
 * BankLibrary binds QVCom's entry points by ordinal once, when it loads the library. It looks up
 * the test control functions by name on every call and throws when one is absent. ScriptedBank
 * wraps one BankLibrary, loaded on first use from the build's file and kept for the process, and
 * turns the control's refusals into exceptions. Its per-ordinal queries scan the whole call record
 * each time, keeping the indexes whose ORD field equals the ordinal's decimal text.
 */
#include "tests/support/scripted_bank.h"

#include <stdexcept>
#include <vector>

#include "outside/qvcom/testcontrol.h"
#include "platform/lasterror.h"
#include "platform/module.h"

namespace testsupport {

BankLibrary::BankLibrary(const std::string& path) : module_(platform::LoadLibrary(path.c_str())) {
  if (module_ == nullptr)
    throw std::runtime_error("cannot load " + path + ": " + platform::GetLastErrorDetail());
// Expands once per row of the entry-point table, setting p<name> to the entry at that row's
// ordinal; an entry the library lacks stays null, as Ordinal gives it.
#define QVCOMTEST_BIND(n, name, use, result, params) p##name = reinterpret_cast<qvcomtest::name>(Ordinal(n));
  QVCOM_ENTRY_POINTS(QVCOMTEST_BIND)
#undef QVCOMTEST_BIND
}

BankLibrary::~BankLibrary() { platform::FreeLibrary(module_); }

// MAKEINTRESOURCE passes the number as an ordinal rather than a name; n is cut to a WORD first, so
// only 0 to 65535 name distinct entries.
void* BankLibrary::Ordinal(int n) const {
  return reinterpret_cast<void*>(
      platform::GetProcAddress(module_, platform::MAKEINTRESOURCE(static_cast<platform::WORD>(n))));
}

// The name is looked up anew on each call; a missing entry throws instead of handing back null.
template <class F>
F BankLibrary::Named(const char* name) const {
  auto entry = reinterpret_cast<F>(platform::GetProcAddress(module_, name));
  if (entry == nullptr) throw std::runtime_error(std::string("QVCom has no ") + name);
  return entry;
}

void BankLibrary::Reset() const { Named<decltype(&QVComTestReset)>("QVComTestReset")(); }

bool BankLibrary::SetFixture(const std::string& folder, std::string* error) const {
  char text[256] = {};
  // An empty folder goes as null, which selects the default fixture.
  const bool ok = Named<decltype(&QVComTestSetFixture)>("QVComTestSetFixture")(
      folder.empty() ? nullptr : folder.c_str(), text, sizeof text);
  // The error is overwritten whether or not the call succeeded; the zero-filled buffer gives an
  // empty string when nothing was written.
  if (error != nullptr) *error = text;
  return ok;
}

void BankLibrary::SetInstallation(const char* folder) const {
  Named<decltype(&QVComTestSetInstallation)>("QVComTestSetInstallation")(folder);
}

bool BankLibrary::FailNext(const std::string& record, std::string* error) const {
  char text[256] = {};
  const bool ok = Named<decltype(&QVComTestFailNext)>("QVComTestFailNext")(record.c_str(), text, sizeof text);
  if (error != nullptr) *error = text;
  return ok;
}

void BankLibrary::SetReply(const std::string& code, const std::string& bytes) const {
  // The length goes as an int, so the bytes may hold zeros and need no terminator.
  Named<decltype(&QVComTestSetReply)>("QVComTestSetReply")(code.c_str(), bytes.data(),
                                                           static_cast<int>(bytes.size()));
}

void BankLibrary::Release() const { Named<decltype(&QVComTestRelease)>("QVComTestRelease")(); }

int BankLibrary::HeldCalls() const { return Named<decltype(&QVComTestHeldCalls)>("QVComTestHeldCalls")(); }

int BankLibrary::CallCount() const { return Named<decltype(&QVComTestCallCount)>("QVComTestCallCount")(); }

std::optional<std::string> BankLibrary::CallField(int index, const std::string& field) const {
  auto get = Named<decltype(&QVComTestGetCall)>("QVComTestGetCall");
  // A first call with no buffer gives the length, negative when there is no such call or field. A
  // buffer of length + 1 then leaves room for a terminator, which the returned string excludes;
  // for an ORD of "7", the length is 1 and the buffer is 2.
  const int length = get(index, field.c_str(), nullptr, 0);
  if (length < 0) return std::nullopt;
  std::vector<char> text(static_cast<size_t>(length) + 1);
  get(index, field.c_str(), text.data(), static_cast<int>(text.size()));
  return std::string(text.data(), static_cast<size_t>(length));
}

int BankLibrary::OutstandingBuffers() const {
  return Named<decltype(&QVComTestOutstandingBuffers)>("QVComTestOutstandingBuffers")();
}

namespace {

// The record's indexes of the calls of the entry point.
std::vector<int> CallsOf(int ordinal) {
  const BankLibrary& bank = ScriptedBank::Library();
  std::vector<int> indexes;
  const int count = bank.CallCount();
  for (int i = 0; i < count; ++i) {
    // A call without an ORD field gives nullopt and never matches. Ordinal 7 matches only the text
    // "7".
    if (bank.CallField(i, "ORD") == std::to_string(ordinal)) indexes.push_back(i);
  }
  return indexes;
}

}  // namespace

const BankLibrary& ScriptedBank::Library() {
  // A function-local static: loaded on the first call from any thread, and freed only at process
  // exit.
  static const BankLibrary library(built::kQVCom);
  return library;
}

void ScriptedBank::Reset(const std::string& folder) {
  std::string error;
  if (!Library().SetFixture(folder, &error)) throw std::runtime_error("bank fixture: " + error);
}

void ScriptedBank::FailNext(const std::string& record) {
  std::string error;
  if (!Library().FailNext(record, &error)) throw std::runtime_error("bank fault: " + error);
}

void ScriptedBank::SetReply(const std::string& code, const std::string& bytes) {
  Library().SetReply(code, bytes);
}

void ScriptedBank::SetInstallation(const char* folder) { Library().SetInstallation(folder); }

void ScriptedBank::Release() { Library().Release(); }

int ScriptedBank::HeldCalls() { return Library().HeldCalls(); }

int ScriptedBank::Calls(int ordinal) { return static_cast<int>(CallsOf(ordinal).size()); }

std::string ScriptedBank::Field(int ordinal, int index, const char* field) {
  const std::vector<int> indexes = CallsOf(ordinal);
  // An index past the calls of that ordinal gives the text "(no such call)", while a call lacking
  // the field gives an empty string.
  if (index < 0 || static_cast<size_t>(index) >= indexes.size()) return "(no such call)";
  return Library().CallField(indexes[static_cast<size_t>(index)], field).value_or("");
}

int ScriptedBank::OutstandingBuffers() { return Library().OutstandingBuffers(); }

}  // namespace testsupport
