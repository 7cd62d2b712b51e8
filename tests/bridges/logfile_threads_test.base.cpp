// The log written from two threads at once: lines never interleave, and a cut running beside
// a write loses no line written after it; a line encrypted while a teardown takes the crypto
// wrapper away. Also run under ThreadSanitizer.
#include <gtest/gtest.h>

#include <latch>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "bridges/globals.h"
#include "bridges/logfile.h"
#include "bridges/qvcrypt.h"
#include "tests/support/logfixture.h"
#include "tests/support/qvcrypt_standin.h"

namespace logtest {
namespace {

constexpr int kLinesPerThread = 400;

// Logs kLinesPerThread lines "<name> <n>" from each of two threads at once.
void LogFromTwoThreads() {
  std::latch start(2);
  std::vector<std::thread> threads;
  for (const char* name : {"host", "keepalive"}) {
    threads.emplace_back([name, &start] {
      start.arrive_and_wait();
      for (int i = 0; i < kLinesPerThread; ++i) LogInfoAt(name + std::string(" ") + std::to_string(i), name);
    });
  }
  for (std::thread& thread : threads) thread.join();
}

// The message of a whole line, or "torn: " and the line.
std::string Message(const std::string& line) {
  const std::string prefix = std::string(kStamp) + "[" + kId + "][INFO][";
  if (line.rfind(prefix, 0) != 0) return "torn: " + line;
  const size_t close = line.find(']', prefix.size());
  if (close == std::string::npos) return "torn: " + line;
  return line.substr(close + 1);
}

TEST_F(LogTest, TwoThreadsLoggingAtOnceWriteEveryLineWhole) {
  LogFromTwoThreads();
  std::set<std::string> messages;
  for (const std::string& line : Lines()) messages.insert(Message(line));
  EXPECT_EQ(messages.size(), 2u * kLinesPerThread);
  for (const std::string& message : messages)
    EXPECT_EQ(message.rfind("torn", 0), std::string::npos) << message;
}

TEST_F(LogTest, TwoThreadsLoggingAcrossCutsKeepTheNewestLinesWhole) {
  SetItem(storekeys::kLogCfgMaxSize, "20000");  // a cut every hundred lines or so
  LogFromTwoThreads();
  EXPECT_LE(FileBytes().size(), 20000u + 100u);
  // A cut drops the oldest lines only: each thread's lines left are whole, in order, and run
  // without a gap up to its last one (a thread that finished early may have no line left).
  std::map<std::string, std::vector<int>> numbers;
  for (const std::string& line : Lines()) {
    const std::string message = Message(line);
    ASSERT_EQ(message.rfind("torn", 0), std::string::npos) << message;
    const size_t blank = message.find(' ');
    ASSERT_NE(blank, std::string::npos) << message;
    numbers[message.substr(0, blank)].push_back(std::stoi(message.substr(blank + 1)));
  }
  ASSERT_FALSE(numbers.empty());
  for (const auto& [name, seen] : numbers) {
    std::vector<int> expected;
    for (int i = kLinesPerThread - static_cast<int>(seen.size()); i < kLinesPerThread; ++i)
      expected.push_back(i);
    EXPECT_EQ(seen, expected) << name;
  }
}

// The keep-alive thread logs encrypted lines while the host's thread publishes and clears the
// crypto wrapper, as an initialisation and a teardown do: the pointer is never read and written
// at once (ThreadSanitizer checks that), and a line is written encrypted or lost, never in the
// clear.
TEST_F(LogTest, LinesLoggedWhileTheCryptoWrapperComesAndGoesAreEncryptedOrLost) {
  constexpr int kRounds = 200;
  const auto crypt = std::make_unique<TQVCrypt>(qvcrypt_test::Crypt().module, kApp);
  SetItem(storekeys::kLogCfgPassword, "Gm4TqL8vRcW2nYd7HsKp");
  std::latch start(2);
  std::thread keepAlive([&start] {
    start.arrive_and_wait();
    for (int i = 0; i < kRounds; ++i) LogInfoAt("alive " + std::to_string(i), "KeepAlive");
  });
  start.arrive_and_wait();
  for (int i = 0; i < kRounds; ++i) {
    g_QVCrypt = crypt.get();
    g_QVCrypt = nullptr;
  }
  keepAlive.join();
  const std::vector<std::string> stored = StoredLines(FileBytes());
  EXPECT_LE(stored.size(), static_cast<size_t>(kRounds));
  for (const std::string& line : stored) EXPECT_NE(Base64::Decode(line).rfind(kStamp, 0), 0u) << line;
}

}  // namespace
}  // namespace logtest
