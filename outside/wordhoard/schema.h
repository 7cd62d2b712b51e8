// The language database's tables, shared by the builder and the library. Texts are stored in
// UTF-8 and converted to the code page asked when they are read. PRAGMA user_version holds
// kSchemaVersion; the library refuses a database of another version.
#pragma once

namespace wordhoard {

inline constexpr int kSchemaVersion = 1;

// The code page of the texts that GetMappedString and GB2Big5 take: Simplified Chinese (GBK).
inline constexpr int kSourceCodePage = 936;

inline constexpr const char* kSchemaSql = R"sql(
CREATE TABLE language(
  code_page INTEGER PRIMARY KEY,
  tag       TEXT NOT NULL UNIQUE,
  charset   TEXT NOT NULL,
  name      TEXT NOT NULL);
CREATE TABLE message(
  code      TEXT NOT NULL,
  code_page INTEGER NOT NULL,
  text      TEXT NOT NULL,
  PRIMARY KEY(code, code_page)) WITHOUT ROWID;
CREATE TABLE mapping(
  source    TEXT NOT NULL,
  code_page INTEGER NOT NULL,
  text      TEXT NOT NULL,
  PRIMARY KEY(source, code_page)) WITHOUT ROWID;
CREATE TABLE form_class(
  module    TEXT NOT NULL,
  class     TEXT NOT NULL,
  parent    TEXT NOT NULL,
  PRIMARY KEY(module, class)) WITHOUT ROWID;
CREATE TABLE form_string(
  module    TEXT NOT NULL,
  class     TEXT NOT NULL,
  code_page INTEGER NOT NULL,
  seq       INTEGER NOT NULL,
  control   TEXT NOT NULL,
  property  TEXT NOT NULL,
  content   TEXT NOT NULL,
  PRIMARY KEY(module, class, code_page, seq)) WITHOUT ROWID;
CREATE TABLE variant(
  simplified  TEXT NOT NULL,
  traditional TEXT NOT NULL,
  preferred   INTEGER NOT NULL,
  PRIMARY KEY(simplified, traditional)) WITHOUT ROWID;
)sql";

}  // namespace wordhoard
