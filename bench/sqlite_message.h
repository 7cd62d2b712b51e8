// The peer of the message lookups: one message text read from the language database with an
// SQLite prepared statement, the database opened read-only and immutable as the language
// library opens it. The program defines WORDHOARD_DATABASE, the database's path.
#pragma once

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstring>
#include <string>

namespace qvbench {

inline void MessageThroughSqlite(benchmark::State& state, const char* code, int codePage) {
  sqlite3* db = nullptr;
  sqlite3_open_v2("file:" WORDHOARD_DATABASE "?immutable=1", &db,
                  SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI, nullptr);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, "SELECT text FROM message WHERE code = ?1 AND code_page = ?2", -1, &statement,
                     nullptr);
  for (auto _ : state) {
    sqlite3_bind_text(statement, 1, code, static_cast<int>(std::strlen(code)), SQLITE_STATIC);
    sqlite3_bind_int(statement, 2, codePage);
    if (sqlite3_step(statement) != SQLITE_ROW) state.SkipWithError("no row");
    std::string text(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)),
                     static_cast<size_t>(sqlite3_column_bytes(statement, 0)));
    benchmark::DoNotOptimize(text);
    sqlite3_reset(statement);
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
}

}  // namespace qvbench
