// QVCom.so: the communication library's 27 entry points by ordinal (declared from ordinals.h)
// and the test-control entry points by name, over the scripted bank (bank.h). README.md
// documents every entry point. As from a C library, no exception leaves an entry point: one that
// runs out of memory fails with kOutOfMemoryText (errortexts.h); what was handed out is handed
// out whole or not at all; the record of a call is kept when memory holds it.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "outside/qvcom/bank.h"
#include "outside/qvcom/callrecord.h"
#include "outside/qvcom/errortexts.h"
#include "outside/qvcom/ordinals.h"
#include "outside/qvcom/testcontrol.h"
#include "outside/standin/handout.h"
#include "outside/standin/installation.h"
#include "outside/standin/librarystate.h"
#include "platform/ordinal.h"
#include "platform/threads.h"
#include "text/mbcs.h"
#include "util/stlutil.h"

// Every entry point of the table, declared with its row's type: a definition below that differs
// from its row does not compile.
#define QVCOM_DECLARE(n, name, use, result, params) QV_EXPORT_ORDINAL(n, result, params);
QVCOM_ENTRY_POINTS(QVCOM_DECLARE)
#undef QVCOM_DECLARE

namespace {

using qvcom::Call;
using qvcom::Outcome;

// Every error text fits the smallest error buffer a caller passes (128 bytes).
constexpr size_t kErrorSize = 128;
// The answer buffer of ordinal 30.
constexpr size_t kAnswerSize = 256;
// The kind of the arrays of texts that ordinal 27 hands out (its buffers are of the usual kind).
constexpr char kTextArray[] = "texts";

qvcom::Bank& TheBank();

// Whether the unload may destroy the bank: not while a call waits in it (a held probe of a thread
// the host left running), which would then wait on a lock that is gone.
bool NoCallHeld() { return TheBank().Held() == 0; }

// The library's state lasts while it is loaded and registers no exit handler (librarystate.h).
qvcom::Bank& TheBank() {
  constinit static standin::LibraryState<qvcom::Bank> bank(NoCallHeld);
  return bank.Get([] { return qvcom::Bank(standin::InstallationFolder()); });
}

standin::HandOut& HandedOut() {
  constinit static standin::LibraryState<standin::HandOut> handOut;
  return handOut.Get();
}

// A reply buffer handed out; std::bad_alloc when memory runs out.
char* HandOut(std::string_view bytes) {
  char* buffer = HandedOut().Bytes(bytes);
  if (buffer == nullptr) throw std::bad_alloc();
  return buffer;
}

// An array of reply texts handed out.
char** HandOutTexts(const std::vector<std::string>& texts) {
  char** array = HandedOut().Texts(texts, kTextArray);
  if (array == nullptr) throw std::bad_alloc();
  return array;
}

qvcom::CallRecord& Calls() {
  constinit static standin::LibraryState<qvcom::CallRecord> calls;
  return calls.Get();
}

std::string Text(const char* text) { return text == nullptr ? std::string() : std::string(text); }

std::string Bytes(const char* data, int length) {
  return data == nullptr || length <= 0 ? std::string() : std::string(data, static_cast<size_t>(length));
}

// Writes text into a buffer of size bytes: at most size - 1 bytes, cut before a double-byte
// character that would not fit, and a NUL.
void WriteText(char* out, size_t size, std::string_view text) {
  if (out == nullptr || size == 0) return;
  size_t length = 0;
  while (length < text.size()) {
    const size_t next = length + mbcs::CharLength(text, length);
    if (next > size - 1) break;
    length = next;
  }
  std::memcpy(out, text.data(), length);
  out[length] = '\0';
}

// Runs an entry point's work: memory running out (the only exception the work throws) fails
// the call with result failed and, when the entry point has an error buffer, the text
// kOutOfMemoryText, written without allocating.
template <class Result, class Work>
Result Contained(char* err, Result failed, Work&& work) noexcept {
  try {
    return work();
  } catch (...) {
    WriteText(err, kErrorSize, qvcom::kOutOfMemoryText);
    return failed;
  }
}

// A new call entry with the ordinal and the calling thread.
Call NewCall(int ordinal) {
  return Call{{"ORD", std::to_string(ordinal)}, {"THREAD", std::to_string(platform::GetCurrentThreadId())}};
}

// Completes the call's entry with fill() and records it; an entry that memory does not hold is
// lost, the call's answer stands.
template <class Fill>
void Record(Call& call, Fill&& fill) noexcept {
  try {
    fill();
    Calls().Add(std::move(call));
  } catch (...) {
  }
}

// Ends a call that answers with a one-byte boolean: writes the error text on failure, records
// the call and gives the result.
bool Finish(Call& call, const Outcome& outcome, char* err) noexcept {
  if (!outcome.ok) WriteText(err, kErrorSize, outcome.error);
  Record(call, [&] {
    call["RESULT"] = outcome.ok ? "1" : "0";
    if (!outcome.ok) call["ERROR"] = outcome.error;
    if (outcome.ok && !outcome.replies.empty()) call["REPLY"] = outcome.replies.front();
  });
  return outcome.ok;
}

// Hands out reply i as a NUL-terminated buffer (none for the NULL fault).
void HandText(const Outcome& outcome, size_t i, char** reply) {
  if (reply == nullptr) return;
  *reply = outcome.nullReply || i >= outcome.replies.size() ? nullptr : HandOut(outcome.replies[i]);
}

// Hands out reply i with its length.
void HandBytes(const Outcome& outcome, size_t i, char** out, int* length) {
  HandText(outcome, i, out);
  if (length != nullptr) {
    *length = out != nullptr && *out != nullptr ? static_cast<int>(outcome.replies[i].size()) : 0;
  }
}

// A call whose output pointers are missing cannot be answered.
Outcome Unanswerable() { return Outcome::Fail(qvcom::DefaultErrorText("REQUEST")); }

std::string ParamUrl(const std::string& params) {
  STLUtil::StringMap items;
  STLUtil::ParseString(params, items, " ;");
  return items["URL"];
}

const char* ReleaseName(standin::HandOut::Return release) {
  switch (release) {
    case standin::HandOut::Return::kTaken:
      return "freed";
    case standin::HandOut::Return::kNull:
      return "null";
    case standin::HandOut::Return::kUnknown:
      return "unknown";
    case standin::HandOut::Return::kOtherKind:
      return "wrong kind";
  }
  return "";
}

// Serves a transaction call (ordinals 13, 22, 25, 26).
Outcome Transaction(int ordinal, const std::string& code, const std::string& request) {
  return TheBank().Serve(ordinal, code, [&] { return TheBank().Transact(code, request); });
}

}  // namespace

