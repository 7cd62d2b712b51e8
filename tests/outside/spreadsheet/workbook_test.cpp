// The spreadsheet stand-in's sheets, its .xlsx writer and its reader.
#include <gtest/gtest.h>
#include <minizip/zip.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "outside/spreadsheet/sheet.h"
#include "outside/spreadsheet/workbookreader.h"
#include "outside/spreadsheet/workbookwriter.h"
#include "platform/paths.h"
#include "tests/support/cutsaves.h"
#include "tests/support/datalimit.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/sanitizers.h"
#include "tests/support/tempdir.h"

// Under the address sanitizer, blocks freed are not kept long: the reads under a memory limit
// count what the reader holds.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16"; }

namespace {

using namespace spreadsheet;

using Parts = std::map<std::string, std::string>;

// A text given piece by piece to a writer: a part of many MiB is made as its package is written,
// its pieces in a block reused, and never held whole. An empty text is none.
class Text {
 public:
  using Put = std::function<void(std::string_view)>;

  Text() = default;
  Text(std::string whole) {
    if (!whole.empty()) write_ = [whole = std::move(whole)](const Put& put) { put(whole); };
  }
  Text(const char* whole) : Text(std::string(whole)) {}

  // count copies of piece.
  static Text Copies(size_t count, std::string piece) {
    Text text;
    text.write_ = [count, piece = std::move(piece)](const Put& put) {
      const size_t perBlock = std::max<size_t>(1, kBlock / piece.size());
      std::string block;
      for (size_t i = 0; i < std::min(count, perBlock); ++i) block += piece;
      for (size_t left = count; left > 0; left -= std::min(left, perBlock)) {
        put(std::string_view(block).substr(0, std::min(left, perBlock) * piece.size()));
      }
    };
    return text;
  }

  // count pieces, the one numbered i (from 1) appended by piece(i, block).
  static Text Numbered(size_t count, std::function<void(size_t, std::string&)> piece) {
    Text text;
    text.write_ = [count, piece = std::move(piece)](const Put& put) {
      std::string block;
      for (size_t i = 1; i <= count; ++i) {
        piece(i, block);
        if (block.size() >= kBlock || i == count) {
          put(block);
          block.clear();
        }
      }
    };
    return text;
  }

  // The two texts one after the other.
  friend Text operator+(Text first, Text second) {
    if (first.empty()) return second;
    if (second.empty()) return first;
    Text text;
    text.write_ = [first = std::move(first), second = std::move(second)](const Put& put) {
      first.Write(put);
      second.Write(put);
    };
    return text;
  }

  bool empty() const { return !write_; }
  void Write(const Put& put) const {
    if (write_) write_(put);
  }

