// QVBase's own parts of the communication wrapper: the methods the earlier edition lacks
// (RequestUrl, the QVString and QVIniPlus forms, the thread binding by id) and its Comm of a
// request text, which refuses illegal bytes before anything is sent.
#include <string>
#include <string_view>

#include "bridges/internal/qvcom.h"
#include "bridges/qvcom.h"
#include "bridges/requestcheck.h"
#include "edition/exception.h"
#include "text/ascii.h"
#include "util/failure.h"

namespace {

constexpr char kCheckContext[] = "QVCom::Comm";

// The address QVCom is asked: a URL that does not start with "http" (any case) gets a scheme,
// "https://" when its host ends with the port ":443", which is removed, else "http://".
std::string AddressOf(const std::string& url) {
  constexpr std::string_view kHttp = "http";
  constexpr std::string_view kHttpsPort = ":443";
  bool hasScheme = url.size() >= kHttp.size();
  for (size_t i = 0; hasScheme && i < kHttp.size(); ++i) hasScheme = ascii::ToLower(url[i]) == kHttp[i];
  if (hasScheme) return url;
  const std::string_view host = std::string_view(url).substr(0, url.find_first_of("/?#"));
  if (host.ends_with(kHttpsPort))
    return "https://" + std::string(host.substr(0, host.size() - kHttpsPort.size())) +
           url.substr(host.size());
  return "http://" + url;
}

// A request of records: refused when the record text cannot carry it (QVIniPlus leaves a lone
// CR raw), else its text.
std::string QVIniPlusRequestText(const QVIniPlus& request) {
  for (const auto& [section, records] : request) qvcomwrap::CheckSection(section, records, true);
  return request.ToString();
}

}  // namespace

TQVCom::~TQVCom() = default;

bool TQVCom::RequestUrl(const std::string& url, const std::string& text, std::string& out) {
  char* reply = nullptr;
  const int status = pRequestUrl(AddressOf(url).c_str(), text.c_str(), &reply);
  if (reply == nullptr) return false;
  out = qvcomwrap::kQVCom.TakeText(pFreeBuffer, reply);
  return status == 0;
}

void TQVCom::Comm(int kind, const QVString& code, QVIniPlus& request, QVIniPlus& reply) {
  QVString text;
  Comm(kind, code, QVString(QVIniPlusRequestText(request)), text, false);
  reply.Parse(text);
}

void TQVCom::Comm(int kind, const QVString& code, const QVString& request, QVString& reply, bool replaceRet) {
  if (CheckRequestText(request, true, kCheckContext)) throw failure::Gbk(qvcomtexts::kIllegalRequest);
  reply = qvcomwrap::Transact(*this, kind, code, request, replaceRet, false);
}

void TQVCom::CofaceCom(int kind, const QVString& code, QVIniPlus& request, const QVString& extra,
                       QVIniPlus& reply) {
  reply.Parse(qvcomwrap::CofaceText(*this, kind, code, QVIniPlusRequestText(request), extra));
}

void TQVCom::InitThreadGlobalData(platform::DWORD threadId) { qvcomwrap::BindThread(*this, threadId); }

namespace qvcomwrap::edition {

std::string Comm(TQVCom& com, int kind, const std::string& code, const std::string& request,
                 bool replaceRet) {
  QVString reply;
  com.Comm(kind, QVString(code), QVString(request), reply, replaceRet);
  return reply;
}

}  // namespace qvcomwrap::edition
