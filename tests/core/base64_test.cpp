#include "core/base64.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

TEST(Base64Test, EncodePadsTheLastGroup) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"foobar", "Zm9vYmFy"},
      {std::string("\0\xff\xfe", 3), "AP/+"},
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(Base64::Encode(bytes), text) << text;
}

TEST(Base64Test, DecodeIsLenientButRejectsDigitsLeftOver) {
  const std::pair<std::string, std::string> cases[] = {
      {"Zm9vYg==", "foob"},
      {"Zm9v\r\nYmFy", "foobar"},  // bytes outside the alphabet are skipped
      {" Z m 9 v ", "foo"},
      {"Zm9vYmE", "fooba"},  // three digits over: two bytes, pad or not
      {"Zm9vYmE=", "fooba"},
      {"Zm9vYg", ""},  // two digits over need "=="
      {"Zm9vYg=", ""},
      {"Zm9vYg= =", ""},  // the second "=" must follow the first directly
      {"Zg==Zm8=", "f"},  // reading ends at the first "="
      {"Zm9v=Zm9v", "foo"},
      {"Zm9vY", ""},  // one digit over
      {"Z", ""},
      {"====", ""},
      {"", ""},
      {"-_-_", ""},  // the URL alphabet is not this one
      {"AP/+", std::string("\0\xff\xfe", 3)},
  };
  for (const auto& [text, bytes] : cases) EXPECT_EQ(Base64::Decode(text), bytes) << text;
}

TEST(Base64Test, IndexOfTAB) {
  const std::pair<unsigned char, int32_t> cases[] = {
      {'A', 0},  {'Z', 25}, {'a', 26}, {'z', 51}, {'0', 52}, {'9', 61},  {'+', 62},  {'/', 63},
      {'=', 65}, {'-', 65}, {'_', 65}, {' ', 65}, {0, 65},   {0xC1, 65}, {0xFF, 65},
  };
  for (const auto& [c, value] : cases) EXPECT_EQ(Base64::IndexOfTAB(c), value) << int(c);
}

TEST(Base64Test, EncodingAreaRespectsCapacityAndNul) {
  const unsigned char in[] = {'f', 'o', 'o', 'b'};
  char out[16];

  std::memset(out, '#', sizeof out);
  EXPECT_EQ(Base64::base64_Encoding(in, 3, out, 4), 4);
  EXPECT_EQ(std::string(out, 5), "Zm9v#");  // no room for the NUL

  std::memset(out, '#', sizeof out);
  EXPECT_EQ(Base64::base64_Encoding(in, 3, out, 5), 4);
  EXPECT_EQ(std::string(out, 6), std::string("Zm9v\0#", 6));

  std::memset(out, '#', sizeof out);
  EXPECT_EQ(Base64::base64_Encoding(in, 4, out, 4), 0);  // the text needs 8
  EXPECT_EQ(Base64::base64_Encoding(in, 4, out, 7), 0);
  EXPECT_EQ(std::string(out, 8), "########");  // nothing written on failure
  EXPECT_EQ(Base64::base64_Encoding(in, 4, out, 8), 8);
  EXPECT_EQ(std::string(out, 8), "Zm9vYg==");

  EXPECT_EQ(Base64::base64_Encoding(in, 0, out, 16), 0);
  EXPECT_EQ(Base64::base64_Encoding(in, -1, out, 16), 0);
  EXPECT_EQ(Base64::base64_Encoding(nullptr, 3, out, 16), 0);
  EXPECT_EQ(Base64::base64_Encoding(in, 3, out, -4), 0);
}

TEST(Base64Test, DecodingAreaCutsAtAWholeGroupWithinCapacity) {
  unsigned char out[16];
  const auto decode = [&](const std::string& text, int32_t cap) {
    std::memset(out, '#', sizeof out);
    return Base64::base64_Decoding(text.data(), static_cast<int32_t>(text.size()), out, cap);
  };
  EXPECT_EQ(decode("Zm9v ", 16), 3);
  EXPECT_EQ(decode("QUJDREVG", 5), 3);  // a second group needs three more bytes of room
  EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 4), "ABC#");
  EXPECT_EQ(decode("QUJDREVG", 6), 6);
  EXPECT_EQ(decode("QUJDREVG", 16), 6);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 8), "ABCDEF##");  // nothing past the count
  EXPECT_EQ(decode("QUJDREVG", 2), 0);
  EXPECT_EQ(decode("QUJDREVG", 0), 0);
  EXPECT_EQ(decode("QUJDREU=", 5), 3);  // the tail group is never started without room
  EXPECT_EQ(decode("QUJDREU=", 6), 5);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 6), "ABCDE#");
  // With the text length as capacity a stray digit is not reached; Decode judges the whole text.
  EXPECT_EQ(decode("Zm9vY", 5), 3);
  EXPECT_EQ(Base64::Decode("Zm9vY"), "");
  EXPECT_EQ(Base64::base64_Decoding(nullptr, 4, out, 16), 0);
  EXPECT_EQ(Base64::base64_Decoding("Zm9v", 0, out, 16), 0);
}

