// The language database, opened read-only: languages, message texts, mappings, form string
// resources and character variants, read with prepared statements. Texts come back in UTF-8,
// as stored. Not safe for two threads at once (the library serialises its calls).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "outside/wordhoard/sqlite.h"

namespace wordhoard {

struct Language {
  int codePage = 0;
  std::string tag;
  std::string charset;  // iconv name
  std::string name;
};

struct FormString {
  std::string control;
  std::string property;
  std::string content;
};

struct Variant {
  std::string simplified;
  std::string traditional;
  bool preferred = false;  // the form a simplified character takes in traditional texts
};

// The SQLite URI that opens the file at path as immutable: the database is built with the
// program and never changes while it runs, so SQLite takes no locks and never checks it again.
std::string ImmutableUri(const std::string& path);

class Database {
 public:
  // Opens the file read-only; null with a reason in error when it is missing, not a regular file
  // (a pipe or device is refused without waiting for it), not a database of this schema version,
  // or when a table it reads is not a plain table (a view or a virtual table), or its statements
  // do not prepare.
  static std::unique_ptr<Database> Open(const std::string& path, std::string& error);

  const std::vector<Language>& Languages() const { return languages_; }
  // The language of that code page, or null.
  const Language* FindLanguage(int codePage) const;

  std::optional<std::string> Message(std::string_view code, int codePage);
  std::optional<std::string> Mapping(std::string_view source, int codePage);
  // The records of one class in one language, in their order; empty for an unknown class.
  std::vector<FormString> FormStrings(std::string_view module, std::string_view className, int codePage);
  std::vector<Variant> Variants();

 private:
  Database() = default;
  std::optional<std::string> LookUp(sqlite3_stmt* statement, std::string_view key, int codePage);

  SqliteHandle db_;
  StatementHandle message_;
  StatementHandle mapping_;
  StatementHandle formStrings_;
  std::vector<Language> languages_;
};

}  // namespace wordhoard
