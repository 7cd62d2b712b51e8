#include "outside/spreadsheet/workbookreader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <new>
#include <optional>
#include <stdexcept>
#include <utility>

#include "outside/spreadsheet/package.h"
#include "outside/spreadsheet/readbudget.h"
#include "outside/spreadsheet/xmlpart.h"
#include "platform/lasterror.h"
#include "platform/paths.h"

namespace spreadsheet {

namespace {

constexpr const char* kWorkbookMemoryRanOut = "the memory ran out while reading the workbook";

// Parses the part with the handler as it inflates. Throws std::runtime_error naming the part.
void ReadXmlPart(Package& package, const PackageEntry& part, XmlHandler& handler, ReadBudget& budget) {
  XmlPartParser parser(handler, budget);
  try {
    package.Read(part, parser);
    parser.Finish();
  } catch (const XmlRefusal& refusal) {
    throw PartError(package.Name(part), refusal.what());
  }
}

std::runtime_error MissingPart(std::string_view name) { return PartError(name, "is missing"); }

BudgetString HeldText(std::string_view text, ReadBudget& budget) {
  return BudgetString(text, BudgetAllocator<char>(budget));
}

// The folder part of a part name ("xl/" of "xl/workbook.xml").
std::string_view FolderOf(std::string_view part) {
  const size_t slash = part.rfind('/');
  return slash == std::string_view::npos ? std::string_view() : part.substr(0, slash + 1);
}

// A relationship's target as a part name: relative to the source's folder, or from the root
// when it starts with '/'; "." and ".." segments resolved, none above the root. Linear in the
// target's length: a ".." takes back only the segment before it.
BudgetString ResolveTarget(std::string_view folder, std::string_view target, ReadBudget& budget) {
  BudgetString name{BudgetAllocator<char>(budget)};
  const auto add = [&](std::string_view path) {
    while (!path.empty()) {
      const size_t slash = std::min(path.find('/'), path.size());
      const std::string_view segment = path.substr(0, slash);
      path.remove_prefix(std::min(slash + 1, path.size()));
      if (segment == "..") {
        if (name.empty()) throw std::runtime_error("a relationship points outside the package");
        const size_t before = name.rfind('/');
        name.resize(before == BudgetString::npos ? 0 : before);
      } else if (!segment.empty() && segment != ".") {
        if (!name.empty()) name += '/';
        name += segment;
      }
    }
  };
  if (!target.empty() && target[0] == '/') {
    add(target.substr(1));
  } else {
    add(folder);
    add(target);
  }
  return name;
}

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

struct Relationship {
  BudgetString type;
  BudgetString target;
  // The target's part, found the first time it is asked for.
  const PackageEntry* part = nullptr;
};

using RelationshipMap = std::map<BudgetString, Relationship, std::less<>,
                                 BudgetAllocator<std::pair<const BudgetString, Relationship>>>;

class RelationshipsHandler : public XmlHandler {
 public:
  explicit RelationshipsHandler(ReadBudget& budget)
      : byId(BudgetAllocator<RelationshipMap::value_type>(budget)), budget_(budget) {}
  void Start(std::string_view element, const char** attributes) override {
    if (element != "Relationship") return;
    const char* id = Attribute(attributes, "Id");
    const char* type = Attribute(attributes, "Type");
    const char* target = Attribute(attributes, "Target");
    if (id == nullptr || type == nullptr || target == nullptr) return;
    byId.insert_or_assign(HeldText(id, budget_),
                          Relationship{HeldText(type, budget_), HeldText(target, budget_)});
  }

  RelationshipMap byId;

 private:
  ReadBudget& budget_;
};

// The relationships of a part ("xl/_rels/workbook.xml.rels" for "xl/workbook.xml"), each
// target's part looked up once however often it is asked for.
class Relationships {
 public:
  Relationships(Package& package, std::string_view source, ReadBudget& budget)
      : package_(package), folder_(FolderOf(source)), budget_(budget), handler_(budget) {
    BudgetString name = HeldText(folder_, budget);
    name += "_rels/";
    name += source.substr(folder_.size());
    name += ".rels";
    if (const PackageEntry* part = package.Find(name)) ReadXmlPart(package, *part, handler_, budget);
  }

