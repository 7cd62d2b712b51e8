// The bank's fixture reader and reply templates, linked directly.
#include "outside/qvcom/fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "outside/qvcom/replytemplate.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "tests/support/tempdir.h"

namespace {

using qvcom::Fixture;
namespace fs = std::filesystem;

// One record text covers all seven sections. Lines end in CRLF, each field ends in " ;", and a
// line starting with '#' is skipped. The parser's error text is printed when parsing fails.
TEST(BankFixture, ReadsEverySection) {
  Fixture fixture;
  std::string error;
  ASSERT_TRUE(
      qvcom::ParseBank("# comment\r\n"
                       "[BANK]\r\nCERTSYS=2 ;SPEED=512 ;TIME=20261212093000 ;NAME=Demo ;\r\n"
                       "[USERS]\r\nLGNNAM=alice ;LGNPWD= ;USRNBR=U1 ;\r\nLGNNAM=bob ;LGNPWD=x ;AUTSTS=A ;\r\n"
                       "[CARDS]\r\nICCNBR=C1 ;CERT=certs/c1.cer ;\r\nICCNBR=C2 ;CERTSYS=0 ;\r\n"
                       "[FILES]\r\nNAME=a.ini ;PATH=prop/a.ini ;PROP=Y ;\r\nNAME=b.txt ;PATH=b.txt ;\r\n"
                       "[URLS]\r\nURL=https://h/x ;STATUS=3 ;TEXT=t ;\r\nURL=http://h ;REPLY=hosts.txt ;\r\n"
                       "[FAULTS]\r\nORD=22 ;KEY=NTUSRLGN ;FAULT=TIMEOUT ;DELAY=5 ;TIMES=2 ;\r\n"
                       "[ERRORS]\r\nCASE=PASSWORD ;TEXT=NCB1001 no ;\r\n",
                       fixture, error))
      << error;
  // CERTSYS, SPEED and TIME in [BANK] become typed fields. The other [BANK] fields stay readable
  // by key, as NAME shows.
  EXPECT_EQ(fixture.certSystem, 2);
  EXPECT_EQ(fixture.speed, 512);
  // TIME is read into milliseconds counted from the zero point that ReadsAndWritesTimeTexts
  // checks.
  EXPECT_EQ(fixture.serverTimeMs, 1797067800000);
  EXPECT_EQ(fixture.bank.at("NAME"), "Demo");
  ASSERT_EQ(fixture.users.size(), 2u);
  EXPECT_EQ(fixture.users[0].at("AUTSTS"), "F");  // binding at once unless the user says otherwise
  EXPECT_EQ(fixture.users[1].at("AUTSTS"), "A");
  ASSERT_EQ(fixture.cards.size(), 2u);
  EXPECT_EQ(fixture.cards[0].at("CERTSYS"), "2");  // the bank's system by default
  EXPECT_EQ(fixture.cards[1].at("CERTSYS"), "0");
  ASSERT_EQ(fixture.files.size(), 2u);
  EXPECT_TRUE(fixture.files[0].prop);
  EXPECT_FALSE(fixture.files[1].prop);
  ASSERT_EQ(fixture.urls.size(), 2u);
  EXPECT_EQ(fixture.urls[0].status, 3);
  // TEXT gives the reply inline, while REPLY names a file kept in replyPath. The parser only
  // records that name; LoadFixture reads the file.
  EXPECT_EQ(fixture.urls[0].reply, "t");
  EXPECT_EQ(fixture.urls[1].replyPath, "hosts.txt");
  ASSERT_EQ(fixture.faults.size(), 1u);
  // FAULT=TIMEOUT maps to the enum, DELAY is taken as milliseconds, and KEY is kept as written.
  EXPECT_EQ(fixture.faults[0].kind, qvcom::FaultKind::Timeout);
  EXPECT_EQ(fixture.faults[0].key, "NTUSRLGN");
  EXPECT_EQ(fixture.faults[0].delayMs, 5);
  EXPECT_EQ(fixture.faults[0].times, 2);
  EXPECT_EQ(fixture.errors.at("PASSWORD"), "NCB1001 no");
}

// Each malformed text must make ParseBank return false with an error containing the fragment. The
// match is by substring, so a fragment may leave out the file name and record prefix.
TEST(BankFixture, NamesTheFaultOfABadFixture) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"[BANKS]\r\nX=1 ;\r\n", "bank.txt: unknown section [BANKS]"},
      {"[BANK]\r\nTIME=20260230000000 ;\r\n", "[BANK] record 1: TIME is not a time"},
      {"[BANK]\r\nSPEED=fast ;\r\n", "SPEED is not a number"},
      {"[BANK]\r\nSPEED=1 ;\r\nSPEED=2 ;\r\n", "one BANK record only"},
      {"[USERS]\r\nLGNPWD=x ;\r\n", "[USERS] record 1: no LGNNAM"},
      {"[USERS]\r\nLGNNAM=a ;LGNPWD=x ;\r\nLGNNAM=a ;LGNPWD=y ;\r\n", "record 2: LGNNAM given twice: a"},
      {"[USERS]\r\nLGNNAM=a ;\r\n", "no LGNPWD"},
      {"[USERS]\r\nLGNNAM=a ;LGNPWD=x ;ICCNBR=../x ;\r\n", "ICCNBR holds more than letters and digits"},
      {"[CARDS]\r\nICCNBR=12 34 ;\r\n", "[CARDS] record 1: ICCNBR missing or not letters and digits"},
      {"[CARDS]\r\nICCNBR=C1 ;CERT=../secret ;\r\n", "CERT is not a path inside the fixture folder"},
      {"[FILES]\r\nNAME=a/b ;PATH=a ;\r\n", "NAME missing or not a plain file name"},
      {"[FILES]\r\nNAME=a ;PATH=/etc/passwd ;\r\n", "PATH missing or not inside the fixture folder"},
      {"[FILES]\r\nNAME=a ;PATH=a ;PROP=yes ;\r\n", "PROP is not Y or N"},
      {"[FILES]\r\nNAME=a ;PATH=a ;SIZE=1 ;\r\n", "unknown field SIZE"},
      {"[URLS]\r\nSTATUS=1 ;\r\n", "no URL"},
      {"[URLS]\r\nURL=u ;TEXT=a ;REPLY=b ;\r\n", "both TEXT and REPLY"},
      {"[FAULTS]\r\nFAULT=ERROR ;\r\n", "[FAULTS] record 1: no ORD"},
      {"[FAULTS]\r\nORD=22 ;\r\n", "no FAULT"},
      {"[FAULTS]\r\nORD=22 ;FAULT=CRASH ;\r\n", "FAULT is not NOCONN, TIMEOUT, ERROR, SHORT, NULL or HOLD"},
      {"[FAULTS]\r\nORD=x ;FAULT=ERROR ;\r\n", "ORD is not an entry point number"},
      {"[FAULTS]\r\nORD=1 ;FAULT=HOLD ;DELAY=-2 ;\r\n", "DELAY is not a number of milliseconds or -1"},
      {"[ERRORS]\r\nCASE=OOPS ;TEXT=x ;\r\n", "CASE missing or not an error case"},
      // Text that is no record text at all: before, it read as an empty bank.
      {"garbage\r\n", "bank.txt: line 1: a record before the first [SECTION]"},
      {"# a bank\r\n\r\nPK\x03\x04 ;\r\n[BANK]\r\n", "bank.txt: line 3: a record before the first [SECTION]"},
      {"[BANK\r\nSPEED=1 ;\r\n", "bank.txt: line 1: not a [SECTION] header"},
      {"[USERS]\r\nLGNNAM=a ;LGNPWD=x ;\r\nLGNNAM=b ;garbage ;LGNPWD=y ;\r\n",
       "bank.txt: line 3: a field that is not KEY=value"},
      {"[BANK]\r\n=1 ;\r\n", "bank.txt: line 2: a field that is not KEY=value"},
  };
  for (const Case& c : cases) {
    Fixture fixture;
    std::string error;
    EXPECT_FALSE(qvcom::ParseBank(c.text, fixture, error)) << c.text;
    // find is used rather than equality, so the full message can carry more context than the
    // fragment.
    EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " gave " << error;
  }
}

