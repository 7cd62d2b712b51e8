#include "util/lzw.h"

#include <gtest/gtest.h>

#include "edition/exception.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

std::string Bytes(std::initializer_list<int> values) {
  std::string text;
  for (int v : values) text += static_cast<char>(v);
  return text;
}

std::string Compressed(const std::string& input) { return TLzw(1, input).Compress(); }
std::string Expanded(const std::string& input) { return TLzw(2, input).Expand(); }
// The same done with the codec's steps: a step used first makes Compress and Expand continue
// with the steps.
std::string CompressedBySteps(const std::string& input) {
  TLzw lzw(1, input);
  lzw.InitDict();
  return lzw.Compress();
}
std::string ExpandedBySteps(const std::string& input) {
  TLzw lzw(2, input);
  lzw.InitDict();
  return lzw.Expand();
}

std::string RandomBytes(size_t size, uint32_t seed) {
  std::mt19937 random(seed);
  std::string text(size, '\0');
  for (char& c : text) c = static_cast<char>(random() & 0xFF);
  return text;
}

struct Code {
  uint32_t value;
  int width;
};

// Packs codes most significant bit first and fills the last byte with zero bits.
std::string Pack(const std::vector<Code>& codes) {
  std::string out;
  uint32_t rack = 0;
  int used = 0;
  for (const Code& code : codes) {
    for (int bit = code.width - 1; bit >= 0; --bit) {
      rack = (rack << 1) | ((code.value >> bit) & 1);
      if (++used == 8) {
        out += static_cast<char>(rack);
        rack = 0;
        used = 0;
      }
    }
  }
  if (used > 0) out += static_cast<char>(rack << (8 - used));
  return out;
}

// Reads a compressed stream as a list of codes, following the width changes: 257 widens the
// following codes by one bit, 258 sets them back to 9. Stops after the end code 256.
struct Layout {
  std::vector<Code> codes;
  size_t bitsRead = 0;
  bool ended = false;
};

Layout ReadLayout(const std::string& stream) {
  Layout layout;
  int width = 9;
  const size_t totalBits = stream.size() * 8;
  while (layout.bitsRead + static_cast<size_t>(width) <= totalBits) {
    uint32_t value = 0;
    for (int i = 0; i < width; ++i, ++layout.bitsRead) {
      const auto byte = static_cast<unsigned char>(stream[layout.bitsRead / 8]);
      value = (value << 1) | ((byte >> (7 - layout.bitsRead % 8)) & 1);
    }
    layout.codes.push_back({value, width});
    if (value == 256) {
      layout.ended = true;
      break;
    }
    if (value == 257) ++width;
    if (value == 258) width = 9;
  }
  return layout;
}

TEST(TLzwTest, WorkedExamples) {
  struct Case {
    std::string input;
    std::string compressed;
  };
  const Case cases[] = {
      {"ABABABA", Bytes({0x20, 0x90, 0xA0, 0x70, 0x58, 0x00})},
      {"", Bytes({0x80, 0x40, 0x00})},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Compressed(c.input), c.compressed) << c.input;
    EXPECT_EQ(Expanded(c.compressed), c.input) << c.input;
    // Whatever follows the end code is not read.
    EXPECT_EQ(Expanded(c.compressed + "xyz"), c.input) << c.input;
  }
}

TEST(TLzwTest, RoundTrips) {
  std::string allBytes;
  for (int i = 0; i < 256; ++i) allBytes += static_cast<char>(i);
  std::string text;
  for (int i = 0; i < 4000; ++i) {
    text += "ACCNBR=62258812345" + std::to_string(i * 7919 % 100000) + " ;TRSAMT=" + std::to_string(i) +
            ".50 ;\r\n";
  }
  const std::string inputs[] = {
      "",
      std::string(1, '\0'),
      "A",
      "AAA",
      allBytes,
      allBytes + allBytes + allBytes,
      text,
      // Runs of one byte make every new code the one still being defined.
      std::string(200000, '\0'),
      // Long enough to reach 15 bits and several flushes.
      RandomBytes(300000, 1),
  };
  for (const std::string& input : inputs) {
    const std::string packed = Compressed(input);
    EXPECT_EQ(Expanded(packed), input) << "input of " << input.size() << " bytes";
    // The steps write the same stream and read it back the same.
    EXPECT_EQ(CompressedBySteps(input), packed) << "input of " << input.size() << " bytes";
    EXPECT_EQ(ExpandedBySteps(packed), input) << "input of " << input.size() << " bytes";
  }
  // The tables are sized for the input: every short length, with strings as many as bytes
  // (random) and as long as possible (one byte repeated).
  for (size_t length = 0; length < 400; ++length) {
    for (const std::string& input :
         {RandomBytes(length, static_cast<uint32_t>(length)), std::string(length, 'A')}) {
      ASSERT_EQ(Expanded(Compressed(input)), input) << "input of " << length << " bytes";
    }
  }
}

