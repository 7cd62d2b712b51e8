// Base64 encoding and decoding of 1 MB against OpenSSL's EVP_EncodeBlock/EVP_DecodeBlock, the
// one-shot block routines of the library a C or C++ program has at hand for Base64, on the same
// bytes. The area routines write into a caller's area as the OpenSSL routines do; the string
// wrappers are measured against OpenSSL writing into a std::string sized (and cleared) first,
// which is what both sides pay. The peer is fair: the same bytes in and out, the same kind of
// one-shot call into a caller's area, by the library a program would otherwise use.
#include <openssl/evp.h>

#include <random>
#include <string>
#include <vector>

#include "bench/ratio_main.h"
#include "core/base64.h"

namespace {

constexpr int kSize = 1 << 20;

const std::string& Bytes() {
  static const std::string bytes = [] {
    std::mt19937 random(7);
    std::string b(kSize, '\0');
    for (char& c : b) c = static_cast<char>(random());
    return b;
  }();
  return bytes;
}

const std::string& Text() {
  static const std::string text = Base64::Encode(Bytes());
  return text;
}

const unsigned char* U(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }

void EncodeAreaQv(benchmark::State& state) {
  std::vector<char> out(Text().size() + 1);
  for (auto _ : state) {
    benchmark::DoNotOptimize(Base64::base64_Encoding(U(Bytes()), kSize, out.data(), int(out.size())));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kSize);
}

void EncodeAreaPeer(benchmark::State& state) {
  std::vector<unsigned char> out(Text().size() + 1);
  for (auto _ : state) {
    benchmark::DoNotOptimize(EVP_EncodeBlock(out.data(), U(Bytes()), kSize));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kSize);
}

void DecodeAreaQv(benchmark::State& state) {
  std::vector<unsigned char> out(kSize + 3);
  const int length = int(Text().size());
  for (auto _ : state) {
    benchmark::DoNotOptimize(Base64::base64_Decoding(Text().data(), length, out.data(), int(out.size())));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kSize);
}

void DecodeAreaPeer(benchmark::State& state) {
  std::vector<unsigned char> out(kSize + 3);
  const int length = int(Text().size());
  for (auto _ : state) {
    benchmark::DoNotOptimize(EVP_DecodeBlock(out.data(), U(Text()), length));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kSize);
}

void EncodeStringQv(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Base64::Encode(Bytes()));
  state.SetBytesProcessed(state.iterations() * kSize);
}

void EncodeStringPeer(benchmark::State& state) {
  for (auto _ : state) {
    std::string text(Text().size() + 1, '\0');
    text.resize(size_t(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), U(Bytes()), kSize)));
    benchmark::DoNotOptimize(text);
  }
  state.SetBytesProcessed(state.iterations() * kSize);
}

void DecodeStringQv(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Base64::Decode(Text()));
  state.SetBytesProcessed(state.iterations() * kSize);
}

void DecodeStringPeer(benchmark::State& state) {
  for (auto _ : state) {
    std::string bytes(Text().size() / 4 * 3, '\0');
    const int n =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()), U(Text()), int(Text().size()));
    bytes.resize(size_t(n));
    benchmark::DoNotOptimize(bytes);
  }
  state.SetBytesProcessed(state.iterations() * kSize);
}

BENCHMARK(EncodeAreaQv)->Name("encode_area/qv");
BENCHMARK(EncodeAreaPeer)->Name("encode_area/peer");
BENCHMARK(DecodeAreaQv)->Name("decode_area/qv");
BENCHMARK(DecodeAreaPeer)->Name("decode_area/peer");
BENCHMARK(EncodeStringQv)->Name("encode_string/qv");
BENCHMARK(EncodeStringPeer)->Name("encode_string/peer");
BENCHMARK(DecodeStringQv)->Name("decode_string/qv");
BENCHMARK(DecodeStringPeer)->Name("decode_string/peer");

}  // namespace

QV_BENCHMARK_MAIN();
