/*
 * Checks vclrecords::Read, which parses a buffer of control/property/content records into a
 * QVIniPlus with one section per control and returns how many bytes it consumed. The buffers are
 * built with the support helpers. RecordsBySection flattens the result into text, so each case
 * compares one string. The cases cover ordering, empty fields, raw bytes, and damaged buffers,
 * where only the whole records before the damage are kept.
 */
#include "bridges/vclrecords.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

#include "tests/support/vclrecordbuffer.h"

namespace {

using testsupport::VclCount;
using testsupport::VclField;
using testsupport::VclRecord;

// "section{control/property/content,...} ..." in section order.
std::string RecordsBySection(const QVIniPlus& sections) {
  std::string out;
  for (const auto& [name, records] : sections) {
    // Sections are separated by a space, and records within a section by a comma.
    if (!out.empty()) out += ' ';
    out += name + "{";
    for (size_t i = 0; i < records.size(); ++i) {
      const QVProperty& record = records[i];
      // Every record must carry exactly three fields: control, property and content.
      EXPECT_EQ(record.size(), 3u);
      out += (i > 0 ? "," : "") + record.GetValue("control") + "/" + record.GetValue("property") + "/" +
             record.GetValue("content");
    }
    out += "}";
  }
  return out;
}

TEST(VclRecordsTest, RecordsGoToTheSectionOfTheirControlInBufferOrder) {
  const std::string ok = VclRecord("OkBtn", "Caption", "OK");
  const std::string whole =
      ok + VclRecord("TLoginFrm", "Caption", "Log in") + VclRecord("OkBtn", "Hint", "Save");
  // SIZE_MAX marks cases that must consume the whole buffer; the loop swaps in the buffer's size,
  // which a case cannot state before its buffer is built.
  constexpr size_t kAll = SIZE_MAX;  // the whole buffer
  struct Case {
    const char* what;
    std::string buffer;
    std::string sections;
    size_t consumed;
  };
  const Case cases[] = {
      {"empty", "", "", 0},
      {"two controls", VclRecord("OkBtn", "Caption", "OK") + VclRecord("CancelBtn", "Caption", "Cancel"),
       "CancelBtn{CancelBtn/Caption/Cancel} OkBtn{OkBtn/Caption/OK}", kAll},
      {"one control twice", whole,
       "OkBtn{OkBtn/Caption/OK,OkBtn/Hint/Save} TLoginFrm{TLoginFrm/Caption/Log in}", kAll},
      {"empty fields", VclRecord("", "", "") + VclRecord("NoteLb", "Caption", ""),
       "{//} NoteLb{NoteLb/Caption/}", kAll},
      // Bytes as they are: line breaks, a NUL, a line-break token, GBK and 0x5C trail bytes.
      {"raw bytes", VclRecord("Memo", "Lines.0", std::string("a\r\nb\0<+Rx7Ytsc/>\xD6\xD0\x9C\x5C", 20)),
       "Memo{Memo/Lines.0/" + std::string("a\r\nb\0<+Rx7Ytsc/>\xD6\xD0\x9C\x5C", 20) + "}", kAll},
      // Damaged: the incomplete record is dropped, the whole ones before it stay.
      {"content past the end", ok + VclField("OkBtn") + VclField("Hint") + VclCount(100) + "abc",
       "OkBtn{OkBtn/Caption/OK}", ok.size()},
      {"control past the end", ok + VclCount(6) + "OkBtn", "OkBtn{OkBtn/Caption/OK}", ok.size()},
      {"negative count", ok + VclField("OkBtn") + VclCount(-1) + VclField("x"), "OkBtn{OkBtn/Caption/OK}",
       ok.size()},
      {"most negative count", ok + VclCount(INT32_MIN) + "OkBtn", "OkBtn{OkBtn/Caption/OK}", ok.size()},
      {"largest count", ok + VclField("A") + VclField("B") + VclCount(INT32_MAX) + "C",
       "OkBtn{OkBtn/Caption/OK}", ok.size()},
      {"count cut short", ok + std::string("\x05\x00", 2), "OkBtn{OkBtn/Caption/OK}", ok.size()},
      {"record cut after a field", ok + VclField("OkBtn") + VclField("Hint"), "OkBtn{OkBtn/Caption/OK}",
       ok.size()},
      {"nothing whole", VclCount(3) + "ab", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVIniPlus sections;
    // Read returns the consumed byte count; for damaged buffers that is ok.size(), the end of the
    // last whole record.
    EXPECT_EQ(vclrecords::Read(c.buffer, sections), c.consumed == kAll ? c.buffer.size() : c.consumed);
    // Sections come out in name order (CancelBtn before OkBtn), while records within a section
    // keep buffer order.
    EXPECT_EQ(RecordsBySection(sections), c.sections);
  }
}

TEST(VclRecordsTest, RecordsAreAddedToWhatTheSetHolds) {
  QVIniPlus sections;
  vclrecords::Read(VclRecord("OkBtn", "Caption", "OK"), sections);
  // A second Read adds its record to the existing OkBtn section instead of replacing the record
  // already there.
  vclrecords::Read(VclRecord("OkBtn", "Caption", "Done"), sections);
  EXPECT_EQ(RecordsBySection(sections), "OkBtn{OkBtn/Caption/OK,OkBtn/Caption/Done}");
}

}  // namespace
