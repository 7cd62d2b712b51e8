// The QVCrypt stand-in as tests load it: the library loaded through the platform's LoadLibrary
// and bound by ordinal, as its callers bind it, with its test control; and a certification
// authority, card holders and soft cards made once per run. Used by the stand-in's own tests,
// the crypto wrapper's and the login's tests and the test installations' soft cards (library
// qvcrypt_testsupport, without the test framework; the path of the library is QVCRYPT_LIBRARY).
#pragma once

#include <string>

#include "outside/qvcrypt/qvcrypt_api.h"
#include "outside/qvcrypt/softcardmaker.h"
#include "platform/module.h"

namespace qvcrypt_test {

namespace api = qvcrypt::api;

// The entry points' ordinals by their names in QVCrypt's table (ordinal::LoadCert, ...).
namespace ordinal {
#define QVCRYPT_TEST_ORDINAL(n, name, use, result, params) inline constexpr int name = n;
QVCRYPT_ENTRY_POINTS(QVCRYPT_TEST_ORDINAL)
#undef QVCRYPT_TEST_ORDINAL
}  // namespace ordinal

// The entry points of one loaded QVCrypt library.
struct Library {
  explicit Library(const std::string& path);
  ~Library();
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  // The entry point of ordinal n as type T, or null when the library lacks it.
  template <typename T>
  T* Ordinal(int n) const {
    return reinterpret_cast<T*>(platform::GetProcAddress(module, platform::MAKEINTRESOURCE(n)));
  }
  template <typename T>
  T* Named(const char* name) const {
    return reinterpret_cast<T*>(platform::GetProcAddress(module, name));
  }

  platform::HMODULE module = nullptr;
  api::CreateFSE* createFse = nullptr;
  api::CheckCardPwd* checkCardPwd = nullptr;
  api::ReleaseFSE* releaseFse = nullptr;
  api::FreeBuffer* freeBuffer = nullptr;
  api::ChangeCardPwd* changeCardPwd = nullptr;
  api::GetRenewData* getRenewData = nullptr;
  api::GetICNO* getIcno = nullptr;
  api::GetCertField* getCertField = nullptr;
  api::LoadCert* loadCert = nullptr;
  api::GetKeyData* getKeyData = nullptr;
  api::CheckCertDays* checkCertDays = nullptr;
  api::RC4* rc4 = nullptr;
  api::ReadCert* readCert = nullptr;
  api::SymCipher* symDecrypt = nullptr;
  api::Digest* digest = nullptr;
  api::SymCipher* symEncrypt = nullptr;
  api::Hmac* hmacMd5 = nullptr;
  api::Hmac* hmacSha1 = nullptr;
  api::WriteCert* writeCert = nullptr;
  api::LoginThreadInit* loginThreadInit = nullptr;
  api::LoadEncryptStream* loadStream = nullptr;
  api::SaveEncryptStream* saveStream = nullptr;
  api::InitThreadGlobalData* initThread = nullptr;
  api::LoadEncryptStreamWithKey* loadStreamWithKey = nullptr;
  api::SaveEncryptStreamWithKey* saveStreamWithKey = nullptr;
  api::TextToKey* textToKey = nullptr;
  api::IsNewCA* isNewCa = nullptr;
  api::WriteDoubleCert* writeDoubleCert = nullptr;
  api::VerifySignature* verifySignature = nullptr;
  api::PasswordText* passwordText = nullptr;
  api::TestReset* reset = nullptr;
  api::TestFailNext* failNext = nullptr;
  api::TestInjectBadReply* injectBadReply = nullptr;
  api::TestOutstandingBuffers* outstandingBuffers = nullptr;
  api::TestSetCardFolder* setCardFolder = nullptr;
  api::TestCallCount* callCount = nullptr;
};

// The full library, loaded once for the run.
Library& Crypt();

// A certification authority and two card holders, made once for the run (fixed names, dates
// and serial numbers, so that certificate fields are known) over keys the build made once
// (tests/support/make_test_keys.cpp): a 2048-bit key takes longer to make than most tests run.
const qvcrypt::softcard::Credential& TestCa();
const qvcrypt::softcard::Credential& Holder();       // the card's certificate and key
const qvcrypt::softcard::Credential& OtherHolder();  // another key, same authority
qvcrypt::softcard::CertOptions HolderOptions();

// The soft card softcard::WriteCard writes, made once per run for each options and holder (its
// PIN's record takes a PBKDF2 and its renewal request a signature) and written as a copy of that
// card from then on: the same files, the same PIN record.
void WriteCard(const std::string& folder, const qvcrypt::softcard::CardOptions& options,
               const qvcrypt::softcard::Credential& holder);

inline constexpr const char* kCardNumber = "6225880000000001";
inline constexpr const char* kPin = "123456";

}  // namespace qvcrypt_test
