// The scripted bank's fixture: what the bank knows before the first call.
//
// A fixture folder holds
//   bank.txt            record text (UTF-8): sections BANK, USERS, CARDS, FILES, URLS, FAULTS,
//                       ERRORS (README.md lists their fields)
//   replies/<CODE>.txt  the reply of transaction CODE (UTF-8), with placeholders
//   other files         named by FILES, CARDS and URLS records, by paths relative to the folder
// Texts of bank.txt, the replies and the URL replies are converted to GBK, the code page in
// which the bank talks; files offered for download are handed out as their bytes stand.
//
// ParseBank checks the record text of bank.txt on its own (no file is read), so that the
// checks can be fuzzed; LoadFixture reads a folder and also checks that every file named
// exists inside it. Both report the first fault as a text naming the file and the line, or the
// section and record.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "outside/qvcom/faults.h"

namespace qvcom {

using Record = std::map<std::string, std::string>;

// A file the bank offers: for GetFile and ReadSvrFiles by name, and for the property download
// when prop is set.
struct OfferedFile {
  std::string name;
  std::string path;  // relative to the fixture folder
  bool prop = false;
};

// An address the URL requests answer.
struct UrlAnswer {
  std::string url;
  int status = 0;
  std::string reply;      // the text answered (TEXT), or
  std::string replyPath;  // the file whose text is answered (REPLY), relative to the folder
};

struct Fixture {
  std::string folder;         // native, with a final '/'; empty for a text parsed on its own
  Record bank;                // the BANK record (empty when absent)
  std::optional<int64_t> serverTimeMs;  // the BANK TIME as milliseconds since 1970; none: the local clock
  int speed = 0;
  int certSystem = 0;
  std::vector<Record> users;  // each with LGNNAM, LGNPWD and AUTSTS (default "F")
  std::vector<Record> cards;  // each with ICCNBR and CERTSYS (default the bank's)
  std::vector<OfferedFile> files;
  std::vector<UrlAnswer> urls;
  std::vector<Fault> faults;
  std::map<std::string, std::string> errors;   // error case -> text, beyond the built-in ones
  std::map<std::string, std::string> replies;  // transaction code -> reply template (GBK)
};

// The file names of the fixture folder.
inline constexpr const char* kBankFile = "bank.txt";
inline constexpr const char* kRepliesFolder = "replies/";

// Reads the record text of bank.txt (already in GBK) into out. False with the reason in error.
bool ParseBank(const std::string& text, Fixture& out, std::string& error);

// Reads the whole fixture folder. False with the reason in error; out is then unspecified.
bool LoadFixture(const std::string& folder, Fixture& out, std::string& error);

// A text of the fixture in UTF-8 converted to GBK; false when it is not UTF-8 or holds a
// character GBK lacks, std::bad_alloc when memory runs out.
bool FixtureText(const std::string& utf8, std::string& gbk);

// True for a path relative to the fixture folder that stays inside it: not empty, no leading
// '/', no '\\', no empty, "." or ".." component.
bool IsFixturePath(const std::string& path);

// True for a text of letters and digits only, at least one (card numbers, file names used in
// the installation are checked with IsPlainFileName).
bool IsCardNumber(const std::string& text);
// True for a file name that can stand in a folder: not empty, no '/', '\\', NUL, not "." or
// "..".
bool IsPlainFileName(const std::string& name);

// Milliseconds since 1970 of a time text "yyyymmddhhmmss" read as the server's clock; false
// when it is not one.
bool ParseTimeText(const std::string& text, int64_t& ms);
// The time text "yyyymmddhhmmss" of a count of milliseconds since 1970.
std::string TimeText(int64_t ms);

// A decimal integer that fills the whole text and fits in an int.
bool ParseInt(const std::string& text, int& value);

}  // namespace qvcom
