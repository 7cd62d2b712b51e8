/*
 * Wraps QVCom's entry points, which Init binds by ordinal, into calls that take and return
 * std::string and record objects. Each call passes output pointers and an error buffer to the
 * entry point. When the entry point answers false, the call gives back any buffer it was handed
 * and throws the error text. When it succeeds, the call copies the buffer and gives it back
 * through pFreeBuffer. Record requests go through CheckSection before their text is sent. Init
 * stores the id of the constructing thread, which InitThreadGlobalData binds later.
 */
#include "bridges/qvcom.h"

#include <string_view>

#include "bridges/internal/ordinalbinding.h"
#include "bridges/internal/outsidebuffers.h"
#include "bridges/internal/qvcom.h"
#include "edition/exception.h"
#include "outside/qvcom/ordinals.h"
#include "platform/module.h"
#include "platform/threads.h"
#include "text/recordtext.h"
#include "util/failure.h"
#include "util/stlutil.h"

namespace {

using qvcomwrap::kQVCom;

// What the two editions do differently here, all of it: the text of a failed binding (GBK in
// QVBaseV1).
constexpr std::string_view kQVComBindFailed = QV_EDITION_V1 ? "取QVCom库函数地址失败！" : "QVFR036";

// Every caller in this file runs this only after its entry point answered true, so a failed call
// leaves speed unchanged.
void ReadSpeed(TQVCom& com) { com.speed = com.pGetSpeed(); }

// A buffer of the entry points that hand one out with its length: copied and given back.
struct Given {
  char* p = nullptr;
  int len = 0;

  std::string Take(const TQVCom& com) {
    char* taken = p;
    // p is cleared before TakeBuffer, which then owns and releases the buffer, so a throw there
    // cannot lead a later GiveBack to release it a second time.
    p = nullptr;
    return kQVCom.TakeBuffer(com.pFreeBuffer, taken, len);
  }
  // Gives back what a failed call handed out, if anything.
  void GiveBack(const TQVCom& com) {
    // Does nothing when no buffer was handed out.
    outsidebuffers::Library::GiveBack(com.pFreeBuffer, p);
    p = nullptr;
  }
};

// The bytes of an entry point that hands out a buffer with its length: call(&p, &len, err), the
// speed read after success when readSpeed is set, the buffer copied and given back. A call that
// answers false throws its error text, after giving back what it handed out.
template <class Call>
std::string Exchange(TQVCom& com, bool readSpeed, Call&& call) {
  Given given;
  outsidebuffers::QVComError err;
  // The error buffer is read only when the entry point answers false.
  if (!call(&given.p, &given.len, err.data())) {
    given.GiveBack(com);
    throw TException(err.Text());
  }
  if (readSpeed) ReadSpeed(com);
  return given.Take(com);
}

// The NUL-terminated reply of a call that answered ok: copied and given back. A call that
// answered false throws its error text, after giving back what it handed out.
std::string TakeReply(const TQVCom& com, bool ok, char* reply, const outsidebuffers::QVComError& err) {
  // A failed call may still have handed out a reply, so it is given back before the throw.
  if (!ok) {
    outsidebuffers::Library::GiveBack(com.pFreeBuffer, reply);
    throw TException(err.Text());
  }
  return kQVCom.TakeText(com.pFreeBuffer, reply);
}

// A request of records: refused when the record text cannot carry it, else its record text.
std::string RequestText(TIniPlus& request) {
  // Passes false, so a lone CR inside a value is allowed here, unlike the QVIniPlus form, which
  // passes true.
  for (const std::string& section : request.ListSectionName())
    qvcomwrap::CheckSection(section, request[section], false);
  return request.ToStream();
}

// The reply text of a card call (ordinals 15 and 16).
template <class Entry>
std::string CardCall(const TQVCom& com, const Entry& entry, const std::string& cardNo,
                     const std::string& cert, TIniPlus& request) {
  const std::string text = RequestText(request);
  char* reply = nullptr;
  outsidebuffers::QVComError err;
  // The certificate goes with its length, so it may hold NUL bytes; Length throws before the call
  // when it exceeds INT_MAX.
  const bool ok = entry(cardNo.c_str(), cert.data(), kQVCom.Length(cert), text.c_str(), &reply, err.data());
  return TakeReply(com, ok, reply, err);
}

}  // namespace