// A text ending in one "=" after two digits must not look at the byte past its length.
TEST(Base64Test, DecodingReadsNothingPastTheInput) {
  const std::vector<char> text = {'Z', 'g', '='};  // exact size: ASan catches a read past it
  unsigned char out[8];
  EXPECT_EQ(Base64::base64_Decoding(text.data(), 3, out, 8), 0);
  const std::string padded = "Zg==";
  EXPECT_EQ(Base64::base64_Decoding(padded.data(), 3, out, 8), 0);  // the second "=" lies outside
  EXPECT_EQ(Base64::base64_Decoding(padded.data(), 4, out, 8), 1);
}

// OpenSSL's block routines as the oracle on random bytes of every small and some large lengths.
TEST(Base64Test, AgreesWithOpenSsl) {
  std::mt19937 random(20240506);
  std::uniform_int_distribution<int> byte(0, 255);
  for (size_t length = 0; length < 700; length += (length < 64 ? 1 : 37)) {
    std::string bytes(length, '\0');
    for (char& c : bytes) c = static_cast<char>(byte(random));

    std::vector<unsigned char> expected(length / 3 * 4 + 8);
    const int textLength =
        EVP_EncodeBlock(expected.data(), reinterpret_cast<const unsigned char*>(bytes.data()), int(length));
    const std::string text = Base64::Encode(bytes);
    ASSERT_EQ(text, std::string(expected.begin(), expected.begin() + textLength)) << length;
    ASSERT_EQ(Base64::Decode(text), bytes) << length;

    std::vector<unsigned char> decoded(text.size() + 1);
    const int decodedLength = EVP_DecodeBlock(decoded.data(), expected.data(), textLength);
    ASSERT_EQ(decodedLength, int(length + 2) / 3 * 3);  // OpenSSL counts the pad bytes too
    ASSERT_EQ(std::string(decoded.begin(), decoded.begin() + int(length)), bytes);

    // Line breaks and blanks between the digits change nothing (the pad bytes stay together).
    std::string spread;
    for (size_t i = 0; i < text.size(); ++i) {
      spread += text[i];
      if (text[i] == '=') continue;
      if (i % 7 == 3) spread += "\r\n";
      if (i % 11 == 5) spread += ' ';
    }
    ASSERT_EQ(Base64::Decode(spread), bytes) << length;
  }
}

// Long texts are read in whole blocks where they can be: every byte value in every place of a
// block, a pad byte at a group boundary and every area size keep the rules of short texts.
TEST(Base64Test, LongTextsKeepTheRulesInEveryPlace) {
  std::string bytes(96, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 37 + 11);
  const std::string text = Base64::Encode(bytes);  // 128 digits: four blocks of 32
  ASSERT_EQ(Base64::Decode(text), bytes);
  for (size_t at = 0; at < 64; ++at) {
    for (int c = 0; c < 256; ++c) {
      if (Base64::IndexOfTAB(static_cast<unsigned char>(c)) != 65) continue;
      std::string changed = text;
      changed.insert(at, 1, static_cast<char>(c));
      // A byte outside the alphabet is skipped; "=" ends the reading: after a whole group, or
      // after three digits (two bytes more), else nothing.
      const std::string expected = c != '=' ? bytes
                                   : at % 4 == 0 ? bytes.substr(0, at / 4 * 3)
                                   : at % 4 == 3 ? bytes.substr(0, at / 4 * 3 + 2)
                                                 : "";
      ASSERT_EQ(Base64::Decode(changed), expected) << at << " " << c;
    }
    std::string digit = text;
    digit[at] = digit[at] == 'A' ? 'B' : 'A';
    ASSERT_NE(Base64::Decode(digit), bytes) << at;
  }
  unsigned char out[100];
  for (int32_t cap = 0; cap <= 100; ++cap) {
    std::memset(out, '#', sizeof out);
    const int32_t count = Base64::base64_Decoding(text.data(), int32_t(text.size()), out, cap);
    ASSERT_EQ(count, std::min(cap / 3 * 3, 96)) << cap;
    ASSERT_EQ(std::string(reinterpret_cast<char*>(out), size_t(count)), bytes.substr(0, size_t(count)));
    ASSERT_EQ(std::string(reinterpret_cast<char*>(out) + count, size_t(100 - count)),
              std::string(size_t(100 - count), '#')) << cap;
  }
}

}  // namespace
