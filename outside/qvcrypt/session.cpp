#include "outside/qvcrypt/session.h"

#include <openssl/err.h>
#include <openssl/pem.h>

#include <climits>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "outside/qvcrypt/ossl.h"
#include "outside/standin/librarystate.h"
#include "platform/paths.h"

namespace qvcrypt {

namespace {

struct Session {
  std::mutex lock;
  std::set<uint32_t> owners;
  int channelCertificates = 0;
  // The last chain file's text read to its end and its certificates, so that the same chain is
  // not parsed again.
  std::optional<std::string> chain;
  int chainCertificates = 0;
};

Session& TheSession() {
  constinit static standin::LibraryState<Session> session;
  return session.Get();
}

// The certificates of a chain file's text, counted into count: true when the text was read to
// its end, false when the reading stopped before (memory ran out, or the text is damaged), with
// the certificates before that point counted.
bool CountCertificates(const std::string& pem, int& count) {
  count = 0;
  if (pem.size() > INT_MAX) return false;
  ERR_clear_error();
  Owned<BIO> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
  if (!bio) return false;
  while (Owned<X509> cert{PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr)}) ++count;
  // At the end the reader finds no further certificate to start: any other error stopped it.
  const unsigned long error = ERR_peek_last_error();
  ERR_clear_error();
  return ERR_GET_LIB(error) == ERR_LIB_PEM && ERR_GET_REASON(error) == PEM_R_NO_START_LINE;
}

}  // namespace

void InitForApplication(uint32_t thread) {
  Session& session = TheSession();
  std::lock_guard<std::mutex> guard(session.lock);
  session.owners.insert(thread);
}

bool IsSessionThread(uint32_t owner) {
  Session& session = TheSession();
  std::lock_guard<std::mutex> guard(session.lock);
  return session.owners.count(owner) != 0;
}

bool PrepareChannel(const std::string& chainFile) {
  std::string pem;
  const bool read = platform::ReadWholeFile(chainFile, pem, platform::kMaxInstallationFileSize);
  Session& session = TheSession();
  std::lock_guard<std::mutex> guard(session.lock);
  if (!read) {
    session.channelCertificates = 0;
    return false;
  }
  if (!session.chain || pem != *session.chain) {
    // Only a text read to its end is kept: a reading that stopped early (memory that ran out
    // passes) is made again the next time.
    session.chain.reset();
    if (CountCertificates(pem, session.chainCertificates)) session.chain = std::move(pem);
  }
  session.channelCertificates = session.chainCertificates;
  return session.channelCertificates > 0;
}

void ReleaseChannel() {
  Session& session = TheSession();
  std::lock_guard<std::mutex> guard(session.lock);
  session.channelCertificates = 0;
}

void ResetSession() {
  Session& session = TheSession();
  std::lock_guard<std::mutex> guard(session.lock);
  session.owners.clear();
  session.channelCertificates = 0;
}

}  // namespace qvcrypt
