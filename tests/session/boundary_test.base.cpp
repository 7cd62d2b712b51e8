// The boundary of the C calls: the error text written into the host's buffer, the boundary rule
// and the result-code map, and the result buffers.
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

#include "edition/exception.h"
#include "session/boundary.h"
#include "session/dllfun.h"
#include "session/hosttexts.h"
#include "session/qvbase_api.h"
#include "vcl/sysutils.h"

namespace {

// The host's buffer, with guard bytes after QVBASE_ERR_SIZE that nothing may touch.
struct ErrBuffer {
  char bytes[QVBASE_ERR_SIZE + 16];
  ErrBuffer() { std::memset(bytes, '#', sizeof bytes); }
  bool GuardIntact() const {
    for (size_t i = QVBASE_ERR_SIZE; i < sizeof bytes; ++i) {
      if (bytes[i] != '#') return false;
    }
    return true;
  }
};

TEST(ErrorText, IsCutOnAWholeCharacterWithinTheBound) {
  struct Case {
    std::string text;
    size_t written;
  };
  const std::string gbk = "\xb7\xa2";  // one double-byte character
  const Case cases[] = {
      {"", 0},
      {"BAS0002 Invalid application name.", 33},
      {std::string(255, 'a'), 255},
      {std::string(300, 'a'), 255},
      // 254 single bytes, then a character that would end past byte 255: cut before it.
      {std::string(254, 'a') + gbk, 254},
      {std::string(253, 'a') + gbk + gbk, 255},
      // A lead byte standing last is a character of its own.
      {std::string(254, 'a') + "\xb7", 255},
  };
  for (const Case& c : cases) {
    ErrBuffer err;
    boundary::WriteErrorText(err.bytes, c.text);
    EXPECT_EQ(std::strlen(err.bytes), c.written) << c.text.size();
    EXPECT_EQ(std::string(err.bytes), c.text.substr(0, c.written));
    EXPECT_TRUE(err.GuardIntact());
  }
}

TEST(ErrorText, NullBufferReceivesNothing) { boundary::WriteErrorText(nullptr, "text"); }

TEST(Boundary, EachClauseGivesMinusNineWithItsText) {
  int failures = 0;
  const auto run = [&](auto body) {
    std::string err = "before";
    const int code = boundary::Guarded("Logout", err, body, [&] { ++failures; });
    EXPECT_EQ(code, -9);
    return err;
  };
  EXPECT_EQ(run([]() -> int { throw TException("QVSM064"); }), "QVSM064");
  EXPECT_EQ(run([]() -> int { throw vcl::EConvertError("not a date"); }), "not a date");
  EXPECT_EQ(run([]() -> int { throw vcl::Exception(""); }), "");
  EXPECT_EQ(run([]() -> int { throw std::runtime_error("lost"); }), "[QVBase Logout]Unspecified error!");
  EXPECT_EQ(run([]() -> int { throw 42; }), "[QVBase Logout]Unspecified error!");
  EXPECT_EQ(failures, 5);

  std::string err = "kept";
  EXPECT_EQ(boundary::Guarded("Logout", err, [] { return -4; }), -4);
  EXPECT_EQ(err, "kept");
}

// The coded texts begin with their codes (without a language library their texts are those the
// library keeps; the whole texts are shown through the C calls, hostapi_test).
TEST(MapReturnCode, ReplacesTheTextOfTheCodedResultsOnly) {
  struct Case {
    int code;
    const char* expected;
  };
  const Case cases[] = {{0, ""},      {-4, "BAS0001"}, {-6, "BAS0007"}, {-7, "BAS0008"},
                        {-9, "body"}, {-5, "body"},    {1, "body"}};
  for (const Case& c : cases) {
    std::string err = "body";
    EXPECT_EQ(MapReturnCode(c.code, err), c.code);
    EXPECT_EQ(err.substr(0, 7), c.expected) << c.code;
  }
}

// A failure's text that is a message code alone gets the code's text; every other text stays as
// the body wrote it: a bank's text that starts with its own code, the library's literal texts
// after a code, a seven-byte text that is no code. Without a language library the texts are the
// library's own, before any was loaded its English ones.
TEST(MapReturnCode, GivesABareCodeItsTextAndLeavesEveryOtherText) {
  hosttexts::Forget();
  const std::pair<std::string, std::string> cases[] = {
      {"QVSM064", "QVSM064 The server time could not be obtained."},
      {"BAS0090", "BAS0090 The session with the bank's server could not be opened."},
      {"NCB0101 Cannot connect to the server.", "NCB0101 Cannot connect to the server."},
      {"BAS0002 Invalid application name.", "BAS0002 Invalid application name."},
      {"Timeout", "Timeout"},
      {"", ""},
  };
  for (const auto& [body, host] : cases) {
    std::string err = body;
    EXPECT_EQ(MapReturnCode(-9, err), -9);
    EXPECT_EQ(err, host);
  }
}

TEST(ResultBuffer, HoldsTheTextAndANul) {
  char* out = nullptr;
  int outLen = -1;
  AllocOutBuffer(&out, &outLen, "A=1 ;B=2");
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(outLen, 8);
  EXPECT_STREQ(out, "A=1 ;B=2");
  EXPECT_EQ(DoFreeBuffer(out), 0);

  AllocOutBuffer(&out, &outLen, "");
  EXPECT_EQ(outLen, 0);
  EXPECT_EQ(out[0], '\0');
  EXPECT_EQ(DoFreeBuffer(out), 0);
  EXPECT_EQ(DoFreeBuffer(nullptr), 0);
}

TEST(ResultBuffer, NullOutOrLengthIsRefused) {
  char* out = nullptr;
  int outLen = 0;
  EXPECT_THROW(AllocOutBuffer(nullptr, &outLen, "A=1"), TException);
  EXPECT_THROW(AllocOutBuffer(&out, nullptr, "A=1"), TException);
  EXPECT_EQ(out, nullptr);
}

TEST(FreeBufferExport, NullBufferAndNullErr) {
  ErrBuffer err;
  EXPECT_EQ(FreeBuffer(nullptr, err.bytes), 0);
  EXPECT_STREQ(err.bytes, "");
  EXPECT_EQ(FreeBuffer(nullptr, nullptr), 0);
}

}  // namespace
