#include "outside/spreadsheet/workbookreader.h"

#include <expat.h>
#include <minizip/unzip.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/lasterror.h"
#include "platform/paths.h"

namespace spreadsheet {

namespace {

// The file's bytes as minizip's input.
struct MemoryFile {
  std::string_view bytes;
  uint64_t position = 0;
};

voidpf ZCALLBACK OpenMemory(voidpf opaque, const void*, int) { return opaque; }

uLong ZCALLBACK ReadMemory(voidpf, voidpf stream, void* buffer, uLong size) {
  auto* file = static_cast<MemoryFile*>(stream);
  const uint64_t left = file->bytes.size() - file->position;
  const auto count = static_cast<size_t>(std::min<uint64_t>(left, size));
  std::memcpy(buffer, file->bytes.data() + file->position, count);
  file->position += count;
  return static_cast<uLong>(count);
}

uLong ZCALLBACK WriteMemory(voidpf, voidpf, const void*, uLong) { return 0; }

ZPOS64_T ZCALLBACK TellMemory(voidpf, voidpf stream) { return static_cast<MemoryFile*>(stream)->position; }

long ZCALLBACK SeekMemory(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
  auto* file = static_cast<MemoryFile*>(stream);
  uint64_t base = 0;
  if (origin == ZLIB_FILEFUNC_SEEK_CUR) base = file->position;
  if (origin == ZLIB_FILEFUNC_SEEK_END) base = file->bytes.size();
  if (offset > file->bytes.size() || base + offset > file->bytes.size()) return -1;
  file->position = base + offset;
  return 0;
}

int ZCALLBACK CloseMemory(voidpf, voidpf) { return 0; }

int ZCALLBACK ErrorMemory(voidpf, voidpf) { return 0; }

// The package: its parts by name, each read whole within the part's size limit, and all of them
// within what the workbook may inflate.
class Package {
 public:
  Package(std::string_view bytes, size_t inflated) : file_{bytes}, inflateLeft_(inflated) {
    zlib_filefunc64_def functions{OpenMemory, ReadMemory, WriteMemory, TellMemory, SeekMemory,
                                  CloseMemory, ErrorMemory, &file_};
    zip_ = unzOpen2_64("workbook", &functions);
  }
  ~Package() {
    if (zip_ != nullptr) unzClose(zip_);
  }
  Package(const Package&) = delete;
  Package& operator=(const Package&) = delete;

  bool Opened() const { return zip_ != nullptr; }

  // The part's bytes; nullopt when the package has no such part. Throws std::runtime_error for
  // a part that does not inflate, is too large (itself, or for what is left to inflate) or
  // fails its CRC.
  std::optional<std::string> Part(const std::string& name) {
    if (unzLocateFile(zip_, name.c_str(), 2 /* any letter case */) != UNZ_OK) return std::nullopt;
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(zip_, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
      throw std::runtime_error("the package's entry " + name + " does not read");
    }
    RefuseSize(name, info.uncompressed_size);
    if (unzOpenCurrentFile(zip_) != UNZ_OK) throw std::runtime_error("the part " + name + " does not open");
    std::string data;
    data.reserve(static_cast<size_t>(std::min<uint64_t>(info.uncompressed_size, size_t{1} << 20)));
    char buffer[65536];
    int read = 0;
    while ((read = unzReadCurrentFile(zip_, buffer, sizeof buffer)) > 0) {
      const size_t size = data.size() + static_cast<size_t>(read);
      if (size > std::min(kMaxPartSize, inflateLeft_)) {
        unzCloseCurrentFile(zip_);
        RefuseSize(name, size);
      }
      data.append(buffer, static_cast<size_t>(read));
    }
    const int closed = unzCloseCurrentFile(zip_);
    if (read < 0 || closed != UNZ_OK) throw std::runtime_error("the part " + name + " is damaged");
    inflateLeft_ -= data.size();
    return data;
  }

