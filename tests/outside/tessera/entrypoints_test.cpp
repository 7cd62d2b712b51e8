// The stand-in through its exported entry points, as a loaded library.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/module.h"
#include "tests/support/tessera.h"

namespace {

using testsupport::TesseraControl;

using GetIntFn = int32_t (*)(const char*, int32_t*, char*);
using SetIntFn = int32_t (*)(const char*, int32_t, char*);
using HasFn = bool (*)(const char*);
using KeyFn = int32_t (*)(const char*, char*);
using ResetFn = int32_t (*)(const char*);
using GiveBackFn = void (*)(void*);
using SendFn = int32_t (*)(const char*, const char*, const char*, char**, char*);
using GiveBackReplyFn = void (*)(const char*, char*);

class TesseraTest : public ::testing::Test {
 protected:
  // store_ is built from module_, so module_ must stay declared before store_ as it is here;
  // members are initialised in declaration order, and swapping the two fields would hand
  // TesseraControl an uninitialised handle.
  TesseraTest() : module_(platform::LoadLibrary(QV_TESSERA)), store_(module_) { store_.Reset(); }
  ~TesseraTest() override { platform::FreeLibrary(module_); }

  // Writes an int through ordinal 121 with a local error buffer whose text is thrown away, so only
  // the status code reaches the caller.
  int32_t SetInt(const char* key, int32_t value) {
    char err[256] = {};
    return store_.Entry<SetIntFn>(121)(key, value, err);
  }

