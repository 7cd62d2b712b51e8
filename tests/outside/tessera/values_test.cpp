/*
 * Tests that reading a stored tessera Value as another scalar type converts through the value's
 * text form, and that a refused read reports why. Read turns each read into a single string: the
 * refusal text when ReadAs fails, otherwise the value read. That value is returned as it stands
 * for string-typed reads and shown through ScalarText for the others. Every expected outcome in
 * the tables below is therefore a plain string, whether it is a result or a refusal.
 */
#include "outside/tessera/values.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace tessera;

// What a read of each scalar type gives for a stored value: its text form (so "" for a
// refused read gives the refusal's text instead).
template <class V>
std::string Read(const Value& value) {
  // Value-initialised so the read has a defined target; after a refused read it is never looked
  // at.
  typename V::Type out{};
  // A Failure that tests true carries the refusal text, which becomes the whole result; reading
  // DoubleValue{2.5} as a bool gives "value is not a bool".
  if (Failure failure = ReadAs<V>(value, out)) return *failure;
  // String-typed reads are already text and are returned byte for byte, which keeps NUL and other
  // raw bytes intact.
  if constexpr (std::is_same_v<typename V::Type, std::string>) {
    return out;
  } else {
    // The other types are wrapped back into a V and formatted, so the double read of
    // TextValue{"1e3"} shows as "1000" rather than the stored text.
    return *ScalarText(V{out});
  }
}

// Each row gives one stored value and the expected outcome of all five reads; for example, 1 << 40
// is 1099511627776, which is above the int maximum of 2147483647, so only the int read refuses.
TEST(TesseraValuesTest, ReadsOfAnotherTypeConvertFromTheTextForm) {
  const struct {
    Value stored;
    const char* asBool;
    const char* asInt;
    const char* asInt64;
    const char* asDouble;
    const char* asText;
  } cases[] = {
      {IntValue{-12}, "true", "-12", "-12", "-12", "-12"},
      {LongValue{0}, "false", "0", "0", "0", "0"},
      {BoolValue{true}, "true", "1", "1", "1", "true"},
      {Int64Value{int64_t{1} << 40}, "true", "value out of range for an int", "1099511627776",
       "1099511627776", "1099511627776"},
      {DoubleValue{2.5}, "value is not a bool", "value is not an int", "value is not an int64", "2.5", "2.5"},
      {TextValue{"2147483647"}, "true", "2147483647", "2147483647", "2147483647", "2147483647"},
      {TextValue{"-2147483649"}, "true", "value out of range for an int", "-2147483649", "-2147483649",
       "-2147483649"},
      {TextValue{"FALSE"}, "false", "0", "0", "0", "FALSE"},
      {TextValue{"1e3"}, "value is not a bool", "value is not an int", "value is not an int64", "1000",
       "1e3"},
      {TextValue{" 12"}, "value is not a bool", "value is not an int", "value is not an int64",
       "value is not a double", " 12"},
      {TextValue{"0x10"}, "value is not a bool", "value is not an int", "value is not an int64",
       "value is not a double", "0x10"},
      {TextValue{"nan"}, "value is not a bool", "value is not an int", "value is not an int64",
       "value is not a double", "nan"},
      {TextValue{"1e999"}, "value is not a bool", "value is not an int", "value is not an int64",
       "value out of range for a double", "1e999"},
      {BinaryValue{std::string("7\0", 2)}, "value is not a bool", "value is not an int",
       "value is not an int64", "value is not a double", "(not checked)"},
      {PointerValue{4096}, "true", "4096", "4096", "4096", "4096"},
      {MapValue{}, "value is not a bool", "value is not an int", "value is not an int64",
       "value is not a double", "value is not a text"},
  };
  // The kind number marks which row a failing expectation came from.
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(KindOf(c.stored)));
    EXPECT_EQ(Read<BoolValue>(c.stored), c.asBool);
    EXPECT_EQ(Read<IntValue>(c.stored), c.asInt);
    EXPECT_EQ(Read<Int64Value>(c.stored), c.asInt64);
    EXPECT_EQ(Read<DoubleValue>(c.stored), c.asDouble);
    // The text read of binary data is not compared, which is why that column holds only a
    // placeholder.
    if (KindOf(c.stored) != Kind::kBinary) {
      EXPECT_EQ(Read<TextValue>(c.stored), c.asText);
    }
  }
}

// 4294967296 is 2^32; its refusal shows that long reads keep a range of their own.
TEST(TesseraValuesTest, LongsReadLikeInts) {
  EXPECT_EQ(Read<LongValue>(IntValue{-5}), "-5");
  EXPECT_EQ(Read<LongValue>(TextValue{"4294967296"}), "value out of range for a long");
  EXPECT_EQ(Read<IntValue>(LongValue{7}), "7");
}

// Pointer reads cover the whole unsigned 64-bit range, and "-1" is refused rather than wrapped
// round to the maximum.
TEST(TesseraValuesTest, PointersAndBinaryKeepEveryBit) {
  EXPECT_EQ(Read<PointerValue>(PointerValue{UINT64_MAX}), "18446744073709551615");
  EXPECT_EQ(Read<PointerValue>(TextValue{"18446744073709551615"}), "18446744073709551615");
  EXPECT_EQ(Read<PointerValue>(TextValue{"-1"}), "value out of range for a pointer");
  EXPECT_EQ(Read<PointerValue>(BoolValue{true}), "value is not a pointer");
  // The length-taking constructor keeps the leading NUL, so every one of the four bytes is
  // compared.
  const std::string bytes("\0\xFF\r\n", 4);
  EXPECT_EQ(Read<BinaryValue>(BinaryValue{bytes}), bytes);
  EXPECT_EQ(Read<BinaryValue>(TextValue{bytes}), bytes);
  EXPECT_EQ(Read<BinaryValue>(ListValue{}), "value is not binary");
}

}  // namespace