// 1: opens the calling thread's session to the server named by the URL item of params.
QV_EXPORT_ORDINAL(1, bool, (void* crypt, bool certLogin, const char* params, char* err)) {
  return Contained(err, false, [&] {
    Call call = NewCall(1);
    const std::string text = Text(params);
    call["CRYPT"] = crypt != nullptr ? "1" : "0";
    call["CERTLOGIN"] = certLogin ? "1" : "0";
    call["PARAMS"] = text;
    Outcome outcome = TheBank().Serve(1, ParamUrl(text), [&] { return TheBank().InitCom(certLogin, text); });
    return Finish(call, outcome, err);
  });
}

// 2: closes the calling thread's session; harmless when it has none.
QV_EXPORT_ORDINAL(2, int, ()) {
  return Contained(nullptr, 0, [&] {
    Call call = NewCall(2);
    TheBank().Serve(2, "", [] {
      TheBank().UninitCom();
      return Outcome::Reply({});
    });
    Record(call, [&] { call["RESULT"] = "1"; });
    return 1;
  });
}

// 5: gives back a buffer the library handed out (null is accepted). The buffer goes back before
// anything is allocated for the call's record.
QV_EXPORT_ORDINAL(5, void, (void* buffer)) {
  Contained(nullptr, 0, [&] {
    const char* release = ReleaseName(HandedOut().TakeBack(buffer));
    Call call = NewCall(5);
    Record(call, [&] { call["RESULT"] = release; });
    return 0;
  });
}

