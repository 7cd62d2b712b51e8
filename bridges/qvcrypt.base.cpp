// QVBase's own parts of the crypto wrapper: the methods the earlier edition lacks (RC4 under a
// caller's key, mode 513, the settings file, the key and password forms of the encrypted
// files, the thread binding by id), and the two steps the editions do their own way, both
// through the store client.
#include <string>

#include "bridges/builtinkeys.h"
#include "bridges/internal/outsidebuffers.h"
#include "bridges/internal/qvcrypt.h"
#include "bridges/qvcrypt.h"
#include "bridges/storeclient.h"
#include "bridges/storekeys.h"
#include "core/qvstring.h"
#include "edition/exception.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "util/fileutil.h"

namespace {

constexpr size_t kMaxPassword = 20;
constexpr char kReadFailed[] = "read file error:";
constexpr char kWriteFailed[] = "write file error:";
constexpr char kNotPlainText[] = "非法文件：";

// One mode-513 call: as many bytes as the data come back, from a buffer of one byte more.
template <class Entry>
std::string Symmetric(const Entry& entry, const std::string& data, const std::string& key) {
  if (key.empty()) return data;
  std::string out = qvcryptwrap::IntoBuffer(data.size() + 1, [&](unsigned char** p) {
    entry(key.c_str(), TQVCrypt::kModeSymmetric, qvcryptwrap::Bytes(data), p, qvcryptwrap::Length(data));
  });
  out.resize(data.size());
  return out;
}

}  // namespace

TQVCrypt::~TQVCrypt() = default;

int TQVCrypt::LoginThreadInit() { return pLoginThreadInit(appName_.c_str()); }

std::string TQVCrypt::RC4_Bytes(const std::string& data, const std::string& key) {
  return qvcryptwrap::IntoBuffer(data.size(), [&](unsigned char** p) {
    pRC4(qvcryptwrap::Bytes(data), qvcryptwrap::Length(data), p, key.c_str());
  });
}

std::string TQVCrypt::SymkeyEncrypt(const std::string& data, const std::string& key) {
  return Symmetric(pSymEncrypt, data, key);
}

std::string TQVCrypt::SymkeyDecrypt(const std::string& data, const std::string& key) {
  return Symmetric(pSymDecrypt, data, key);
}

bool TQVCrypt::SaveEncryptStream(const std::string& path, const std::string& text) {
  return pSaveEncryptStream(path.c_str(), text.data(), qvcryptwrap::Length(text));
}

bool TQVCrypt::LoadEncryptStreamWithKey(const std::string& path, std::string& out, const std::string& key) {
  char* p = nullptr;
  int len = 0;
  if (!pLoadEncryptStreamWithKey(path.c_str(), &p, &len, key.c_str())) {
    outsidebuffers::Library::GiveBack(pFreeBuffer, p);
    return false;
  }
  out = qvcryptwrap::TakeBuffer(*this, p, len);
  return true;
}

bool TQVCrypt::SaveEncryptStreamWithKey(const std::string& path, const std::string& text,
                                        const std::string& key) {
  return pSaveEncryptStreamWithKey(path.c_str(), text.data(), qvcryptwrap::Length(text), key.c_str());
}

namespace {

// The key QVCrypt derives from a password: its password text (ordinal 43), then the key of that
// text (34). False when the password is empty or longer than 20 bytes, or QVCrypt refuses.
bool PasswordKey(const TQVCrypt& crypt, const std::string& password, std::string& key) {
  if (password.empty() || password.size() > kMaxPassword) return false;
  char* p = nullptr;
  if (!crypt.pPasswordText(password.c_str(), &p)) {
    outsidebuffers::Library::GiveBack(crypt.pFreeBuffer, p);
    return false;
  }
  const std::string text = qvcryptwrap::TakeText(crypt, p);
  p = nullptr;
  int len = 0;
  if (!crypt.pTextToKey(text.c_str(), &p, &len)) {
    outsidebuffers::Library::GiveBack(crypt.pFreeBuffer, p);
    return false;
  }
  key = qvcryptwrap::TakeBuffer(crypt, p, len);
  return true;
}

}  // namespace

bool TQVCrypt::LoadEncryptStreamWithPwd(const std::string& path, std::string& out,
                                        const std::string& password) {
  std::string key;
  return PasswordKey(*this, password, key) && LoadEncryptStreamWithKey(path, out, key);
}

bool TQVCrypt::SaveEncryptStreamWithPwd(const std::string& path, const std::string& text,
                                        const std::string& password) {
  std::string key;
  return PasswordKey(*this, password, key) && SaveEncryptStreamWithKey(path, text, key);
}

void TQVCrypt::ReadQVEncryptedFile(const std::string& path, std::string& out) {
  if (!IsFileExist(path)) {
    WriteQVEncryptedFile(path, "");
    return;
  }
  std::string data;
  if (!platform::ReadWholeFile(path, data, platform::kMaxInstallationFileSize))
    throw TException(kReadFailed + path);
  std::string text = SymkeyDecrypt(data, builtinkeys::SettingsFileKey());
  if (!IsPlainText(text)) throw TException(platform::GbkText(kNotPlainText) + path);
  out = std::move(text);
}

void TQVCrypt::WriteQVEncryptedFile(const std::string& path, const std::string& text) {
  if (!WriteTextFile(path, SymkeyEncrypt(text, builtinkeys::SettingsFileKey())))
    throw TException(kWriteFailed + path);
}

void TQVCrypt::InitThreadGlobalData(platform::DWORD threadId) { qvcryptwrap::BindThread(*this, threadId); }

namespace qvcryptwrap::edition {

void PublishThreadId(platform::DWORD threadId) {
  StoreSetInt(storekeys::kBaseMainThreadId, static_cast<int32_t>(threadId));
}

std::string SessionCertificate(const std::string&) { return StoreGetString(storekeys::kUserCert); }

}  // namespace qvcryptwrap::edition
