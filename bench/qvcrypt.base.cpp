// The crypto wrapper on 1 MB against calling the cryptography directly: RC4 through the wrapper
// and the QVCrypt stand-in against the stand-in's RC4 called in process, HMAC-MD5, HMAC-SHA1
// and mode 513 against OpenSSL's HMAC and AES-256-CTR (with the same key derivation) called
// directly. What the ratio shows is the cost of the wrapper and the library boundary; the peers
// are fair for that question because they run the same cipher code on the same bytes. (RC4 is
// the stand-in's own on both sides, so its speed against other RC4 code is not measured here.)
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "bench/ratio_main.h"
#include "tests/support/libraryglobals.h"
#include "bridges/qvcrypt.h"
#include "outside/qvcrypt/rc4.h"
#include "platform/module.h"

namespace {

constexpr size_t kSize = 1 << 20;
constexpr char kKey[] = "benchmark key";

const std::string& Data() {
  static const std::string data = [] {
    std::string bytes(kSize, '\0');
    unsigned state = 12345;
    for (char& c : bytes) {
      state = state * 1103515245 + 12345;
      c = static_cast<char>(state >> 16);
    }
    return bytes;
  }();
  return data;
}

TQVCrypt& Crypt() {
  static TQVCrypt* crypt = [] {
    testsupport::ProcessStore();
    platform::HMODULE module = platform::LoadLibrary(QVCRYPT_LIBRARY);
    if (module == nullptr) std::abort();
    return new TQVCrypt(module, "Bench");
  }();
  return *crypt;
}

const unsigned char* Bytes(const std::string& text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

std::string Sha256(const std::string& text) {
  unsigned char out[32];
  EVP_Digest(text.data(), text.size(), out, nullptr, EVP_sha256(), nullptr);
  return std::string(reinterpret_cast<char*>(out), sizeof out);
}

void Rc4Qv(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Crypt().RC4_Bytes(Data(), kKey));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kSize));
}

void Rc4Peer(benchmark::State& state) {
  for (auto _ : state) {
    std::string out(kSize, '\0');
    qvcrypt::Rc4(kKey).Apply(Bytes(Data()), reinterpret_cast<uint8_t*>(out.data()), kSize);
    benchmark::DoNotOptimize(out);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kSize));
}

template <bool Md5>
void HmacQv(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(Md5 ? Crypt().SEHMAC_MD5(Data(), kKey) : Crypt().SEHMAC_SHA1(Data(), kKey));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kSize));
}

template <bool Md5>
void HmacPeer(benchmark::State& state) {
  for (auto _ : state) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    HMAC(Md5 ? EVP_md5() : EVP_sha1(), kKey, sizeof kKey - 1, Bytes(Data()), kSize, out, &len);
    benchmark::DoNotOptimize(std::string(reinterpret_cast<char*>(out), len));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kSize));
}

void Mode513Qv(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Crypt().SymkeyEncrypt(Data(), kKey));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kSize));
}

void Mode513Peer(benchmark::State& state) {
  for (auto _ : state) {
    const std::string key = Sha256(std::string("QVCrypt mode 513 key:") + kKey);
    const std::string counter = Sha256(std::string("QVCrypt mode 513 counter:") + kKey);
    std::string out(kSize, '\0');
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int len = 0;
    EVP_EncryptInit_ex(ctx, EVP_aes_256_ctr(), nullptr, Bytes(key), Bytes(counter));
    EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &len, Bytes(Data()), kSize);
    EVP_CIPHER_CTX_free(ctx);
    benchmark::DoNotOptimize(out);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kSize));
}

BENCHMARK(Rc4Qv)->Name("RC4 1MB/qv");
BENCHMARK(Rc4Peer)->Name("RC4 1MB/peer");
BENCHMARK(HmacQv<true>)->Name("HMAC-MD5 1MB/qv");
BENCHMARK(HmacPeer<true>)->Name("HMAC-MD5 1MB/peer");
BENCHMARK(HmacQv<false>)->Name("HMAC-SHA1 1MB/qv");
BENCHMARK(HmacPeer<false>)->Name("HMAC-SHA1 1MB/peer");
BENCHMARK(Mode513Qv)->Name("mode 513 1MB/qv");
BENCHMARK(Mode513Peer)->Name("mode 513 1MB/peer");

}  // namespace

QV_BENCHMARK_MAIN();
