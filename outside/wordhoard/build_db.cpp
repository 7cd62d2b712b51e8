// Builds the language database from its seed files:
//
//   wordhoard_build <database> <seed file>...
//
// Every file is read and checked first (format, unique keys, every language given, every text
// convertible to its language's code page); only then is the database written, to a temporary
// file beside it that is renamed over it when complete. Errors name the file and line.
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

#include "outside/wordhoard/charset.h"
#include "outside/wordhoard/schema.h"
#include "outside/wordhoard/seedfile.h"
#include "outside/wordhoard/sqlite.h"

namespace wordhoard {
namespace {

// Reads the whole file in binary mode, so its bytes and line endings reach the seed parser
// unchanged.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot be read");
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

std::string Where(const SeedPlace& place) { return place.file + ":" + std::to_string(place.line) + ": "; }

// Every text converts to the code page of its language, and every mapping source to GBK.
void CheckConversions(const SeedData& data) {
  // One converter from UTF-8 per language tag, chosen by each text's tag; source is the language
  // whose code page is kSourceCodePage, used for mapping sources.
  std::map<std::string, std::unique_ptr<Charset>> byTag;
  const SeedLanguage* source = nullptr;
  for (const SeedLanguage& language : data.languages) {
    byTag[language.tag] = std::make_unique<Charset>(language.charset, "UTF-8");
    if (language.codePage == kSourceCodePage) source = &language;
  }
  std::string out;
  auto check = [&](const std::vector<SeedText>& texts) {
    for (const SeedText& text : texts) {
      if (!byTag.at(text.tag)->Convert(text.text, out)) {
        throw SeedError(Where(text.place) + "the " + text.tag + " text has characters its code page lacks");
      }
    }
  };
  for (const SeedMessage& message : data.messages) check(message.texts);
  for (const SeedFormClass& form : data.forms) {
    for (const SeedFormRecord& record : form.records) check(record.texts);
  }
  for (const SeedMapping& mapping : data.mappings) {
    check(mapping.texts);
    // Checked only once a mapping exists, so seeds without mappings need no such language.
    if (source == nullptr) throw SeedError(Where(mapping.place) + "mappings need the GBK language");
    if (!byTag.at(source->tag)->Convert(mapping.source, out)) {
      throw SeedError(Where(mapping.place) + "the source text has characters GBK lacks");
    }
  }
}

class Writer {
 public:
  explicit Writer(const std::string& path) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // The handle is kept even when the open fails, so that Fail can report SQLite's message; a
    // null handle is reported as out of memory.
    db_.reset(db);
    if (rc != SQLITE_OK) Fail("cannot create " + path);
  }

  void Write(const SeedData& data) {
    // The schema is created before the transaction, and every insert then runs inside the one
    // transaction that COMMIT ends.
    Exec(kSchemaSql);
    Exec("BEGIN");
    // Seed texts carry a language tag but are stored by code page, which is looked up through this
    // map.
    std::map<std::string, int> codePages;
    for (const SeedLanguage& language : data.languages) codePages[language.tag] = language.codePage;

    StatementHandle insert = MustPrepare("INSERT INTO language VALUES(?1, ?2, ?3, ?4)");
    for (const SeedLanguage& language : data.languages) {
      Insert(insert.get(), language.codePage, language.tag, language.charset, language.name);
    }
    // Each reassignment puts the statement for the next table in place of the one insert held.
    insert = MustPrepare("INSERT INTO message VALUES(?1, ?2, ?3)");
    for (const SeedMessage& message : data.messages) {
      for (const SeedText& text : message.texts)
        Insert(insert.get(), message.code, codePages[text.tag], text.text);
    }
    insert = MustPrepare("INSERT INTO mapping VALUES(?1, ?2, ?3)");
    for (const SeedMapping& mapping : data.mappings) {
      for (const SeedText& text : mapping.texts)
        Insert(insert.get(), mapping.source, codePages[text.tag], text.text);
    }
    insert = MustPrepare("INSERT INTO form_class VALUES(?1, ?2, ?3)");
    StatementHandle insertString = MustPrepare("INSERT INTO form_string VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    for (const SeedFormClass& form : data.forms) {
      Insert(insert.get(), form.module, form.name, form.parent);
      // seq numbers the records of one class from 0 in seed order, and all language texts of a
      // record share it; FormStrings reads the records back ordered by seq.
      int seq = 0;
      for (const SeedFormRecord& record : form.records) {
        for (const SeedText& text : record.texts) {
          Insert(insertString.get(), form.module, form.name, codePages[text.tag], seq, record.control,
                 record.property, text.text);
        }
        ++seq;
      }
    }
    insert = MustPrepare("INSERT INTO variant VALUES(?1, ?2, ?3)");
    for (const SeedVariant& variant : data.variants) {
      for (size_t i = 0; i < variant.traditional.size(); ++i) {
        // The first traditional form is stored as preferred: traditional {"X","Y"} gives X with 1
        // and Y with 0.
        Insert(insert.get(), variant.simplified, variant.traditional[i], i == 0 ? 1 : 0);
      }
    }
    Exec("COMMIT");
    // Written after COMMIT; Database::Open refuses a file whose user_version differs from
    // kSchemaVersion.
    Exec("PRAGMA user_version = " + std::to_string(kSchemaVersion));
  }

