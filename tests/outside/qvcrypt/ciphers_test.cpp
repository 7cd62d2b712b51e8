// Known answers of the ciphers, digests and HMACs, through the entry points.
#include <openssl/evp.h>
#include <openssl/provider.h>
#include <openssl/rand.h>

#include <string>

#include "tests/outside/qvcrypt/qvcrypt_fixture.h"
#include "tests/support/hexbytes.h"

namespace qvcrypt_test {
namespace {

using Bytes = std::basic_string<unsigned char>;

Bytes FromHex(std::string_view hex) {
  Bytes out;
  for (size_t k = 0; k + 1 < hex.size(); k += 2)
    out += static_cast<unsigned char>(std::stoi(std::string(hex.substr(k, 2)), nullptr, 16));
  return out;
}

Bytes B(std::string_view text) { return Bytes(text.begin(), text.end()); }

std::string Hex(const Bytes& bytes) {
  return testsupport::PackedHex(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

using CipherTest = QVCryptTest;

Bytes Rc4(const Library& q, const Bytes& in, const std::string& key) {
  Bytes out(in.size(), 0);
  unsigned char* p = out.data();
  EXPECT_EQ(q.rc4(in.data(), static_cast<int>(in.size()), &p, key.c_str()), 1);
  return out;
}

TEST_F(CipherTest, Rc4MatchesPublishedVectors) {
  struct Case {
    std::string key;
    Bytes plain;
    std::string cipherHex;
  };
  const Case cases[] = {
      // The classic text-key vectors.
      {"Key", B("Plaintext"), "bbf316e8d940af0ad3"},
      {"Wiki", B("pedia"), "1021bf0420"},
      {"Secret", B("Attack at dawn"), "45a01f645fc35b383552544b9bf5"},
      // RFC 6229, key stream at offsets 0 and 16.
      {std::string("\x01\x02\x03\x04\x05"), Bytes(32, 0),
       "b2396305f03dc027ccc3524a0a1118a86982944f18fc82d589c403a47a0d0919"},
      {std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f\x10"), Bytes(32, 0),
       "9ac7cc9a609d1ef7b2932899cde41b975248c4959014126a6e8a84f11d1a9e1c"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Hex(Rc4(q, c.plain, c.key)), c.cipherHex) << c.key;
    EXPECT_EQ(Rc4(q, FromHex(c.cipherHex), c.key), c.plain) << c.key;
  }
}

// OpenSSL keeps RC4 in its legacy provider; where that provider is installed, a long stream
// under a long key must agree with it.
TEST_F(CipherTest, Rc4AgreesWithOpenSslLegacyProvider) {
  OSSL_PROVIDER* legacy = OSSL_PROVIDER_load(nullptr, "legacy");
  if (legacy == nullptr) GTEST_SKIP() << "no legacy provider";
  OSSL_PROVIDER* base = OSSL_PROVIDER_load(nullptr, "default");
  const std::string key = "a key of thirty-three bytes, long";
  Bytes plain(1 << 16, 0);
  RAND_bytes(plain.data(), static_cast<int>(plain.size()));
  EVP_CIPHER* rc4 = EVP_CIPHER_fetch(nullptr, "RC4", nullptr);
  ASSERT_NE(rc4, nullptr);
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  Bytes expected(plain.size(), 0);
  int n = 0;
  ASSERT_EQ(EVP_EncryptInit_ex2(ctx, rc4, nullptr, nullptr, nullptr), 1);
  ASSERT_EQ(EVP_CIPHER_CTX_set_key_length(ctx, static_cast<int>(key.size())), 1);
  ASSERT_EQ(
      EVP_EncryptInit_ex2(ctx, nullptr, reinterpret_cast<const unsigned char*>(key.data()), nullptr, nullptr),
      1);
  ASSERT_EQ(EVP_EncryptUpdate(ctx, expected.data(), &n, plain.data(), static_cast<int>(plain.size())), 1);
  EVP_CIPHER_CTX_free(ctx);
  EVP_CIPHER_free(rc4);
  OSSL_PROVIDER_unload(legacy);
  OSSL_PROVIDER_unload(base);
  EXPECT_EQ(Rc4(q, plain, key), expected);
}

TEST_F(CipherTest, Rc4RefusesWhatItCannotDo) {
  Bytes out(4, 0xEE);
  unsigned char* p = out.data();
  const Bytes in = B("data");
  EXPECT_EQ(q.rc4(in.data(), 4, &p, ""), 0);    // no key
  EXPECT_EQ(q.rc4(in.data(), -1, &p, "k"), 0);  // negative length
  EXPECT_EQ(q.rc4(in.data(), 4, nullptr, "k"), 0);
  EXPECT_EQ(out, Bytes(4, 0xEE));
  EXPECT_EQ(q.rc4(nullptr, 0, &p, "k"), 1);  // nothing to do
}

Bytes Mac(api::Hmac* hmac, const Bytes& data, const std::string& key) {
  unsigned char out[128] = {};
  int len = -1;
  EXPECT_EQ(hmac(data.data(), static_cast<int>(data.size()), key.c_str(), out, &len), 1);
  return Bytes(out, out + (len < 0 ? 0 : len));
}

// RFC 2202, test cases 1, 2 and 6 (the keys hold no zero byte, as the key is a text).
TEST_F(CipherTest, HmacMatchesRfc2202) {
  struct Case {
    std::string key;
    Bytes data;
    const char* md5;
    const char* sha1;
  };
  const Case cases[] = {
      {std::string(16, '\x0b'), B("Hi There"), "9294727a3638bb1c13f48ef8158bfc9d", nullptr},
      {std::string(20, '\x0b'), B("Hi There"), nullptr, "b617318655057264e28bc0b6fb378c8ef146be00"},
      {"Jefe", B("what do ya want for nothing?"), "750c783e6ab0b503eaa86e310a5db738",
       "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
      {std::string(80, '\xaa'), B("Test Using Larger Than Block-Size Key - Hash Key First"),
       "6b1ab7fe4bd7bf8f0b62e6ce61b9d0cd", "aa4ae5e15272d00e95705637ce8a3b55ed402112"},
  };
  for (const Case& c : cases) {
    if (c.md5 != nullptr) {
      EXPECT_EQ(Hex(Mac(q.hmacMd5, c.data, c.key)), c.md5);
    }
    if (c.sha1 != nullptr) {
      EXPECT_EQ(Hex(Mac(q.hmacSha1, c.data, c.key)), c.sha1);
    }
  }
}

TEST_F(CipherTest, DigestModes) {
  const Bytes abc = B("abc");
  struct Case {
    int mode;
    const char* hex;
  };
  for (const Case& c : {Case{769, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
                        Case{770, "a9993e364706816aba3e25717850c26c9cd0d89d"}}) {
    unsigned char out[128];
    int len = 0;
    char err[256] = {};
    ASSERT_TRUE(q.digest(abc.data(), 3, c.mode, out, &len, err)) << err;
    EXPECT_EQ(Hex(Bytes(out, out + len)), c.hex);
  }
  unsigned char out[128];
  int len = 5;
  char err[256] = {};
  EXPECT_FALSE(q.digest(abc.data(), 3, 771, out, &len, err));
  EXPECT_STREQ(err, "Unknown digest mode 771.");
  EXPECT_EQ(len, 0);
}

Bytes Mode513(api::SymCipher* cipher, const std::string& key, const Bytes& in, int mode = 513) {
  Bytes out(in.size() + 1, 0);  // the callers' buffer: the data's length and one byte
  unsigned char* p = out.data();
  cipher(key.c_str(), mode, in.data(), &p, static_cast<int>(in.size()));
  EXPECT_EQ(out.back(), 0) << "written past the data's length";
  out.pop_back();
  return out;
}

TEST_F(CipherTest, Mode513IsLengthPreservingAndDeterministicPerKey) {
  const std::string key = "ktvhorul2716054";
  const Bytes plain = B("Hello, settings file!");
  // AES-256-CTR, key SHA-256("QVCrypt mode 513 key:" key), counter the first 16 bytes of
  // SHA-256("QVCrypt mode 513 counter:" key), as worked out with the openssl command.
  const Bytes cipher = Mode513(q.symEncrypt, key, plain);
  EXPECT_EQ(Hex(cipher), "6883bf08e0f2f49c4d3c43cf2a93df01048f4d8533");
  EXPECT_EQ(Mode513(q.symDecrypt, key, cipher), plain);
  EXPECT_EQ(Mode513(q.symEncrypt, key, plain), cipher);
  EXPECT_NE(Mode513(q.symEncrypt, key + "x", plain), cipher);

  for (size_t size : {0u, 1u, 15u, 16u, 17u, 1000u}) {
    Bytes data(size, 0);
    RAND_bytes(data.data(), static_cast<int>(data.size()));
    const Bytes sealed = Mode513(q.symEncrypt, "k", data);
    EXPECT_EQ(sealed.size(), size);
    EXPECT_EQ(Mode513(q.symDecrypt, "k", sealed), data);
  }
  // Another mode leaves the buffer as it was.
  EXPECT_EQ(Mode513(q.symEncrypt, key, plain, 512), Bytes(plain.size(), 0));
}

// Mode 513 as the definition has it, straight from libcrypto.
Bytes CounterMode(const std::string& key, const Bytes& in) {
  auto digest = [](const std::string& text) {
    Bytes out(32, 0);
    EXPECT_EQ(EVP_Digest(text.data(), text.size(), out.data(), nullptr, EVP_sha256(), nullptr), 1);
    return out;
  };
  const Bytes aesKey = digest("QVCrypt mode 513 key:" + key);
  const Bytes counter = digest("QVCrypt mode 513 counter:" + key);
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  Bytes out(in.size(), 0);
  int n = 0;
  EXPECT_EQ(EVP_EncryptInit_ex(ctx, EVP_aes_256_ctr(), nullptr, aesKey.data(), counter.data()), 1);
  EXPECT_EQ(EVP_EncryptUpdate(ctx, out.data(), &n, in.data(), static_cast<int>(in.size())), 1);
  EVP_CIPHER_CTX_free(ctx);
  return out;
}

// The library keeps the key stream of the last key for the texts that fit (and grows it for a
// longer one); every length, in an order that grows, shrinks, passes what is kept and changes
// the key, gives the cipher's own output.
TEST_F(CipherTest, Mode513GivesTheCounterModeOutputAtEveryLengthAndKeyInTurn) {
  struct Case {
    const char* key;
    size_t size;
  };
  const Case cases[] = {{"k", 1000},   {"k", 17},         {"k", 0},          {"k", 300},  {"other", 300},
                        {"k", 65536},  {"k", 65537},      {"k", 200000},     {"k", 5},    {"other", 70000},
                        {"other", 16}, {"third", 65535}, {"third", 65536},   {"k", 1}};
  for (const Case& c : cases) {
    Bytes data(c.size, 0);
    RAND_bytes(data.data(), static_cast<int>(data.size()));
    EXPECT_EQ(Mode513(q.symEncrypt, c.key, data), CounterMode(c.key, data)) << c.key << " " << c.size;
  }
}

}  // namespace
}  // namespace qvcrypt_test
