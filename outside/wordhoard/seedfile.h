// Seed files of the language database: the readable UTF-8 texts from which the build makes the
// database (outside/wordhoard/README.md describes the format with examples).
//
// A file is a run of sections, each opened by a directive line:
//   @languages                          lines "<code page> <tag> <iconv charset> <name>"
//   @variants                           lines "<simplified> <traditional> [<traditional>...]"
//   @messages                           blocks headed by a message code
//   @mappings                           blocks headed by a Simplified Chinese source text
//   @form <module> <class> [: <parent>] blocks headed by "<control> <property>"
// A block is its header line (at the start of the line) followed by indented lines
// "<language tag> <text>". Texts and headers take the escapes \\ \n \r \t \s (blank) \# \@.
// Lines starting with '#' are comments; blank lines are ignored.
//
// ParseSeedFile reads one file into SeedData (appending); CheckSeed checks what all files make
// together (unique codes and classes, every language given once, known tags). Both throw
// SeedError whose text starts with "<file>:<line>: ".
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace wordhoard {

class SeedError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where a seed item was read: file name and 1-based line.
struct SeedPlace {
  std::string file;
  int line = 0;
};

struct SeedLanguage {
  int codePage = 0;
  std::string tag;      // "en", "zh-Hans", "zh-Hant"
  std::string charset;  // iconv name of the code page, "CP936"
  std::string name;     // "Simplified Chinese"
  SeedPlace place;
};

// One text of a block in one language.
struct SeedText {
  std::string tag;
  std::string text;  // UTF-8, escapes decoded
  SeedPlace place;
};

struct SeedMessage {
  std::string code;
  std::vector<SeedText> texts;
  SeedPlace place;
};

struct SeedMapping {
  std::string source;  // Simplified Chinese, UTF-8
  std::vector<SeedText> texts;
  SeedPlace place;
};

struct SeedFormRecord {
  std::string control;
  std::string property;
  std::vector<SeedText> texts;
  SeedPlace place;
};

struct SeedFormClass {
  std::string module;
  std::string name;
  std::string parent;  // empty when the directive names none
  std::vector<SeedFormRecord> records;
  SeedPlace place;
};

struct SeedVariant {
  std::string simplified;                // one character, UTF-8
  std::vector<std::string> traditional;  // the first is the default form
  SeedPlace place;
};

struct SeedData {
  std::vector<SeedLanguage> languages;
  std::vector<SeedVariant> variants;
  std::vector<SeedMessage> messages;
  std::vector<SeedMapping> mappings;
  std::vector<SeedFormClass> forms;
};

// Appends what the file holds to data.
void ParseSeedFile(std::string_view content, const std::string& fileName, SeedData& data);

// Checks the whole seed; throws SeedError at the first fault.
void CheckSeed(const SeedData& data);

// True for a message code: "QV", two capital letters and three digits, or "BAS" and four digits.
bool IsMessageCode(std::string_view text);

}  // namespace wordhoard
