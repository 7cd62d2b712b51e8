// QVBaseV1's reference data: the folder and QVCrypt's file entry points found at construction,
// the ten reference files read into the object's own tables.
#include "sysinfo/sysproperty.h"

#include <string>
#include <string_view>

#include "bridges/internal/ordinalbinding.h"
#include "bridges/internal/qvcrypt.h"
#include "edition/exception.h"
#include "sysinfo/internal/referencesource.h"
#include "util/appregistry.h"
#include "util/failure.h"
#include "util/internal/pathtext.h"
#include "util/registryutil.h"
#include "vcl/graphics.h"

namespace {

// Message thrown through failure::Gbk in two cases: the application's registry values cannot be
// read, or InstallPath is not an absolute path.
constexpr std::string_view kReferenceRegistryFailed = "读注册表出错";
// Message thrown by the constructor when Bind does not succeed for the two crypto entry points.
constexpr std::string_view kNoEntryPoints = "SysProperty取加密函数地址失败";

// Appended to InstallPath. Because folder_ ends in this separator, each reference file and
// datadef.ini is reached by plain concatenation, folder_ + file.
constexpr char kPropFolder[] = "SysProp\\";
constexpr char kDataDefFile[] = "datadef.ini";
// Ordinals passed to Bind: this one fills pLoadEncryptStream_ and kFreeBuffer fills pFreeBuffer_.
// LoadEncryptStream needs both.
constexpr int kLoadEncryptStream = 29;
constexpr int kFreeBuffer = 4;

// The installation's reference-file folder; a missing, empty or relative InstallPath is refused,
// so that no file is looked for in the working folder.
std::string ReferenceFolder(const std::string& appName) {
  STLUtil::StringMap values;
  // A failed registry read throws before InstallPath is looked at, so the object is never built
  // without a folder.
  if (!ReadAppRegistryOf(appName, "Application", values)) throw failure::Gbk(kReferenceRegistryFailed);
  const std::string installPath = RegValueText(values, "InstallPath");
  if (!pathtext::IsAbsolute(installPath)) throw failure::Gbk(kReferenceRegistryFailed);
  return pathtext::InFolder(installPath, kPropFolder);
}

}  // namespace

// folder_ is resolved in the initializer list, so a registry failure throws before any binding is
// tried. When Bind reports failure, the constructor throws kNoEntryPoints, so a constructed object
// always has both bindings in place.
TSysProperty::TSysProperty(const std::string& appName, void* cryptModule)
    : folder_(ReferenceFolder(appName)) {
  const ordinalbinding::Binding bindings[] = {
      {kLoadEncryptStream, &pLoadEncryptStream_.proc, true},
      {kFreeBuffer, &pFreeBuffer_.proc, true},
  };
  if (!ordinalbinding::Bind(static_cast<platform::HMODULE>(cryptModule), bindings))
    throw failure::Gbk(kNoEntryPoints);
}

TSysProperty::~TSysProperty() = default;

// QV_REFERENCE_HELD_TABLES expands its argument once per held table, giving member, file name and
// kind; this expansion clears the member.
#define QV_REFERENCE_CLEAR_TABLE(member, file, kind) member.Clear();

// hostExpand is cleared separately because LoadWithKey builds it from the other tables rather than
// reading it from a file.
void TSysProperty::Clear() {
  QV_REFERENCE_HELD_TABLES(QV_REFERENCE_CLEAR_TABLE)
  hostExpand.Clear();
}

#undef QV_REFERENCE_CLEAR_TABLE

// The kind (Ini or Records) is pasted onto QV_REFERENCE_LOAD_ to pick LoadEncryptIni or
// LoadEncryptIniPlus. The first failing file returns false, so earlier tables stay loaded and
// later ones are left as they were.
#define QV_REFERENCE_LOAD_TABLE(member, file, kind) \
  if (!QV_REFERENCE_LOAD_##kind(folder_ + file, member)) return false;
#define QV_REFERENCE_LOAD_Ini LoadEncryptIni
#define QV_REFERENCE_LOAD_Records LoadEncryptIniPlus

// Order matters: every file is loaded first, then translate is prepared and the tables are
// translated, and hostExpand is built last from the object as loaded and translated.
bool TSysProperty::LoadWithKey() {
  QV_REFERENCE_HELD_TABLES(QV_REFERENCE_LOAD_TABLE)
  translate.Prepare();
  translate.TranslateIni(hostParam);
  translate.TranslateIni(sysParam);
  translate.TranslateIni(financeFmt);
  translate.TranslateIni(errCode);
  translate.TranslateIniPlus(repContent);
  translate.TranslateIniPlus(repDescript);
  // city is translated only when the language object's charset is Big5.
  if (translate.charset == vcl::CHINESEBIG5_CHARSET) translate.TranslateIni(city);
  hostExpand = referencesource::ExpansionTable(*this);
  return true;
}

#undef QV_REFERENCE_LOAD_TABLE
#undef QV_REFERENCE_LOAD_Ini
#undef QV_REFERENCE_LOAD_Records

// ini is cleared before the read, so a failed read leaves it empty rather than holding an earlier
// load.
bool TSysProperty::LoadEncryptIni(const std::string& path, TIni& ini) {
  ini.Clear();
  std::string text;
  if (!LoadEncryptStream(path, text)) return false;
  ini.LoadFromStream(text);
  return true;
}

// Both bound entry points go to qvcryptwrap::LoadStream, whose success or failure is returned
// unchanged.
bool TSysProperty::LoadEncryptStream(const std::string& path, std::string& text) {
  return qvcryptwrap::LoadStream(pLoadEncryptStream_, pFreeBuffer_, path, text);
}

// text is cleared first, so a caller sees empty text on failure. datadef.ini lives in the same
// folder but is kept in no table.
bool TSysProperty::LoadDataDef(std::string& text) {
  text.clear();
  return LoadEncryptStream(folder_ + kDataDefFile, text);
}
