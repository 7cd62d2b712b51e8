#include "sysinfo/sysproperty.h"

#include <iterator>
#include <string>

#include "bridges/globals.h"
#include "bridges/langclient.h"
#include "bridges/logfile.h"
#include "bridges/qvcrypt.h"
#include "bridges/storeclient.h"
#include "edition/exception.h"
#include "sysinfo/messagetext.h"
#include "sysinfo/sysinfo.h"
#include "sysinfo/translate.h"

TSysProperty* g_SysProperty = nullptr;

namespace {

// When a reference file is translated for the current language.
enum class Translation { kNever, kAlways, kOnBig5 };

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
constexpr ReferenceFile kRecordFiles[] = {
    {"repcontent.ini", storekeys::kPropRepContent, Translation::kAlways},
    {"repdescript.ini", storekeys::kPropRepDescript, Translation::kAlways},
    {"international.ini", storekeys::kPropLC, Translation::kOnBig5},
    {"unisysparam.ini", storekeys::kPropUniSysparam, Translation::kNever},
};
constexpr size_t kIniCount = std::size(kIniFiles);
constexpr size_t kRecordCount = std::size(kRecordFiles);

// The fields of the host parameters whose descendants make the expansion table.
const STLUtil::StringList& ExpandedFields() {
  static const STLUtil::StringList fields = {"LOUSDPPS", "LOGRTTYP"};
  return fields;
}

constexpr char kDataDefFile[] = "datadef.ini";

// The log line and exception text of a reference file that cannot be read.
std::string UnreadableFileText(const std::string& path) { return GetMessageText("QVFR040", false) + path; }

// The walk of GetAllChild over the host parameters' dotted sections, with its limits.
class ChildWalk {
 public:
  static constexpr int kMaxDepth = 32;
  static constexpr int kMaxNodes = 10000;

  ChildWalk(STLUtil::StringList& list, bool leavesOnly) : list_(list), leavesOnly_(leavesOnly) {}

  // The entries appended for the section's descendants, depth levels below the field.
  int32_t Walk(const std::string& section, int depth) {
    STLUtil::StringList children;
    StoreGetIniChildren(storekeys::kPropHostParam, section, children);
    if (depth == kMaxDepth) {
      // Deeper nodes are not walked: the node above counts as a leaf.
      if (!children.empty() && !children.front().empty()) stopped_ = true;
      return 0;
    }
    int32_t count = 0;
    for (const std::string& child : children) {
      if (child.empty()) return 0;
      if (nodesLeft_ == 0) {
        stopped_ = true;
        return count;
      }
      --nodesLeft_;
      const std::string value = StoreGetIniValue(storekeys::kPropHostParam, section, child);
      const int32_t below = Walk(section + "." + child, depth + 1);
      count += below;
      if (!leavesOnly_ || below == 0) {
        list_.push_back(child + "=" + value);
        ++count;
      }
    }
    return count;
  }

  // Whether a limit cut the walk short.
  bool Stopped() const { return stopped_; }

 private:
  STLUtil::StringList& list_;
  const bool leavesOnly_;
  int nodesLeft_ = kMaxNodes;
  bool stopped_ = false;
};

}  // namespace

TSysProperty::TSysProperty(const std::string&) {}

TSysProperty::~TSysProperty() = default;

void TSysProperty::Clear() {}

bool TSysProperty::LoadBaseProp() { return true; }