  // The part the relationship with that id names, when its type ends in "/<kind>"; null when
  // there is no such relationship. Throws when the part is missing.
  const PackageEntry* Target(std::string_view id, std::string_view kind) {
    const auto found = handler_.byId.find(id);
    if (found == handler_.byId.end() || !OfKind(found->second, kind)) return nullptr;
    return Part(found->second);
  }

  // The part name the first relationship (by id) whose type ends in "/<kind>" points to; empty
  // when there is none.
  BudgetString FirstTargetOfKind(std::string_view kind) const {
    for (const auto& [id, relationship] : handler_.byId) {
      if (OfKind(relationship, kind)) return ResolveTarget(folder_, relationship.target, budget_);
    }
    return BudgetString(BudgetAllocator<char>(budget_));
  }

 private:
  static bool OfKind(const Relationship& relationship, std::string_view kind) {
    return relationship.type.size() > kind.size() && EndsWith(relationship.type, kind) &&
           relationship.type[relationship.type.size() - kind.size() - 1] == '/';
  }

  const PackageEntry* Part(Relationship& relationship) {
    if (relationship.part != nullptr) return relationship.part;
    const BudgetString name = ResolveTarget(folder_, relationship.target, budget_);
    relationship.part = package_.Find(name);
    if (relationship.part == nullptr) throw MissingPart(name);
    return relationship.part;
  }

  Package& package_;
  std::string_view folder_;
  ReadBudget& budget_;
  RelationshipsHandler handler_;
};

struct SheetEntry {
  BudgetString name;
  BudgetString relationship;
};

class WorkbookHandler : public XmlHandler {
 public:
  explicit WorkbookHandler(ReadBudget& budget)
      : sheets(BudgetAllocator<SheetEntry>(budget)), budget_(budget) {}
  void Start(std::string_view element, const char** attributes) override {
    if (element != "sheet") return;
    const char* name = Attribute(attributes, "name");
    const char* id = Attribute(attributes, "id", true);
    if (name == nullptr || id == nullptr) throw std::runtime_error("a sheet has no name or no relationship");
    if (sheets.size() == kMaxSheets) throw std::runtime_error("it has more sheets than the stand-in reads");
    if (sheets.empty()) sheets.reserve(kMaxSheets);
    sheets.push_back({HeldText(name, budget_), HeldText(id, budget_)});
  }

  BudgetVector<SheetEntry> sheets;

 private:
  ReadBudget& budget_;
};

// Collects the texts of <t> elements inside the current item into a text, leaving out
// phonetic runs.
class TextCollector {
 public:
  explicit TextCollector(BudgetString& text) : text_(text) {}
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
  void Reset() {
    phonetic_ = 0;
    inText_ = false;
  }

 private:
  BudgetString& text_;
  size_t phonetic_ = 0;
  bool inText_ = false;
};

// The shared texts, end to end in one text, each item ending where the next begins.
class SharedTexts {
 public:
  explicit SharedTexts(ReadBudget& budget)
      : texts_(BudgetAllocator<char>(budget)), ends_(BudgetAllocator<uint32_t>(budget)) {}

  size_t Count() const { return ends_.size(); }
  std::string_view At(size_t index) const {
    const size_t start = index == 0 ? 0 : ends_[index - 1];
    return std::string_view(texts_).substr(start, ends_[index] - start);
  }

  // The item being read goes on at the end of texts; Begin drops what an unfinished one left.
  BudgetString& Texts() { return texts_; }
  void Begin() { texts_.resize(ends_.empty() ? 0 : ends_.back()); }
  void End() { ends_.push_back(static_cast<uint32_t>(texts_.size())); }

 private:
  BudgetString texts_;
  // The texts come from one part, so their ends fit in 32 bits.
  static_assert(kMaxPartSize <= UINT32_MAX);
  BudgetVector<uint32_t> ends_;
};

class SharedStringsHandler : public XmlHandler {
 public:
  explicit SharedStringsHandler(SharedTexts& texts) : texts_(texts), collector_(texts.Texts()) {}
  void Start(std::string_view element, const char**) override {
    if (element == "si") {
      inItem_ = true;
      texts_.Begin();
      collector_.Reset();
    } else if (inItem_) {
      collector_.Start(element);
    }
  }
  void End(std::string_view element) override {
    if (element == "si" && inItem_) {
      inItem_ = false;
      texts_.End();
    } else if (inItem_) {
      collector_.End(element);
    }
  }
  void Text(std::string_view text) override {
    if (inItem_) collector_.Text(text);
  }

