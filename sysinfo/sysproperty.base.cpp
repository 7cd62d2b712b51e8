/*
 * Loads QVBase's reference files in three phases: every file is read and decrypted into a local
 * container, then each is translated by the rule in its table row, and only then is each written
 * to the shared store, followed by the expansion table. Because nothing is published until reading
 * and translating are done, a failure thrown in the first two phases leaves the store as it was.
 * The area accessors are generated from one macro list, each forwarding to the store under its
 * area's key.
 */
#include "sysinfo/sysproperty.h"

#include <iterator>
#include <string>

#include "bridges/globals.h"
#include "bridges/langclient.h"
#include "bridges/logfile.h"
#include "bridges/qvcrypt.h"
#include "bridges/storeclient.h"
#include "edition/exception.h"
#include "platform/codepage.h"
#include "sysinfo/internal/referencesource.h"
#include "sysinfo/messagetext.h"
#include "sysinfo/sysinfo.h"
#include "sysinfo/translate.h"

TSysProperty* g_SysProperty = nullptr;

namespace {

// When a reference file is translated for the current language.
enum class Translation { kNever, kAlways, kOnBig5 };

// The name is appended to the reference-file folder; the key names the store area the file's
// content is published under.
struct ReferenceFile {
  const char* name;
  const char* key;
  Translation translation;
};

// The required INI files and the optional record files, in the order they are read and published.
constexpr ReferenceFile kIniFiles[] = {
    {"flddef.ini", storekeys::kPropFldDef, Translation::kNever},
    {"city.ini", storekeys::kPropCity, Translation::kOnBig5},
    {"newcity.ini", storekeys::kPropNewCity, Translation::kOnBig5},
    {"hostparam.ini", storekeys::kPropHostParam, Translation::kAlways},
    {"newhostparam.ini", storekeys::kPropNewHostParam, Translation::kAlways},
    {"sysparam.ini", storekeys::kPropSysParam, Translation::kAlways},
    {"financefmt.ini", storekeys::kPropFinanceFmt, Translation::kAlways},
};
// A row's position fixes both its read order and its publishing order; adding a file takes only a
// new row, since the arrays in LoadWithKey are sized from the counts below.
constexpr ReferenceFile kRecordFiles[] = {
    {"repcontent.ini", storekeys::kPropRepContent, Translation::kAlways},
    {"repdescript.ini", storekeys::kPropRepDescript, Translation::kAlways},
    {"international.ini", storekeys::kPropLC, Translation::kOnBig5},
    {"unisysparam.ini", storekeys::kPropUniSysparam, Translation::kNever},
};
constexpr size_t kIniCount = std::size(kIniFiles);
constexpr size_t kRecordCount = std::size(kRecordFiles);

// Read only by LoadDataDef and never published to the store.
constexpr char kDataDefFile[] = "datadef.ini";

// The log line and exception text of a reference file that cannot be read.
std::string UnreadableFileText(const std::string& path) { return GetMessageText("QVFR040", false) + path; }

}  // namespace

// The object keeps no state, so the argument is ignored and construction does nothing.
TSysProperty::TSysProperty(const std::string&) {}

TSysProperty::~TSysProperty() = default;

void TSysProperty::Clear() {}

