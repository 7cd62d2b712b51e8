// Fuzz target: arbitrary reply bytes from the bank through the communication wrapper's reply
// readers, over the scripted bank (QVComTestSetReply answers the bytes as they stand). The first
// byte picks the reader; the rest is the reply.
//   Comm and CofaceCom (record text, NUL-terminated): the reply object is what LoadStream (or, in
//   QVBase, QVIniPlus::Parse) reads from the bytes up to the first NUL.
//   CommString (by length): the output is the bytes, NULs included.
//   DataToProperty: the bytes as data; the map holds only items with "=".
// No reply makes a reader throw, and every buffer the bank handed out comes back.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bridges/qvcom.h"
#include "edition/exception.h"
#include "core/iniplus.h"
#include "tests/bridges/qvcomsession.h"

namespace {

constexpr char kCode[] = "NTFUZZRP";
// Inputs between two resets of the bank, which records every call with its reply.
constexpr int kInputsPerReset = 256;

qvcomtest::OpenSession& Session() {
  static qvcomtest::OpenSession* session = new qvcomtest::OpenSession;
  return *session;
}

TIniPlus Request() {
  TIniPlus request;
  request.PutField("NTFUZZRPX", "ACCNBR", "1", 0);
  return request;
}

void RecordReply(TQVCom& com, int reader, const std::string& text) {
  TIniPlus request = Request();
  TIniPlus reply, expected;
  const bool replaceRet = reader == 1;
  if (reader == 2) {
    com.CofaceCom(1, kCode, request, "extra", reply);
  } else {
    com.Comm(1, kCode, request, reply, replaceRet);
  }
  expected.LoadStream(text.substr(0, std::strlen(text.c_str())), replaceRet);
  if (reply.ToStream() != expected.ToStream()) std::abort();
}

#if !QV_EDITION_V1
void QVIniPlusReply(TQVCom& com, const std::string& text) {
  QVIniPlus request, reply, expected;
  request[QVString("NTFUZZRPX")].emplace_back(QVProperty("ACCNBR=1"));
  com.Comm(1, QVString(kCode), request, reply);
  expected.Parse(text.substr(0, std::strlen(text.c_str())));
  if (reply.ToString() != expected.ToString()) std::abort();
}
#endif

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static int inputs = 0;
  qvcomtest::OpenSession& session = Session();
  if (++inputs % kInputsPerReset == 0) session.Renew();
  TQVCom& com = session.Com();
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  session.SetReply(kCode, text);
  const int reader = data[0] % 6;
  try {
    if (reader <= 2) {
      RecordReply(com, reader, text);
    } else if (reader == 3) {
      std::string out;
      com.CommString(1, kCode, Request().ToStream(), out);
      if (out != text) std::abort();
    } else if (reader == 4) {
      for (const auto& [key, value] : com.DataToProperty(text, "")) {
        if (key.find('=') != std::string::npos) std::abort();
      }
    } else {
#if !QV_EDITION_V1
      QVIniPlusReply(com, text);
#endif
    }
  } catch (const TException&) {
    std::abort();  // the bank answered; no reply is refused
  }
  if (session.OutstandingBuffers() != 0) std::abort();
  return 0;
}