// Only whole components are checked, which is why "a..b" passes. Empty components, ".", "..",
// absolute paths, trailing slashes and backslashes are all refused.
TEST(BankFixture, KeepsPathsInsideTheFolder) {
  for (const char* good : {"a", "a/b.txt", "certs/card.cer", "a..b"})
    EXPECT_TRUE(qvcom::IsFixturePath(good)) << good;
  for (const char* bad : {"", "/a", "../a", "a/../b", "a//b", "a/", "./a", "a\\b"}) {
    EXPECT_FALSE(qvcom::IsFixturePath(bad)) << bad;
  }
}

// A time text is exactly 14 digits in year, month, day, hour, minute, second order.
TEST(BankFixture, ReadsAndWritesTimeTexts) {
  int64_t ms = 0;
  ASSERT_TRUE(qvcom::ParseTimeText("19700101000000", ms));
  EXPECT_EQ(ms, 0);
  ASSERT_TRUE(qvcom::ParseTimeText("20240229235959", ms));
  EXPECT_EQ(qvcom::TimeText(ms), "20240229235959");
  // TimeText drops the sub-second milliseconds instead of rounding, so adding 999 ms gives the
  // same text.
  EXPECT_EQ(qvcom::TimeText(ms + 999), "20240229235959");
  // Refused in order: 13 digits, a day that does not exist in its month, month 13, hour 24, and a
  // non-digit.
  for (const char* bad :
       {"2024022923595", "20230229000000", "20241301000000", "20240101240000", "2024010100000x"}) {
    EXPECT_FALSE(qvcom::ParseTimeText(bad, ms)) << bad;
  }
}

