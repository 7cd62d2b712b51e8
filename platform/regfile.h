// The registry's key tree and its text form, the text of a registry export (".reg", REGEDIT4).
//
//   REGEDIT4
//
//   [HKEY_LOCAL_MACHINE\SOFTWARE\XQB\Main\Application]
//   "InstallPath"="/opt/quorvane/"
//   "Count"=dword:0000000a
//   "Key"=hex:01,02,ff
//   @="the key's default value"
//
// Texts are bytes in the ANSI code page, walked by characters: a byte of 0x80 or above and the
// byte after it are one character, so a trail byte 0x5C or 0x22 is never an escape. Inside
// quotes '\' and '"' are written "\\" and "\"". REG_SZ data is written quoted when it is a text
// with one terminating NUL and no NUL, CR or LF inside; other data is written "hex(N):" with
// its type N. Lines end in CR LF; long hex lines continue after ",\" on the next line.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/api.h"
#include "platform/wintypes.h"

namespace platform {

inline constexpr DWORD REG_NONE = 0;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_EXPAND_SZ = 2;
inline constexpr DWORD REG_BINARY = 3;
inline constexpr DWORD REG_DWORD = 4;
inline constexpr DWORD REG_MULTI_SZ = 7;

// Limits of the system's registry: key depth, bytes of a key name and of a value name.
inline constexpr size_t kRegMaxDepth = 512;
inline constexpr size_t kRegMaxKeyName = 255;
inline constexpr size_t kRegMaxValueName = 16383;

// Names of the root keys, as the text form writes them.
inline constexpr std::string_view kRegRootNames[] = {
    "HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE", "HKEY_USERS", "HKEY_CURRENT_CONFIG"};

struct RegValue {
  std::string name;  // empty: the key's default value
  DWORD type = REG_NONE;
  std::string data;  // the bytes as stored; REG_SZ data ends with its NUL
};

// One key: its values in the order they were first set, and its sub-keys in the order of their
// folded names (FoldRegName). Names compare ignoring the case of ASCII letters (double-byte
// characters compare exactly) and keep the spelling they were created with. Each name is
// folded once, when it is stored, and indexes the key's values and sub-keys: finding and adding
// cost log n, removing a sub-key log n and a value n. A sub-key stays where it is until it is
// removed, so pointers to it stay valid. SubkeyAt builds an index by position on its first use
// after a change: reading one tree from several threads at once needs a lock (the registry
// reads under its own).
class QV_SYSTEM_API RegKey {
 public:
  explicit RegKey(std::string name = {});
  RegKey(RegKey&&) noexcept;
  RegKey& operator=(RegKey&&) noexcept;
  RegKey(const RegKey&) = delete;
  RegKey& operator=(const RegKey&) = delete;
  ~RegKey();

  const std::string& name() const { return name_; }
  size_t SubkeyCount() const { return subkeys_.size(); }
  // Sub-key number index (below SubkeyCount()) in the order of the names.
  const RegKey& SubkeyAt(size_t index) const;
  const std::vector<RegValue>& values() const { return values_; }

  RegKey* Find(std::string_view name);
  const RegKey* Find(std::string_view name) const;
  // The sub-key of that name, created when missing.
  RegKey& Add(std::string_view name);
  bool Remove(std::string_view name);

  const RegValue* FindValue(std::string_view name) const;
  // Sets a value; one of the same name is replaced in its place and keeps its spelling.
  void SetValue(RegValue value);
  bool RemoveValue(std::string_view name);

 private:
  std::string name_;
  std::vector<RegValue> values_;
  std::map<std::string, size_t, std::less<>> valueIndex_;                // folded name -> position in values_
  std::map<std::string, std::unique_ptr<RegKey>, std::less<>> subkeys_;  // folded name -> sub-key
  mutable std::vector<const RegKey*> order_;  // subkeys_ by position, built by SubkeyAt
};

// The name with its ASCII letters lower-cased, double-byte characters unchanged.
QV_SYSTEM_API std::string FoldRegName(std::string_view name);

// The components of a key path, cut at every '\' that is a character of its own (an empty path
// has none); nothing when there are more than maxParts of them, found without cutting further.
QV_SYSTEM_API std::optional<std::vector<std::string>> SplitRegPath(std::string_view path, size_t maxParts);

// A key name the tree and its text form can hold: 1 to 255 bytes, not "." or "..", no NUL,
// CR or LF, and not ending with a lone lead byte.
QV_SYSTEM_API bool IsValidRegKeyName(std::string_view name);
// A value name the text form can hold: up to 16383 bytes, no NUL, CR or LF, and not ending
// with a lone lead byte.
QV_SYSTEM_API bool IsValidRegValueName(std::string_view name);

struct RegParseError {
  size_t line = 0;  // counted from 1
  std::string message;
};

// Reads the text form into top, whose sub-keys become the root keys named in the text. An
// empty text gives an empty tree. Returns false with the line and the reason at the first
// line it cannot read (top is then left partly filled).
QV_SYSTEM_API bool ParseRegText(std::string_view text, RegKey& top, RegParseError& error);

// The text form of the tree: the header, then every key below the roots (and each root that
// has values) with its values, depth first.
QV_SYSTEM_API std::string WriteRegText(const RegKey& top);

}  // namespace platform