namespace qvcomwrap {

void CheckField(std::string_view section, std::string_view name, std::string_view value, bool loneCrRaw) {
  // The location text is built only when a throw needs it.
  const auto where = [&] { return std::string(name) + " in [" + std::string(section) + "]"; };
  // A field name may not hold "=", the record separator or any line break.
  if (name.find('=') != std::string_view::npos ||
      name.find(recordtext::kFieldSeparator) != std::string_view::npos ||
      name.find_first_of("\r\n") != std::string_view::npos) {
    throw TException("Request field name " + where() + " holds \"=\", \" ;\" or a line break.");
  }
  bool raw = false;
  // With loneCrRaw set, a CR that is not followed by LF refuses the value: "a\rb" and "a\r" are
  // refused, while "a\r\nb" passes.
  for (size_t i = 0; loneCrRaw && i < value.size() && !raw; ++i)
    raw = value[i] == '\r' && (i + 1 == value.size() || value[i + 1] != '\n');
  // Apart from that, a value may hold line breaks but never the record separator.
  if (raw || value.find(recordtext::kFieldSeparator) != std::string_view::npos) {
    throw TException("Request field " + where() +
                     " holds \" ;\" or a line break that the record text cannot carry.");
  }
}

std::string Transact(TQVCom& com, int kind, const std::string& code, const std::string& request,
                     bool replaceRet, bool readSpeed) {
  char* reply = nullptr;
  outsidebuffers::QVComError err;
  const bool ok = com.pComm(kind, code.c_str(), request.c_str(), &reply, err.data(), replaceRet);
  if (ok && readSpeed) ReadSpeed(com);
  return TakeReply(com, ok, reply, err);
}

std::string CofaceText(TQVCom& com, int kind, const std::string& code, const std::string& request,
                       const std::string& extra) {
  char* reply = nullptr;
  outsidebuffers::QVComError err;
  const bool ok = com.pCofaceCom(kind, code.c_str(), request.c_str(), extra.c_str(), &reply, err.data());
  if (ok) ReadSpeed(com);
  return TakeReply(com, ok, reply, err);
}

void BindThread(const TQVCom& com, platform::DWORD threadId) {
  outsidebuffers::QVComShortError err;
  if (!com.pInitThreadGlobalData(threadId, err.data())) throw TException(err.Text());
}

}  // namespace qvcomwrap

// Every entry point member has the prototype of its row in QVCom's ordinal table.
#define QVCOM_SIGNATURE(n, name, use, result, params) QV_SIGNATURE(TQVCom, name, use, result params)
QVCOM_ENTRY_POINTS(QVCOM_SIGNATURE)
#undef QVCOM_SIGNATURE

TQVCom::TQVCom(void* module) { Init(module); }

void TQVCom::Init(void* module) {
  // In the order of QVCom's ordinal table.
  const ordinalbinding::Binding bindings[] = {QVCOM_ENTRY_POINTS(QV_BINDING)};
  // Bind writes nothing unless every required entry point is found, so a failed Init throws and
  // leaves no entry point half bound.
  if (!ordinalbinding::Bind(static_cast<platform::HMODULE>(module), bindings))
    throw failure::Gbk(kQVComBindFailed);
  // Stored so that InitThreadGlobalData with no argument binds the thread that built the wrapper.
  threadId = platform::GetCurrentThreadId();
}

std::string TQVCom::GetSpeed() const {
  const int value = speed;
  // A negative speed gives an empty text.
  if (value < 0) return "";
  // For example, 12345 gives 12345 / 1000 = 12 and (345 - 45) / 100 = 3, so the result is
  // "12.3KB"; only one decimal digit is kept.
  return std::to_string(value / 1000) + "." + std::to_string((value % 1000 - value % 100) / 100) + "KB";
}

bool TQVCom::TestCom(const std::string& text) {
  // An optional entry point that is still unbound makes the call answer false without calling.
  if (!pTestCom) return false;
  outsidebuffers::QVComError err;
  const bool ok = pTestCom(text.c_str(), kQVCom.Length(text), err.data());
  if (ok) ReadSpeed(*this);
  return ok;
}

bool TQVCom::HttpCom(const std::string& a, const std::string& b, const std::string& c, std::string& out,
                     std::string& err) {
  if (!pHttpCom) return false;
  Given given;
  outsidebuffers::QVComError error;
  // c is passed before a and b.
  if (!pHttpCom(1, c.c_str(), a.c_str(), b.c_str(), 0, 0, &given.p, &given.len, error.data())) {
    given.GiveBack(*this);
    err = error.Text();
    return false;
  }
  ReadSpeed(*this);
  // A refused buffer is reported through err and the false return instead of a throw, matching the
  // entry point's own failure path.
  try {
    out = given.Take(*this);
  } catch (const TException& refused) {
    err = refused.message;
    return false;
  }
  return true;
}

void TQVCom::GetIni(const std::string& path, TIni& ini) {
  std::string text;
  GetFile(path, text, false);
  ini.LoadFromStream(text);
}

void TQVCom::GetFile(const std::string& path, std::string& out, bool flag) {
  out = Exchange(*this, true,
                 [&](char** p, int* len, char* err) { return pGetFile(path.c_str(), p, len, flag, err); });
}

void TQVCom::Com(int kind, const std::string& text, const std::string& data, std::string& out) {
  // The length is checked before the call, so an oversized data text throws before any buffer is
  // handed out.
  const int dataLen = kQVCom.Length(data);
  out = Exchange(*this, true, [&](char** p, int* len, char* err) {
    return pCom(kind, text.c_str(), data.data(), dataLen, p, len, err);
  });
}

std::string TQVCom::GetCert(const std::string& text) {
  return Exchange(*this, false,
                  [&](char** p, int* len, char* err) { return pGetCert(text.c_str(), p, len, err); });
}

