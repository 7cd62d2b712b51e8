// The print module's stand-in: which requests it takes, its numbered spool files, and its entry
// points in an installation beside the store.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "outside/print/print.h"
#include "outside/print/printjob.h"
#include "platform/module.h"
#include "tests/support/cutsaves.h"
#include "tests/support/installation.h"
#include "tests/support/tempdir.h"
#include "tests/support/tessera.h"

namespace {

// Reads the whole file in binary mode, so embedded NUL bytes and CRLF line ends come back exactly
// as they were written.
std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Each case pairs a request with the refusal text that RefusalOf must return, and an empty refusal
// means the request is accepted. A section counts only as a bracketed header: "CONFIG=1" and
// "[RECORD]" do not match. When neither section is present, the CONFIG refusal is the one
// reported, so CONFIG is checked before RECORDS.
TEST(PrintJobTest, RequestsItCanPrint) {
  const struct {
    const char* request;
    const char* refusal;
  } cases[] = {
      {"[CONFIG]\r\nSECID=L\r\n[RECORDS]\r\nA=1\r\n", ""},
      {"[RECORDS]\r\n[CONFIG]", ""},  // both sections, no records
      {"[RECORDS]\r\nA=1\r\n", "print request without section CONFIG"},
      {"[CONFIG]\r\nSECID=L\r\n[RECORD]\r\n", "print request without section RECORDS"},
      {"CONFIG=1 ;RECORDS=2", "print request without section CONFIG"},
      {"", "print request without section CONFIG"},
  };
  // Streaming the request into the failure message shows which case failed.
  for (const auto& c : cases) EXPECT_EQ(print::RefusalOf(c.request), c.refusal) << c.request;
}

// Spool creates the missing Temp folder and takes the lowest free number. On failure it puts the
// error text into the path argument in place of a path.
TEST(PrintJobTest, SpoolNumbersFilesAndNeverOverwrites) {
  testsupport::TempDir dir;
  const std::string folder = dir.File("Temp");
  std::string path;
  // The length argument keeps the NUL, so the five bytes must be written back unchanged.
  ASSERT_TRUE(print::Spool(folder, std::string("a\0b\r\n", 5), path));
  EXPECT_EQ(path, folder + "/print1.txt");
  EXPECT_EQ(ReadFile(path), std::string("a\0b\r\n", 5));
  // A file that Spool did not write takes number 2. The next job must skip it to print3 and leave
  // its contents alone.
  std::ofstream(folder + "/print2.txt") << "someone else's";
  ASSERT_TRUE(print::Spool(folder, "second", path));
  EXPECT_EQ(path, folder + "/print3.txt");
  EXPECT_EQ(ReadFile(folder + "/print2.txt"), "someone else's");

  // With read and execute but no write permission, creating a file in the folder fails. The mode
  // is set back to 0700 before any check, so the temporary directory can still be removed if an
  // expectation fails.
  chmod(folder.c_str(), 0500);
  const bool written = print::Spool(folder, "third", path);
  chmod(folder.c_str(), 0700);
  // Root ignores the permission bits, so the refusal is checked only for other users.
  if (geteuid() != 0) {
    EXPECT_FALSE(written);
    EXPECT_EQ(path.rfind("cannot spool the print job: ", 0), 0u) << path;
  }
  // A plain file stands where the folder should be, so the folder cannot be made and the error
  // takes its own prefix.
  std::ofstream(dir.File("file")) << "x";
  EXPECT_FALSE(print::Spool(dir.File("file"), "x", path));
  EXPECT_EQ(path.rfind("cannot make the spool folder: ", 0), 0u) << path;
}

// A spool cut short by a full disk or a limit on the size of files reports it and leaves no cut
// file; the earlier job stays whole.
TEST(PrintJobTest, ASpoolCutShortIsReportedAndLeavesNoCutFile) {
  // The first job must survive the failed second one.
  testsupport::TempDir dir;
  const std::string folder = dir.File("Temp");
  std::string path;
  ASSERT_TRUE(print::Spool(folder, "the earlier job", path)) << path;
  // The job is 1000 bytes longer than the helper's largest cut. The empty string means the helper
  // found nothing to report for the cut save.
  EXPECT_EQ(testsupport::CutSaveBreaches(folder,
                                         [&] {
                                           return print::Spool(folder, std::string(testsupport::kLargestCut + 1000, 'p'),
                                                               path);
                                         }),
            "");
  EXPECT_EQ(ReadFile(folder + "/print1.txt"), "the earlier job");
}

// A spool file holds a list's rows: it is readable by its user alone, whatever the umask lets
// others read.
TEST(PrintJobTest, ASpoolFileIsReadableByItsUserAlone) {
  testsupport::TempDir dir;
  // Under umask 022 a file created with default mode would be 0644. Expecting 0600 shows that
  // Spool sets the mode itself. The old mask is restored before the asserts, so a failure does not
  // leave it set for later tests.
  const mode_t savedMask = umask(022);
  std::string path;
  const bool spooled = print::Spool(dir.File("Temp"), "rows", path);
  umask(savedMask);
  ASSERT_TRUE(spooled) << path;
  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  // Masking with 07777 drops the file-type bits and keeps only the permission bits.
  EXPECT_EQ(st.st_mode & 07777, 0600u);
}

// Print.so and the store in one installation's bin folder, as the sample installation has them.
class PrintModuleTest : public ::testing::Test {
 protected:
  // Builds an installation with a store, copies the built module to bin/Print.so and loads it. The
  // module's test counters are then reset, so call counts from an earlier test do not carry over.
  PrintModuleTest() : install_("Quorvane") {
    install_.WithStore();
    install_.PutFile(QV_PRINT, "bin/Print.so");
    module_ = platform::LoadLibrary((install_.Folder() + "bin/Print.so").c_str());
    Entry<decltype(&PrintTestReset)>("PrintTestReset")();
  }
  ~PrintModuleTest() override { platform::FreeLibrary(module_); }

