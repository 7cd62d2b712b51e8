// The test control, the variants without an entry point, the per-thread binding and the
// secure channel's preparation.
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/threads.h"
#include "tests/outside/qvcrypt/qvcrypt_fixture.h"

namespace qvcrypt_test {
namespace {

using ControlTest = QVCryptTest;

// A failed call leaves len at its starting 0, so the result is then the empty text.
std::string CardNumber(const Library& q) {
  char out[128];
  int len = 0;
  q.getIcno("", out, &len);
  return std::string(out, len);
}

TEST_F(ControlTest, InjectedFailureHitsTheNextCallOnly) {
  // failNext arms a single failure for ordinal 13 with this error text, and the retry on the next
  // line succeeds.
  q.failNext(13, "card reader unplugged");
  const std::string cert = qvcrypt::softcard::CertText(Holder().certPem);
  char buffer[2048];
  cert.copy(buffer, sizeof buffer);
  int len = static_cast<int>(cert.size());
  char err[256] = {};
  EXPECT_FALSE(q.loadCert(buffer, &len, err));
  EXPECT_STREQ(err, "card reader unplugged");
  EXPECT_TRUE(q.loadCert(buffer, &len, err));

  q.failNext(9, "");
  EXPECT_EQ(CardNumber(q), "");
  EXPECT_EQ(CardNumber(q), kCardNumber);
  // The counts include the failed calls, giving two calls each for ordinals 9 and 13.
  EXPECT_EQ(q.callCount(9), 2);
  EXPECT_EQ(q.callCount(13), 2);

  q.failNext(9, "");
  // reset drops both the armed failure and the counts, and the card folder is set again after it.
  q.reset();
  q.setCardFolder(CardFolder().c_str());
  EXPECT_EQ(q.callCount(9), 0);
  EXPECT_EQ(CardNumber(q), kCardNumber);
}

TEST_F(ControlTest, ExportsTheOrdinalsOfItsTable) {
  const std::vector<int> all = {1,  2,  3,  4,  6,  8,  9,  10, 13, 14, 15, 16, 17, 18, 19, 20,
                                21, 22, 23, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 39, 43};
  std::vector<int> exported;
  // Ordinal returns null for an ordinal the table lacks, and scanning 1 to 64 finds exactly the 32
  // listed.
  for (int n = 1; n <= 64; ++n) {
    if (q.Ordinal<void()>(n) != nullptr) exported.push_back(n);
  }
  EXPECT_EQ(exported, all);
}

TEST_F(ControlTest, ThreadsBindToTheInitialisingThread) {
  char err[128] = {};
  const platform::DWORD main = platform::GetCurrentThreadId();
  // Before loginThreadInit no thread is bound, so even the main thread is refused.
  EXPECT_FALSE(q.initThread(main, err));
  EXPECT_EQ(std::string(err), "Thread " + std::to_string(main) + " has not initialised QVCrypt.");
  EXPECT_EQ(q.loginThreadInit("QVDemo"), 1);
  EXPECT_EQ(q.loginThreadInit(nullptr), 0);
  bool bound = false;
  bool strangerBound = true;
  // A worker naming the initialising thread's id is bound, but naming its own id it is refused.
  std::thread worker([&] {
    char workerErr[128] = {};
    bound = q.initThread(main, workerErr);
    strangerBound = q.initThread(platform::GetCurrentThreadId(), workerErr);
  });
  worker.join();
  EXPECT_TRUE(bound);
  EXPECT_FALSE(strangerBound);
}

TEST_F(ControlTest, ChannelNeedsAChainFileWithCertificates) {
  const std::string chain = dir_.File("qv_chain.dat");
  // A missing file and a file without certificates are both refused.
  EXPECT_FALSE(q.createFse(chain.c_str(), 1));
  std::ofstream(chain) << "no certificates here\n";
  EXPECT_FALSE(q.createFse(chain.c_str(), 1));
  std::ofstream(chain) << TestCa().certPem;
  EXPECT_TRUE(q.createFse(chain.c_str(), 0));
  EXPECT_EQ(q.releaseFse(), 1);
  EXPECT_EQ(q.releaseFse(), 1);  // harmless with nothing prepared
  EXPECT_TRUE(q.createFse(chain.c_str(), 0));  // the same chain again
  std::ofstream(chain) << "no certificates here\n";
  // The chain file is read again on each call, so rewriting it without certificates makes a later
  // preparation fail.
  EXPECT_FALSE(q.createFse(chain.c_str(), 0));  // and no longer once it changed
  EXPECT_FALSE(q.createFse(nullptr, 1));
}

}  // namespace
}  // namespace qvcrypt_test
