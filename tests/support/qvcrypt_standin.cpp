/*
 * Loads the QVCrypt library and binds its entry points by ordinal and its test controls by name.
 * It makes a test authority and two holders once per run, over keys the build made. It writes soft
 * cards, making each distinct card once and copying its files afterwards. The credentials are
 * function-local statics, so the first caller pays their cost and later calls return the same
 * objects. TestKey reads the key file once and splits it at each PEM end line. WriteCard keeps a
 * process-wide cache of the cards it has made, behind a mutex.
 */
#include "tests/support/qvcrypt_standin.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/paths.h"

namespace qvcrypt_test {

namespace softcard = qvcrypt::softcard;

Library::Library(const std::string& path) : module(platform::LoadLibrary(path.c_str())) {
  // A library that fails to load leaves every entry point null, so callers check module or the
  // pointer before calling.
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
  // Ordinals 19 and 21 share the SymCipher type, as 22 and 23 share Hmac; only the ordinal bound
  // tells the two apart.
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
  // The test controls have no ordinal here and are found by their exported names.
  reset = Named<api::TestReset>("QVCryptTestReset");
  failNext = Named<api::TestFailNext>("QVCryptTestFailNext");
  injectBadReply = Named<api::TestInjectBadReply>("QVCryptTestInjectBadReply");
  outstandingBuffers = Named<api::TestOutstandingBuffers>("QVCryptTestOutstandingBuffers");
  setCardFolder = Named<api::TestSetCardFolder>("QVCryptTestSetCardFolder");
  callCount = Named<api::TestCallCount>("QVCryptTestCallCount");
}

Library::~Library() {
  // Frees the module only when it was loaded; entry points taken from it must not be called
  // afterwards.
  if (module != nullptr) platform::FreeLibrary(module);
}

Library& Crypt() {
  // Loaded on the first call and freed by static destruction at process exit, so one copy serves
  // the whole run.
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
  // Fixed validity dates and serial, so that tests can check the certificate's fields against
  // known values.
  options.notBefore = "20240301080910Z";
  options.notAfter = "20270315235958Z";
  options.serial = 0x01A203;
  options.enterpriseCode = "E0012345";
  return options;
}

namespace {

// The keys the build made for the tests, in the file's order.
const std::string& TestKey(size_t index) {
  // If reading throws, the static stays uninitialised and the next call tries again.
  static const std::vector<std::string> keys = [] {
    std::string text;
    if (!platform::ReadWholeFile(QV_TEST_KEYS, text))
      throw std::runtime_error("the test keys do not read: " QV_TEST_KEYS);
    std::vector<std::string> found;
    const std::string_view end = "-----END PRIVATE KEY-----\n";
    // Each key runs from the previous END line's end through its own END line and newline; text
    // after the last END line is dropped.
    for (size_t from = 0, at; (at = text.find(end, from)) != std::string::npos; from = at + end.size()) {
      found.push_back(text.substr(from, at + end.size() - from));
    }
    return found;
  }();
  // Index 0 is the authority's key, 1 the holder's and 2 the other holder's; a file with fewer
  // keys throws here.
  if (index >= keys.size()) throw std::runtime_error("the test keys hold no key " + std::to_string(index));
  return keys[index];
}

}  // namespace

const softcard::Credential& TestCa() {
  // Built on the first call from key 0 and kept for the run; both holders are issued by it.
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
    // Same options as Holder except for the common name, serial and key, under the same authority.
    softcard::CertOptions options = HolderOptions();
    options.subject.cn = "someone else";
    options.serial = 7;
    options.keyPem = TestKey(2);
    return softcard::IssueCert(TestCa(), options);
  }();
  return other;
}

namespace {

// A soft card's files as softcard::WriteCard left them.
struct CardFiles {
  std::string key;
  std::string cert;
  std::optional<std::string> renewal;
  std::string card;
};

std::string ReadCardFile(const std::string& path) {
  std::string text;
  if (!platform::ReadNativeFile(path, text)) throw std::runtime_error("the soft card does not read: " + path);
  return text;
}

void WriteCardFile(const std::string& path, const std::string& text) {
  if (!platform::ReplaceNativeFile(path, text)) throw std::runtime_error("cannot write " + path);
}

}  // namespace

void WriteCard(const std::string& folder, const softcard::CardOptions& options,
               const softcard::Credential& holder) {
  static std::mutex mutex;
  static std::map<std::string, CardFiles> made;
  // The cache key joins every option the card depends on with the holder's certificate and key,
  // separated by newlines. The flags go through to_string, so a true newCa adds "1".
  const std::string madeKey = options.number + '\n' + options.pin + '\n' + std::to_string(options.newCa) +
                              '\n' + std::to_string(options.maxTries) + '\n' +
                              std::to_string(options.withRenewal) + '\n' + holder.certPem + holder.keyPem;
  // One lock covers lookup, making and copying, so parallel callers in one process never make the
  // same card twice.
  const std::lock_guard lock(mutex);
  const auto found = made.find(madeKey);
  if (found == made.end()) {
    // First request: the maker writes the card into the folder, and its files are read back as the
    // cached copy.
    softcard::WriteCard(folder, options, holder);
    CardFiles files{ReadCardFile(folder + "/key.pem"), ReadCardFile(folder + "/cert.pem"), std::nullopt,
                    ReadCardFile(folder + "/card.txt")};
    // renewal.req is read only when the options ask for a renewal request.
    if (options.withRenewal) files.renewal = ReadCardFile(folder + "/renewal.req");
    made.emplace(madeKey, std::move(files));
    return;
  }
  const CardFiles& files = found->second;
  namespace fs = std::filesystem;
  // Later requests rewrite the cached bytes, possibly into a different folder from the one the
  // card was first made in.
  fs::create_directories(folder);
  WriteCardFile(folder + "/key.pem", files.key);
  fs::permissions(folder + "/key.pem", fs::perms::owner_read | fs::perms::owner_write);
  WriteCardFile(folder + "/cert.pem", files.cert);
  if (files.renewal) {
    WriteCardFile(folder + "/renewal.req", *files.renewal);
  } else {
    // A renewal.req left in the folder by an earlier card is removed, and a missing one is
    // ignored, so the copy matches a card made without renewal.
    std::error_code ignored;
    fs::remove(folder + "/renewal.req", ignored);
  }
  WriteCardFile(folder + "/card.txt", files.card);
}

}  // namespace qvcrypt_test