 private:
  static constexpr size_t kBlock = size_t{64} << 10;
  std::function<void(const Put&)> write_;
};

// A zip package's bytes as minizip writes them, in memory.
struct PackageFile {
  std::string bytes;
  uint64_t position = 0;
};

voidpf ZCALLBACK OpenPackageFile(voidpf opaque, const void*, int) { return opaque; }

uLong ZCALLBACK ReadPackageFile(voidpf, voidpf, void*, uLong) { return 0; }

uLong ZCALLBACK WritePackageFile(voidpf, voidpf stream, const void* buffer, uLong size) {
  auto* file = static_cast<PackageFile*>(stream);
  const auto at = static_cast<size_t>(file->position);
  if (file->bytes.size() < at + size) file->bytes.resize(at + size);
  std::memcpy(file->bytes.data() + at, buffer, size);
  file->position += size;
  return size;
}

ZPOS64_T ZCALLBACK TellPackageFile(voidpf, voidpf stream) {
  return static_cast<PackageFile*>(stream)->position;
}

long ZCALLBACK SeekPackageFile(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
  auto* file = static_cast<PackageFile*>(stream);
  const uint64_t base = origin == ZLIB_FILEFUNC_SEEK_CUR   ? file->position
                        : origin == ZLIB_FILEFUNC_SEEK_END ? file->bytes.size()
                                                           : 0;
  file->position = base + offset;
  return 0;
}

int ZCALLBACK ClosePackageFile(voidpf, voidpf) { return 0; }

int ZCALLBACK ErrorPackageFile(voidpf, voidpf) { return 0; }

// A zip package of the parts, in the order of their names, written in memory: those of `texts`
// as they are made, the others as they stand.
std::string MakePackage(const Parts& parts, std::map<std::string, Text> texts = {}) {
  for (const auto& [name, data] : parts) texts.try_emplace(name, data);
  PackageFile file;
  zlib_filefunc64_def functions = {OpenPackageFile, ReadPackageFile,  WritePackageFile, TellPackageFile,
                                   SeekPackageFile, ClosePackageFile, ErrorPackageFile, &file};
  zipFile zip = zipOpen2_64("package.zip", APPEND_STATUS_CREATE, nullptr, &functions);
  for (const auto& [name, text] : texts) {
    zipOpenNewFileInZip(zip, name.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                        Z_BEST_SPEED);
    text.Write([zip](std::string_view piece) {
      zipWriteInFileInZip(zip, piece.data(), static_cast<unsigned>(piece.size()));
    });
    zipCloseFileInZip(zip);
  }
  zipClose(zip, nullptr);
  return std::move(file.bytes);
}

const std::string kRelationships = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

std::string Relationship(const std::string& id, const std::string& type, const std::string& target) {
  return "<Relationship Id=\"" + id + "\" Type=\"" + kRelationships + "/" + type + "\" Target=\"" + target +
         "\"/>";
}

std::string RelationshipsPart(const std::string& relationships) {
  return "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" +
         relationships + "</Relationships>";
}

const std::string kSheetHead =
    "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
const std::string kSheetTail = "</sheetData></worksheet>";

std::string SheetPart(const std::string& rows) { return kSheetHead + rows + kSheetTail; }

// The same made as its package is written.
Text LargeSheetPart(Text rows) { return Text(kSheetHead) + std::move(rows) + Text(kSheetTail); }

// A small package as other writers make it: shared texts with runs and a phonetic run, an
// inline text, a boolean, a number, cells without references, a target from the root.
Parts SamplePackage() {
  return {
      {"_rels/.rels", RelationshipsPart(Relationship("rId1", "officeDocument", "xl/workbook.xml"))},
      {"xl/workbook.xml",
       "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" xmlns:r=\"" +
           kRelationships +
           "\"><sheets><sheet name=\"Data\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
      {"xl/_rels/workbook.xml.rels",
       RelationshipsPart(Relationship("rId1", "worksheet", "/xl/worksheets/sheet1.xml") +
                         Relationship("rId2", "sharedStrings", "sharedStrings.xml"))},
      {"xl/sharedStrings.xml",
       "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><si><t>007</t></si>"
       "<si><r><t>rich </t></r><r><t>text</t></r><rPh><t>reading</t></rPh></si></sst>"},
      {"xl/worksheets/sheet1.xml",
       SheetPart(
           "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c t=\"s\"><v>1</v></c><c r=\"D1\"><v>1.5</v></c>"
           "<c r=\"E1\" s=\"1\"/></row><row><c t=\"inlineStr\"><is><t>inline</t></is></c>"
           "<c t=\"b\"><v>1</v></c><c t=\"str\"><f>A1</f><v>cached</v></c></row>")},
  };
}

std::string TextAt(const Sheet& sheet, int32_t row, int32_t column) {
  const Cell* cell = sheet.Find(row, column);
  return cell == nullptr || cell->kind != Cell::Kind::Text ? "<no text>" : cell->text;
}

// Elements nested that many levels deep, each closed.
std::string Nested(size_t depth) {
  std::string text;
  for (size_t i = 0; i < depth; ++i) text += "<a>";
  for (size_t i = 0; i < depth; ++i) text += "</a>";
  return text;
}

// True when a read's answer is the one expected: "read", or a reason holding the text.
bool Answers(const std::string& answer, const std::string& expected) {
  return expected == "read" ? answer == expected : answer.find(expected) != std::string::npos;
}

// The most a refusal's reason says: names in it are cut short.
constexpr size_t kShortReason = 200;

TEST(SpreadsheetReaderTest, ReadsSheetNamesAndValues) {
  Workbook workbook;
  ASSERT_EQ(ReadWorkbook(MakePackage(SamplePackage()), workbook), "");
  ASSERT_EQ(workbook.sheets.size(), 1u);
  const Sheet& sheet = *workbook.sheets[0];
  EXPECT_EQ(sheet.Name(), "Data");
  EXPECT_EQ(TextAt(sheet, 1, 1), "007");
  EXPECT_EQ(TextAt(sheet, 1, 2), "rich text");
  ASSERT_NE(sheet.Find(1, 4), nullptr);
  EXPECT_EQ(sheet.Find(1, 4)->kind, Cell::Kind::Number);
  EXPECT_EQ(sheet.Find(1, 4)->number, 1.5);
  EXPECT_EQ(sheet.Find(1, 5), nullptr) << "a cell with a style only holds nothing";
  EXPECT_EQ(TextAt(sheet, 2, 1), "inline");
  EXPECT_EQ(TextAt(sheet, 2, 2), "TRUE");
  EXPECT_EQ(TextAt(sheet, 2, 3), "cached");
}

// A package without shared texts reads, whatever else it holds: an entry without a name is no
// part, not even one a relationship to the package's root would name.
TEST(SpreadsheetReaderTest, ReadsNoPartForAnEntryWithoutAName) {
  Parts withoutSharedTexts = SamplePackage();
  withoutSharedTexts.erase("xl/sharedStrings.xml");
  withoutSharedTexts["xl/_rels/workbook.xml.rels"] =
      RelationshipsPart(Relationship("rId1", "worksheet", "worksheets/sheet1.xml"));
  withoutSharedTexts["xl/worksheets/sheet1.xml"] =
      SheetPart("<row><c t=\"inlineStr\"><is><t>inline</t></is></c></row>");
  struct Case {
    const char* what;
    std::string relationships;  // replaces the workbook's, when not empty
    const char* answer;         // "read", or a part of the reason
  };
  const Case cases[] = {
      {"no shared texts", "", "read"},
      {"a worksheet at the package's root", RelationshipsPart(Relationship("rId1", "worksheet", "/")),
       "missing"},
  };
  // No entry without a name, one of no XML, one of a sheet.
  const std::string namelessEntries[] = {"", "no XML <", SheetPart("<row><c><v>1</v></c></row>")};
  for (const Case& c : cases) {
    Parts parts = withoutSharedTexts;
    if (!c.relationships.empty()) parts["xl/_rels/workbook.xml.rels"] = c.relationships;
    for (const std::string& nameless : namelessEntries) {
      if (!nameless.empty()) parts[""] = nameless;
      Workbook workbook;
      const std::string error = ReadWorkbook(MakePackage(parts), workbook);
      EXPECT_TRUE(Answers(error.empty() ? "read" : error, c.answer))
          << c.what << ", " << nameless << ": " << error;
      if (error.empty()) {
        EXPECT_EQ(TextAt(*workbook.sheets[0], 1, 1), "inline") << c.what << ", " << nameless;
      }
    }
  }
}

TEST(SpreadsheetReaderTest, RefusesWhatItCannotReadAndFillsNothing) {
  struct Case {
    const char* what;
    std::string part;  // replaced, or removed when its text is empty
    Text text;
    const char* reason;
  };
  const std::string workbookStart = "<workbook xmlns:r=\"" + kRelationships + "\"><sheets>";
  const Case cases[] = {
      {"workbook missing", "xl/workbook.xml", "", "missing"},
      {"document type", "xl/workbook.xml",
       "<!DOCTYPE workbook [<!ENTITY a \"x\">]>" + workbookStart +
           "<sheet name=\"&a;\" r:id=\"rId1\"/></sheets></workbook>",
       "document type"},
      {"no sheet", "xl/workbook.xml", workbookStart + "</sheets></workbook>", "no sheet"},
      {"sheet without relationship", "xl/workbook.xml",
       workbookStart + "<sheet name=\"Data\" r:id=\"rId9\"/></sheets></workbook>", "not a worksheet"},
      {"not XML", "xl/worksheets/sheet1.xml", "<worksheet><sheetData>", "no XML"},
      {"shared text missing", "xl/worksheets/sheet1.xml", SheetPart("<row><c t=\"s\"><v>9</v></c></row>"),
       "shared"},
      {"column past the sheet", "xl/worksheets/sheet1.xml",
       SheetPart("<row><c r=\"XFE1\"><v>1</v></c></row>"), "reference"},
      {"row past the sheet", "xl/worksheets/sheet1.xml",
       SheetPart("<row r=\"1048577\"><c><v>1</v></c></row>"), "row number"},
      {"number that is none", "xl/worksheets/sheet1.xml", SheetPart("<row><c><v>1,5</v></c></row>"),
       "number"},
      {"unknown cell type", "xl/worksheets/sheet1.xml", SheetPart("<row><c t=\"q\"><v>1</v></c></row>"),
       "type"},
      {"target outside the package", "xl/_rels/workbook.xml.rels",
       RelationshipsPart(Relationship("rId1", "worksheet", "../../../sheet1.xml")), "outside"},
      {"part too large", "xl/worksheets/sheet1.xml", Text::Copies(kMaxPartSize + 1, " "), "too large"},
      {"reference past any integer", "xl/worksheets/sheet1.xml",
       SheetPart("<row><c r=\"A99999999999999999999\"><v>1</v></c></row>"), "reference"},
      {"elements a thousand deep in the package's relationships", "_rels/.rels",
       RelationshipsPart(Nested(1000) + Relationship("rId1", "officeDocument", "xl/workbook.xml")), "deeper"},
      {"elements a thousand deep in the workbook", "xl/workbook.xml",
       "<workbook xmlns:r=\"" + kRelationships + "\">" + Nested(1000) +
           "<sheets><sheet name=\"Data\" r:id=\"rId1\"/></sheets></workbook>",
       "deeper"},
      {"elements a thousand deep in the shared texts", "xl/sharedStrings.xml",
       "<sst>" + Nested(1000) + "</sst>", "deeper"},
      {"elements a thousand deep in a sheet", "xl/worksheets/sheet1.xml", SheetPart(Nested(1000)), "deeper"},
      {"a second part of the workbook's name", "XL/Workbook.xml", SamplePackage()["xl/workbook.xml"],
       "twice"},
      {"long sheet name that names no worksheet", "xl/workbook.xml",
       workbookStart + "<sheet name=\"" + std::string(100000, 'n') + "\" r:id=\"rId9\"/></sheets></workbook>",
       "not a worksheet"},
      {"long target of no part", "xl/_rels/workbook.xml.rels",
       RelationshipsPart(Relationship("rId1", "worksheet", std::string(100000, 'b'))), "missing"},
  };
  for (const Case& c : cases) {
    Parts parts = SamplePackage();
    parts.erase(c.part);
    std::map<std::string, Text> replaced;
    if (!c.text.empty()) replaced[c.part] = c.text;
    Workbook workbook;
    workbook.sheets.push_back(std::make_shared<Sheet>("kept"));
    const std::string error = ReadWorkbook(MakePackage(parts, replaced), workbook);
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error.substr(0, 200);
    EXPECT_LE(error.size(), kShortReason) << c.what;
    ASSERT_EQ(workbook.sheets.size(), 1u) << c.what;
    EXPECT_EQ(workbook.sheets[0]->Name(), "kept") << c.what;
  }
  Workbook workbook;
  EXPECT_NE(ReadWorkbook("plain text, no package", workbook), "");
}

// The data a child process may add to what it holds before it reads: the reader's peak
// within the workbook's budget (what it holds of the package, the part it reads and its parse,
// the shared texts, its sheets) fits, while keeping what a hostile file asks for runs out of it.
constexpr size_t kReadMemory = size_t{384} << 20;
// How long a child may read before it is ended: the address sanitizer's report of memory
// running out can itself wait for ever under the limit.
constexpr unsigned kReadSeconds = 120;
// The shared text of the fixtures that take one text many times.
constexpr size_t kSharedTextSize = size_t{1} << 20;

// A read of a file's bytes in a child process under kReadMemory (and kReadSeconds), so that a
// reader that keeps what the file asks for fails here rather than taking the machine's memory.
// Several run side by side: each child's memory is its own. The child makes the file (file())
// before its limit is set, so that the memory making it fills and frees is the child's own, which
// its read takes again, and not the parent's, which each child would copy page by page as it
// wrote there. Answer() gives "read", the reader's reason, or how the child ended without an
// answer.
class ReadUnderMemoryLimit {
 public:
  explicit ReadUnderMemoryLimit(const std::function<std::string()>& file, const WorkbookLimits& limits = {},
                                size_t memory = kReadMemory) {
    int channel[2];
    if (pipe(channel) != 0) {
      answer_ = "no pipe";
      return;
    }
    child_ = fork();
    if (child_ < 0) {
      close(channel[0]);
      close(channel[1]);
      answer_ = "no child";
      return;
    }
    if (child_ == 0) {
      close(channel[0]);
      alarm(kReadSeconds);
      const std::string bytes = file();
      std::string answer = "the memory limit could not be set";
      if (testsupport::LimitDataGrowth(memory)) {
        try {
          Workbook workbook;
          const std::string error = ReadWorkbook(bytes, workbook, limits);
          answer = error.empty() ? "read" : error;
        } catch (const std::exception& error) {
          answer = std::string("thrown: ") + error.what();
        }
      }
      const bool written =
          write(channel[1], answer.data(), answer.size()) == static_cast<ssize_t>(answer.size());
      _exit(written ? 0 : 1);
    }
    close(channel[1]);
    channel_ = channel[0];
  }
  ~ReadUnderMemoryLimit() { Answer(); }
  ReadUnderMemoryLimit(const ReadUnderMemoryLimit&) = delete;
  ReadUnderMemoryLimit& operator=(const ReadUnderMemoryLimit&) = delete;

  // Waits for the child, once.
  const std::string& Answer() {
    if (child_ <= 0) return answer_;
    std::string answer;
    char buffer[4096];
    for (;;) {
      const ssize_t n = read(channel_, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      answer.append(buffer, static_cast<size_t>(n));
    }
    close(channel_);
    int status = 0;
    while (waitpid(child_, &status, 0) < 0 && errno == EINTR) {
    }
    child_ = 0;
    if (WIFSIGNALED(status)) {
      answer_ = "the child ended by signal " + std::to_string(WTERMSIG(status));
    } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      answer_ = "the child ended without an answer (exit " + std::to_string(WEXITSTATUS(status)) + ")";
    } else {
      answer_ = answer;
    }
    return answer_;
  }

 private:
  pid_t child_ = 0;
  int channel_ = -1;
  std::string answer_;  // why no child runs, or once it has answered, its answer
};

// A workbook of that many sheets, all naming the one sheet part with these rows, and the one
// shared text.
std::string SheetsOfOnePart(size_t sheets, Text rows, const std::string& sharedText) {
  Parts parts = SamplePackage();
  std::string entries;
  for (size_t i = 0; i < sheets; ++i) entries += "<sheet name=\"S" + std::to_string(i) + "\" r:id=\"rId1\"/>";
  parts["xl/workbook.xml"] =
      "<workbook xmlns:r=\"" + kRelationships + "\"><sheets>" + entries + "</sheets></workbook>";
  parts["xl/sharedStrings.xml"] = "<sst><si><t>" + sharedText + "</t></si></sst>";
  return MakePackage(parts, {{"xl/worksheets/sheet1.xml", LargeSheetPart(std::move(rows))}});
}

// Rows 1 to count, each with one cell in the sheet's last column, so each holds every place.
Text RowsToTheLastColumn(size_t count) {
  return Text::Numbered(count, [](size_t r, std::string& rows) {
    rows += "<row r=\"" + std::to_string(r) + "\"><c r=\"XFD" + std::to_string(r) + "\"><v>1</v></c></row>";
  });
}

// One row of count cells, each taking the shared text 0.
Text CellsOfTheSharedText(size_t count) {
  return Text("<row>") + Text::Copies(count, "<c t=\"s\"><v>0</v></c>") + Text("</row>");
}

// The workbook's budget holds across its sheets: cell places, the bytes of the texts its cells
// take (a shared text each time a cell takes it), and the bytes its parts inflate to (a part
// each time a sheet names it). A file asking for more is refused with the reason, within
// bounded memory, however small it is. The shapes are read under a small budget; the full one
// is shown to hold what it allows (a full sheet reads back) and, with the hostile seeds below,
// to refuse what it does not.
TEST(SpreadsheetReaderTest, HoldsTheWholeWorkbookToOneBudget) {
  const WorkbookLimits full;
  const WorkbookLimits small{
      .cells = 8 * kMaxColumns, .text = 8 * kSharedTextSize, .inflated = 8 * kSharedTextSize};
  const size_t rowsOfAllPlaces = small.cells / kMaxColumns;
  const size_t textUses = small.text / kSharedTextSize;
  const std::string sharedText(kSharedTextSize, 'x');
  struct Case {
    const char* what;
    std::function<std::string()> file;  // made by the child that reads it
    WorkbookLimits limits;
    const char* answer;  // "read", or a part of the reason
  };
  const Case cases[] = {
      {"two sheets of one part holding the full budget's places",
       [&] { return SheetsOfOnePart(2, RowsToTheLastColumn(full.cells / kMaxColumns / 2), "x"); }, full,
       "read"},
      {"sixteen sheets of one part, each holding the budget's places",
       [&] { return SheetsOfOnePart(16, RowsToTheLastColumn(rowsOfAllPlaces), "x"); }, small, "more cells"},
      {"a shared text taken as often as the budget holds",
       [&] { return SheetsOfOnePart(1, CellsOfTheSharedText(textUses), sharedText); }, small, "read"},
      {"a shared text taken once more, across two sheets",
       [&] { return SheetsOfOnePart(2, CellsOfTheSharedText(textUses / 2 + 1), sharedText); }, small,
       "more text"},
      {"a shared text taken a thousand times",
       [&] { return SheetsOfOnePart(1, CellsOfTheSharedText(1000), sharedText); }, small, "more text"},
      {"sheets naming one part, read more often than the workbook inflates",
       [&] { return SheetsOfOnePart(9, Text::Copies(small.inflated / 8, " "), "x"); }, small, "inflate"},
      {"sheets naming one part, read to more than any package of the file's size inflates to",
       [&] { return SheetsOfOnePart(9, Text::Copies(small.inflated, " "), "x"); }, full, "inflate"},
  };
  std::vector<std::unique_ptr<ReadUnderMemoryLimit>> reads;
  for (const Case& c : cases) reads.push_back(std::make_unique<ReadUnderMemoryLimit>(c.file, c.limits));
  for (size_t i = 0; i < reads.size(); ++i) {
    const std::string& answer = reads[i]->Answer();
    EXPECT_TRUE(Answers(answer, cases[i].answer)) << cases[i].what << ": " << answer;
  }
}

// The hostile files kept as fuzz seeds: 256 sheets naming one part with rows to the last column
// (3.5 KB), a 32 MiB shared text taken by 2000 cells (44 KB), a sheet part of 22 million
// elements never closed (65 KB), and 256 sheets naming one relationship whose target is 16 MiB
// long (18 KB). Each is refused with a short reason.
TEST(SpreadsheetReaderTest, RefusesTheHostileSeedsWithinBoundedMemory) {
  const std::pair<const char*, const char*> seeds[] = {{"sheets_naming_one_part.xlsx", "more cells"},
                                                       {"shared_text_of_2000_cells.xlsx", "more text"},
                                                       {"elements_nested_22m_deep.xlsx", "deeper"},
                                                       {"long_target_of_256_sheets.xlsx", "missing"}};
  std::vector<std::unique_ptr<ReadUnderMemoryLimit>> reads;
  for (const auto& [file, reason] : seeds) {
    std::string bytes;
    ASSERT_TRUE(platform::ReadWholeFile(std::string(QV_SPREADSHEET_SEEDS) + "/" + file, bytes)) << file;
    reads.push_back(std::make_unique<ReadUnderMemoryLimit>([bytes = std::move(bytes)] { return bytes; }));
  }
  for (size_t i = 0; i < reads.size(); ++i) {
    const std::string& answer = reads[i]->Answer();
    EXPECT_NE(answer.find(seeds[i].second), std::string::npos)
        << seeds[i].first << ": " << answer.substr(0, 200);
    EXPECT_LE(answer.size(), kShortReason) << seeds[i].first;
  }
}

// Rows 1 to count, each with one cell.
Text OneCellRows(size_t count) {
  return Text::Numbered(count, [](size_t r, std::string& rows) {
    rows += "<row r=\"" + std::to_string(r) + "\"><c><v>1</v></c></row>";
  });
}

// The sample package with the part replaced.
std::string SampleWith(const std::string& part, Text text) {
  Parts parts = SamplePackage();
  parts.erase(part);
  return MakePackage(parts, {{part, std::move(text)}});
}

std::string EmptySharedTexts(size_t count) {
  return SampleWith("xl/sharedStrings.xml", Text("<sst>") + Text::Copies(count, "<si/>") + Text("</sst>"));
}

std::string RowOfAttributes(size_t count) {
  const Text attributes = Text::Numbered(
      count, [](size_t i, std::string& row) { row += " a" + std::to_string(i - 1) + "=\"\""; });
  return SampleWith("xl/worksheets/sheet1.xml", LargeSheetPart(Text("<row") + attributes + Text("/>")));
}

// Rows 1 to count, each with one cell given the shared text 0 and then, at the same place, a
// text of one byte.
Text CellsGivenALongTextThenAShortOne(size_t count) {
  return Text::Numbered(count, [](size_t r, std::string& rows) {
    const std::string cell = "A" + std::to_string(r);
    rows += "<row r=\"" + std::to_string(r) + "\"><c r=\"" + cell + "\" t=\"s\"><v>0</v></c><c r=\"" + cell +
            "\" t=\"str\"><v>y</v></c></row>";
  });
}

// What the reader holds is counted at what it costs, whatever holds it: rows (a row of one cell
// costs three times its one place), the shared texts' table, the parser's own memory (here for
// an element of many attributes), a cell's text at the room it holds (a short text put over a
// long one). Under a budget of 16 MiB each shape past it is refused with the reason, and a
// smaller one read; what a read gives holds no more than the budget.
TEST(SpreadsheetReaderTest, CountsWhatItHoldsAtWhatItCosts) {
  WorkbookLimits limits;
  limits.memory = size_t{16} << 20;
  struct Case {
    const char* what;
    std::string file;
    const char* answer;  // "read", or a part of the reason
  };
  const Case cases[] = {
      {"150,000 one-cell rows", SheetsOfOnePart(1, OneCellRows(150000), "x"), "more memory"},
      {"40,000 one-cell rows", SheetsOfOnePart(1, OneCellRows(40000), "x"), "read"},
      {"four million empty shared texts", EmptySharedTexts(4000000), "more memory"},
      {"300,000 empty shared texts", EmptySharedTexts(300000), "read"},
      {"an element of 400,000 attributes", RowOfAttributes(400000), "more memory"},
      {"an element of 20,000 attributes", RowOfAttributes(20000), "read"},
      {"10,000 cells each given a text of 4 KiB, then one of a byte",
       SheetsOfOnePart(1, CellsGivenALongTextThenAShortOne(10000), std::string(4096, 'x')), "read"},
  };
  for (const Case& c : cases) {
    Workbook workbook;
    const std::string error = ReadWorkbook(c.file, workbook, limits);
    EXPECT_TRUE(Answers(error.empty() ? "read" : error, c.answer)) << c.what << ": " << error;
    EXPECT_LE(HeldBytes(workbook), limits.memory) << c.what;
  }
}

// Memory that runs out before the budget does (here the child's limit is below what a full
// budget's places take) is a refusal with the reason, not an exception out of the reader.
TEST(SpreadsheetReaderTest, RefusesWhenMemoryRunsOut) {
  if (testsupport::kSanitizerAllocator) {
    GTEST_SKIP() << "the sanitizer's allocator ends the process when memory runs out";
  }
  ReadUnderMemoryLimit read(
      [] { return SheetsOfOnePart(2, RowsToTheLastColumn(kMaxWorkbookCells / kMaxColumns / 2), "x"); }, {},
      size_t{64} << 20);
  const std::string& answer = read.Answer();
  EXPECT_NE(answer.find("memory"), std::string::npos) << answer;
  EXPECT_EQ(answer.find("thrown"), std::string::npos) << answer;
}

// The entry's declared size and CRC set, in its local header and in the package's directory.
std::string WithDeclared(std::string bytes, const std::string& name, uint32_t size, bool ownCrc) {
  const auto put = [&](size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
  };
  const auto get16 = [&](size_t at) {
    return static_cast<size_t>(static_cast<uint8_t>(bytes[at])) |
           static_cast<size_t>(static_cast<uint8_t>(bytes[at + 1])) << 8;
  };
  // Local header: CRC at 14, sizes at 18 and 22, name length at 26, name at 30. Directory
  // entry: CRC at 16, sizes at 20 and 24, name length at 28, name at 46.
  const struct {
    const char* signature;
    size_t crc, size, nameLength, nameAt;
  } headers[] = {{"PK\3\4", 14, 22, 26, 30}, {"PK\1\2", 16, 24, 28, 46}};
  for (const auto& header : headers) {
    for (size_t at = bytes.find(header.signature); at != std::string::npos;
         at = bytes.find(header.signature, at + 1)) {
      if (bytes.compare(at + header.nameAt, get16(at + header.nameLength), name) != 0) continue;
      put(at + header.size, size);
      if (!ownCrc) put(at + header.crc, ~0u);
    }
  }
  return bytes;
}

// A part whose entry declares more bytes than it inflates to is damaged, whatever its CRC.
TEST(SpreadsheetReaderTest, RefusesAPartThatInflatesToLessThanItDeclares) {
  const std::string part = "xl/worksheets/sheet1.xml";
  const std::string package = MakePackage(SamplePackage());
  const size_t size = SamplePackage()[part].size();
  for (const bool ownCrc : {true, false}) {
    Workbook workbook;
    const std::string error =
        ReadWorkbook(WithDeclared(package, part, static_cast<uint32_t>(size + 1000), ownCrc), workbook);
    EXPECT_NE(error.find("damaged"), std::string::npos) << ownCrc << ": " << error;
    EXPECT_TRUE(workbook.sheets.empty());
  }
  Workbook workbook;
  EXPECT_EQ(ReadWorkbook(WithDeclared(package, part, static_cast<uint32_t>(size), true), workbook), "");
}

TEST(SpreadsheetWriterTest, WritesWhatTheReaderReadsBack) {
  testsupport::TempDir dir;
  Workbook workbook;
  workbook.sheets.push_back(std::make_shared<Sheet>("First"));
  workbook.sheets.push_back(std::make_shared<Sheet>("第二"));
  Sheet& first = *workbook.sheets[0];
  first.At(1, 1) = Cell{Cell::Kind::Text, true, "007", 0};
  first.At(1, 3) = Cell{Cell::Kind::Number, false, "", 42.25};
  first.At(2, 2) = Cell{Cell::Kind::Empty, true, "", 0};
  workbook.sheets[1]->At(3, 2) = Cell{Cell::Kind::Text, false, "中文", 0};
  const std::string path = dir.File("out.xlsx");
  ASSERT_EQ(WriteWorkbookFile(path, workbook), "");

  Workbook read;
  ASSERT_EQ(ReadWorkbookFile(path, read), "");
  ASSERT_EQ(read.sheets.size(), 2u);
  EXPECT_EQ(read.sheets[0]->Name(), "First");
  EXPECT_EQ(read.sheets[1]->Name(), "第二");
  EXPECT_EQ(TextAt(*read.sheets[0], 1, 1), "007");
  ASSERT_NE(read.sheets[0]->Find(1, 3), nullptr);
  EXPECT_EQ(read.sheets[0]->Find(1, 3)->number, 42.25);
  EXPECT_EQ(TextAt(*read.sheets[1], 3, 2), "中文");

  // A folder that is not there: an error, and nothing written.
  const std::string missing = dir.File("missing/out.xlsx");
  EXPECT_NE(WriteWorkbookFile(missing, workbook), "");
  EXPECT_FALSE(std::filesystem::exists(missing));
  // A sheet name the format cannot hold: an error, and the old file stays.
  workbook.sheets[1] = std::make_shared<Sheet>("a/b");
  EXPECT_NE(WriteWorkbookFile(path, workbook), "");
  EXPECT_EQ(ReadWorkbookFile(path, read), "");
  EXPECT_EQ(read.sheets[1]->Name(), "第二");
}

// A workbook whose file is larger than testsupport::kLargestCut (about 440 KiB against 384 KiB;
// every save of it fills and reads back all of it): texts of random letters in many cells, which
// pack to little less than their size, and a number in each row.
Workbook LargeWorkbook(const std::string& name) {
  Workbook workbook;
  workbook.sheets.push_back(std::make_shared<Sheet>(name));
  Sheet& sheet = *workbook.sheets[0];
  const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+-";
  uint64_t state = 1;
  for (int32_t row = 1; row <= 5500; ++row) {
    for (int32_t column = 1; column <= 2; ++column) {
      std::string text(40, ' ');
      for (char& c : text) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        c = letters[state >> 58];
      }
      sheet.At(row, column) = Cell{Cell::Kind::Text, true, text, 0};
    }
    sheet.At(row, 3) = Cell{Cell::Kind::Number, false, "", row * 0.25};
  }
  return workbook;
}

// A save cut short by a full disk or a limit on the size of files (libxlsxwriter's writes of
// its parts fail unseen, and a cut part is still packed) reports the failure with the reason,
// and the earlier workbook stays whole, nothing left beside it.
TEST(SpreadsheetWriterTest, ASaveCutShortIsReportedAndKeepsTheEarlierFile) {
  testsupport::TempDir dir;
  const std::string path = dir.File("list.xls");
  ASSERT_EQ(WriteWorkbookFile(path, LargeWorkbook("Earlier")), "");
  ASSERT_GT(std::filesystem::file_size(path), testsupport::kLargestCut)
      << "every size limit must cut the save";
  const Workbook workbook = LargeWorkbook("Later");
  std::string error;
  const auto save = [&] {
    error = WriteWorkbookFile(path, workbook);
    return error.empty();
  };
  EXPECT_EQ(testsupport::CutSaveBreaches(dir.path(), save), "");
  Workbook read;
  ASSERT_EQ(ReadWorkbookFile(path, read), "");
  EXPECT_EQ(read.sheets[0]->Name(), "Later");

  // The reason names what went wrong.
  {
    const testsupport::FileSizeLimit cut(size_t{64} << 10);
    EXPECT_FALSE(save());
  }
  EXPECT_NE(error.find("full disk"), std::string::npos) << error;
}

// A sheet name the format cannot hold, however long, is refused with a short reason, nothing
// printed, and the old file stays.
TEST(SpreadsheetWriterTest, RefusesSheetNamesTheFormatCannotHoldBriefly) {
  testsupport::TempDir dir;
  const std::string path = dir.File("out.xlsx");
  Workbook old;
  old.sheets.push_back(std::make_shared<Sheet>("Old"));
  ASSERT_EQ(WriteWorkbookFile(path, old), "");
  struct Case {
    const char* what;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"a character the format refuses", {"a/b"}},
      {"a name of 32 characters", {std::string(32, 'n')}},
      {"a name of a mebibyte", {std::string(size_t{1} << 20, 'n')}},
      {"two names apart in letter case only", {"Data", "data"}},
  };
  for (const Case& c : cases) {
    Workbook workbook;
    for (const std::string& name : c.names) {
      workbook.sheets.push_back(std::make_shared<Sheet>(name));
      workbook.sheets.back()->At(1, 1) = Cell{Cell::Kind::Number, false, "", 1};
    }
    testing::internal::CaptureStderr();
    const std::string error = WriteWorkbookFile(path, workbook);
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_NE(error.find("sheet name"), std::string::npos) << c.what << ": " << error.substr(0, 200);
    EXPECT_LE(error.size(), kShortReason) << c.what;
    EXPECT_EQ(printed.substr(0, 200), "") << c.what;
    Workbook read;
    ASSERT_EQ(ReadWorkbookFile(path, read), "") << c.what;
    EXPECT_EQ(read.sheets[0]->Name(), "Old") << c.what;
  }
}

TEST(SpreadsheetSheetTest, DeleteMovesTheCellsBelowUpAndTheLastCellFollows) {
  Sheet sheet("S");
  EXPECT_EQ(sheet.LastUsedCell(), std::make_pair(1, 1));
  for (int32_t row = 1; row <= 4; ++row) {
    for (int32_t column = 1; column <= 3; ++column) {
      sheet.At(row, column) = Cell{Cell::Kind::Text, false, std::to_string(row) + std::to_string(column), 0};
    }
  }
  EXPECT_EQ(sheet.LastUsedCell(), std::make_pair(4, 3));
  sheet.Delete(CellRange{1, 2, 2, 2});
  EXPECT_EQ(TextAt(sheet, 1, 2), "32");
  EXPECT_EQ(TextAt(sheet, 2, 2), "42");
  EXPECT_EQ(sheet.Find(3, 2)->kind, Cell::Kind::Empty);
  EXPECT_EQ(TextAt(sheet, 1, 1), "11");
  EXPECT_EQ(TextAt(sheet, 4, 3), "43");
  sheet.Delete(CellRange{1, 1, 4, 3});
  EXPECT_EQ(sheet.LastUsedCell(), std::make_pair(1, 1));
}

}  // namespace