// Every run after a start writes 253 codes of 9 bits, then the bump code with 9 bits, then
// 512 codes of 10 bits, and so on, up to 16384 codes of 15 bits followed by the flush code
// with 15 bits, after which codes are 9 bits again.
TEST(TLzwTest, WidthsGrowAndFlushRestarts) {
  const std::string input = RandomBytes(300000, 2);
  const std::string packed = Compressed(input);
  const Layout layout = ReadLayout(packed);
  ASSERT_TRUE(layout.ended);
  // Nothing follows the end code but the zero bits of the last byte.
  EXPECT_EQ((layout.bitsRead + 7) / 8, packed.size());
  for (size_t bit = layout.bitsRead; bit < packed.size() * 8; ++bit) {
    EXPECT_EQ((static_cast<unsigned char>(packed.back()) >> (7 - bit % 8)) & 1, 0);
  }

  const int runLength[] = {253, 512, 1024, 2048, 4096, 8192, 16384};
  int step = 0;
  int data = 0;
  int flushes = 0;
  for (const Code& code : layout.codes) {
    ASSERT_EQ(code.width, 9 + step);
    if (code.value == 257) {
      ASSERT_LT(step, 6);
      ASSERT_EQ(data, runLength[step]) << "width " << code.width << " after " << flushes << " flushes";
      ++step;
      data = 0;
    } else if (code.value == 258) {
      ASSERT_EQ(step, 6);
      ASSERT_EQ(data, runLength[step]) << "after " << flushes << " flushes";
      ++flushes;
      step = 0;
      data = 0;
    } else if (code.value == 256) {
      EXPECT_LE(data, runLength[step]);
    } else {
      ++data;
    }
  }
  EXPECT_GE(flushes, 5);
}

TEST(TLzwTest, CutStreamGivesEmpty) {
  const std::string abab = Bytes({0x20, 0x90, 0xA0, 0x70, 0x58, 0x00});
  for (size_t length = 0; length < abab.size(); ++length) {
    EXPECT_EQ(Expanded(abab.substr(0, length)), "") << length << " bytes";
  }
  std::string packed = Compressed(RandomBytes(100000, 3));
  packed.pop_back();
  EXPECT_EQ(Expanded(packed), "");
  EXPECT_EQ(ExpandedBySteps(packed), "");
}

TEST(TLzwTest, ModesAndRepeatedCalls) {
  const std::string abab = Bytes({0x20, 0x90, 0xA0, 0x70, 0x58, 0x00});
  EXPECT_EQ(TLzw(2, "ABABABA").Compress(), "");
  EXPECT_EQ(TLzw(1, abab).Expand(), "");

  // Any other mode allows both; each call works on the constructor's input from the start.
  TLzw both(0, "ABABABA");
  EXPECT_EQ(both.Compress(), abab);
  EXPECT_EQ(both.Compress(), abab);
  TLzw back(7, abab);
  EXPECT_EQ(back.Expand(), "ABABABA");
  EXPECT_EQ(back.Expand(), "ABABABA");
  EXPECT_EQ(back.Compress(), Compressed(abab));
}

// Streams that Compress never writes give the empty string, like a cut stream; the valid
// stream next to each shows that the fixture itself is well formed.
TEST(TLzwTest, ForeignStreamsGiveEmpty) {
  std::vector<Code> bumpsTo15 = {{'A', 9}};
  for (int width = 9; width < 15; ++width) bumpsTo15.push_back({257, width});
  std::vector<Code> bumpsTo16 = bumpsTo15;
  bumpsTo16.push_back({257, 15});
  bumpsTo16.push_back({'A', 16});
  bumpsTo16.push_back({256, 16});
  std::vector<Code> fullDictionary = bumpsTo15;
  // Each code after the first makes one entry: 32509 of them fill codes 259 to 32767.
  for (int i = 0; i < 32509; ++i) fullDictionary.push_back({'A', 15});
  std::vector<Code> overfullDictionary = fullDictionary;
  overfullDictionary.push_back({'A', 15});
  fullDictionary.push_back({256, 15});
  overfullDictionary.push_back({256, 15});
  bumpsTo15.push_back({'B', 15});
  bumpsTo15.push_back({256, 15});

  struct Case {
    const char* name;
    std::vector<Code> codes;
    std::string expanded;
  };
  const Case cases[] = {
      {"code being defined", {{'A', 9}, {259, 9}, {256, 9}}, "AAA"},
      {"code above the next code", {{'A', 9}, {260, 9}, {256, 9}}, ""},
      {"end code first", {{256, 9}}, ""},
      {"string code first", {{259, 9}, {256, 9}}, ""},
      {"bump code first", {{257, 9}, {'A', 10}, {256, 10}}, ""},
      {"flush code first", {{258, 9}, {'A', 9}, {256, 9}}, ""},
      {"byte after a flush", {{'A', 9}, {'B', 9}, {258, 9}, {'C', 9}, {259, 9}, {256, 9}}, "ABCCC"},
      {"old entry after a flush", {{'A', 9}, {'B', 9}, {258, 9}, {'C', 9}, {260, 9}, {256, 9}}, ""},
      {"string code after a flush", {{'A', 9}, {258, 9}, {259, 9}, {256, 9}}, ""},
      {"widths up to 15", bumpsTo15, "AB"},
      {"width of 16 bits", bumpsTo16, ""},
      {"dictionary up to code 32767", fullDictionary, std::string(32510, 'A')},
      {"dictionary past code 32767", overfullDictionary, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Expanded(Pack(c.codes)), c.expanded) << c.name;
    EXPECT_EQ(ExpandedBySteps(Pack(c.codes)), c.expanded) << c.name;
  }
}

