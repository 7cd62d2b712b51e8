#include "tests/support/qvcrypt_standin.h"

#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/paths.h"

namespace qvcrypt_test {

namespace softcard = qvcrypt::softcard;

Library::Library(const std::string& path) : module(platform::LoadLibrary(path.c_str())) {
  if (module == nullptr) return;
  createFse = Ordinal<api::CreateFSE>(1);
  checkCardPwd = Ordinal<api::CheckCardPwd>(2);
  releaseFse = Ordinal<api::ReleaseFSE>(3);
  freeBuffer = Ordinal<api::FreeBuffer>(4);
  changeCardPwd = Ordinal<api::ChangeCardPwd>(6);
  getRenewData = Ordinal<api::GetRenewData>(8);
  getIcno = Ordinal<api::GetICNO>(9);
  getCertField = Ordinal<api::GetCertField>(10);
  loadCert = Ordinal<api::LoadCert>(13);
  getKeyData = Ordinal<api::GetKeyData>(14);
  checkCertDays = Ordinal<api::CheckCertDays>(15);
  rc4 = Ordinal<api::RC4>(17);
  readCert = Ordinal<api::ReadCert>(18);
  symDecrypt = Ordinal<api::SymCipher>(19);
  digest = Ordinal<api::Digest>(20);
  symEncrypt = Ordinal<api::SymCipher>(21);
  hmacMd5 = Ordinal<api::Hmac>(22);
  hmacSha1 = Ordinal<api::Hmac>(23);
  writeCert = Ordinal<api::WriteCert>(27);
  loginThreadInit = Ordinal<api::LoginThreadInit>(28);
  loadStream = Ordinal<api::LoadEncryptStream>(29);
  saveStream = Ordinal<api::SaveEncryptStream>(30);
  initThread = Ordinal<api::InitThreadGlobalData>(31);
  loadStreamWithKey = Ordinal<api::LoadEncryptStreamWithKey>(32);
  saveStreamWithKey = Ordinal<api::SaveEncryptStreamWithKey>(33);
  textToKey = Ordinal<api::TextToKey>(34);
  isNewCa = Ordinal<api::IsNewCA>(35);
  writeDoubleCert = Ordinal<api::WriteDoubleCert>(36);
  verifySignature = Ordinal<api::VerifySignature>(39);
  passwordText = Ordinal<api::PasswordText>(43);
  reset = Named<api::TestReset>("QVCryptTestReset");
  failNext = Named<api::TestFailNext>("QVCryptTestFailNext");
  injectBadReply = Named<api::TestInjectBadReply>("QVCryptTestInjectBadReply");
  outstandingBuffers = Named<api::TestOutstandingBuffers>("QVCryptTestOutstandingBuffers");
  setCardFolder = Named<api::TestSetCardFolder>("QVCryptTestSetCardFolder");
  callCount = Named<api::TestCallCount>("QVCryptTestCallCount");
}

Library::~Library() {
  if (module != nullptr) platform::FreeLibrary(module);
}

Library& Crypt() {
  static Library library(QVCRYPT_LIBRARY);
  return library;
}

softcard::CertOptions HolderOptions() {
  softcard::CertOptions options;
  options.subject = {.cn = "carddemo",
                     .ou = "Treasury",
                     .o = "Demo Trading Co",
                     .l = "Shanghai",
                     .st = "Shanghai",
                     .c = "CN"};
  options.notBefore = "20240301080910Z";
  options.notAfter = "20270315235958Z";
  options.serial = 0x01A203;
  options.enterpriseCode = "E0012345";
  return options;
}

namespace {

// The keys the build made for the tests, in the file's order.
const std::string& TestKey(size_t index) {
  static const std::vector<std::string> keys = [] {
    std::string text;
    if (!platform::ReadWholeFile(QV_TEST_KEYS, text))
      throw std::runtime_error("the test keys do not read: " QV_TEST_KEYS);
    std::vector<std::string> found;
    const std::string_view end = "-----END PRIVATE KEY-----\n";
    for (size_t from = 0, at; (at = text.find(end, from)) != std::string::npos; from = at + end.size()) {
      found.push_back(text.substr(from, at + end.size() - from));
    }
    return found;
  }();
  if (index >= keys.size()) throw std::runtime_error("the test keys hold no key " + std::to_string(index));
  return keys[index];
}

}  // namespace

const softcard::Credential& TestCa() {
  static const softcard::Credential ca = [] {
    softcard::CertOptions options;
    options.keyPem = TestKey(0);
    options.subject = {
        .cn = "Quorvane Test CA", .ou = "", .o = "Quorvane Test", .l = "", .st = "", .c = "CN"};
    options.notBefore = "20200101000000Z";
    options.notAfter = "20400101000000Z";
    return softcard::MakeCa(options);
  }();
  return ca;
}

const softcard::Credential& Holder() {
  static const softcard::Credential holder = [] {
    softcard::CertOptions options = HolderOptions();
    options.keyPem = TestKey(1);
    return softcard::IssueCert(TestCa(), options);
  }();
  return holder;
}

const softcard::Credential& OtherHolder() {
  static const softcard::Credential other = [] {
    softcard::CertOptions options = HolderOptions();
    options.subject.cn = "someone else";
    options.serial = 7;
    options.keyPem = TestKey(2);
    return softcard::IssueCert(TestCa(), options);
  }();
  return other;
}

}  // namespace qvcrypt_test