bool TSysProperty::LoadWithKey() {
  const std::string folder = globals::Required(g_SysInfo).LocalFile.GetPropDir();
  TIni inis[kIniCount];
  TIniPlus records[kRecordCount];
  for (size_t k = 0; k < kIniCount; ++k) LoadEncryptIni(folder + kIniFiles[k].name, inis[k]);
  for (size_t k = 0; k < kRecordCount; ++k) {
    const std::string path = folder + kRecordFiles[k].name;
    if (!LoadEncryptIniPlus(path, records[k])) LogError(UnreadableFileText(path));
  }

  for (size_t k = 0; k < kIniCount; ++k) {
    if (kIniFiles[k].translation == Translation::kAlways) TranslateIni(inis[k]);
  }
  for (size_t k = 0; k < kRecordCount; ++k) {
    if (kRecordFiles[k].translation == Translation::kAlways) TranslateIniPlus(records[k]);
  }
  if (LangGetCurrentCharset() == kCharsetBig5) {
    for (size_t k = 0; k < kIniCount; ++k) {
      if (kIniFiles[k].translation == Translation::kOnBig5) TranslateIni(inis[k]);
    }
    for (size_t k = 0; k < kRecordCount; ++k) {
      if (kRecordFiles[k].translation == Translation::kOnBig5) TranslateIniPlus(records[k]);
    }
  }

  for (size_t k = 0; k < kIniCount; ++k) StoreSetIni(kIniFiles[k].key, inis[k]);
  for (size_t k = 0; k < kRecordCount; ++k) StoreSetIniPlus(kRecordFiles[k].key, records[k]);

  // The host parameters are in the store now; the walk reads them from there.
  TIni expansion;
  for (const std::string& field : ExpandedFields()) {
    STLUtil::StringList entries;
    if (GetAllChild(field, entries, true) > 0) expansion.AddSection(field, entries);
  }
  SetHostExpand(expansion);
  SetExpandNeeded(ExpandedFields());
  return true;
}

bool TSysProperty::LoadEncryptIni(const std::string& path, TIni& ini) {
  ini.Clear();
  std::string text;
  if (!LoadEncryptStream(path, text)) {
    const std::string message = UnreadableFileText(path);
    LogError(message);
    throw TException(message);
  }
  ini.LoadFromStream(text);
  return true;
}

bool TSysProperty::LoadEncryptIniPlus(const std::string& path, TIniPlus& ini) {
  ini.LoadStream("", false);
  std::string text;
  if (!LoadEncryptStream(path, text)) return false;
  ini.LoadStream(text, false);
  return true;
}

bool TSysProperty::LoadEncryptProp(const std::string& path, STLUtil::StringMap& map) {
  map.clear();
  std::string text;
  if (!LoadEncryptStream(path, text)) return false;
  STLUtil::ParseString(text, map, "\r\n");
  return true;
}

bool TSysProperty::LoadEncryptStream(const std::string& path, std::string& text) {
  return globals::Required(g_QVCrypt).LoadEncryptStream(path, text);
}

bool TSysProperty::LoadDataDef(std::string& text) {
  text.clear();
  return LoadEncryptStream(globals::Required(g_SysInfo).LocalFile.GetPropDir() + kDataDefFile, text);
}

// The areas' Set and Get pairs, by kind.
#define QV_REFERENCE_DEFINE_AREA(name, key, kind) QV_REFERENCE_DEFINE_AREA_##kind(name, key)
#define QV_REFERENCE_DEFINE_AREA_Ini(name, key)                            \
  void TSysProperty::Set##name(const TIni& ini) { StoreSetIni(key, ini); } \
  void TSysProperty::Get##name(TIni& ini) const { StoreGetIni(key, ini); }
#define QV_REFERENCE_DEFINE_AREA_Records(name, key)                                \
  void TSysProperty::Set##name(const TIniPlus& ini) { StoreSetIniPlus(key, ini); } \
  void TSysProperty::Get##name(TIniPlus& ini) const { StoreGetIniPlus(key, ini); }
#define QV_REFERENCE_DEFINE_AREA_List(name, key)                                             \
  void TSysProperty::Set##name(const STLUtil::StringList& list) { StoreSetList(key, list); } \
  void TSysProperty::Get##name(STLUtil::StringList& list) const { list = StoreGetList(key); }

QV_REFERENCE_AREAS(QV_REFERENCE_DEFINE_AREA)

int32_t TSysProperty::GetAllChild(const std::string& field, STLUtil::StringList& list,
                                  bool leavesOnly) const {
  ChildWalk walk(list, leavesOnly);
  const int32_t count = walk.Walk(field, 0);
  if (walk.Stopped()) {
    LogError("GetAllChild: the host parameters below " + field + " go deeper than " +
             std::to_string(ChildWalk::kMaxDepth) + " levels or past " +
             std::to_string(ChildWalk::kMaxNodes) + " nodes; the walk stopped there");
  }
  return count;
}
