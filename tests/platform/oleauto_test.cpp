/*
 * Checks the OLE Automation layer against the behaviour its callers rely on: BSTR length and
 * terminator handling, VARIANT copy and clear with reference counting, SAFEARRAY bounds, element
 * access and locking, refusal of arrays that cannot be built, and UTF-8/UTF-16 conversion that
 * replaces invalid input with U+FFFD.
 */
#include "platform/oleauto.h"

#include <gtest/gtest.h>

#include "platform/comserver.h"
#include "tests/platform/plaindispatch.h"

namespace {

using namespace platform;
using namespace std::literals;

using comtest::Plain;

TEST(OleAutoTest, TextsKeepTheirLengthAndEndInNul) {
  // The embedded NUL counts toward the length of 3, and a terminator still follows at index 3.
  BStr text(u"a\0b"sv);
  EXPECT_EQ(SysStringLen(text.Get()), 3u);
  EXPECT_EQ(text.View(), u"a\0b"sv);
  EXPECT_EQ(text.Get()[3], u'\0');
  EXPECT_EQ(SysStringLen(nullptr), 0u);
  EXPECT_EQ(BStrView(nullptr), u"");
  EXPECT_EQ(SysAllocString(static_cast<const OLECHAR*>(nullptr)), nullptr);
  BStr zeros = BStr::Adopt(SysAllocStringLen(nullptr, 2));
  EXPECT_EQ(zeros.View(), std::u16string_view(u"\0\0", 2));
}

TEST(OleAutoTest, CopiesOwnTheirValuesAndClearingGivesThemBack) {
  // The new object holds one reference: the variant adds one (2), its copy another (3), and
  // leaving the scope releases both (1) before the final Release.
  auto* object = new Plain;
  {
    ComVariant original(static_cast<IDispatch*>(object));
    EXPECT_EQ(object->References(), 2u);
    ComVariant copy(original);
    EXPECT_EQ(copy.pdispVal, object);
    EXPECT_EQ(object->References(), 3u);
    ComVariant text(u"text"sv);
    ComVariant textCopy(text);
    EXPECT_NE(textCopy.bstrVal, text.bstrVal);
    EXPECT_EQ(BStrView(textCopy.bstrVal), u"text");
  }
  EXPECT_EQ(object->References(), 1u);
  object->Release();

  VARIANT unknown;
  VariantInit(&unknown);
  // A type tag the layer does not know makes both clear and copy fail, and the copy target stays
  // VT_EMPTY.
  unknown.vt = 77;
  EXPECT_EQ(VariantClear(&unknown), DISP_E_BADVARTYPE);
  ComVariant target;
  EXPECT_EQ(VariantCopy(&target, &unknown), DISP_E_BADVARTYPE);
  EXPECT_EQ(target.vt, VT_EMPTY);
}

TEST(OleAutoTest, ArraysHaveTheirBoundsAndRefuseIndicesOutsideThem) {
  // Each bound is {count, lower bound}: 3 elements from 101 give 101..103, and 2 from 1 give 1..2.
  const SAFEARRAYBOUND bounds[2] = {{3, 101}, {2, 1}};
  ComVariant array = ComVariant::AdoptArray(SafeArrayCreate(VT_VARIANT, 2, bounds));
  ASSERT_EQ(array.vt, VT_ARRAY | VT_VARIANT);
  SAFEARRAY* values = array.parray;
  EXPECT_EQ(SafeArrayGetDim(values), 2u);
  LONG bound = 0;
  struct Expected {
    UINT dim;
    LONG lower;
    LONG upper;
  };
  for (const Expected& e : {Expected{1, 101, 103}, Expected{2, 1, 2}}) {
    EXPECT_EQ(SafeArrayGetLBound(values, e.dim, &bound), S_OK);
    EXPECT_EQ(bound, e.lower);
    EXPECT_EQ(SafeArrayGetUBound(values, e.dim, &bound), S_OK);
    EXPECT_EQ(bound, e.upper);
  }
  // Dimensions are numbered from 1, so 3 is past this two-dimensional array.
  EXPECT_EQ(SafeArrayGetLBound(values, 3, &bound), DISP_E_BADINDEX);

  const LONG at[2] = {103, 2};
  const ComVariant put(u"last"sv);
  EXPECT_EQ(SafeArrayPutElement(values, at, &put), S_OK);
  VARIANT got;
  EXPECT_EQ(SafeArrayGetElement(values, at, &got), S_OK);
  EXPECT_EQ(BStrView(got.bstrVal), u"last");
  VariantClear(&got);
  // The last dimension varies fastest: element (103, 2) is the last of the data.
  void* data = nullptr;
  ASSERT_EQ(SafeArrayAccessData(values, &data), S_OK);
  // The offset is (103-101)*2 + (2-1) = 5, the last of the 6 elements.
  EXPECT_EQ(BStrView(static_cast<VARIANT*>(data)[5].bstrVal), u"last");
  // The array cannot be destroyed while its data is accessed; unaccessing releases it.
  EXPECT_EQ(SafeArrayDestroy(values), DISP_E_ARRAYISLOCKED);
  EXPECT_EQ(SafeArrayUnaccessData(values), S_OK);

  // Each pair steps one past a bound: 100 and 104 around 101..103, and 0 and 3 around 1..2.
  for (const auto& outside : {std::pair<LONG, LONG>{100, 1}, {104, 1}, {101, 0}, {101, 3}}) {
    const LONG indices[2] = {outside.first, outside.second};
    EXPECT_EQ(SafeArrayPutElement(values, indices, &put), DISP_E_BADINDEX) << outside.first << "," << outside.second;
  }

  // The copy gets its own array holding copies of the elements.
  ComVariant copy(array);
  EXPECT_NE(copy.parray, values);
  EXPECT_EQ(SafeArrayGetElement(copy.parray, at, &got), S_OK);
  EXPECT_EQ(BStrView(got.bstrVal), u"last");
  VariantClear(&got);
}

TEST(OleAutoTest, ArraysThatCannotBeMadeAreRefused) {
  const SAFEARRAYBOUND bounds[1] = {{4, 1}};
  EXPECT_EQ(SafeArrayCreate(VT_BSTR, 1, bounds), nullptr);
  EXPECT_EQ(SafeArrayCreate(VT_VARIANT, 0, bounds), nullptr);
  EXPECT_EQ(SafeArrayCreate(VT_VARIANT, kSafeArrayMaxDims + 1, bounds), nullptr);
  // Two elements from 0x7FFFFFFF would need an upper bound past the LONG range.
  const SAFEARRAYBOUND pastTheIndexRange[1] = {{2, 0x7FFFFFFF}};
  EXPECT_EQ(SafeArrayCreate(VT_VARIANT, 1, pastTheIndexRange), nullptr);
  // Three dimensions of 0xFFFFFFFF elements overflow the element count.
  const SAFEARRAYBOUND tooMany[3] = {{0xFFFFFFFF, 1}, {0xFFFFFFFF, 1}, {0xFFFFFFFF, 1}};
  EXPECT_EQ(SafeArrayCreate(VT_VARIANT, 3, tooMany), nullptr);
}

TEST(OleAutoTest, Utf8AndUtf16TextsConvertAndReplaceWhatIsNoCharacter) {
  EXPECT_EQ(Utf8FromUtf16(u"a中\U0001F600"), "a中\U0001F600");
  EXPECT_EQ(Utf16FromUtf8("a中\U0001F600"), u"a中\U0001F600");
  EXPECT_EQ(Utf8FromUtf16(std::u16string(1, char16_t{0xD800}) + u"x"), "\uFFFDx");
  struct Case {
    std::string bytes;
    std::u16string text;
  };
  // Every byte that cannot start or continue a character gets its own U+FFFD: the overlong C0 80
  // and the truncated E4 B8 give two each, and the encoded surrogate ED A0 80 gives three.
  for (const Case& c : {Case{"\xC0\x80", u"\uFFFD\uFFFD"}, Case{"\xE4\xB8", u"\uFFFD\uFFFD"},
                        Case{"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"}, Case{"\xFF" "a", u"\uFFFDa"}}) {
    EXPECT_EQ(Utf16FromUtf8(c.bytes), c.text);
  }
}

}  // namespace