bool TQVCom::GetDoubleCert(const std::string& text, std::string& out1, std::string& out2, std::string& out3) {
  if (!pGetDoubleCert) return false;
  Given given[3];
  outsidebuffers::QVComError err;
  const bool ok = pGetDoubleCert(text.c_str(), &given[0].p, &given[0].len, &given[1].p, &given[1].len,
                                 &given[2].p, &given[2].len, err.data());
  if (!ok) {
    // Each of the three buffers the failed call may have handed out is given back.
    for (Given& each : given) each.GiveBack(*this);
    throw TException(err.Text());
  }
  std::string texts[3];
  try {
    // Take clears each p before copying, so after a throw GiveBack releases only the buffers not
    // yet taken.
    for (int i = 0; i < 3; ++i) texts[i] = given[i].Take(*this);
  } catch (...) {
    for (Given& each : given) each.GiveBack(*this);
    throw;
  }
  // The outputs are assigned only after all three copies succeed, so a throw leaves them
  // untouched.
  out1 = std::move(texts[0]);
  out2 = std::move(texts[1]);
  out3 = std::move(texts[2]);
  return true;
}

void TQVCom::Comm(int kind, const std::string& code, TIniPlus& request, TIniPlus& reply) {
  Comm(kind, code, request, reply, false);
}

void TQVCom::Comm(int kind, const std::string& code, TIniPlus& request, TIniPlus& reply, bool replaceRet) {
  // The text goes through the edition's Comm, which in QVBase refuses illegal bytes before
  // anything is sent.
  const std::string text = qvcomwrap::edition::Comm(*this, kind, code, RequestText(request), replaceRet);
  // replaceRet also governs how the reply text is loaded.
  reply.LoadStream(text, replaceRet);
}

void TQVCom::CertLogin(const std::string& cardNo, const std::string& cert, TIniPlus& request,
                       TIniPlus& reply) {
  reply.LoadStream(CardCall(*this, pCertLogin, cardNo, cert, request), false);
}

void TQVCom::SetCertRelation(const std::string& cardNo, const std::string& cert, TIniPlus& request,
                             TIniPlus& reply) {
  reply.LoadStream(CardCall(*this, pSetCertRelation, cardNo, cert, request), false);
}

std::map<std::string, std::string> TQVCom::DataToProperty(const std::string& data, const std::string& text) {
  char* reply = nullptr;
  // The returned status is not read; a null reply makes TakeText throw.
  pDataToProperty(data.data(), kQVCom.Length(data), text.c_str(), &reply);
  std::map<std::string, std::string> items;
  STLUtil::ParseString(kQVCom.TakeText(pFreeBuffer, reply), items, recordtext::kFieldSeparator);
  return items;
}

void TQVCom::CofaceCom(int kind, const std::string& code, TIniPlus& request, const std::string& extra,
                       TIniPlus& reply) {
  reply.LoadStream(qvcomwrap::CofaceText(*this, kind, code, RequestText(request), extra), false);
}

bool TQVCom::CommString(int kind, const std::string& a, const std::string& b, std::string& out) {
  // out is cleared first, so a throw from Exchange leaves it empty.
  out.clear();
  out = Exchange(*this, true, [&](char** p, int* len, char* err) {
    return pCommString(kind, a.c_str(), b.c_str(), p, len, err);
  });
  return true;
}

void TQVCom::InitThreadGlobalData() { qvcomwrap::BindThread(*this, threadId); }

bool TQVCom::ReadSvrFiles(std::vector<std::string>& names, std::vector<std::string>& out) {
  // An empty list answers false without calling QVCom.
  if (names.empty()) return false;
  const int count = static_cast<int>(names.size());
  const std::string joined = STLUtil::ToString(names, recordtext::kFieldSeparator, false);
  char** texts = nullptr;
  outsidebuffers::QVComError err;
  const bool ok = pReadSvrFiles(joined.c_str(), &texts, err.data());
  // The array goes back however the call ended.
  struct Array {
    const TQVCom& com;
    char** texts;
    int count;
    ~Array() {
      if (texts != nullptr) com.pFreeSvrFiles(texts, count);
    }
  } array{*this, texts, count};
  if (!ok) throw TException(err.Text());
  // A call that answers true without an array throws, because count entries are read from it
  // below.
  if (texts == nullptr) kQVCom.ThrowNoBuffer();
  std::vector<std::string> files;
  files.reserve(names.size());
  for (int i = 0; i < count; ++i) {
    if (texts[i] == nullptr) kQVCom.ThrowNoBuffer();
    files.emplace_back(texts[i]);
  }
  // The copies are appended after any existing entries, and only once all of them were read, so a
  // throw leaves out unchanged.
  out.insert(out.end(), std::make_move_iterator(files.begin()), std::make_move_iterator(files.end()));
  return true;
}

std::string TQVCom::NeedRenewCert(const std::string& cardNo) {
  if (!pNeedRenewCert) return "";
  outsidebuffers::QVComAnswer answer;
  outsidebuffers::QVComError err;
  // The answer is read from a fixed local buffer, so nothing is given back; a false answer throws
  // the error text.
  if (!pNeedRenewCert(cardNo.c_str(), "", 0, answer.data(), err.data())) throw TException(err.Text());
  return answer.Text();
}