 private:
  SharedTexts& texts_;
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
  return status == std::errc() && end == digits.data() + digits.size() && digits[0] != '0' &&
         InSheet(row, column);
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
      throw std::runtime_error("the workbook would hold more " + std::string(what) +
                               " than the stand-in reads");
    }
    left -= count;
  }

  size_t cells_;
  size_t text_;
};

// What the sheets' own containers cost, charged to the read's budget before they grow and
// settled at their capacity once grown.
// The heap block of a text of that capacity (or size, before it is made), none for one short
// enough to be held inline.
size_t TextFootprint(size_t capacity) {
  return capacity <= std::string().capacity() ? 0 : ReadBudget::Footprint(capacity + 1);
}
// The block of a row's cells with room for that many.
size_t CellsFootprint(size_t capacity) {
  return capacity == 0 ? 0 : ReadBudget::Footprint(capacity * sizeof(Cell));
}
// A row's node in the sheet's map: its links and colour, its number and its cells' vector.
constexpr size_t kRowFootprint =
    ReadBudget::Footprint(4 * sizeof(void*) + sizeof(std::pair<const int32_t, Sheet::Row>));
// A sheet without its name's block, held by a shared pointer with its count.
constexpr size_t kSheetFootprint = ReadBudget::Footprint(sizeof(Sheet) + 4 * sizeof(void*));
// The block of the workbook's list of that many sheets.
size_t SheetListFootprint(size_t capacity) {
  return capacity == 0 ? 0 : ReadBudget::Footprint(capacity * sizeof(std::shared_ptr<Sheet>));
}