// 7: probes the connection.
QV_EXPORT_ORDINAL(7, bool, (const char* text, int length, char* err)) {
  return Contained(err, false, [&] {
    Call call = NewCall(7);
    const std::string probe = Bytes(text, length);
    call["TEXT"] = probe;
    call["LEN"] = std::to_string(length);
    Outcome outcome = TheBank().Serve(7, probe, [] { return TheBank().Probe(); });
    return Finish(call, outcome, err);
  });
}

// 8: the server's clock in milliseconds since 1970.
QV_EXPORT_ORDINAL(8, bool, (int64_t * ms)) {
  return Contained(nullptr, false, [&] {
    Call call = NewCall(8);
    int64_t now = 0;
    Outcome outcome =
        ms == nullptr ? Unanswerable() : TheBank().Serve(8, "", [&] { return TheBank().ServerTime(now); });
    if (outcome.ok) *ms = now;
    if (outcome.ok) outcome.replies.push_back(std::to_string(now));
    return Finish(call, outcome, nullptr);
  });
}

// 11: a file the bank offers, by name.
QV_EXPORT_ORDINAL(11, bool, (const char* path, char** out, int* length, bool flag, char* err)) {
  return Contained(err, false, [&] {
    Call call = NewCall(11);
    const std::string name = Text(path);
    call["PATH"] = name;
    call["FLAG"] = flag ? "1" : "0";
    Outcome outcome =
        out == nullptr ? Unanswerable() : TheBank().Serve(11, name, [&] { return TheBank().GetFile(name); });
    if (outcome.ok) HandBytes(outcome, 0, out, length);
    return Finish(call, outcome, err);
  });
}

// 13: a transaction whose code is text and whose request is data; the reply by length.
QV_EXPORT_ORDINAL(13, bool,
                  (int kind, const char* text, const char* data, int dataLength, char** out, int* length,
                   char* err)) {
  return Contained(err, false, [&] {
    Call call = NewCall(13);
    const std::string code = Text(text);
    const std::string request = Bytes(data, dataLength);
    call["KIND"] = std::to_string(kind);
    call["CODE"] = code;
    call["REQUEST"] = request;
    Outcome outcome = out == nullptr ? Unanswerable() : Transaction(13, code, request);
    if (outcome.ok) HandBytes(outcome, 0, out, length);
    return Finish(call, outcome, err);
  });
}

// 14: the certificate the bank issued for a card.
QV_EXPORT_ORDINAL(14, bool, (const char* cardNo, char** out, int* length, char* err)) {
  return Contained(err, false, [&] {
    Call call = NewCall(14);
    const std::string card = Text(cardNo);
    call["CARD"] = card;
    Outcome outcome =
        out == nullptr ? Unanswerable() : TheBank().Serve(14, card, [&] { return TheBank().GetCert(card); });
    if (outcome.ok) HandBytes(outcome, 0, out, length);
    return Finish(call, outcome, err);
  });
}

namespace {

// Ordinals 15 and 16: a card call with the certificate and a request; the reply NUL-terminated.
bool CardRequest(int ordinal, const char* cardNo, const char* cert, int certLength, const char* request,
                 char** reply, char* err) {
  return Contained(err, false, [&] {
    Call call = NewCall(ordinal);
    const std::string card = Text(cardNo);
    const std::string certificate = Bytes(cert, certLength);
    const std::string text = Text(request);
    call["CARD"] = card;
    call["CERT"] = certificate;
    call["REQUEST"] = text;
    Outcome outcome = reply == nullptr ? Unanswerable() : TheBank().Serve(ordinal, card, [&] {
      return ordinal == 15 ? TheBank().CertLogin(card, certificate, text)
                           : TheBank().SetCertRelation(card, certificate, text);
    });
    if (outcome.ok) HandText(outcome, 0, reply);
    return Finish(call, outcome, err);
  });
}

}  // namespace

// 15: the login with a certificate card (the NTUSRLGN request).
QV_EXPORT_ORDINAL(15, bool,
                  (const char* cardNo, const char* cert, int certLength, const char* request, char** reply,
                   char* err)) {
  return CardRequest(15, cardNo, cert, certLength, request, reply, err);
}

// 16: binds a card to a login name (the NTSETRLT request).
QV_EXPORT_ORDINAL(16, bool,
                  (const char* cardNo, const char* cert, int certLength, const char* request, char** reply,
                   char* err)) {
  return CardRequest(16, cardNo, cert, certLength, request, reply, err);
}