  platform::HMODULE module_;
  TesseraControl store_;
};

TEST_F(TesseraTest, ExportsEveryBoundEntryPoint) {
  ASSERT_NE(module_, nullptr);
  int exported = 0;
  // Probes every ordinal from 1 to 361 and counts those the library resolves; adding or dropping
  // an export changes the expected 91. Ordinal 133 must not resolve, while ordinal 4 resolves but
  // only answers -1.
  for (int ordinal = 1; ordinal <= 361; ++ordinal) {
    if (platform::GetProcAddress(module_, platform::MAKEINTRESOURCE(ordinal)) != nullptr) ++exported;
  }
  EXPECT_EQ(exported, 91);
  EXPECT_EQ(store_.Entry<void (*)()>(133), nullptr);
  EXPECT_EQ(store_.Entry<int32_t (*)()>(4)(), -1);  // reserved
}

TEST_F(TesseraTest, KeysHoldTheLastValueWrittenWhateverItsType) {
  char err[256] = {};
  int32_t number = 0;
  // Reading an absent key fails with a fixed message. After the int write, the text read at 160
  // gives its decimal form, yet 162 says false and 122 says true, so these two queries tell the
  // kind of value apart rather than mere presence.
  EXPECT_EQ(store_.Entry<GetIntFn>(120)("K", &number, err), -1);
  EXPECT_STREQ(err, "no such key");
  EXPECT_EQ(SetInt("K", 42), 0);
  EXPECT_EQ(store_.Answer(160, "K"), "42");
  EXPECT_FALSE(store_.Entry<HasFn>(162)("K"));
  EXPECT_TRUE(store_.Entry<HasFn>(122)("K"));

  // A text under the same key replaces the int: the 64-bit form written after its low half.
  EXPECT_TRUE(store_.Write(161, "K", "-150"));
  EXPECT_TRUE(store_.Entry<HasFn>(162)("K"));
  EXPECT_FALSE(store_.Entry<HasFn>(122)("K"));
  // The int read at 120 accepts the text "-150" and parses it back to -150.
  EXPECT_EQ(store_.Entry<GetIntFn>(120)("K", &number, err), 0);
  EXPECT_EQ(number, -150);

  // A map item written over a text makes the key a map.
  char item[] = "v";
  char errItem[256] = {};
  // Ordinal 205 takes key, item name, item text, a length of 1 and an error buffer; written over a
  // text key it turns K into a map holding I=v, after which a text read fails.
  EXPECT_EQ(store_.Entry<int32_t (*)(const char*, const char*, const char*, int32_t, char*)>(205)(
                "K", "I", item, 1, errItem),
            0);
  EXPECT_EQ(store_.Answer(200, "K"), "I=v");
  EXPECT_EQ(store_.Answer(160, "K"), "failed: value is not a text");

  // 163 refuses K now that it holds a map, while 203 removes it, and the map read at 200 then
  // reports the key gone.
  EXPECT_EQ(store_.Entry<KeyFn>(163)("K", err), -1);  // removes texts only
  EXPECT_EQ(store_.Entry<KeyFn>(203)("K", err), 0);
  EXPECT_EQ(store_.Answer(200, "K"), "failed: no such key");
}

TEST_F(TesseraTest, ItemsOfMapsListsAndTables) {
  // Resetting M through 206 creates an empty map. Reading it or an absent item of it gives ""
  // rather than a failure, whereas a key that doesn't exist fails.
  EXPECT_EQ(store_.Entry<ResetFn>(206)("M"), 0);
  EXPECT_EQ(store_.Answer(200, "M"), "");
  EXPECT_EQ(store_.Answer(204, "M", "ABSENT"), "");
  EXPECT_EQ(store_.Answer(204, "NOMAP", "A"), "failed: no such key");

  // Lists are written split on CRLF and read back joined with " ;", so this gives two items, x and
  // "y ;z", and the joined form can't tell the inner " ;" from a separator. Index 2 stays out of
  // range until 215 appends w.
  EXPECT_TRUE(store_.Write(211, "L", "x\r\ny ;z"));
  EXPECT_EQ(store_.Answer(210, "L"), "x ;y ;z");  // an item holding " ;" comes back in two
  EXPECT_EQ(store_.AnswerAt(214, "L", 1), "y ;z");
  EXPECT_EQ(store_.AnswerAt(214, "L", 2), "failed: index out of range");
  EXPECT_TRUE(store_.Write(215, "L", "w"));
  EXPECT_EQ(store_.AnswerAt(214, "L", 2), "w");
  EXPECT_EQ(store_.Entry<ResetFn>(216)("L"), 0);
  EXPECT_EQ(store_.Answer(210, "L"), "");

  // The empty line is dropped, leaving two rows, so index 1 is the second row. 225 appends a
  // third, the full read ends every row with CRLF, and a negative index fails just like one past
  // the end.
  EXPECT_TRUE(store_.Write(221, "T", "A=1 ;B=2\r\n\r\nA=3\r\n"));
  EXPECT_EQ(store_.AnswerAt(224, "T", 1), "A=3");
  EXPECT_TRUE(store_.Write(225, "T", "C=<+Rx7Ytsc/>"));
  EXPECT_EQ(store_.Answer(220, "T"), "A=1 ;B=2\r\nA=3\r\nC=<+Rx7Ytsc/>\r\n");
  EXPECT_EQ(store_.AnswerAt(224, "T", -1), "failed: index out of range");
  EXPECT_EQ(store_.Entry<ResetFn>(226)("T"), 0);
  EXPECT_EQ(store_.Answer(220, "T"), "");
}

TEST_F(TesseraTest, AreasAnswerSectionQuestions) {
  const std::string ini =
      "; comment\r\n[HOST]\r\nB=2\r\nA=1\r\nB=3\r\nC=1\r\n[EMPTY]\r\n[NEXT]\r\nX=\xC9\xCF\r\n";
  EXPECT_TRUE(store_.Write(301, "I", ini));
  EXPECT_EQ(store_.Answer(300, "I"), ini);  // as written
  // 306 lists keys sorted, with the repeated B keeping its last value 3. 311 lists names in
  // written order, duplicates included. 308 gives the first B value 2, and 309 returns the first
  // key whose value is 1, A rather than C.
  EXPECT_EQ(store_.Answer(306, "I", "HOST"), "A=1 ;B=3 ;C=1");
  EXPECT_EQ(store_.Answer(311, "I", "HOST"), "B\r\nA\r\nB\r\nC");
  EXPECT_EQ(store_.Answer(308, "I", "HOST", "B"), "2");
  EXPECT_EQ(store_.Answer(309, "I", "HOST", "1"), "A");
  EXPECT_EQ(store_.Answer(309, "I", "NEXT", "\xC9\xCF"), "X");
  // Empty or absent sections answer "" instead of failing, and the full read at 118 checks that
  // none of these lookups added a section to the stored text.
  EXPECT_EQ(store_.Answer(306, "I", "EMPTY"), "");
  EXPECT_EQ(store_.Answer(311, "I", "ABSENT"), "");
  EXPECT_EQ(store_.Answer(308, "I", "ABSENT", "B"), "");
  EXPECT_EQ(store_.Answer(306, "I", "ABSENT"), "");
  EXPECT_EQ(store_.Answer(300, "I"), ini);  // questions about absent sections changed nothing
  // An INI area can't be read as records; 127 checks the reverse.
  EXPECT_EQ(store_.Answer(355, "I", "HOST"), "failed: value is not a record area");

  const std::string records = "[LC]\r\nCCY=CNY ;NBR=01 ;\r\n\r\nCCY=USD ;\r\n[NONE]\r\n[LAST]\r\n";
  EXPECT_TRUE(store_.Write(351, "R", records));
  EXPECT_EQ(store_.Answer(350, "R"), records);
  // Record lines lose their trailing " ;" and blank lines are skipped, each record ends with CRLF,
  // and sections without lines give "".
  EXPECT_EQ(store_.Answer(355, "R", "LC"), "CCY=CNY ;NBR=01\r\nCCY=USD\r\n");
  EXPECT_EQ(store_.Answer(355, "R", "NONE"), "");
  EXPECT_EQ(store_.Answer(355, "R", "LAST"), "");
  EXPECT_EQ(store_.Answer(306, "R", "LC"), "failed: value is not an INI area");
}

TEST_F(TesseraTest, ErrorTextsAreCutToWholeCharactersWithin127Bytes) {
  std::string text = "ab";
  for (int i = 0; i < 100; ++i) text += "\xB4\xE6";  // 202 bytes; a character ends at 126, the next at 128
  store_.FailNext(120, text);
  char err[256];
  // err is filled with 'x' first, so comparing it as a C string also proves a NUL was written
  // right after byte 126.
  std::memset(err, 'x', sizeof err);
  int32_t number = 0;
  // FailNext arms a single failure for ordinal 120, and Calls counts both the failed call and the
  // ordinary one.
  EXPECT_EQ(store_.Entry<GetIntFn>(120)("K", &number, err), -1);
  EXPECT_EQ(std::string(err), text.substr(0, 126));
  // Only the next call failed.
  EXPECT_EQ(store_.Entry<GetIntFn>(120)("K", &number, err), -1);
  EXPECT_STREQ(err, "no such key");
  EXPECT_EQ(store_.Calls(120), 2);
}

TEST_F(TesseraTest, BadArgumentsAreRefused) {
  char err[256] = {};
  // For 161, a negative length is refused and so is a null text with a non-zero length, but a null
  // text with length 0 succeeds and stores an empty text.
  EXPECT_EQ(store_.Entry<GetIntFn>(120)(nullptr, nullptr, err), -1);
  EXPECT_STREQ(err, "missing or invalid argument");
  EXPECT_EQ(store_.Entry<int32_t (*)(const char*, const char*, int32_t, char*)>(161)("K", "abc", -1, err),
            -1);
  EXPECT_EQ(store_.Entry<int32_t (*)(const char*, const char*, int32_t, char*)>(161)("K", nullptr, 3, err),
            -1);
  EXPECT_EQ(store_.Entry<int32_t (*)(const char*, const char*, int32_t, char*)>(161)("K", nullptr, 0, err),
            0);
  EXPECT_EQ(store_.Answer(160, "K"), "");
  EXPECT_FALSE(store_.Entry<HasFn>(162)(nullptr));
  EXPECT_EQ(store_.Entry<ResetFn>(206)(nullptr), -1);
}

TEST_F(TesseraTest, BuffersAreCountedUntilGivenBackOnce) {
  EXPECT_EQ(SetInt("K", 1), 0);
  char* p = nullptr;
  int32_t n = 0;
  char err[256] = {};
  // The buffer belongs to the library and holds "1" with a NUL after it. OutstandingBuffers counts
  // it until it comes back through ordinal 3, which ignores foreign pointers, null and repeat
  // returns.
  ASSERT_EQ(store_.Entry<int32_t (*)(const char*, char**, int32_t*, char*)>(160)("K", &p, &n, err), 0);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(p[1], '\0');
  EXPECT_EQ(store_.OutstandingBuffers(), 1);
  int foreign = 0;
  store_.Entry<GiveBackFn>(3)(&foreign);  // never handed out: left alone
  store_.Entry<GiveBackFn>(3)(nullptr);
  EXPECT_EQ(store_.OutstandingBuffers(), 1);
  store_.Entry<GiveBackFn>(3)(p);
  EXPECT_EQ(store_.OutstandingBuffers(), 0);
  store_.Entry<GiveBackFn>(3)(p);  // a second give-back is ignored
  EXPECT_EQ(store_.OutstandingBuffers(), 0);
}

TEST_F(TesseraTest, CommandsGoToTheRegisteredModuleWhichMayUseTheStore) {
  // The module answers with a value it reads from the store during the command.
  auto handler = [](void* context, const char*, const char* request, TesseraReplyWriter write, void* target,
                    char*) -> int32_t {
    // context is the pointer given at registration, here the control itself, so the handler can
    // read the key named in request from the store while the command runs, then copy the reply
    // into target through write.
    const auto* store = static_cast<const TesseraControl*>(context);
    const std::string reply = store->Answer(160, request);
    write(target, reply.data(), static_cast<int32_t>(reply.size()));
    return 0;
  };
  store_.RegisterModule("Common", handler, &store_);
  EXPECT_TRUE(store_.Write(161, "K", "stored"));
  char* reply = nullptr;
  char err[256] = {};
  // Ordinal 5 routes by module name. The reply is counted as outstanding, and only the name of the
  // module that answered releases it through ordinal 6.
  ASSERT_EQ(store_.Entry<SendFn>(5)("Common", "6", "K", &reply, err), 0);
  ASSERT_NE(reply, nullptr);
  EXPECT_STREQ(reply, "stored");
  store_.Entry<GiveBackReplyFn>(6)("Other", reply);  // not the module that answered
  EXPECT_EQ(store_.OutstandingBuffers(), 1);
  store_.Entry<GiveBackReplyFn>(6)("Common", reply);
  EXPECT_EQ(store_.OutstandingBuffers(), 0);

  // Registering a null handler drops the module, so a later send fails and names it.
  store_.RegisterModule("Common", nullptr, nullptr);
  EXPECT_EQ(store_.Entry<SendFn>(5)("Common", "6", "K", &reply, err), -1);
  EXPECT_STREQ(err, "no module Common");
}

TEST_F(TesseraTest, ResetForgetsValuesModulesCountsAndReadiness) {
  // 1 and 2 switch the readiness reported by 7, and 1 succeeds again after 2. Reset then clears
  // readiness, keys and the failure armed for 121, and restarts its call count, so the one write
  // after it counts as 1.
  EXPECT_EQ(store_.Entry<int32_t (*)()>(1)(), 0);
  EXPECT_TRUE(store_.Entry<bool (*)()>(7)());
  EXPECT_EQ(store_.Entry<int32_t (*)()>(2)(), 0);
  EXPECT_FALSE(store_.Entry<bool (*)()>(7)());
  EXPECT_EQ(store_.Entry<int32_t (*)()>(1)(), 0);
  EXPECT_EQ(SetInt("K", 1), 0);
  store_.FailNext(121, "pending");
  store_.Reset();
  EXPECT_FALSE(store_.Entry<bool (*)()>(7)());
  EXPECT_EQ(store_.Answer(160, "K"), "failed: no such key");
  EXPECT_EQ(SetInt("K", 1), 0);  // the pending failure is gone
  EXPECT_EQ(store_.Calls(121), 1);
}

}  // namespace