// LoadFixture reads bank.txt from the folder, checks the files it names, loads REPLY files, and
// collects reply templates. Later steps rewrite bank.txt in the same folder to trigger each
// failure in turn.
TEST(BankFixture, LoadsAFolderAndChecksTheFilesItNames) {
  testsupport::TempDir dir;
  auto write = [&](const std::string& name, const std::string& text) {
    fs::create_directories((dir.path() / name).parent_path());
    std::ofstream(dir.path() / name, std::ios::binary) << text;
  };
  // Plain LF line ends are accepted in a file, as well as CRLF.
  write("bank.txt", "[USERS]\nLGNNAM=张三 ;LGNPWD=x ;\n[URLS]\nURL=u ;REPLY=hosts.txt ;\n");
  write("hosts.txt", "host=h:80 ;name=主机\r\n");
  write("replies/NTUSRLGN.txt", "[NTUSRLGNZ]\nUSRNAM=${USER.USRNAM} ;\n");
  write("replies/notes.md", "not a reply");

  Fixture fixture;
  std::string error;
  ASSERT_TRUE(qvcom::LoadFixture(dir.path().string(), fixture, error)) << error;
  // Record values are stored in GBK, converted from the UTF-8 in the file.
  EXPECT_EQ(fixture.users.at(0).at("LGNNAM"), platform::GbkText("张三"));  // the bank talks GBK
  EXPECT_EQ(fixture.urls.at(0).reply, platform::GbkText("host=h:80 ;name=主机\r\n"));
  ASSERT_EQ(fixture.replies.size(), 1u);
  EXPECT_EQ(fixture.replies.at("NTUSRLGN"), "[NTUSRLGNZ]\nUSRNAM=${USER.USRNAM} ;\n");

  // A [FILES] PATH must name an existing file in the folder, or the whole load fails.
  write("bank.txt", "[FILES]\nNAME=a ;PATH=missing.ini ;\n");
  EXPECT_FALSE(qvcom::LoadFixture(dir.path().string(), fixture, error));
  EXPECT_EQ(error, "bank.txt: no such file in the fixture folder: missing.ini");

  // These bytes are not valid UTF-8, so the conversion to GBK fails.
  write("bank.txt", "[USERS]\nLGNNAM=\xD5\xC5 ;LGNPWD=x ;\n");  // GBK bytes, not UTF-8
  EXPECT_FALSE(qvcom::LoadFixture(dir.path().string(), fixture, error));
  EXPECT_EQ(error, "bank.txt: not UTF-8 text that GBK can hold");

  // A file far larger than any fixture (sparse, it costs nothing on disk) is not read.
  write("bank.txt", "[USERS]\n");
  // The size limit is checked before reading, so an oversized file fails like an unreadable one.
  fs::resize_file(dir.path() / "bank.txt", platform::kMaxInstallationFileSize + 1);
  EXPECT_FALSE(qvcom::LoadFixture(dir.path().string(), fixture, error));
  EXPECT_EQ(error, "bank.txt: cannot be read");

  // No folder: the text says how to get one.
  EXPECT_FALSE(qvcom::LoadFixture((dir.path() / "none").string(), fixture, error));
  // A missing folder gives a message naming it and how to provide one.
  EXPECT_EQ(error, "no folder " + (dir.path() / "none").string() +
                       ": build the sample (tools/run.sh) or set QV_BANK");
}