// 17: a certificate renewal request made by the card.
QV_EXPORT_ORDINAL(17, bool,
                  (const char* cardNo, const char* cert, int certLength, int dataLength, const char* data,
                   char* err)) {
  return Contained(err, false, [&] {
    Call call = NewCall(17);
    const std::string card = Text(cardNo);
    const std::string certificate = Bytes(cert, certLength);
    const std::string request = Bytes(data, dataLength);
    call["CARD"] = card;
    call["CERT"] = certificate;
    call["DATA"] = request;
    Outcome outcome =
        TheBank().Serve(17, card, [&] { return TheBank().RenewCert(card, certificate, request); });
    return Finish(call, outcome, err);
  });
}

namespace {

// Ordinals 18, 19 and 32: bound by the wrapper, never called; they answer nothing.
int Unused(int ordinal) {
  return Contained(nullptr, 0, [&] {
    Call call = NewCall(ordinal);
    Record(call, [&] { call["RESULT"] = "0"; });
    return 0;
  });
}

}  // namespace

QV_EXPORT_ORDINAL(18, int, ()) { return Unused(18); }
QV_EXPORT_ORDINAL(19, int, ()) { return Unused(19); }

// 20: an HTTP exchange; the bank answers the address given first after the mode.
QV_EXPORT_ORDINAL(20, bool,
                  (int mode, const char* text1, const char* text2, const char* text3, int zero1, int zero2,
                   char** out, int* length, char* err)) {
  return Contained(err, false, [&] {
    Call call = NewCall(20);
    const std::string url = Text(text1);
    call["MODE"] = std::to_string(mode);
    call["TEXT1"] = url;
    call["TEXT2"] = Text(text2);
    call["TEXT3"] = Text(text3);
    call["ZERO"] = std::to_string(zero1) + "," + std::to_string(zero2);
    Outcome outcome =
        out == nullptr ? Unanswerable() : TheBank().Serve(20, url, [&] { return TheBank().RequestUrl(url); });
    if (outcome.ok) HandBytes(outcome, 0, out, length);
    return Finish(call, outcome, err);
  });
}

// 21: the speed of the last transfer.
QV_EXPORT_ORDINAL(21, int, ()) {
  return Contained(nullptr, 0, [&] {
    Call call = NewCall(21);
    int speed = 0;
    TheBank().Serve(21, "", [&] {
      speed = TheBank().Speed();
      return Outcome::Reply({});
    });
    Record(call, [&] { call["RESULT"] = std::to_string(speed); });
    return speed;
  });
}

// 22: a transaction; the reply NUL-terminated.
QV_EXPORT_ORDINAL(22, bool,
                  (int kind, const char* code, const char* request, char** reply, char* err,
                   bool replaceRet)) {
  return Contained(err, false, [&] {
    Call call = NewCall(22);
    const std::string transaction = Text(code);
    const std::string text = Text(request);
    call["KIND"] = std::to_string(kind);
    call["CODE"] = transaction;
    call["REQUEST"] = text;
    call["FLAG"] = replaceRet ? "1" : "0";
    Outcome outcome = reply == nullptr ? Unanswerable() : Transaction(22, transaction, text);
    if (outcome.ok) HandText(outcome, 0, reply);
    return Finish(call, outcome, err);
  });
}

// 23: the KEY=VALUE items of data joined by " ;".
QV_EXPORT_ORDINAL(23, int, (const char* data, int dataLength, const char* text, char** reply)) {
  return Contained(nullptr, 1, [&] {
    Call call = NewCall(23);
    const std::string bytes = Bytes(data, dataLength);
    call["DATA"] = bytes;
    call["TEXT"] = Text(text);
    Outcome outcome = reply == nullptr
                          ? Unanswerable()
                          : TheBank().Serve(23, "", [&] { return TheBank().DataToProperty(bytes); });
    if (outcome.ok) HandText(outcome, 0, reply);
    return Finish(call, outcome, nullptr) ? 0 : 1;
  });
}