bool TSysProperty::LoadWithKey() {
  // Throws before any file is read when g_SysInfo is unset.
  const std::string folder = globals::Required(g_SysInfo).LocalFile.GetPropDir();
  TIni inis[kIniCount];
  TIniPlus records[kRecordCount];
  // LoadEncryptIni throws on a file it cannot read, so a missing required file ends the load here,
  // before any translation or store write.
  for (size_t k = 0; k < kIniCount; ++k) LoadEncryptIni(folder + kIniFiles[k].name, inis[k]);
  for (size_t k = 0; k < kRecordCount; ++k) {
    const std::string path = folder + kRecordFiles[k].name;
    // A failed record file stays the empty container LoadEncryptIniPlus reset it to, so it is
    // still published, as an empty area.
    if (!LoadEncryptIniPlus(path, records[k])) LogError(UnreadableFileText(path));
  }

  for (size_t k = 0; k < kIniCount; ++k) {
    if (kIniFiles[k].translation == Translation::kAlways) TranslateIni(inis[k]);
  }
  for (size_t k = 0; k < kRecordCount; ++k) {
    if (kRecordFiles[k].translation == Translation::kAlways) TranslateIniPlus(records[k]);
  }
  // Asked once, after the unconditional translations; kOnBig5 rows are translated only when it
  // reports the Big5 code page.
  if (LangGetCurrentCharset() == platform::kCodePageBig5) {
    for (size_t k = 0; k < kIniCount; ++k) {
      if (kIniFiles[k].translation == Translation::kOnBig5) TranslateIni(inis[k]);
    }
    for (size_t k = 0; k < kRecordCount; ++k) {
      if (kRecordFiles[k].translation == Translation::kOnBig5) TranslateIniPlus(records[k]);
    }
  }

  // Written in table order; a store exception keeps the areas already written.
  for (size_t k = 0; k < kIniCount; ++k) StoreSetIni(kIniFiles[k].key, inis[k]);
  for (size_t k = 0; k < kRecordCount; ++k) StoreSetIniPlus(kRecordFiles[k].key, records[k]);

  // The host parameters are in the store now; the walk reads them from there.
  TIni expansion = referencesource::ExpansionTable(*this);
  SetHostExpand(expansion);
  STLUtil::StringList expanded = referencesource::ExpandedFields();
  SetExpandNeeded(expanded);
  // Every path that returns answers true; failures leave by exception.
  return true;
}

bool TSysProperty::LoadEncryptIni(const std::string& path, TIni& ini) {
  // Cleared before reading, so a failed read leaves no earlier content in the caller's container
  // even though the throw follows.
  ini.Clear();
  std::string text;
  if (!LoadEncryptStream(path, text)) {
    const std::string message = UnreadableFileText(path);
    LogError(message);
    // The text is built once, so the log line and the exception carry the same words.
    throw DisplayTextException(message);
  }
  ini.LoadFromStream(text);
  return true;
}

bool TSysProperty::LoadEncryptStream(const std::string& path, std::string& text) {
  // Throws when g_QVCrypt is unset; otherwise the wrapper's answer is passed through unchanged.
  return globals::Required(g_QVCrypt).LoadEncryptStream(path, text);
}

bool TSysProperty::LoadDataDef(std::string& text) {
  // Emptied first, so a failed read leaves the text empty, where LoadEncryptStream alone would
  // leave it as it was.
  text.clear();
  return LoadEncryptStream(globals::Required(g_SysInfo).LocalFile.GetPropDir() + kDataDefFile, text);
}

// The areas' Set and Get pairs, by kind.
#define QV_REFERENCE_DEFINE_AREA(name, key, kind) QV_REFERENCE_DEFINE_AREA_##kind(name, key)
#define QV_REFERENCE_DEFINE_AREA_Ini(name, key)                      \
  void TSysProperty::Set##name(TIni& ini) { StoreSetIni(key, ini); } \
  void TSysProperty::Get##name(TIni& ini) const { StoreGetIni(key, ini); }
#define QV_REFERENCE_DEFINE_AREA_Records(name, key)                          \
  void TSysProperty::Set##name(TIniPlus& ini) { StoreSetIniPlus(key, ini); } \
  void TSysProperty::Get##name(TIniPlus& ini) const { StoreGetIniPlus(key, ini); }
// Get assigns the store's list, replacing the caller's contents rather than appending.
#define QV_REFERENCE_DEFINE_AREA_List(name, key)                                       \
  void TSysProperty::Set##name(STLUtil::StringList& list) { StoreSetList(key, list); } \
  void TSysProperty::Get##name(STLUtil::StringList& list) const { list = StoreGetList(key); }

// Expands to one Set and Get definition per area of QV_REFERENCE_AREAS; the kind selects the
// helper macro, and the helpers are undefined right after.
QV_REFERENCE_AREAS(QV_REFERENCE_DEFINE_AREA)
#undef QV_REFERENCE_DEFINE_AREA
#undef QV_REFERENCE_DEFINE_AREA_Ini
#undef QV_REFERENCE_DEFINE_AREA_Records
#undef QV_REFERENCE_DEFINE_AREA_List
