// The store client used from two threads at once, as the host's thread and the keep-alive
// thread use it. Also built under ThreadSanitizer (the "tsan" preset).
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "bridges/storeclient.h"
#include "tests/bridges/storefixture.h"

namespace {

constexpr int kRounds = 2000;

TEST_F(StoreClientTest, TwoThreadsWriteAndReadAtOnce) {
  testsupport::TesseraControl store = Load();
  StoreSetInt("T:SHARED", 0);
  std::atomic<int> failures{0};
  auto check = [&](bool ok) {
    if (!ok) failures.fetch_add(1);
  };

  // One thread counts a shared key up and keeps a map of its own; the other reads the count,
  // which never goes down, and keeps a text and a list of its own.
  std::thread writer([&] {
    for (int i = 1; i <= kRounds; ++i) {
      StoreSetInt("T:SHARED", i);
      StoreSetMapItem("T:WRITER", "ROUND", std::to_string(i));
      check(StoreGetMapItem("T:WRITER", "ROUND") == std::to_string(i));
    }
  });
  std::thread reader([&] {
    int last = 0;
    for (int i = 1; i <= kRounds; ++i) {
      const int seen = StoreGetInt("T:SHARED");
      check(seen >= last && seen <= kRounds);
      last = seen;
      StoreSetString("T:READER", std::to_string(i));
      check(StoreGetString("T:READER") == std::to_string(i));
      StoreSetList("T:LIST", {"a", std::to_string(i)});
      check(StoreGetList("T:LIST") == STLUtil::StringList{"a", std::to_string(i)});
    }
  });
  writer.join();
  reader.join();

  EXPECT_EQ(failures.load(), 0);
  EXPECT_EQ(StoreGetInt("T:SHARED"), kRounds);
  EXPECT_EQ(StoreGetMap("T:WRITER"), (STLUtil::StringMap{{"ROUND", std::to_string(kRounds)}}));
  EXPECT_EQ(store.OutstandingBuffers(), 0);
}

}  // namespace