  void Close() {
    // Releasing first leaves db_ empty, so the handle is closed only here and a failed close
    // surfaces as an exception.
    if (sqlite3_close_v2(db_.release()) != SQLITE_OK) throw std::runtime_error("closing the database failed");
  }

 private:
  [[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(what + ": " + (db_ ? sqlite3_errmsg(db_.get()) : "out of memory"));
  }

  void Exec(const std::string& sql) {
    // The message quotes only the first 40 characters of the SQL.
    if (sqlite3_exec(db_.get(), sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) Fail(sql.substr(0, 40));
  }

  StatementHandle MustPrepare(std::string_view sql) {
    StatementHandle statement = Prepare(db_.get(), sql);
    if (!statement) Fail(std::string(sql));
    return statement;
  }

  template <typename... Values>
  void Insert(sqlite3_stmt* statement, const Values&... values) {
    StatementUse use(statement);
    // The fold expression binds the values to parameters 1, 2, ... in argument order, so the
    // arguments follow the column order of the INSERT.
    int index = 0;
    (Bind(use, ++index, values), ...);
    if (use.Step() != SQLITE_DONE) Fail("insert");
  }
  static void Bind(StatementUse& use, int index, const std::string& text) {
    use.Bind(index, std::string_view(text));
  }
  static void Bind(StatementUse& use, int index, int value) { use.Bind(index, value); }
  static void Bind(StatementUse& use, int index, size_t value) { use.Bind(index, static_cast<int>(value)); }

  SqliteHandle db_;
};

int Run(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <database> <seed file>...\n", argv[0]);
    return 2;
  }
  SeedData data;
  // All seed files go into one SeedData and are checked together before anything is written, so a
  // bad file leaves the target untouched.
  for (int i = 2; i < argc; ++i) ParseSeedFile(ReadFile(argv[i]), argv[i], data);
  CheckSeed(data);
  CheckConversions(data);

  const std::string target = argv[1];
  const std::string temporary = target + ".tmp";
  // A temporary file left by an earlier run is removed first, so the database is built into a
  // fresh file.
  std::remove(temporary.c_str());
  try {
    Writer writer(temporary);
    writer.Write(data);
    writer.Close();
  } catch (...) {
    // On any failure the partial temporary file is removed and the error is passed on to main.
    std::remove(temporary.c_str());
    throw;
  }
  // The target is replaced only after the database has been written and closed.
  if (std::rename(temporary.c_str(), target.c_str()) != 0) {
    std::remove(temporary.c_str());
    throw std::runtime_error("cannot rename " + temporary + " to " + target);
  }
  return 0;
}

}  // namespace
}  // namespace wordhoard

int main(int argc, char** argv) {
  try {
    return wordhoard::Run(argc, argv);
  } catch (const std::exception& e) {
    // An error thrown during the run ends here as one line on stderr with exit status 1; bad usage
    // returns 2 instead.
    std::fprintf(stderr, "wordhoard_build: %s\n", e.what());
    return 1;
  }
}
