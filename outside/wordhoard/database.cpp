#include "outside/wordhoard/database.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "outside/wordhoard/schema.h"

namespace wordhoard {

namespace {

// The tables the library reads.
constexpr const char* kReadTables[] = {"language", "message", "mapping", "form_string", "variant"};

// Why the file at path cannot be the database, or empty when it is a regular file. Looked at
// without waiting: SQLite's own open would wait for the other end of a pipe for good.
std::string FileRefusal(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::strerror(errno);
  struct stat st;
  const bool regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  close(fd);
  return regular ? std::string() : "not a regular file";
}

// The first table the library reads that is not a plain table of the file (a view, whose query
// may never end or fill the temporary folder, a virtual table, or none), or null.
const char* NotAPlainTable(sqlite3* db) {
  StatementHandle lookup = Prepare(db,
                                   "SELECT 1 FROM sqlite_master WHERE name = ?1 AND type = 'table'"
                                   " AND rootpage > 0 AND sql LIKE 'CREATE TABLE %'");
  if (!lookup) return kReadTables[0];
  for (const char* table : kReadTables) {
    StatementUse use(lookup.get());
    use.Bind(1, table);
    if (use.Step() != SQLITE_ROW) return table;
  }
  return nullptr;
}

}  // namespace

std::string ImmutableUri(const std::string& path) {
  std::string uri = "file:";
  for (const char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      static constexpr char kHex[] = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[static_cast<unsigned char>(c) >> 4];
      uri += kHex[static_cast<unsigned char>(c) & 0xF];
    } else {
      uri += c;
    }
  }
  return uri + "?immutable=1";
}

std::unique_ptr<Database> Database::Open(const std::string& path, std::string& error) {
  if (const std::string refusal = FileRefusal(path); !refusal.empty()) {
    error = path + ": " + refusal;
    return nullptr;
  }
  std::unique_ptr<Database> base(new Database());
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(ImmutableUri(path).c_str(), &db,
                                 SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI, nullptr);
  base->db_.reset(db);
  if (rc != SQLITE_OK) {
    error = path + ": " + (db != nullptr ? sqlite3_errmsg(db) : "cannot be opened");
    return nullptr;
  }
  StatementHandle version = Prepare(db, "PRAGMA user_version");
  if (!version || sqlite3_step(version.get()) != SQLITE_ROW) {
    error = path + ": not a database: " + sqlite3_errmsg(db);
    return nullptr;
  }
  if (sqlite3_column_int(version.get(), 0) != kSchemaVersion) {
    error = path + ": not a language database of version " + std::to_string(kSchemaVersion);
    return nullptr;
  }
  if (const char* table = NotAPlainTable(db)) {
    error = path + ": " + table + " is not a table";
    return nullptr;
  }
  base->message_ = Prepare(db, "SELECT text FROM message WHERE code = ?1 AND code_page = ?2");
  base->mapping_ = Prepare(db, "SELECT text FROM mapping WHERE source = ?1 AND code_page = ?2");
  base->formStrings_ = Prepare(db,
                               "SELECT control, property, content FROM form_string"
                               " WHERE module = ?1 AND class = ?2 AND code_page = ?3 ORDER BY seq");
  StatementHandle languages =
      Prepare(db, "SELECT code_page, tag, charset, name FROM language ORDER BY code_page");
  if (!base->message_ || !base->mapping_ || !base->formStrings_ || !languages) {
    error = path + ": " + sqlite3_errmsg(db);
    return nullptr;
  }
  StatementUse use(languages.get());
  int step = SQLITE_ROW;
  while ((step = use.Step()) == SQLITE_ROW) {
    base->languages_.push_back(
        Language{use.Int(0), std::string(use.Text(1)), std::string(use.Text(2)), std::string(use.Text(3))});
  }
  if (step != SQLITE_DONE) {
    error = path + ": " + sqlite3_errmsg(db);
    return nullptr;
  }
  // The file never changes while it is open: one read transaction, held until the database is
  // closed, spares each lookup starting and ending its own. Should it not begin, each
  // statement reads in a transaction of its own.
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  return base;
}

const Language* Database::FindLanguage(int codePage) const {
  for (const Language& language : languages_) {
    if (language.codePage == codePage) return &language;
  }
  return nullptr;
}

std::optional<std::string> Database::LookUp(sqlite3_stmt* statement, std::string_view key, int codePage) {
  StatementUse use(statement);
  use.Bind(1, key);
  use.Bind(2, codePage);
  if (use.Step() != SQLITE_ROW) return std::nullopt;
  return std::string(use.Text(0));
}

std::optional<std::string> Database::Message(std::string_view code, int codePage) {
  return LookUp(message_.get(), code, codePage);
}

std::optional<std::string> Database::Mapping(std::string_view source, int codePage) {
  return LookUp(mapping_.get(), source, codePage);
}

std::vector<FormString> Database::FormStrings(std::string_view module, std::string_view className,
                                              int codePage) {
  std::vector<FormString> records;
  StatementUse use(formStrings_.get());
  use.Bind(1, module);
  use.Bind(2, className);
  use.Bind(3, codePage);
  while (use.Step() == SQLITE_ROW) {
    records.push_back(
        FormString{std::string(use.Text(0)), std::string(use.Text(1)), std::string(use.Text(2))});
  }
  return records;
}

std::vector<Variant> Database::Variants() {
  std::vector<Variant> variants;
  StatementHandle statement = Prepare(db_.get(), "SELECT simplified, traditional, preferred FROM variant");
  if (!statement) return variants;
  StatementUse use(statement.get());
  while (use.Step() == SQLITE_ROW) {
    variants.push_back(Variant{std::string(use.Text(0)), std::string(use.Text(1)), use.Int(2) != 0});
  }
  return variants;
}

}  // namespace wordhoard
