#include "tests/support/tessera.h"

#include <filesystem>
#include <stdexcept>

#include "platform/registry.h"

namespace testsupport {

namespace fs = std::filesystem;

StoreInstallation::StoreInstallation(const std::string& appName)
    : key_("SOFTWARE\\XQB\\" + appName + "\\Application") {
  platform::SetRegistryFile(dir_.File("registry.reg"));
  fs::create_directories(dir_.path() / "bin");
  const std::string folder = Folder();
  SetInstallPath(folder.c_str());
}

StoreInstallation::~StoreInstallation() { platform::SetRegistryFile(""); }

void StoreInstallation::PutLibrary(const std::string& library) const { PutFile(library, "bin/tessera.so"); }

void StoreInstallation::PutFile(const std::string& file, const std::string& relative) const {
  fs::copy_file(file, dir_.path() / relative, fs::copy_options::overwrite_existing);
}

void StoreInstallation::LinkFile(const std::string& file, const std::string& relative) const {
  fs::remove(dir_.path() / relative);
  fs::create_symlink(fs::absolute(file), dir_.path() / relative);
}

std::string StoreInstallation::Folder() const { return dir_.path().string() + "/"; }

void StoreInstallation::SetInstallPath(const char* value) const {
  using namespace platform;
  HKEY key = nullptr;
  if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, key_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                     nullptr) != ERROR_SUCCESS) {
    throw std::runtime_error("cannot create the application key");
  }
  LONG result = ERROR_SUCCESS;
  if (value == nullptr) {
    result = RegDeleteValue(key, "InstallPath");
  } else {
    const std::string data = std::string(value) + '\0';
    result = RegSetValueEx(key, "InstallPath", 0, REG_SZ, reinterpret_cast<const BYTE*>(data.data()),
                           static_cast<DWORD>(data.size()));
  }
  RegCloseKey(key);
  if (result != ERROR_SUCCESS) throw std::runtime_error("cannot write InstallPath");
}

void TesseraControl::Reset() const { Named<decltype(&tessera_Reset)>("tessera_Reset")(); }

void TesseraControl::FailNext(int32_t ordinal, const std::string& text) const {
  Named<decltype(&tessera_FailNext)>("tessera_FailNext")(ordinal, text.c_str());
}

int64_t TesseraControl::Calls(int32_t ordinal) const {
  return Named<decltype(&tessera_CallCount)>("tessera_CallCount")(ordinal);
}

int64_t TesseraControl::OutstandingBuffers() const {
  return Named<decltype(&tessera_OutstandingBuffers)>("tessera_OutstandingBuffers")();
}

void TesseraControl::RegisterModule(const char* module, TesseraCommandHandler handler, void* context) const {
  Named<decltype(&tessera_RegisterModule)>("tessera_RegisterModule")(module, handler, context);
}

template <class... Args>
std::string TesseraControl::Read(int32_t ordinal, Args... args) const {
  using Fn = int32_t (*)(Args..., char**, int32_t*, char*);
  char* p = nullptr;
  int32_t n = 0;
  char err[256] = {};
  if (Entry<Fn>(ordinal)(args..., &p, &n, err) == -1) return std::string("failed: ") + err;
  std::string text(p, static_cast<size_t>(n));
  Entry<void (*)(void*)>(3)(p);
  return text;
}

std::string TesseraControl::Answer(int32_t ordinal, const char* key) const { return Read(ordinal, key); }

std::string TesseraControl::Answer(int32_t ordinal, const char* key, const char* second) const {
  return Read(ordinal, key, second);
}

std::string TesseraControl::Answer(int32_t ordinal, const char* key, const char* second,
                                   const char* third) const {
  return Read(ordinal, key, second, third);
}

std::string TesseraControl::AnswerAt(int32_t ordinal, const char* key, int32_t index) const {
  return Read(ordinal, key, index);
}

bool TesseraControl::Write(int32_t ordinal, const char* key, const std::string& text) const {
  char err[256] = {};
  return Entry<int32_t (*)(const char*, const char*, int32_t, char*)>(ordinal)(
             key, text.data(), static_cast<int32_t>(text.size()), err) == 0;
}

}  // namespace testsupport