// 24: puts the bank's property files into the installation's SysProp folder.
QV_EXPORT_ORDINAL(24, bool, (char* err)) {
  return Contained(err, false, [&] {
    Call call = NewCall(24);
    Outcome outcome = TheBank().Serve(24, "", [] { return TheBank().DownloadProp(); });
    return Finish(call, outcome, err);
  });
}

// 25: a transaction with an extra text; the reply NUL-terminated.
QV_EXPORT_ORDINAL(25, bool,
                  (int kind, const char* code, const char* request, const char* extra, char** reply,
                   char* err)) {
  return Contained(err, false, [&] {
    Call call = NewCall(25);
    const std::string transaction = Text(code);
    const std::string text = Text(request);
    call["KIND"] = std::to_string(kind);
    call["CODE"] = transaction;
    call["REQUEST"] = text;
    call["EXTRA"] = Text(extra);
    Outcome outcome = reply == nullptr ? Unanswerable() : Transaction(25, transaction, text);
    if (outcome.ok) HandText(outcome, 0, reply);
    return Finish(call, outcome, err);
  });
}

// 26: a transaction whose code is the first text and whose request the second; the reply by
// length.
QV_EXPORT_ORDINAL(26, bool,
                  (int kind, const char* first, const char* second, char** out, int* length, char* err)) {
  return Contained(err, false, [&] {
    Call call = NewCall(26);
    const std::string code = Text(first);
    const std::string request = Text(second);
    call["KIND"] = std::to_string(kind);
    call["CODE"] = code;
    call["REQUEST"] = request;
    Outcome outcome = out == nullptr ? Unanswerable() : Transaction(26, code, request);
    if (outcome.ok) HandBytes(outcome, 0, out, length);
    return Finish(call, outcome, err);
  });
}

// 27: the files named (joined by " ;"), one NUL-terminated text each, in an array.
QV_EXPORT_ORDINAL(27, bool, (const char* names, char*** array, char* err)) {
  return Contained(err, false, [&] {
    Call call = NewCall(27);
    const std::string joined = Text(names);
    call["NAMES"] = joined;
    STLUtil::StringList list;
    STLUtil::ParseString(joined, " ;", list);
    Outcome outcome = array == nullptr
                          ? Unanswerable()
                          : TheBank().Serve(27, joined, [&] { return TheBank().ReadSvrFiles(list); });
    if (outcome.ok) *array = outcome.nullReply ? nullptr : HandOutTexts(outcome.replies);
    return Finish(call, outcome, err);
  });
}

// 28: gives back an array of ordinal 27.
// The array goes back before anything is allocated for the call's record.
QV_EXPORT_ORDINAL(28, int, (char** array, int count)) {
  return Contained(nullptr, 0, [&] {
    bool countMatches = true;
    const char* release = ReleaseName(HandedOut().TakeBackTexts(array, count, kTextArray, countMatches));
    Call call = NewCall(28);
    Record(call, [&] {
      call["COUNT"] = std::to_string(count);
      call["RESULT"] = release;
      if (!countMatches) call["ERROR"] = "count differs from the array's";
    });
    return 0;
  });
}

// 29: binds the calling thread to the session of the thread with the given id.
QV_EXPORT_ORDINAL(29, bool, (uint32_t threadId, char* err)) {
  return Contained(err, false, [&] {
    Call call = NewCall(29);
    call["ID"] = std::to_string(threadId);
    Outcome outcome =
        TheBank().Serve(29, std::to_string(threadId), [&] { return TheBank().BindThread(threadId); });
    return Finish(call, outcome, err);
  });
}

// 30: the state of the card's certificate at the bank, into a 256-byte answer buffer.
QV_EXPORT_ORDINAL(30, bool, (const char* cardNo, const char* text, int number, char* answer, char* err)) {
  return Contained(err, false, [&] {
    Call call = NewCall(30);
    const std::string card = Text(cardNo);
    call["CARD"] = card;
    call["TEXT"] = Text(text);
    call["NUMBER"] = std::to_string(number);
    Outcome outcome = answer == nullptr
                          ? Unanswerable()
                          : TheBank().Serve(30, card, [&] { return TheBank().NeedRenewCert(card); });
    if (outcome.ok && !outcome.nullReply) WriteText(answer, kAnswerSize, outcome.replies.front());
    return Finish(call, outcome, err);
  });
}

