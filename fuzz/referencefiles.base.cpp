// Fuzz target over the reading of the reference files after decryption: the input is the decrypted
// content of the eleven files, sealed in QVCrypt's encrypted-file format, then LoadWithKey reads,
// translates and publishes them and builds the expansion table, and lookups run over what it
// published.
//
// Input: the first byte chooses the language (936, 950, 437 by its value modulo 3); the rest is the
// files' contents in load order, separated by the byte 0x1E; files beyond the pieces are absent.
// Checked: a call throws only TException, and only when a required file is absent; on 936 every
// area holds its file's text form as the containers read it; the expansion table holds a field's section
// exactly when its walk counted entries, with every entry the walk appended; both fields are
// listed as needing expansion.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bridges/storeclient.h"
#include "edition/exception.h"
#include "outside/qvcrypt/control.h"
#include "outside/qvcrypt/streamfile.h"
#include "platform/codepage.h"
#include "sysinfo/sysproperty.h"
#include "tests/support/libraryglobals.h"

namespace {

const char* const kFiles[] = {"flddef.ini",       "city.ini",          "newcity.ini",    "hostparam.ini",
                              "newhostparam.ini", "sysparam.ini",      "financefmt.ini", "repcontent.ini",
                              "repdescript.ini",  "international.ini", "unisysparam.ini"};
const char* const kKeys[] = {"SYS:PROP:FLDDEF",     "SYS:PROP:CITY",         "SYS:PROP:NEWCITY",
                             "SYS:PROP:HOSTPARAM",  "SYS:PROP:NEWHOSTPARAM", "SYS:PROP:SYSPARAM",
                             "SYS:PROP:FINANCEFMT", "SYS:PROP:REPCONTENT",   "SYS:PROP:REPDESCRIPT",
                             "SYS:PROP:LC",         "SYS:PROP:UNISYSPARAM"};
constexpr size_t kFileCount = 11;
constexpr size_t kRequired = 7;

// Stops the run with the condition that failed.
#define Check(condition)                                                     \
  do {                                                                       \
    if (!(condition)) {                                                      \
      std::fprintf(stderr, "failed at line %d: %s\n", __LINE__, #condition); \
      __builtin_trap();                                                      \
    }                                                                        \
  } while (false)

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  testsupport::Installation& installation = testsupport::ReferenceInstallation();
  const int codePages[] = {platform::kCodePageGbk, platform::kCodePageBig5, platform::kCodePageUs};
  const int codePage = codePages[data[0] % 3];
  testsupport::SetCurrentLanguage(codePage);

  std::vector<std::string> parts;
  const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
  for (size_t start = 0; parts.size() < kFileCount;) {
    const size_t end = rest.find('\x1e', start);
    parts.push_back(rest.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  for (size_t k = 0; k < kFileCount; ++k) {
    if (k < parts.size()) {
      // Sealed as QVCrypt's entry point 30 seals it, written without its flush to disk.
      std::string file;
      Check(qvcrypt::SealFile(parts[k], qvcrypt::StreamKey(), qvcrypt::KeyKind::kStream, file));
      std::ofstream(installation.Path("SysProp/") + kFiles[k], std::ios::binary | std::ios::trunc) << file;
    } else {
      std::filesystem::remove(installation.Path("SysProp/") + kFiles[k]);
    }
  }

  TSysProperty prop("");
  try {
    Check(prop.LoadWithKey());
  } catch (const TException&) {
    Check(parts.size() < kRequired);
    return 0;
  }
  Check(parts.size() >= kRequired);

  if (codePage == platform::kCodePageGbk) {
    for (size_t k = 0; k < kFileCount; ++k) {
      if (k < kRequired) {
        // The area holds the container's INI text, which reads back as that text read again (a
        // value's own CR does not survive INI text).
        TIni read, published, stored;
        read.LoadFromStream(parts[k]);
        published.LoadFromStream(read.ToString());
        StoreGetIni(kKeys[k], stored);
        Check(stored.ToString() == published.ToString());
      } else {
        TIniPlus read;
        if (k < parts.size()) read.LoadStream(parts[k], false);
        Check(StoreGetIniPlusText(kKeys[k]) == read.ToStream());
      }
    }
  }

  TIni expansion;
  prop.GetHostExpand(expansion);
  for (const std::string field : {"LOUSDPPS", "LOGRTTYP"}) {
    STLUtil::StringList entries;
    const int32_t count = prop.GetAllChild(field, entries, true);
    Check(count >= 0 && static_cast<size_t>(count) <= entries.size());
    Check(expansion.HasSection(field) == (count > 0));
    if (count > 0) Check(expansion.ListKey(field).size() == entries.size());
  }
  STLUtil::StringList needed;
  prop.GetExpandNeeded(needed);
  Check(needed == (STLUtil::StringList{"LOUSDPPS", "LOGRTTYP"}));

  // Lookups over whatever was published.
  const std::string probe = parts.back().substr(0, 8);
  prop.GetCityKey(probe);
  prop.GetCities(probe, false);
  prop.GetCtyCod(probe, probe, true);
  prop.CcyNbrToCod(probe);
  Check(prop.GetBusCtr(probe).size() == 20);
  return 0;
}