// The dictionary as the steps see it: Compress puts each string made at the slot of its parent
// code and last character, Expand at its code. A pair hashes to (character << 7) ^ parent.
TEST(TLzwTest, StepsSeeTheDictionary) {
  const std::string abab = Bytes({0x20, 0x90, 0xA0, 0x70, 0x58, 0x00});
  struct Entry {
    int32_t parent;
    int32_t character;
    int32_t code;
  };
  // 'ABABABA' makes 259 'AB', 260 'BA' and 261 'ABA'.
  const Entry made[] = {{'A', 'B', 259}, {'B', 'A', 260}, {259, 'A', 261}};

  TLzw fresh(1, "ABABABA");
  EXPECT_EQ(fresh.find_child_node('A', 'B'), static_cast<uint32_t>(('B' << 7) ^ 'A'));
  EXPECT_EQ(fresh.DICT(('B' << 7) ^ 'A').codeValue, -1);

  TLzw lzw(1, "ABABABA");
  EXPECT_EQ(lzw.Compress(), abab);
  for (const Entry& e : made) {
    const TLzw::DictEntry& entry = lzw.DICT(static_cast<int32_t>(lzw.find_child_node(e.parent, e.character)));
    EXPECT_EQ(entry.codeValue, e.code);
    EXPECT_EQ(entry.parentCode, e.parent);
    EXPECT_EQ(entry.character, static_cast<char>(e.character));
  }

  TLzw back(2, abab);
  EXPECT_EQ(back.Expand(), "ABABABA");
  for (const Entry& e : made) {
    EXPECT_EQ(back.DICT(e.code).parentCode, e.parent);
    EXPECT_EQ(back.DICT(e.code).character, static_cast<char>(e.character));
  }
  // 'ABA' goes onto the decode stack last character first, after what is there.
  EXPECT_EQ(back.decode_string(0, 261), 3u);
  EXPECT_EQ(back.decode_string(2, 'A'), 3u);

  // Entries past the 137 pages of 256, and pairs that hash outside the table, are refused.
  for (int32_t i : {-1, 137 * 256}) EXPECT_THROW(lzw.DICT(i), TException) << i;
  EXPECT_NO_THROW(lzw.DICT(137 * 256 - 1));
  EXPECT_THROW(lzw.find_child_node(-1, 0), TException);
  // A dictionary a caller made into a cycle, or filled: decode_string stops at the end of the
  // decode stack, find_child_node after every slot, each with a TException.
  TLzw changed(2, "");
  changed.DICT(300) = {0, 300, 'a'};
  EXPECT_THROW(changed.decode_string(0, 300), TException);
  for (int32_t i = 0; i < TLzw::kTableSize; ++i) changed.DICT(i) = {1, 1, 1};
  EXPECT_THROW(changed.find_child_node(0, 0), TException);
}

// The bits: most significant first, each byte filled from bit 7 down; what the steps wrote comes
// before what Compress writes, and the end of the input is a TException with an empty text.
TEST(TLzwTest, StepsPackBits) {
  TLzw lzw(1, "");
  lzw.OutputBits(0b101, 3);
  EXPECT_EQ(lzw.Compress(), Pack({{0b101, 3}, {256, 9}, {256, 9}}));

  TLzw reader(2, Bytes({0xA5, 0x0F}));
  EXPECT_EQ(reader.InputBits(4), 0xAu);
  EXPECT_EQ(reader.InputBits(9), 0b010100001u);
  std::string thrown = "(nothing thrown)";
  try {
    reader.InputBits(4);
  } catch (const TException& e) {
    thrown = e.message;
  }
  EXPECT_EQ(thrown, "");
}

}  // namespace
