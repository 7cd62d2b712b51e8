// TProperties: a flat list of unique keys with one text value each, kept in byte order of the
// keys, read from and written to a text file of key=value lines.
//
// File form: an optional "#" comment line, then key "=" value per entry in key order, every
// line ended by CR LF. Reading cuts lines at LF (dropping one CR before it), skips empty lines
// and lines starting with '#', and splits each other line at its first "=". Nothing is trimmed
// or escaped. Nothing throws; file and parse failures, and entries that the file form cannot
// hold, are reported by the boolean results.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "edition/export.h"

class QV_API TProperties {
 public:
  TProperties();
  virtual ~TProperties();
  TProperties(const TProperties&) = default;
  TProperties& operator=(const TProperties&) = default;

  // Paths are the library's path texts ('\\' or '/' as separator; platform/paths.h).
  // Reads the file and replaces the entries by LoadFromStream of its text up to its first NUL.
  // With create set a missing file is created empty. A file that cannot be opened or read
  // whole gives false and leaves the entries as they were.
  virtual bool Load(const std::string& path, bool create);
  // Writes the comment line (when the comment is not empty) and the entries to a new file that
  // then replaces the old one; false when the file could not be written (the old one is left
  // whole). Also false, with nothing written, when an entry could not be read back as it is:
  // a key holding "=", CR, LF or NUL or starting with '#', a value or comment holding LF, NUL
  // or (value only) CR; the thread's last error (platform::GetLastErrorDetail) then says which.
  virtual bool Save(const std::string& path, const std::string& comment);

  // Replaces all entries by those of the first length bytes of data (-1 or any negative
  // length: up to its terminating NUL; a length past the NUL counts up to the NUL). False when
  // a line fails ParseLine; the container is then empty.
  bool LoadFromStream(const char* data, int32_t length);
  // Adds the entry of one key=value line; a key already present keeps its first value. A line
  // without "=", or holding CR or LF, empties the container and gives false.
  bool ParseLine(const std::string& line);
  // The entries as key "=" value CR LF lines in key order.
  std::string ToString() const;

  // The key's value, or def when the key is absent.
  std::string GetProperty(const std::string& key, const std::string& def) const;
  // The key's value, or "" when absent; never inserts.
  std::string operator[](const std::string& key) const;
  // Inserts the entry; false, and nothing changes, when the key exists.
  bool AddProperty(const std::string& key, const std::string& value);
  // Replaces the value of an existing key; false, and nothing is inserted, when it is absent.
  bool ModifyProperty(const std::string& key, const std::string& value);
  void RemoveProperty(const std::string& key);
  void Clear();
  bool IsEmpty() const;
  int32_t GetSize() const;

  // The key or value at a position in key order: "" past the last entry, the first entry for
  // a negative index.
  std::string GetKey(int32_t index) const;
  std::string GetProperty(int32_t index) const;
  // The first key, in key order, whose value equals value exactly; "" when none.
  std::string GetKey(const std::string& value) const;
  // The key's position in key order; GetSize() for an absent key.
  int32_t IndexOf(const std::string& key) const;
  bool ContainsKey(const std::string& key) const;

 private:
  // The entry at a position as GetKey(index) and GetProperty(index) count it, or end().
  std::map<std::string, std::string>::const_iterator EntryAt(int32_t index) const;
  // False when an entry or the comment cannot be written in the file form.
  bool CheckWritable(const std::string& comment) const;

  std::map<std::string, std::string> entries_;
};
