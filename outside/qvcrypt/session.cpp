#include "outside/qvcrypt/session.h"

#include <openssl/pem.h>

#include <climits>
#include <mutex>
#include <set>

#include "outside/qvcrypt/ossl.h"
#include "outside/standin/librarystate.h"
#include "platform/paths.h"

namespace qvcrypt {

namespace {

struct Session {
  std::mutex lock;
  std::set<uint32_t> owners;
  int channelCertificates = 0;
  // The last chain file's text and its certificates, so that the same chain is not parsed again.
  std::string chain;
  int chainCertificates = 0;
};

Session& TheSession() {
  constinit static standin::LibraryState<Session> session;
  return session.Get();
}

int CountCertificates(const std::string& pem) {
  if (pem.size() > INT_MAX) return 0;
  Owned<BIO> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
  int count = 0;
  while (bio) {
    Owned<X509> cert(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr));
    if (!cert) break;
    ++count;
  }
  return count;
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
  if (pem != session.chain) {
    session.chainCertificates = CountCertificates(pem);
    session.chain = std::move(pem);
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
