// The spreadsheet stand-in's workbook reader (ReadWorkbookFile) against minizip and expat used
// directly on the same parts of the same file, as a reader without budget, index or checks of
// its own would use them: each part found by name (minizip walks the directory for it),
// inflated whole and parsed with a handler that only counts the elements. Both read the
// package's relationships, the workbook's, the workbook, the shared texts and every sheet.
// - sheet_2000_rows: one sheet of 2000 rows of 10 cells, texts and numbers, as the stand-in
//   writes it; the ratio shows what the budget, the streaming and the sheet add;
// - entries_20000: 64 small sheets in a package that holds 20000 other entries before them:
//   the reader indexes the directory once, a lookup by name walks it each time.
#include <expat.h>
#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <string>
#include <vector>

#include "bench/ratio_main.h"
#include "outside/spreadsheet/workbookreader.h"
#include "outside/spreadsheet/workbookwriter.h"
#include "tests/support/tempdir.h"

namespace {

using namespace spreadsheet;

// A workbook file written by the stand-in, and the parts a reader of it reads.
struct WorkbookFile {
  testsupport::TempDir dir;
  std::string path = dir.File("bench.xlsx");
  std::vector<std::string> parts{"_rels/.rels", "xl/workbook.xml", "xl/_rels/workbook.xml.rels",
                                 "xl/sharedStrings.xml"};
};

// The file's package rewritten with `others` small entries of other names before its own, so
// that a lookup by name walks past them.
void PutOthersFirst(const std::string& path, int others) {
  std::vector<std::pair<std::string, std::string>> entries;
  unzFile source = unzOpen64(path.c_str());
  for (int status = unzGoToFirstFile(source); status == UNZ_OK; status = unzGoToNextFile(source)) {
    char name[256];
    unz_file_info64 info{};
    unzGetCurrentFileInfo64(source, &info, name, sizeof name, nullptr, 0, nullptr, 0);
    std::string data(info.uncompressed_size, '\0');
    unzOpenCurrentFile(source);
    unzReadCurrentFile(source, data.data(), static_cast<unsigned>(data.size()));
    unzCloseCurrentFile(source);
    entries.emplace_back(name, std::move(data));
  }
  unzClose(source);
  for (int i = others - 1; i >= 0; --i)
    entries.emplace(entries.begin(), "other/" + std::to_string(i) + ".xml", "<a/>");
  zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
  for (const auto& [name, data] : entries) {
    zipOpenNewFileInZip64(zip, name.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                          Z_BEST_SPEED, 0);
    zipWriteInFileInZip(zip, data.data(), static_cast<unsigned>(data.size()));
    zipCloseFileInZip(zip);
  }
  zipClose(zip, nullptr);
}

// Writes sheets of rows x columns cells (texts in even columns, numbers in odd ones), then puts
// `others` small entries of other names before them in the package.
void Write(WorkbookFile& file, int sheets, int rows, int columns, int others) {
  Workbook workbook;
  for (int s = 1; s <= sheets; ++s) {
    auto sheet = std::make_shared<Sheet>("S" + std::to_string(s));
    for (int r = 1; r <= rows; ++r) {
      for (int k = 1; k <= columns; ++k) {
        Cell& cell = sheet->At(r, k);
        if (k % 2 == 0) {
          cell.kind = Cell::Kind::Text;
          cell.text = "r" + std::to_string(r) + "c" + std::to_string(k);
        } else {
          cell.kind = Cell::Kind::Number;
          cell.number = r * 100 + k;
        }
      }
    }
    workbook.sheets.push_back(sheet);
    file.parts.push_back("xl/worksheets/sheet" + std::to_string(s) + ".xml");
  }
  if (!WriteWorkbookFile(file.path, workbook).empty())
    throw std::runtime_error("the workbook is not written");
  if (others > 0) PutOthersFirst(file.path, others);
}

void ReadWithReader(benchmark::State& state, const WorkbookFile* file) {
  for (auto _ : state) {
    Workbook workbook;
    if (!ReadWorkbookFile(file->path, workbook).empty()) state.SkipWithError("not read");
    benchmark::DoNotOptimize(workbook);
  }
}

void XMLCALL CountElement(void* count, const char*, const char**) { ++*static_cast<size_t*>(count); }

void ReadWithLibraries(benchmark::State& state, const WorkbookFile* file) {
  for (auto _ : state) {
    size_t elements = 0;
    unzFile zip = unzOpen64(file->path.c_str());
    for (const std::string& part : file->parts) {
      if (unzLocateFile(zip, part.c_str(), 2) != UNZ_OK || unzOpenCurrentFile(zip) != UNZ_OK) {
        state.SkipWithError("no part");
        break;
      }
      std::string text;
      char buffer[65536];
      int read = 0;
      while ((read = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0) text.append(buffer, read);
      unzCloseCurrentFile(zip);
      XML_Parser parser = XML_ParserCreateNS("UTF-8", '|');
      XML_SetUserData(parser, &elements);
      XML_SetStartElementHandler(parser, CountElement);
      if (XML_Parse(parser, text.data(), static_cast<int>(text.size()), XML_TRUE) != XML_STATUS_OK) {
        state.SkipWithError("no XML");
      }
      XML_ParserFree(parser);
    }
    unzClose(zip);
    benchmark::DoNotOptimize(elements);
  }
}

const bool registered = [] {
  static WorkbookFile rows;
  Write(rows, 1, 2000, 10, 0);
  static WorkbookFile entries;
  Write(entries, 64, 2, 2, 20000);
  benchmark::RegisterBenchmark("sheet_2000_rows/qv", ReadWithReader, &rows)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("sheet_2000_rows/peer", ReadWithLibraries, &rows)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("entries_20000/qv", ReadWithReader, &entries)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("entries_20000/peer", ReadWithLibraries, &entries)
      ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace

QV_BENCHMARK_MAIN()
