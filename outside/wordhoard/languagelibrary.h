// What the wordhoard entry points answer, over one open database: message texts, mappings,
// form string records and language names in the code page asked, and the GB/Big5 converter.
// Results are the WORDHOARD_* codes of wordhoard.h; answers go to a string the caller hands
// out. Not safe for two threads at once (the entry points serialise their calls).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "outside/wordhoard/charset.h"
#include "outside/wordhoard/database.h"
#include "outside/wordhoard/encoder.h"
#include "outside/wordhoard/gbbig5.h"
#include "outside/wordhoard/messagetext.h"

namespace wordhoard {

class LanguageLibrary {
 public:
  // Null with a reason in error when the database does not open.
  static std::unique_ptr<LanguageLibrary> Open(const std::string& path, std::string& error);

  bool HasCodePage(int codePage) const { return db_->FindLanguage(codePage) != nullptr; }

  int Message(const MessageRequest& request, int codePage, bool withCode, std::string& out);
  int MappedText(std::string_view gbText, int codePage, std::string& out);
  // The records of a class, length-prefixed; empty when the class has none.
  int FormRecords(std::string_view module, std::string_view className, int codePage, std::string& out);
  int LanguageName(int language, int codePage, std::string& out);
  std::string SupportedCodePages() const;
  // Made at the first use (the tables take a few milliseconds).
  const GbBig5Converter& Converter();

 private:
  explicit LanguageLibrary(std::unique_ptr<Database> db) : db_(std::move(db)) {}
  // UTF-8 text from the database to the code page's bytes.
  int Encode(std::string_view utf8, int codePage, std::string& out);

  std::unique_ptr<Database> db_;
  std::map<int, std::unique_ptr<CodePageEncoder>> encoders_;
  std::unique_ptr<Charset> sourceDecoder_;
  std::unique_ptr<GbBig5Converter> converter_;
};

}  // namespace wordhoard