  // Looks the entry up by name and casts it to the type of its declaration in the header, taken
  // with decltype.
  template <class Fn>
  Fn Entry(const char* name) const {
    return reinterpret_cast<Fn>(platform::GetProcAddress(module_, name));
  }
  // The handler's result and error text.
  std::string Command(const char* command, const char* request) const {
    // The 128-byte buffer is the bound the module cuts its error text to: at most 127 bytes plus
    // the NUL.
    char err[128] = {};
    const int32_t result =
        Entry<decltype(&PrintCommand)>("PrintCommand")(nullptr, command, request, nullptr, nullptr, err);
    // Joins the result and the error text, so a success with no error reads "0 ".
    return std::to_string(result) + " " + err;
  }
  // Reads the nth spool file in the installation's Temp folder, or the empty string if it is
  // absent.
  std::string Spooled(int n) const {
    return ReadFile(install_.Folder() + "Temp/print" + std::to_string(n) + ".txt");
  }

  testsupport::Installation install_;
  platform::HMODULE module_ = nullptr;
};

TEST_F(PrintModuleTest, AnswersPrintJobsAndRefusesTheRest) {
  const std::string job = "[CONFIG]\r\nSECID=L\r\n[RECORDS]\r\nA=1 ;B=x ;y\r\n";
  EXPECT_EQ(Command("6", job.c_str()), "0 ");
  // The job is spooled byte for byte, CRLF line ends included.
  EXPECT_EQ(Spooled(1), job);  // unchanged
  EXPECT_EQ(Command("7", job.c_str()), "1 unknown command 7");
  EXPECT_EQ(Command("6", "[CONFIG]"), "1 print request without section RECORDS");
  // A null request gets the same refusal as an empty one.
  EXPECT_EQ(Command("6", nullptr), "1 print request without section CONFIG");
  // Arms one failure of the command entry with a 200-character text. The handler's error must come
  // back cut to 127 bytes, so it fits the 128-byte buffer with its NUL.
  Entry<decltype(&PrintTestFailNext)>("PrintTestFailNext")(PRINT_ENTRY_COMMAND,
                                                           std::string(200, 'j').c_str());
  EXPECT_EQ(Command("6", job.c_str()), "1 " + std::string(127, 'j'));  // cut to the bound
  // The armed failure is used up, so this job succeeds. It becomes print2 because print1 exists.
  EXPECT_EQ(Command("6", job.c_str()), "0 ");
  EXPECT_EQ(Spooled(2), job);
  const auto calls = Entry<decltype(&PrintTestCallCount)>("PrintTestCallCount");
  // Six Command calls ran, refused and failed ones included, and none reached the count entry.
  EXPECT_EQ(calls(PRINT_ENTRY_COMMAND), 6);
  EXPECT_EQ(calls(PRINT_ENTRY_COUNT), 0);
  Entry<decltype(&PrintTestReset)>("PrintTestReset")();
  EXPECT_EQ(calls(PRINT_ENTRY_COMMAND), 0);
}

// PrintRegister puts the module into the store beside it, which then routes command "6" of
// module "Common" to it.
TEST_F(PrintModuleTest, RegistersWithTheStoreBesideIt) {
  // Zero from PrintRegister means registration succeeded.
  EXPECT_EQ(Entry<decltype(&PrintRegister)>("PrintRegister")(), 0);
  // The store is loaded from the same bin folder the module registered into.
  const platform::HMODULE storeModule = platform::LoadLibrary((install_.Folder() + "bin/tessera.so").c_str());
  testsupport::TesseraControl store(storeModule);
  using SendFn = int32_t (*)(const char*, const char*, const char*, char**, char*);
  char* reply = nullptr;
  char err[256] = {};
  const std::string job = "[CONFIG]\r\n[RECORDS]\r\n";
  // The store's entry 5, called with the SendFn signature, routes command "6" of "Common" to the
  // print handler.
  EXPECT_EQ(store.Entry<SendFn>(5)("Common", "6", job.c_str(), &reply, err), 0);
  // A spooled job gives no reply buffer.
  EXPECT_EQ(reply, nullptr);
  EXPECT_EQ(Spooled(1), job);
  // The handler's refusal text passes through the store unchanged.
  EXPECT_EQ(store.Entry<SendFn>(5)("Common", "6", "", &reply, err), 1);
  EXPECT_STREQ(err, "print request without section CONFIG");
  // Common is given null entries before the store library is freed.
  store.RegisterModule("Common", nullptr, nullptr);
  platform::FreeLibrary(storeModule);
}

}  // namespace