// The sample fixture folder comes from a build-time macro. It must hold two users and a template
// for each listed transaction code.
TEST(BankFixture, SampleInstallationsBankLoads) {
  Fixture fixture;
  std::string error;
  ASSERT_TRUE(qvcom::LoadFixture(QVCOM_SAMPLE_FIXTURE, fixture, error)) << error;
  EXPECT_EQ(fixture.users.size(), 2u);
  for (const char* code : {"NTUSRLGN", "NTRTVNIC", "NTSETRLT", "NTUSREXT", "NTMDFLGN", "NTMDFPWD"}) {
    EXPECT_EQ(fixture.replies.count(code), 1u) << code;
  }
}

// Bare names read the request record, and the USER., CARD. and BANK. prefixes read those records.
// BANK.NOW gives context.now, and any name not found renders empty.
TEST(ReplyTemplate, FillsPlaceholdersFromTheCall) {
  const qvcom::Record request = {{"LGNNAM", "alice"}, {"NOTE", "two\r\nlines\nand more"}};
  const qvcom::Record user = {{"USRNAM", platform::GbkText("爱丽丝")}};
  const qvcom::Record card = {{"ICCNBR", "C1"}};
  const qvcom::Record bank = {{"NAME", "Demo"}};
  const qvcom::Record bound1 = {{"LGNNAM", "alice"}}, bound2 = {{"LGNNAM", "bob"}};
  qvcom::ReplyContext context;
  context.request = &request;
  context.user = &user;
  context.card = &card;
  context.bank = &bank;
  context.now = "20261212093000";
  context.each = {&bound1, &bound2};

  // LF line ends in the template come out as CRLF.
  EXPECT_EQ(
      qvcom::RenderReply("[R]\nA=${LGNNAM} ;B=${USER.USRNAM} ;C=${CARD.ICCNBR} ;D=${BANK.NAME} ;"
                         "E=${BANK.NOW} ;F=${ABSENT} ;G=${USER.ABSENT} ;\n",
                         context),
      "[R]\r\nA=alice ;B=" + platform::GbkText("爱丽丝") + " ;C=C1 ;D=Demo ;E=20261212093000 ;F= ;G= ;\r\n");
  // Line breaks go in as tokens, so the value stays on its line.
  EXPECT_EQ(qvcom::RenderReply("N=${NOTE} ;", context), "N=two<+Rx7Ytsc/>lines<+Nx7Ytsc/>and more ;\r\n");
  // A line with ${EACH.} once per bound user; none bound leaves it out.
  EXPECT_EQ(qvcom::RenderReply("[Y]\r\nLGNNAM=${EACH.LGNNAM} ;\r\n", context),
            "[Y]\r\nLGNNAM=alice ;\r\nLGNNAM=bob ;\r\n");
  // With no bound users, the ${EACH.} line is dropped entirely rather than rendered empty.
  context.each.clear();
  EXPECT_EQ(qvcom::RenderReply("[Y]\r\nLGNNAM=${EACH.LGNNAM} ;\r\n", context), "[Y]\r\n");
  // Unterminated placeholders and lone '$' stay as written; a '}' trail byte ends no name.
  EXPECT_EQ(qvcom::RenderReply("A=$1 ;B=${LGNNAM ;", context), "A=$1 ;B=${LGNNAM ;\r\n");
  // 0x81 starts a two-byte character, so the first '}' is read as its trail byte. The second '}'
  // closes the name, which matches nothing and renders empty.
  EXPECT_EQ(qvcom::RenderReply("A=${\x81}}", context), "A=\r\n");
  // Empty input yields empty output; no trailing CRLF is added.
  EXPECT_EQ(qvcom::RenderReply("", context), "");
}

}  // namespace