class SheetHandler : public XmlHandler {
 public:
  SheetHandler(Sheet& sheet, const SharedTexts& sharedTexts, WorkbookBudget& counts, ReadBudget& budget)
      : sheet_(sheet),
        sharedTexts_(sharedTexts),
        counts_(counts),
        budget_(budget),
        value_(BudgetAllocator<char>(budget)),
        inlineText_(BudgetAllocator<char>(budget)),
        inline_(inlineText_) {}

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
      if (!InSheet(number, 1)) throw std::runtime_error("a row number is outside the sheet");
      row_ = number;
      column_ = 0;
    } else if (element == "c") {
      const char* reference = Attribute(attributes, "r");
      int64_t row = row_ == 0 ? 1 : row_;
      int64_t column = column_ + 1;
      if (reference != nullptr && !ReadReference(reference, row, column)) {
        throw std::runtime_error("a cell reference is not one");
      }
      if (!InSheet(row, column)) throw std::runtime_error("a cell is outside the sheet");
      row_ = row;
      column_ = column;
      type_ = TypeOf(Attribute(attributes, "t"));
      inCell_ = true;
      value_.clear();
      inlineText_.clear();
      inline_.Reset();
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
  enum class Type { Shared, Inline, Value, Boolean, Number, Unknown };

  static Type TypeOf(const char* type) {
    const std::string_view name = type == nullptr ? "n" : type;
    if (name == "s") return Type::Shared;
    if (name == "inlineStr") return Type::Inline;
    if (name == "str" || name == "e" || name == "d") return Type::Value;
    if (name == "b") return Type::Boolean;
    if (name == "n") return Type::Number;
    return Type::Unknown;
  }

  // A text cell's text, or nullopt for a number cell (read into cell).
  std::optional<std::string_view> Value(Cell& cell) const {
    switch (type_) {
      case Type::Shared: {
        int64_t index = 0;
        if (!ReadInteger(value_, index) || index < 0 ||
            static_cast<uint64_t>(index) >= sharedTexts_.Count()) {
          throw std::runtime_error("a cell names a shared text that is not there");
        }
        return sharedTexts_.At(static_cast<size_t>(index));
      }
      case Type::Inline:
        return std::string_view(inlineText_);
      case Type::Value:
        return std::string_view(value_);
      case Type::Boolean:
        return value_ == "1" ? "TRUE" : "FALSE";
      case Type::Number:
        break;
      case Type::Unknown:
        throw std::runtime_error("a cell has an unknown type");
    }
    if (value_.empty()) return std::string_view();  // a cell with a style only
    const auto [end, status] = std::from_chars(value_.data(), value_.data() + value_.size(), cell.number);
    if (status != std::errc() || end != value_.data() + value_.size() || !std::isfinite(cell.number)) {
      throw std::runtime_error("a number cell holds no number");
    }
    cell.kind = Cell::Kind::Number;
    return std::nullopt;
  }

  void Store() {
    Cell cell;
    const std::optional<std::string_view> text = Value(cell);
    if (text && text->empty()) return;
    const auto row = static_cast<int32_t>(row_);
    const auto column = static_cast<int32_t>(column_);
    const Sheet::HeldRow held = sheet_.RowAt(row);
    const auto place = static_cast<size_t>(column);
    // The places the sheet adds to reach the cell: a row holds every place up to its last cell.
    if (place > held.cells.size()) counts_.TakeCells(place - held.cells.size());
    if (text) {
      counts_.TakeText(text->size());
      budget_.Charge(TextFootprint(text->size()));
      cell.kind = Cell::Kind::Text;
      cell.text = std::string(*text);
      budget_.Settle(TextFootprint(text->size()), TextFootprint(cell.text.capacity()));
    }
    if (place <= held.cells.size()) {
      // A place the row holds: the cell takes it, and the one that was there goes, its text's
      // block freed with it (a text moved over another could keep the other's block).
      std::swap(held.cells[place - 1], cell);
      budget_.Release(TextFootprint(cell.text.capacity()));
      return;
    }
    // The row's node when it is new, and its cells' larger block while the old one is held.
    const size_t grown = Sheet::GrownCapacity(held.capacity, column);
    if (held.capacity == 0) budget_.Charge(kRowFootprint);
    if (grown > held.capacity) budget_.Charge(CellsFootprint(grown));
    const Sheet::HeldRow now = sheet_.RowTo(row, column);
    now.cells[place - 1] = std::move(cell);
    if (grown > held.capacity) {
      budget_.Settle(CellsFootprint(grown), CellsFootprint(now.capacity));
      budget_.Release(CellsFootprint(held.capacity));
    }
  }

  Sheet& sheet_;
  const SharedTexts& sharedTexts_;
  WorkbookBudget& counts_;
  ReadBudget& budget_;
  int64_t row_ = 0;
  int64_t column_ = 0;
  bool inCell_ = false;
  bool inValue_ = false;
  bool inInline_ = false;
  Type type_ = Type::Number;
  BudgetString value_;
  BudgetString inlineText_;
  TextCollector inline_;
};

// Takes any element: a part parsed only to know that it is whole XML.
class AnyElements : public XmlHandler {
 public:
  void Start(std::string_view, const char**) override {}
};

// The most the parts of a package of that size may inflate to.
size_t InflateLimit(size_t fileSize, size_t inflated) {
  if (fileSize > inflated / kMaxInflateRatio) return inflated;
  return fileSize * kMaxInflateRatio;
}