// 31: the three texts of a new-authority certificate for the card.
QV_EXPORT_ORDINAL(31, bool,
                  (const char* cardNo, char** out1, int* length1, char** out2, int* length2, char** out3,
                   int* length3, char* err)) {
  return Contained(err, false, [&] {
    Call call = NewCall(31);
    const std::string card = Text(cardNo);
    call["CARD"] = card;
    const bool answerable = out1 != nullptr && out2 != nullptr && out3 != nullptr;
    Outcome outcome =
        !answerable ? Unanswerable() : TheBank().Serve(31, card, [&] { return TheBank().GetDoubleCert(card); });
    if (outcome.ok) {
      // The three go out together: one that memory does not hold takes back those before it.
      char** outs[] = {out1, out2, out3};
      int* lengths[] = {length1, length2, length3};
      for (size_t i = 0; i < 3; ++i) {
        try {
          HandBytes(outcome, i, outs[i], lengths[i]);
        } catch (...) {
          for (size_t j = 0; j < i; ++j) HandedOut().TakeBack(std::exchange(*outs[j], nullptr));
          throw;
        }
      }
    }
    return Finish(call, outcome, err);
  });
}

QV_EXPORT_ORDINAL(32, int, ()) { return Unused(32); }

// 33: asks an address; status 0 is success, and the reply (the explanation otherwise) is
// NUL-terminated.
QV_EXPORT_ORDINAL(33, int, (const char* url, const char* proxy, char** reply)) {
  return Contained(nullptr, -1, [&] {
    Call call = NewCall(33);
    const std::string address = Text(url);
    call["URL"] = address;
    call["PROXY"] = Text(proxy);
    if (reply == nullptr) {
      Finish(call, Unanswerable(), nullptr);
      return -1;
    }
    Outcome outcome = TheBank().Serve(33, address, [&] { return TheBank().RequestUrl(address); });
    const int status = outcome.ok ? 0 : (outcome.status != 0 ? outcome.status : -1);
    if (outcome.replies.empty()) outcome.replies.push_back(outcome.error);
    HandText(outcome, 0, reply);
    Record(call, [&] {
      call["RESULT"] = std::to_string(status);
      call["REPLY"] = outcome.replies.front();
    });
    return status;
  });
}

// Test control.

QV_EXPORT_NAMED void QVComTestReset() {
  TheBank().Reset();
  Calls().Clear();
}

QV_EXPORT_NAMED bool QVComTestSetFixture(const char* folder, char* err, int size) {
  std::string error;
  const bool ok = TheBank().SetFixture(folder, error);
  Calls().Clear();
  if (!ok && size > 0) WriteText(err, static_cast<size_t>(size), error);
  return ok;
}

QV_EXPORT_NAMED void QVComTestSetInstallation(const char* folder) { TheBank().SetInstallation(folder); }

QV_EXPORT_NAMED bool QVComTestFailNext(const char* record, char* err, int size) {
  std::string error;
  const bool ok = TheBank().InjectFault(Text(record), error);
  if (!ok && size > 0) WriteText(err, static_cast<size_t>(size), error);
  return ok;
}

QV_EXPORT_NAMED void QVComTestSetReply(const char* code, const char* bytes, int length) {
  TheBank().SetReply(Text(code), Bytes(bytes, length));
}

QV_EXPORT_NAMED void QVComTestRelease() { TheBank().Release(); }

QV_EXPORT_NAMED int QVComTestHeldCalls() { return TheBank().Held(); }

QV_EXPORT_NAMED int QVComTestCallCount() { return static_cast<int>(Calls().Count()); }

QV_EXPORT_NAMED int QVComTestGetCall(int index, const char* field, char* out, int size) {
  if (index < 0 || field == nullptr) return -1;
  std::optional<std::string> value = Calls().Field(static_cast<size_t>(index), field);
  if (!value) return -1;
  if (out != nullptr && size > 0) {
    const size_t length = std::min(value->size(), static_cast<size_t>(size) - 1);
    std::memcpy(out, value->data(), length);
    out[length] = '\0';
  }
  return static_cast<int>(value->size());
}

QV_EXPORT_NAMED int QVComTestOutstandingBuffers() { return static_cast<int>(HandedOut().Outstanding()); }
