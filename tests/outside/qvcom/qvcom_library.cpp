/*
 * Loads the library with platform LoadLibrary and binds each entry point by its ordinal into a
 * function-pointer member. The test-control entry points are looked up by name on every call
 * instead. A missing ordinal leaves its member null, but a missing control entry throws. Transact
 * and CardCall call an entry, copy the reply and error text into an Answer, then pass the reply to
 * freeBuffer, so OutstandingBuffers can show whether every buffer the library handed out came
 * back.
 */
#include "tests/outside/qvcom/qvcom_library.h"

#include <stdexcept>
#include <vector>

#include "platform/lasterror.h"
#include "platform/module.h"

namespace qvcomtest {

// Construction fails before any entry is bound. Ordinals absent from the library leave their
// members null rather than throwing.
Library::Library(const std::string& path) : module_(platform::LoadLibrary(path.c_str())) {
  if (module_ == nullptr)
    throw std::runtime_error("cannot load " + path + ": " + platform::GetLastErrorDetail());
  initCom = Entry<InitCom>(1);
  uninitCom = Entry<UninitCom>(2);
  freeBuffer = Entry<FreeBuffer>(5);
  testCom = Entry<TestCom>(7);
  getSvrDateTime = Entry<GetSvrDateTime>(8);
  getFile = Entry<GetFile>(11);
  com = Entry<Com>(13);
  getCert = Entry<GetCert>(14);
  certLogin = Entry<CertLogin>(15);
  setCertRelation = Entry<SetCertRelation>(16);
  renewCert = Entry<RenewCert>(17);
  httpCom = Entry<HttpCom>(20);
  getSpeed = Entry<GetSpeed>(21);
  comm = Entry<Comm>(22);
  dataToProperty = Entry<DataToProperty>(23);
  downloadProp = Entry<DownloadProp>(24);
  cofaceCom = Entry<CofaceCom>(25);
  commString = Entry<CommString>(26);
  readSvrFiles = Entry<ReadSvrFiles>(27);
  freeSvrFiles = Entry<FreeSvrFiles>(28);
  initThreadGlobalData = Entry<InitThreadGlobalData>(29);
  needRenewCert = Entry<NeedRenewCert>(30);
  getDoubleCert = Entry<GetDoubleCert>(31);
  requestUrl = Entry<RequestUrl>(33);
}

Library::~Library() { platform::FreeLibrary(module_); }

// MAKEINTRESOURCE packs the number into the name argument, so GetProcAddress looks the entry up by
// ordinal instead of by name.
void* Library::Ordinal(int n) const {
  return reinterpret_cast<void*>(
      platform::GetProcAddress(module_, platform::MAKEINTRESOURCE(static_cast<platform::WORD>(n))));
}

// Control entries are resolved by name on each call, and a missing one throws with its name.
template <class F>
F Library::Named(const char* name) const {
  auto entry = reinterpret_cast<F>(platform::GetProcAddress(module_, name));
  if (entry == nullptr) throw std::runtime_error(std::string("no test-control entry ") + name);
  return entry;
}

void Library::Reset() const { Named<void (*)()>("QVComTestReset")(); }

// An empty folder is passed as null, which selects the default. The zeroed buffer leaves the error
// empty if the entry writes nothing.
bool Library::SetFixture(const std::string& folder, std::string* error) const {
  char text[256] = {};
  const bool ok = Named<bool (*)(const char*, char*, int)>("QVComTestSetFixture")(
      folder.empty() ? nullptr : folder.c_str(), text, sizeof text);
  if (error != nullptr) *error = text;
  return ok;
}

bool Library::FailNext(const std::string& record, std::string* error) const {
  char text[256] = {};
  const bool ok =
      Named<bool (*)(const char*, char*, int)>("QVComTestFailNext")(record.c_str(), text, sizeof text);
  if (error != nullptr) *error = text;
  return ok;
}

void Library::SetReply(const std::string& code, const std::string& bytes) const {
  Named<void (*)(const char*, const char*, int)>("QVComTestSetReply")(code.c_str(), bytes.data(),
                                                                      static_cast<int>(bytes.size()));
}

void Library::Release() const { Named<void (*)()>("QVComTestRelease")(); }

int Library::HeldCalls() const { return Named<int (*)()>("QVComTestHeldCalls")(); }

int Library::CallCount() const { return Named<int (*)()>("QVComTestCallCount")(); }

// The first call, with a null buffer, asks for the length only; a negative length means no such
// call or field. The second call fills a buffer one byte longer for the terminator, and the string
// is cut to the reported length.
std::optional<std::string> Library::CallField(int index, const std::string& field) const {
  auto get = Named<int (*)(int, const char*, char*, int)>("QVComTestGetCall");
  const int length = get(index, field.c_str(), nullptr, 0);
  if (length < 0) return std::nullopt;
  std::vector<char> text(static_cast<size_t>(length) + 1);
  get(index, field.c_str(), text.data(), static_cast<int>(text.size()));
  return std::string(text.data(), static_cast<size_t>(length));
}

int Library::OutstandingBuffers() const { return Named<int (*)()>("QVComTestOutstandingBuffers")(); }

// Ordinal 22 is called with a final false argument. The reply is copied before freeBuffer releases
// it, and freeBuffer is called even when no reply came back.
Answer Transact(const Library& library, int kind, const std::string& code, const std::string& request) {
  Answer answer;
  char* reply = nullptr;
  char err[256] = {};
  answer.ok = library.comm(kind, code.c_str(), request.c_str(), &reply, err, false);
  if (reply != nullptr) answer.reply = reply;
  answer.error = err;
  library.freeBuffer(reply);
  return answer;
}

// The certificate goes in as pointer plus length, so it need not be terminated and may hold zero
// bytes.
Answer CardCall(const Library& library, CertLogin entry, const std::string& card, const std::string& cert,
                const std::string& request) {
  Answer answer;
  char* reply = nullptr;
  char err[256] = {};
  answer.ok = entry(card.c_str(), cert.data(), static_cast<int>(cert.size()), request.c_str(), &reply, err);
  if (reply != nullptr) answer.reply = reply;
  answer.error = err;
  library.freeBuffer(reply);
  return answer;
}

}  // namespace qvcomtest
