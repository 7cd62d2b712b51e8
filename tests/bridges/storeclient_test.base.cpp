/*
 * Exercises the store client's wrappers against a library loaded through the test installation's
 * registry entry. The TesseraControl that the fixture returns reads what the store holds at a
 * given entry ordinal, counts calls per ordinal, makes the next call at an ordinal fail, and
 * counts the buffers still held out. The fixture's destructor resets the client, so each test
 * starts unloaded. Within a test, Load must come before any wrapper call that is expected to
 * succeed. The tests cover loading, round trips, commands, failures, calls before loading, and
 * libraries that are missing, misplaced or lacking entry points.
 */
#include "bridges/storeclient.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "platform/lasterror.h"
#include "bridges/storekeys.h"
#include "tests/bridges/storefixture.h"
#include "tests/support/hiddenentrypoint.h"
#include "tests/support/thrown.h"

namespace {

using STLUtil::RecordList;
using STLUtil::StringList;
using STLUtil::StringMap;
using testsupport::Thrown;

TEST_F(StoreClientTest, LoadingInitialisesTheStoreAndStoresItsHandleOnce) {
  testsupport::TesseraControl store = Load();
  // The first InitStoreLibrary loads the library and returns its table, whose ownsLibrary flag
  // must be set; entry 1 has run exactly once by the time it returns.
  TESSERA* table = InitStoreLibrary(kApp);
  EXPECT_TRUE(table->ownsLibrary);
  EXPECT_TRUE(StoreIsReady());
  EXPECT_EQ(store.Calls(1), 1);
  void* handle = nullptr;
  char err[256] = {};
  // Entry 170 reads the pointer stored under a key into handle and returns 0 on success; the
  // client must have stored its module handle under storekeys::kBaseDllTessera.
  ASSERT_EQ(
      store.Entry<int32_t (*)(const char*, void**, char*)>(170)(storekeys::kBaseDllTessera, &handle, err), 0);
  EXPECT_EQ(handle, table->Module());

  // Later calls, with any name, find the table; StoreInit runs the store's initialisation again.
  install_.SetInstallPath("/nowhere/");
  // The install path now points nowhere, so getting the same table back shows that the first load
  // is reused, not repeated.
  EXPECT_EQ(InitStoreLibrary("Other"), table);
  EXPECT_EQ(LoadStoreLibrary(), table);
  EXPECT_EQ(store.Calls(1), 1);
  // StoreInit reaches entry 1 again without reloading, taking its count from 1 to 2.
  StoreInit();
  EXPECT_EQ(store.Calls(1), 2);
}

// Every wrapper against the stand-in: what the store holds after a write, pinned as the bytes
// it answers, and what the client reads back.
TEST_F(StoreClientTest, EveryWrapperRoundTripsThroughTheStore) {
  testsupport::TesseraControl store = Load();
  int marker = 0;

  StoreSetBool("T:BOOL", true);
  EXPECT_TRUE(StoreGetBool("T:BOOL"));
  EXPECT_EQ(store.Answer(160, "T:BOOL"), "true");
  StoreSetBool("T:BOOL", false);
  EXPECT_FALSE(StoreGetBool("T:BOOL"));

  // The minimum is written as -2147483647 - 1 because the literal 2147483648 does not fit in int,
  // so negating it would not give an int; the extreme value must survive the round trip.
  StoreSetInt("T:INT", -2147483647 - 1);
  EXPECT_EQ(StoreGetInt("T:INT"), -2147483647 - 1);
  StoreSetLong("T:LONG", 2000000);
  // StoreSetLong stores the decimal text, so the key answers at entry 160 like a string and also
  // reads back through StoreGetString and StoreGetInt.
  EXPECT_EQ(store.Answer(160, "T:LONG"), "2000000");
  EXPECT_EQ(StoreGetString("T:LONG"), "2000000");
  EXPECT_EQ(StoreGetInt("T:LONG"), 2000000);

  // The length is passed so that the embedded NUL and the high bytes after it are kept; all seven
  // bytes must come back, so values travel with a length rather than ending at the NUL.
  const std::string bytes("a\0b\xC9\xCF\xBA\xA3", 7);
  StoreSetString("T:TEXT", bytes);
  EXPECT_EQ(store.Answer(160, "T:TEXT"), bytes);
  EXPECT_EQ(StoreGetString("T:TEXT"), bytes);
  EXPECT_TRUE(StoreHasString("T:TEXT"));
  // StoreHasString does not treat a key written by StoreSetInt as a string, and an absent key
  // answers false rather than throwing.
  EXPECT_FALSE(StoreHasString("T:INT"));
  EXPECT_FALSE(StoreHasString("T:NEVER"));

  StoreSetPointer("T:POINTER", &marker);
  void* pointer = nullptr;
  char err[256] = {};
  // The pointer is read back through entry 170 directly, not through a client getter.
  ASSERT_EQ(store.Entry<int32_t (*)(const char*, void**, char*)>(170)("T:POINTER", &pointer, err), 0);
  EXPECT_EQ(pointer, &marker);

  const StringMap logConfig = {{"ID", "NotLogin"}, {"MAXSIZE", "2000000"}, {"NOTE", "x\ny\r\nz"}};
  StoreSetMap("T:MAP", logConfig);
  // Entries are joined by " ;". Inside values, LF becomes <+Nx7Ytsc/> and CR LF becomes
  // <+Rx7Ytsc/>, so the line breaks in NOTE cannot be taken for separators; StoreGetMap turns them
  // back.
  EXPECT_EQ(store.Answer(200, "T:MAP"), "ID=NotLogin ;MAXSIZE=2000000 ;NOTE=x<+Nx7Ytsc/>y<+Rx7Ytsc/>z");
  EXPECT_EQ(StoreGetMap("T:MAP"), logConfig);
  EXPECT_EQ(StoreGetMapItem("T:MAP", "MAXSIZE"), "2000000");
  // An absent item answers the empty text instead of throwing.
  EXPECT_EQ(StoreGetMapItem("T:MAP", "ABSENT"), "");
  StoreSetMapItem("T:MAP", "LOGPATH", "C:\\Quorvane\\SysData\\log.dat");
  // StoreSetMapItem adds LOGPATH to the map already stored, and entry 204 answers that one item.
  EXPECT_EQ(store.Answer(204, "T:MAP", "LOGPATH"), "C:\\Quorvane\\SysData\\log.dat");
  StoreResetMap("T:MAP");
  EXPECT_EQ(store.Answer(200, "T:MAP"), "");
  EXPECT_TRUE(StoreGetMap("T:MAP").empty());
  // Writing an empty map stores the same empty text that StoreResetMap leaves.
  StoreSetMap("T:MAP", {});
  EXPECT_EQ(store.Answer(200, "T:MAP"), "");

  // Lists go in joined by CR LF and come out joined by " ;".
  StoreSetList("T:LIST", {"LOUSDPPS", "LOGRTTYP"});
  EXPECT_EQ(store.Answer(210, "T:LIST"), "LOUSDPPS ;LOGRTTYP");
  // Entry 214 answers one element by zero-based index, so 1 is the second element.
  EXPECT_EQ(store.AnswerAt(214, "T:LIST", 1), "LOGRTTYP");
  EXPECT_EQ(StoreGetList("T:LIST"), (StringList{"LOUSDPPS", "LOGRTTYP"}));

  StoreSetTable("T:TABLE", {{{"A", "1"}, {"B", "2"}}, {{"A", "3"}}});
  // Each record ends with CR LF, the last one included, and its fields are joined by " ;".
  EXPECT_EQ(store.Answer(220, "T:TABLE"), "A=1 ;B=2\r\nA=3\r\n");

  TIni ini;
  ini.WriteProperty("CITY", "0101", "Beijing");
  ini.WriteProperty("CITY", "0102", "Tianjin");
  ini.WriteProperty("CITY", "0103", "Beijing");
  ini.WriteProperty("CITY", "0104", "\xC9\xCF\xBA\xA3");
  ini.WriteProperty("PROVINCE", "11", "Beijing");
  StoreSetIni("T:INI", ini);
  const std::string iniText =
      "[CITY]\r\n0101=Beijing\r\n0102=Tianjin\r\n0103=Beijing\r\n0104=\xC9\xCF\xBA\xA3\r\n"
      "[PROVINCE]\r\n11=Beijing\r\n";
  // Sections and entries keep the order they were written in, each line ends with CR LF, and high
  // bytes are stored unchanged.
  EXPECT_EQ(store.Answer(300, "T:INI"), iniText);
  TIni read;
  StoreGetIni("T:INI", read);
  EXPECT_EQ(read.ToString(), iniText);
  EXPECT_EQ(store.Answer(306, "T:INI", "CITY"),
            "0101=Beijing ;0102=Tianjin ;0103=Beijing ;0104=\xC9\xCF\xBA\xA3");
  StringMap section = {{"stale", "x"}};
  // The section replaces what the map held, so the stale entry is gone.
  StoreGetIniSection(std::string("T:INI"), std::string("PROVINCE"), section);
  EXPECT_EQ(section, (StringMap{{"11", "Beijing"}}));
  QVProperty record;
  // The QVString and QVProperty overload reads the same section into a property record.
  StoreGetIniSection(QVString("T:INI"), QVString("CITY"), record);
  EXPECT_EQ(record.size(), 4u);
  EXPECT_EQ(record.GetValue("0104"), "\xC9\xCF\xBA\xA3");
  EXPECT_EQ(StoreGetIniValue("T:INI", "CITY", "0102"), "Tianjin");
  // 0101 and 0103 both hold Beijing; the key returned is the first one in section order.
  EXPECT_EQ(StoreGetIniKey("T:INI", "CITY", "Beijing"), "0101");
  // Entry 311 answers the section's keys joined by CR LF, with no trailing break.
  EXPECT_EQ(store.Answer(311, "T:INI", "CITY"), "0101\r\n0102\r\n0103\r\n0104");
  StringList children;
  StoreGetIniChildren("T:INI", "CITY", children);
  EXPECT_EQ(children, (StringList{"0101", "0102", "0103", "0104"}));
  // Absent sections and entries answer the empty text.
  EXPECT_EQ(StoreGetIniValue("T:INI", "CITY", "9999"), "");
  EXPECT_EQ(StoreGetIniKey("T:INI", "NOSECTION", "Beijing"), "");
  // Reading an absent section still clears the map, which held the PROVINCE entries before.
  StoreGetIniSection(std::string("T:INI"), std::string("NOSECTION"), section);
  EXPECT_TRUE(section.empty());
  StoreGetIniChildren("T:INI", "NOSECTION", children);
  // Absent children give one empty element rather than an empty list, matching ReadList on empty
  // text.
  EXPECT_EQ(children, StringList{""});

  TIniPlus records;
  records.PutProperty("CURRENCY", {{"CODE", "CNY"}, {"NBR", "01"}}, 0);
  records.PutProperty("CURRENCY", {{"CODE", "USD"}, {"NBR", "14"}, {"NOTE", "a\r\nb"}}, 1);
  // A record with no fields still writes its " ;" line, as recordText shows under [EMPTY].
  records.PutProperty("EMPTY", {}, 0);
  StoreSetIniPlus("T:RECORDS", records);
  const std::string recordText =
      "[CURRENCY]\r\nCODE=CNY ;NBR=01 ;\r\nCODE=USD ;NBR=14 ;NOTE=a<+Rx7Ytsc/>b ;\r\n[EMPTY]\r\n ;\r\n";
  EXPECT_EQ(store.Answer(350, "T:RECORDS"), recordText);
  EXPECT_EQ(StoreGetIniPlusText("T:RECORDS"), recordText);
  TIniPlus readRecords;
  StoreGetIniPlus("T:RECORDS", readRecords);
  // Reading the records back drops the EMPTY section, whose only record has no fields.
  EXPECT_EQ(readRecords.ToStream(),
            "[CURRENCY]\r\nCODE=CNY ;NBR=01 ;\r\nCODE=USD ;NBR=14 ;NOTE=a<+Rx7Ytsc/>b ;\r\n");
  // Entry 355 answers one section's records without the trailing " ;" that the stored text has.
  EXPECT_EQ(store.Answer(355, "T:RECORDS", "CURRENCY"),
            "CODE=CNY ;NBR=01\r\nCODE=USD ;NBR=14 ;NOTE=a<+Rx7Ytsc/>b\r\n");
  RecordList currencies = {{{"stale", "1"}}};
  // The stale record is replaced, and NOTE's escaped CR LF is turned back into its two bytes.
  StoreGetRecords("T:RECORDS", "CURRENCY", currencies);
  EXPECT_EQ(currencies, (RecordList{{{"CODE", "CNY"}, {"NBR", "01"}},
                                    {{"CODE", "USD"}, {"NBR", "14"}, {"NOTE", "a\r\nb"}}}));
  // A section whose only record is empty and a section that is absent both leave the list empty.
  StoreGetRecords("T:RECORDS", "EMPTY", currencies);
  EXPECT_TRUE(currencies.empty());
  StoreGetRecords("T:RECORDS", "NOSECTION", currencies);
  EXPECT_TRUE(currencies.empty());
  // Setting empty text clears the records, which then read back as empty text.
  StoreSetIniPlusText("T:RECORDS", "");
  EXPECT_EQ(StoreGetIniPlusText("T:RECORDS"), "");

  // Every buffer the store handed out has been given back.
  EXPECT_GT(store.Calls(3), 20);
  EXPECT_EQ(store.OutstandingBuffers(), 0);
}

TEST_F(StoreClientTest, CommandsReachTheNamedModuleAndTheirRepliesGoBack) {
  testsupport::TesseraControl store = Load();
  // The module callback copies the request into the string behind context. For command jam it
  // fills err and returns 3. Only for command 6 does it write a reply through the writer the store
  // passes. Any other command returns 0 with no reply.
  auto printer = [](void* context, const char* command, const char* request, TesseraReplyWriter write,
                    void* target, char* err) -> int32_t {
    static_cast<std::string*>(context)->assign(request);
    if (std::string(command) == "jam") {
      std::strcpy(err, "paper jam");
      return 3;
    }
    if (std::string(command) == "6") {
      const std::string reply = std::string("printed ") + request;
      write(target, reply.data(), static_cast<int32_t>(reply.size()));
    }
    return 0;
  };
  std::string received;
  // Registers the callback under Common, so SendSysCommand to Common reaches it with received as
  // its context.
  store.RegisterModule("Common", printer, &received);

  std::string reply = "old";
  std::string error = "old";
  // A success leaves the error text untouched, so it keeps its old value.
  EXPECT_EQ(SendSysCommand("Common", "6", "A=1 ;B=2\r\n", reply, error), 0);
  EXPECT_EQ(received, "A=1 ;B=2\r\n");
  EXPECT_EQ(reply, "printed A=1 ;B=2\r\n");
  EXPECT_EQ(error, "old");
  EXPECT_EQ(store.Calls(6), 1);

  // No reply: the reply stays as it was and nothing is given back.
  reply = "old";
  EXPECT_EQ(SendSysCommand("Common", "7", "", reply, error), 0);
  EXPECT_EQ(reply, "old");
  EXPECT_EQ(store.Calls(6), 1);

  // A failure fills only the error text.
  EXPECT_EQ(SendSysCommand("Common", "jam", "page", reply, error), 3);
  EXPECT_EQ(error, "paper jam");
  EXPECT_EQ(reply, "old");
  // An unregistered module gives -1 and the store's error text.
  EXPECT_EQ(SendSysCommand("Nobody", "6", "", reply, error), -1);
  EXPECT_EQ(error, "no module Nobody");
  // No buffer stays held after replies, failures or an unknown module.
  EXPECT_EQ(store.OutstandingBuffers(), 0);
}

TEST_F(StoreClientTest, StoreFailuresThrowTheStoresTextAndHandOutNothing) {
  testsupport::TesseraControl store = Load();
  // Absent keys and values of the wrong kind throw the store's own text.
  EXPECT_EQ(Thrown([] { StoreGetString("T:NEVER"); }), "no such key");
  EXPECT_EQ(Thrown([] { StoreGetInt("T:NEVER"); }), "no such key");
  StoreSetString("T:TEXT", "abc");
  EXPECT_EQ(Thrown([] { StoreGetInt("T:TEXT"); }), "value is not an int");
  EXPECT_EQ(Thrown([] { StoreGetMap("T:TEXT"); }), "value is not a map");

  // Each entry names the ordinal that FailNext breaks and a wrapper that reaches it; the thrown
  // text must equal the injected text byte for byte, high bytes included.
  const struct {
    int ordinal;
    std::function<void()> call;
  } failing[] = {
      {111, [] { StoreSetBool("K", true); }},
      {161, [] { StoreSetString("K", "v"); }},
      {171, [] { StoreSetPointer("K", nullptr); }},
      {201, [] { StoreSetMap("K", {}); }},
      {205, [] { StoreSetMapItem("K", "I", "v"); }},
      {211, [] { StoreSetList("K", {}); }},
      {221, [] { StoreSetTable("K", {}); }},
      {301, [] { StoreSetIni("K", TIni()); }},
      {351, [] { StoreSetIniPlusText("K", ""); }},
      {160, [] { StoreGetString("T:TEXT"); }},
      {300,
       [] {
         TIni ini;
         StoreGetIni("K", ini);
       }},
      {355,
       [] {
         RecordList records;
         StoreGetRecords("K", "S", records);
       }},
  };
  for (const auto& entry : failing) {
    SCOPED_TRACE(entry.ordinal);
    store.FailNext(entry.ordinal, "\xB4\xE6\xB4\xA2 store refused");
    EXPECT_EQ(Thrown(entry.call), "\xB4\xE6\xB4\xA2 store refused");
  }
  // Failed calls also give back every buffer.
  EXPECT_EQ(store.OutstandingBuffers(), 0);

  // The four that never throw.
  store.FailNext(162, "x");
  EXPECT_FALSE(StoreHasString("T:TEXT"));
  store.FailNext(206, "x");
  EXPECT_NO_THROW(StoreResetMap("K"));
  // StoreInit swallows a failure of entry 1.
  store.FailNext(1, "x");
  EXPECT_NO_THROW(StoreInit());
  store.FailNext(7, "x");
  // FailNext affects only the next call: StoreIsReady answers false once, then true again.
  EXPECT_FALSE(StoreIsReady());
  EXPECT_TRUE(StoreIsReady());
}

TEST_F(StoreClientTest, BeforeLoadingWrappersThrowAndTheOthersAnswerNo) {
  // Before any load, the wrappers throw this text. StoreHasString and StoreIsReady answer false,
  // and StoreResetMap and StoreInit do nothing. SendSysCommand returns -1 with the text in its
  // error.
  const std::string notInited = "BAS0000 System TESSERA has not been inited.";
  EXPECT_EQ(Thrown([] { StoreGetInt("K"); }), notInited);
  EXPECT_EQ(Thrown([] { StoreSetMap("K", {}); }), notInited);
  EXPECT_EQ(Thrown([] {
              StringList children;
              StoreGetIniChildren("K", "S", children);
            }),
            notInited);
  EXPECT_FALSE(StoreHasString("K"));
  EXPECT_FALSE(StoreIsReady());
  EXPECT_NO_THROW(StoreResetMap("K"));
  EXPECT_NO_THROW(StoreInit());
  std::string reply = "old";
  std::string error;
  EXPECT_EQ(SendSysCommand("Common", "6", "", reply, error), -1);
  EXPECT_EQ(error, notInited);
  EXPECT_EQ(reply, "old");
}

TEST_F(StoreClientTest, AMissingLibraryFailsAndALaterCallTriesAgain) {
  // No library has been put in the installation yet, so the load fails with this text.
  EXPECT_EQ(Thrown([] { InitStoreLibrary(kApp); }), "Load TESSERANew DLL failed!");
  EXPECT_FALSE(StoreIsReady());
  // The configured path stays: once the library is there, loading succeeds.
  install_.WithStore(QV_TESSERA);
  ASSERT_NE(LoadStoreLibrary(), nullptr);
  EXPECT_TRUE(StoreIsReady());
}

TEST_F(StoreClientTest, OnlyAnAbsoluteInstallPathIsLoadedFrom) {
  install_.WithStore(QV_TESSERA);
  // Without InstallPath there is no folder to load from, and nothing is loaded.
  install_.SetInstallPath(nullptr);
  EXPECT_EQ(Thrown([] { InitStoreLibrary(kApp); }), "Load TESSERANew DLL failed!");
  // GetLastErrorDetail keeps the reason for the failure, which names the missing InstallPath.
  EXPECT_NE(platform::GetLastErrorDetail().find("has no InstallPath"), std::string::npos)
      << platform::GetLastErrorDetail();
  EXPECT_FALSE(StoreIsReady());
  ResetStoreLibraryForTests();
  // So is the bare name that LoadStoreLibrary takes when nothing was configured.
  EXPECT_EQ(Thrown([] { LoadStoreLibrary(); }), "Load TESSERANew DLL failed!");
  EXPECT_NE(platform::GetLastErrorDetail().find("not tessera.dll"), std::string::npos)
      << platform::GetLastErrorDetail();
  // An InstallPath without its final separator still names the installation's bin folder.
  std::string folder = install_.Folder();
  // Folder ends with a separator, as the path built below shows; pop_back removes it.
  folder.pop_back();
  install_.SetInstallPath(folder.c_str());
  EXPECT_NE(InitStoreLibrary(kApp), nullptr);
}

TEST_F(StoreClientTest, ALibraryMissingARequiredEntryPointIsReleased) {
  install_.WithStore(QV_TESSERA);
  // Entry 2 of the library is hidden for this test's scope, so a required entry is absent.
  const testsupport::HiddenEntryPoint without2("tessera.so", 2);
  // A load of our own keeps the library loaded, so that the client's release can be counted.
  const std::string path = install_.Folder() + "bin/tessera.so";
  platform::HMODULE ours = platform::LoadLibrary(path.c_str());
  ASSERT_NE(ours, nullptr);
  // The load fails with QVFR039 and leaves the store not ready.
  EXPECT_EQ(Thrown([] { InitStoreLibrary(kApp); }), "QVFR039");
  EXPECT_FALSE(StoreIsReady());
  // Once the client has released its reference, only this test's reference remains. The first
  // FreeLibrary therefore succeeds and the second fails.
  EXPECT_EQ(platform::FreeLibrary(ours), platform::TRUE);
  EXPECT_EQ(platform::FreeLibrary(ours), platform::FALSE);  // the client's load was released
}

TEST_F(StoreClientTest, ALibraryWithoutTheOptionalEntryPointsLoadsWithoutCommands) {
  // With entries 5, 6 and 361 hidden, values still round trip; only commands become unavailable.
  const testsupport::HiddenEntryPoint without5("tessera.so", 5);
  const testsupport::HiddenEntryPoint without6("tessera.so", 6);
  const testsupport::HiddenEntryPoint without361("tessera.so", 361);
  testsupport::TesseraControl store = Load();
  StoreSetInt("K", 5);
  EXPECT_EQ(StoreGetInt("K"), 5);
  EXPECT_EQ(store.Calls(121), 1);
  std::string reply = "old";
  std::string error;
  EXPECT_EQ(SendSysCommand("Common", "6", "", reply, error), -1);
  EXPECT_EQ(error, "TESSERA has no command entry.");
  EXPECT_EQ(reply, "old");
}

}  // namespace