  // Throws when the parts, each counted as often as it is named, declare more bytes than are
  // left to inflate. Missing parts count nothing here; reading them refuses them. What a part
  // really inflates to is still held to its own limits when it is read.
  void RefuseDeclaredTotal(const std::vector<std::string>& names) {
    uint64_t total = 0;
    for (const std::string& name : names) {
      if (unzLocateFile(zip_, name.c_str(), 2 /* any letter case */) != UNZ_OK) continue;
      unz_file_info64 info{};
      if (unzGetCurrentFileInfo64(zip_, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) continue;
      RefuseSize(name, info.uncompressed_size);
      total += info.uncompressed_size;
      if (total > inflateLeft_) throw std::runtime_error(kInflatedTooMuch);
    }
  }

 private:
  // Throws when the part would be larger than a part may be, or than what is left to inflate.
  void RefuseSize(const std::string& name, uint64_t size) const {
    if (size > kMaxPartSize) throw std::runtime_error("the part " + name + " is too large");
    if (size > inflateLeft_) throw std::runtime_error(kInflatedTooMuch);
  }

  static constexpr const char* kInflatedTooMuch =
      "the workbook's parts inflate to more than the stand-in reads";

  MemoryFile file_;
  unzFile zip_ = nullptr;
  // What the parts read may still inflate to, all together: sheets may all name one part.
  size_t inflateLeft_;
};

// An XML element's name split at expat's namespace separator.
struct XmlName {
  std::string_view space;
  std::string_view local;
};

constexpr char kNamespaceSeparator = '|';

XmlName SplitName(const char* name) {
  const std::string_view whole(name);
  const size_t bar = whole.rfind(kNamespaceSeparator);
  if (bar == std::string_view::npos) return {{}, whole};
  return {whole.substr(0, bar), whole.substr(bar + 1)};
}

// The value of the attribute with that local name, with or without a namespace as asked.
const char* Attribute(const char** attributes, std::string_view local, bool withNamespace = false) {
  for (size_t i = 0; attributes[i] != nullptr; i += 2) {
    const XmlName name = SplitName(attributes[i]);
    if (name.local == local && name.space.empty() != withNamespace) return attributes[i + 1];
  }
  return nullptr;
}

// What a part's parser does with its elements. A handler stops the parse by setting error.
class XmlHandler {
 public:
  virtual ~XmlHandler() = default;
  virtual void Start(std::string_view element, const char** attributes) = 0;
  virtual void End(std::string_view) {}
  virtual void Text(std::string_view) {}
  std::string error;
};

// Runs a handler's step from one of expat's callbacks: nothing thrown crosses expat, and an
// error stops the parse.
template <class Step>
void Run(void* data, Step step) {
  auto* parser = static_cast<XML_Parser>(data);
  auto* handler = static_cast<XmlHandler*>(XML_GetUserData(parser));
  try {
    step(*handler);
  } catch (const std::exception& error) {
    handler->error = error.what();
  }
  if (!handler->error.empty()) XML_StopParser(parser, XML_FALSE);
}

void XMLCALL StartElement(void* data, const char* name, const char** attributes) {
  Run(data, [&](XmlHandler& handler) { handler.Start(SplitName(name).local, attributes); });
}

void XMLCALL EndElement(void* data, const char* name) {
  Run(data, [&](XmlHandler& handler) { handler.End(SplitName(name).local); });
}

void XMLCALL CharacterData(void* data, const char* text, int length) {
  Run(data, [&](XmlHandler& handler) { handler.Text(std::string_view(text, static_cast<size_t>(length))); });
}

void XMLCALL RefuseDoctype(void* data, const char*, const char*, const char*, int) {
  auto* parser = static_cast<XML_Parser>(data);
  static_cast<XmlHandler*>(XML_GetUserData(parser))->error = "it declares a document type";
  XML_StopParser(parser, XML_FALSE);
}

// Parses the part with the handler; throws std::runtime_error naming the part on any error.
void ParseXml(const std::string& part, std::string_view text, XmlHandler& handler) {
  struct ParserHolder {
    XML_Parser parser = XML_ParserCreateNS("UTF-8", kNamespaceSeparator);
    ~ParserHolder() {
      if (parser != nullptr) XML_ParserFree(parser);
    }
  } holder;
  XML_Parser parser = holder.parser;
  if (parser == nullptr) throw std::bad_alloc();
  XML_SetUserData(parser, &handler);
  // The handlers reach the parser itself through the argument expat passes them.
  XML_UseParserAsHandlerArg(parser);
  XML_SetElementHandler(parser, StartElement, EndElement);
  XML_SetCharacterDataHandler(parser, CharacterData);
  XML_SetStartDoctypeDeclHandler(parser, RefuseDoctype);
  const bool parsed = XML_Parse(parser, text.data(), static_cast<int>(text.size()), XML_TRUE) == XML_STATUS_OK;
  if (!handler.error.empty()) throw std::runtime_error("the part " + part + " does not read: " + handler.error);
  if (!parsed) {
    throw std::runtime_error("the part " + part + " is no XML: " + XML_ErrorString(XML_GetErrorCode(parser)));
  }
}

struct Relationship {
  std::string type;
  std::string target;
};

class RelationshipsHandler : public XmlHandler {
 public:
  std::map<std::string, Relationship> byId;
  void Start(std::string_view element, const char** attributes) override {
    if (element != "Relationship") return;
    const char* id = Attribute(attributes, "Id");
    const char* type = Attribute(attributes, "Type");
    const char* target = Attribute(attributes, "Target");
    if (id != nullptr && type != nullptr && target != nullptr) byId[id] = {type, target};
  }
};

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The folder part of a part name ("xl/" of "xl/workbook.xml").
std::string FolderOf(const std::string& part) {
  const size_t slash = part.rfind('/');
  return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

// A relationship's target as a part name: relative to the source's folder, or from the root
// when it starts with '/'; "." and ".." segments resolved, none above the root.
std::string ResolveTarget(const std::string& folder, const std::string& target) {
  const std::string joined = !target.empty() && target[0] == '/' ? target.substr(1) : folder + target;
  std::vector<std::string> segments;
  size_t start = 0;
  while (start <= joined.size()) {
    const size_t slash = std::min(joined.find('/', start), joined.size());
    const std::string segment = joined.substr(start, slash - start);
    if (segment == "..") {
      if (segments.empty()) throw std::runtime_error("a relationship points outside the package");
      segments.pop_back();
    } else if (!segment.empty() && segment != ".") {
      segments.push_back(segment);
    }
    start = slash + 1;
  }
  std::string name;
  for (const std::string& segment : segments) name += (name.empty() ? "" : "/") + segment;
  return name;
}

// The relationships of a part ("xl/_rels/workbook.xml.rels" for "xl/workbook.xml").
std::map<std::string, Relationship> ReadRelationships(Package& package, const std::string& part) {
  const size_t slash = part.rfind('/');
  const std::string folder = FolderOf(part);
  const std::string name = folder + "_rels/" + part.substr(slash == std::string::npos ? 0 : slash + 1) + ".rels";
  const std::optional<std::string> text = package.Part(name);
  if (!text) return {};
  RelationshipsHandler handler;
  ParseXml(name, *text, handler);
  return std::move(handler.byId);
}

// The target part of the first relationship whose type ends in "/<kind>", or empty.
std::string TargetOfType(const std::map<std::string, Relationship>& relationships, const std::string& folder,
                         std::string_view kind) {
  for (const auto& [id, relationship] : relationships) {
    if (EndsWith(relationship.type, "/" + std::string(kind))) return ResolveTarget(folder, relationship.target);
  }
  return {};
}

struct SheetEntry {
  std::string name;
  std::string relationship;
};

class WorkbookHandler : public XmlHandler {
 public:
  std::vector<SheetEntry> sheets;
  void Start(std::string_view element, const char** attributes) override {
    if (element != "sheet") return;
    const char* name = Attribute(attributes, "name");
    const char* id = Attribute(attributes, "id", true);
    if (name == nullptr || id == nullptr) {
      error = "a sheet has no name or no relationship";
    } else if (sheets.size() == kMaxSheets) {
      error = "it has more sheets than the stand-in reads";
    } else {
      sheets.push_back({name, id});
    }
  }
};

// Collects the texts of <t> elements inside the current item, leaving out phonetic runs.
class TextCollector {
 public:
  void Start(std::string_view element) {
    if (element == "rPh") ++phonetic_;
    if (element == "t" && phonetic_ == 0) inText_ = true;
  }
  void End(std::string_view element) {
    if (element == "rPh" && phonetic_ > 0) --phonetic_;
    if (element == "t") inText_ = false;
  }
  void Text(std::string_view text) {
    if (inText_) text_ += text;
  }
  std::string Take() {
    phonetic_ = 0;
    inText_ = false;
    return std::exchange(text_, {});
  }

 private:
  int phonetic_ = 0;
  bool inText_ = false;
  std::string text_;
};

class SharedStringsHandler : public XmlHandler {
 public:
  std::vector<std::string> texts;
  void Start(std::string_view element, const char**) override {
    if (element == "si") {
      inItem_ = true;
      collector_.Take();
    } else if (inItem_) {
      collector_.Start(element);
    }
  }
  void End(std::string_view element) override {
    if (element == "si" && inItem_) {
      inItem_ = false;
      texts.push_back(collector_.Take());
    } else if (inItem_) {
      collector_.End(element);
    }
  }
  void Text(std::string_view text) override { collector_.Text(text); }

 private:
  bool inItem_ = false;
  TextCollector collector_;
};

// A cell reference such as "AB12": false unless it is letters then digits inside the sheet.
bool ReadReference(std::string_view reference, int64_t& row, int64_t& column) {
  size_t i = 0;
  column = 0;
  for (; i < reference.size() && reference[i] >= 'A' && reference[i] <= 'Z' && i < 3; ++i) {
    column = column * 26 + (reference[i] - 'A' + 1);
  }
  if (i == 0 || i == reference.size()) return false;
  const auto digits = reference.substr(i);
  const auto [end, status] = std::from_chars(digits.data(), digits.data() + digits.size(), row);
  return status == std::errc() && end == digits.data() + digits.size() && digits[0] != '0' && InSheet(row, column);
}

bool ReadInteger(std::string_view text, int64_t& value) {
  const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
  return status == std::errc() && end == text.data() + text.size();
}

// What the whole workbook read may still hold, taken as its sheets fill: cell places, and bytes
// of cell text (a shared text each time a cell takes it). Each part is bounded by its size, but
// sheets may all name one part and cells may all take one shared text, so the workbook is
// bounded here. Taking more than is left throws std::runtime_error.
class WorkbookBudget {
 public:
  explicit WorkbookBudget(const WorkbookLimits& limits) : cells_(limits.cells), text_(limits.text) {}

  void TakeCells(size_t count) { Take(cells_, count, "cells"); }
  void TakeText(size_t bytes) { Take(text_, bytes, "text"); }

 private:
  static void Take(size_t& left, size_t count, const char* what) {
    if (count > left) {
      throw std::runtime_error("the workbook would hold more " + std::string(what) + " than the stand-in reads");
    }
    left -= count;
  }

  size_t cells_;
  size_t text_;
};

class SheetHandler : public XmlHandler {
 public:
  SheetHandler(Sheet& sheet, const std::vector<std::string>& sharedTexts, WorkbookBudget& budget)
      : sheet_(sheet), sharedTexts_(sharedTexts), budget_(budget) {}

  void Start(std::string_view element, const char** attributes) override {
    if (inCell_) {
      if (element == "v") inValue_ = true;
      if (element == "is") inInline_ = true;
      if (inInline_) inline_.Start(element);
      return;
    }
    if (element == "row") {
      const char* r = Attribute(attributes, "r");
      int64_t number = row_ + 1;
      if (r != nullptr && !ReadInteger(r, number)) number = 0;
      if (!InSheet(number, 1)) {
        error = "a row number is outside the sheet";
        return;
      }
      row_ = number;
      column_ = 0;
    } else if (element == "c") {
      const char* reference = Attribute(attributes, "r");
      int64_t row = row_ == 0 ? 1 : row_;
      int64_t column = column_ + 1;
      if (reference != nullptr && !ReadReference(reference, row, column)) {
        error = "a cell reference is not one";
        return;
      }
      if (!InSheet(row, column)) {
        error = "a cell is outside the sheet";
        return;
      }
      row_ = row;
      column_ = column;
      const char* type = Attribute(attributes, "t");
      type_ = type == nullptr ? "n" : type;
      inCell_ = true;
      value_.clear();
      inline_.Take();
    }
  }

  void End(std::string_view element) override {
    if (!inCell_) return;
    if (element == "v") inValue_ = false;
    if (inInline_) inline_.End(element);
    if (element == "is") inInline_ = false;
    if (element == "c") {
      inCell_ = false;
      Store();
    }
  }

  void Text(std::string_view text) override {
    if (inValue_) value_ += text;
    if (inInline_) inline_.Text(text);
  }

 private:
  void Store() {
    Cell cell;
    // A text cell's text, copied into the cell once the budget has room for it.
    const std::string* text = nullptr;
    std::string own;
    if (type_ == "s") {
      int64_t index = 0;
      if (!ReadInteger(value_, index) || index < 0 || static_cast<uint64_t>(index) >= sharedTexts_.size()) {
        error = "a cell names a shared text that is not there";
        return;
      }
      text = &sharedTexts_[static_cast<size_t>(index)];
    } else if (type_ == "inlineStr") {
      own = inline_.Take();
      text = &own;
    } else if (type_ == "str" || type_ == "e" || type_ == "d") {
      text = &value_;
    } else if (type_ == "b") {
      own = value_ == "1" ? "TRUE" : "FALSE";
      text = &own;
    } else if (type_ == "n") {
      if (value_.empty()) return;  // a cell with a style only
      double number = 0;
      const auto [end, status] = std::from_chars(value_.data(), value_.data() + value_.size(), number);
      if (status != std::errc() || end != value_.data() + value_.size() || !std::isfinite(number)) {
        error = "a number cell holds no number";
        return;
      }
      cell.kind = Cell::Kind::Number;
      cell.number = number;
    } else {
      error = "a cell has an unknown type";
      return;
    }
    if (text != nullptr && text->empty()) return;
    const auto row = static_cast<int32_t>(row_);
    const auto column = static_cast<size_t>(column_);
    // The places the sheet adds to reach the cell: a row holds every place up to its last cell.
    const size_t held = sheet_.HeldCells(row).size();
    if (column > held) budget_.TakeCells(column - held);
    if (text != nullptr) {
      budget_.TakeText(text->size());
      cell.kind = Cell::Kind::Text;
      cell.text = *text;
    }
    sheet_.At(row, static_cast<int32_t>(column)) = std::move(cell);
  }

  Sheet& sheet_;
  const std::vector<std::string>& sharedTexts_;
  WorkbookBudget& budget_;
  int64_t row_ = 0;
  int64_t column_ = 0;
  bool inCell_ = false;
  bool inValue_ = false;
  bool inInline_ = false;
  std::string type_;
  std::string value_;
  TextCollector inline_;
};

std::string Required(std::optional<std::string> part, const std::string& name) {
  if (!part) throw std::runtime_error("the part " + name + " is missing");
  return std::move(*part);
}

Workbook ReadPackage(Package& package, const WorkbookLimits& limits) {
  const auto packageRelationships = ReadRelationships(package, "");
  std::string workbookPart = TargetOfType(packageRelationships, "", "officeDocument");
  if (workbookPart.empty()) workbookPart = "xl/workbook.xml";
  const std::string folder = FolderOf(workbookPart);

  WorkbookHandler workbookHandler;
  ParseXml(workbookPart, Required(package.Part(workbookPart), workbookPart), workbookHandler);
  if (workbookHandler.sheets.empty()) throw std::runtime_error("the workbook has no sheet");
  const auto relationships = ReadRelationships(package, workbookPart);

  SharedStringsHandler sharedStrings;
  const std::string sharedStringsPart = TargetOfType(relationships, folder, "sharedStrings");
  if (!sharedStringsPart.empty()) {
    if (const auto text = package.Part(sharedStringsPart)) ParseXml(sharedStringsPart, *text, sharedStrings);
  }

  std::vector<std::string> sheetParts;
  for (const SheetEntry& entry : workbookHandler.sheets) {
    const auto found = relationships.find(entry.relationship);
    if (found == relationships.end() || !EndsWith(found->second.type, "/worksheet")) {
      throw std::runtime_error("the sheet " + entry.name + " is not a worksheet of the package");
    }
    sheetParts.push_back(ResolveTarget(folder, found->second.target));
  }
  // Sheets that together declare more than is left to inflate are refused before any is read.
  package.RefuseDeclaredTotal(sheetParts);

  Workbook workbook;
  WorkbookBudget budget(limits);
  for (size_t i = 0; i < sheetParts.size(); ++i) {
    const std::string& part = sheetParts[i];
    auto sheet = std::make_shared<Sheet>(workbookHandler.sheets[i].name);
    SheetHandler handler(*sheet, sharedStrings.texts, budget);
    ParseXml(part, Required(package.Part(part), part), handler);
    workbook.sheets.push_back(std::move(sheet));
  }
  return workbook;
}

}  // namespace

std::string ReadWorkbook(std::string_view bytes, Workbook& workbook, const WorkbookLimits& limits) {
  Package package(bytes, limits.inflated);
  if (!package.Opened()) return "it is not an .xlsx file (no zip package)";
  try {
    workbook = ReadPackage(package, limits);
    return {};
  } catch (const std::runtime_error& error) {
    return error.what();
  }
}

std::string ReadWorkbookFile(std::string_view path, Workbook& workbook) {
  std::string bytes;
  if (!platform::ReadWholeFile(path, bytes, kMaxWorkbookFileSize)) {
    const std::string& detail = platform::GetLastErrorDetail();
    return detail.empty() ? "the file cannot be read" : detail;
  }
  return ReadWorkbook(bytes, workbook);
}

}  // namespace spreadsheet