// The workbook the package holds; with everyPart, every other part of it is then read to its end
// as XML too.
Workbook ReadPackage(std::string_view bytes, const WorkbookLimits& limits, ReadBudget& budget, bool everyPart) {
  Package package(bytes, kMaxPartSize, InflateLimit(bytes.size(), limits.inflated), budget);
  BudgetString workbookPart = Relationships(package, "", budget).FirstTargetOfKind("officeDocument");
  if (workbookPart.empty()) workbookPart = "xl/workbook.xml";
  const PackageEntry* workbookEntry = package.Find(workbookPart);
  if (workbookEntry == nullptr) throw MissingPart(workbookPart);

  WorkbookHandler workbookHandler(budget);
  ReadXmlPart(package, *workbookEntry, workbookHandler, budget);
  if (workbookHandler.sheets.empty()) throw std::runtime_error("the workbook has no sheet");
  Relationships relationships(package, workbookPart, budget);

  SharedTexts sharedTexts(budget);
  const BudgetString sharedTextsPart = relationships.FirstTargetOfKind("sharedStrings");
  const PackageEntry* sharedTextsEntry = sharedTextsPart.empty() ? nullptr : package.Find(sharedTextsPart);
  if (sharedTextsEntry != nullptr) {
    SharedStringsHandler handler(sharedTexts);
    ReadXmlPart(package, *sharedTextsEntry, handler, budget);
  }

  BudgetVector<const PackageEntry*> sheetParts{BudgetAllocator<const PackageEntry*>(budget)};
  sheetParts.reserve(workbookHandler.sheets.size());
  for (const SheetEntry& entry : workbookHandler.sheets) {
    const PackageEntry* part = relationships.Target(entry.relationship, "worksheet");
    if (part == nullptr)
      throw std::runtime_error("the sheet " + QuotedName(entry.name) + " is not a worksheet of the package");
    sheetParts.push_back(part);
  }
  // Sheets that together declare more than is left to inflate are refused before any is read.
  package.RefuseDeclaredTotal(sheetParts);

  Workbook workbook;
  budget.Charge(SheetListFootprint(sheetParts.size()));
  workbook.sheets.reserve(sheetParts.size());
  budget.Settle(SheetListFootprint(sheetParts.size()), SheetListFootprint(workbook.sheets.capacity()));
  WorkbookBudget counts(limits);
  for (size_t i = 0; i < sheetParts.size(); ++i) {
    const SheetEntry& entry = workbookHandler.sheets[i];
    budget.Charge(kSheetFootprint + TextFootprint(entry.name.size()));
    auto sheet = std::make_shared<Sheet>(std::string(entry.name.data(), entry.name.size()));
    budget.Settle(TextFootprint(entry.name.size()), TextFootprint(sheet->Name().capacity()));
    SheetHandler handler(*sheet, sharedTexts, counts, budget);
    ReadXmlPart(package, *sheetParts[i], handler, budget);
    workbook.sheets.push_back(std::move(sheet));
  }
  for (const PackageEntry& entry : package.Entries()) {
    if (!everyPart || package.WasRead(entry)) continue;
    AnyElements handler;
    ReadXmlPart(package, entry, handler, budget);
  }
  return workbook;
}

// A reason for whatever a read threw.
template <class Read>
std::string ReasonOf(Read read) {
  try {
    read();
    return {};
  } catch (const std::bad_alloc&) {
    return kWorkbookMemoryRanOut;
  } catch (const std::exception& error) {
    return error.what();
  }
}

}  // namespace

size_t HeldBytes(const Workbook& workbook) {
  size_t held = SheetListFootprint(workbook.sheets.capacity());
  for (const auto& sheet : workbook.sheets) {
    held += kSheetFootprint + TextFootprint(sheet->Name().capacity());
    for (const auto& [row, cells] : sheet->Rows()) {
      held += kRowFootprint + CellsFootprint(cells.capacity());
      for (const Cell& cell : cells) held += TextFootprint(cell.text.capacity());
    }
  }
  return held;
}

std::string ReadWorkbook(std::string_view bytes, Workbook& workbook, const WorkbookLimits& limits) {
  return ReasonOf([&] {
    ReadBudget budget(limits.memory);
    workbook = ReadPackage(bytes, limits, budget, false);
  });
}

std::string ReadWholeWorkbook(std::string_view bytes, Workbook& workbook) {
  return ReasonOf([&] {
    const WorkbookLimits limits;
    ReadBudget budget(limits.memory);
    workbook = ReadPackage(bytes, limits, budget, true);
  });
}

std::string ReadWorkbookFile(std::string_view path, Workbook& workbook) {
  std::string bytes;
  try {
    if (!platform::ReadWholeFile(path, bytes, kMaxWorkbookFileSize)) {
      const std::string& detail = platform::GetLastErrorDetail();
      return detail.empty() ? "the file cannot be read" : detail;
    }
  } catch (const std::bad_alloc&) {
    return kWorkbookMemoryRanOut;
  }
  return ReadWorkbook(bytes, workbook);
}

}  // namespace spreadsheet
