/*
 * Serves a spreadsheet Application through Automation. CreateApplication makes an
 * ApplicationObject over a new ApplicationState, and its members hand out Workbooks,
 * WorkbookObject, Worksheets, Worksheet and Range objects, each a new object over shared state.
 * Every class derives from Object. Object's Call records the call with Control, takes the
 * application's mutex and then runs the class's Run, so all member calls of one application are
 * serialized. Books are read and written through the workbook reader and writer, with paths in the
 * system code page. Objects recognize their own kind among arguments by asking for kOwnObject.
 */
#include "outside/spreadsheet/automation.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <mutex>
#include <new>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "outside/spreadsheet/control.h"
#include "outside/spreadsheet/sheet.h"
#include "outside/spreadsheet/workbookreader.h"
#include "outside/spreadsheet/workbookwriter.h"
#include "platform/codepage.h"
#include "platform/comserver.h"

namespace spreadsheet {

namespace {

using platform::AutomationError;
using platform::ComVariant;
using platform::DispatchArgs;
using platform::DispatchFailure;
using platform::DispatchMember;
using platform::DISPATCH_METHOD;
using platform::DISPATCH_PROPERTYGET;
using platform::DISPATCH_PROPERTYPUT;
using platform::DISPID;
using platform::LONG;
using platform::VARIANT;

// The most cells one NumberFormatLocal or one value (not an array) is given to at once.
constexpr int64_t kMaxCellsAtOnce = int64_t{1} << 20;
// The code SpecialCells takes for the last used cell.
constexpr LONG kLastCell = 11;

// Member numbers, one per name.
enum Member : DISPID {
  // The numbers run on from 1, so kWorkbooks is 2 and kValue is 17. A name used by several
  // classes, such as Item or Value, has a single number.
  kVisible = 1,
  kWorkbooks,
  kCount,
  kItem,
  kOpen,
  kAdd,
  kFullName,
  kWorksheets,
  kPassword,
  kSave,
  kSaveAs,
  kCells,
  kRange,
  kSpecialCells,
  kDelete,
  kNumberFormatLocal,
  kValue,
};

// One opened or added book, shared by every WorkbookObject and Worksheets handed out for it.
// hasFile stays false until Open or a SaveAs sets it, and only Open can set readOnly.
struct WorkbookState {
  std::u16string fullName;
  Workbook book;
  bool hasFile = false;
  bool readOnly = false;
};

// The state of one application, shared by all of its objects. mutex serializes every member call,
// and added counts the books Add has made so it can name them.
struct ApplicationState {
  std::mutex mutex;
  bool visible = false;
  std::vector<std::shared_ptr<WorkbookState>> workbooks;
  int added = 0;
};

// The interface by which the stand-in knows its own objects among the arguments.
constexpr platform::IID kOwnObject{0x9B51D7E2, 0x0C3A, 0x4F68, {0xA1, 0x5E, 0x2D, 0x8C, 0x47, 0xB0, 0x93, 0x6F}};

// The base of every class here. It holds the shared application state and the class name used in
// the call record, and it tells Control of each object made and gone, marking the application
// object.
class Object : public platform::DispatchObject {
 public:
  const char* ClassName() const { return className_; }

 protected:
  Object(std::shared_ptr<ApplicationState> application, const char* className, bool isApplication = false)
      : DispatchObject("Spreadsheet"),
        application_(std::move(application)),
        className_(className),
        isApplication_(isApplication) {
    Control::Instance().ObjectMade(isApplication_);
  }
  ~Object() override { Control::Instance().ObjectGone(isApplication_); }

  void Call(const DispatchMember& member, platform::WORD kind, const DispatchArgs& args, ComVariant& result) final;
  // Answers kOwnObject with this object itself, which is how Own recognizes this library's objects
  // among arguments.
  void* OtherInterface(const platform::IID& iid) override { return iid == kOwnObject ? this : nullptr; }
  // Runs the member under the application's lock.
  virtual void Run(DISPID member, const DispatchArgs& args, ComVariant& result) = 0;

  ApplicationState& State() const { return *application_; }
  const std::shared_ptr<ApplicationState>& Application() const { return application_; }

 private:
  std::shared_ptr<ApplicationState> application_;
  const char* className_;
  bool isApplication_;
};

// A new object of the stand-in as a value.
template <class T, class... Args>
ComVariant NewObject(Args&&... args) {
  // The Release gives up the reference that new started with, leaving the returned value as the
  // object's holder.
  T* made = new T(std::forward<Args>(args)...);
  ComVariant value(static_cast<platform::IDispatch*>(made));
  made->Release();
  return value;
}

// The stand-in's own object behind an argument, or null.
template <class T>
platform::ComPtr<T> Own(platform::IDispatch* object) {
  void* found = nullptr;
  // Any object that refuses kOwnObject, such as a foreign IDispatch, gives a null pointer.
  if (platform::FAILED(object->QueryInterface(kOwnObject, &found))) return {};
  // Adopt takes over the reference that the successful QueryInterface added.
  auto held = platform::ComPtr<Object>::Adopt(static_cast<Object*>(found));
  // dynamic_cast yields null for this library's objects of another class, for example a Worksheet
  // passed where a Range is wanted.
  return platform::ComPtr<T>(dynamic_cast<T*>(held.Get()));
}

// Renders one argument for the call record. Numbers and booleans appear as written and strings in
// quotes. This library's objects appear by class name, arrays by their bounds, and any other type
// by its number.
std::string ArgumentText(const VARIANT& value) {
  switch (value.vt) {
    case platform::VT_EMPTY:
      return "empty";
    case platform::VT_I4:
      return std::to_string(value.lVal);
    case platform::VT_I2:
      return std::to_string(value.iVal);
    case platform::VT_BOOL:
      return value.boolVal != platform::VARIANT_FALSE ? "true" : "false";
    case platform::VT_BSTR:
      return "\"" + platform::Utf8FromUtf16(platform::BStrView(value.bstrVal)) + "\"";
    case platform::VT_DISPATCH: {
      const auto own = value.pdispVal == nullptr ? platform::ComPtr<Object>() : Own<Object>(value.pdispVal);
      return own ? own->ClassName() : "object";
    }
    case platform::VT_ARRAY | platform::VT_VARIANT: {
      std::string text = "array[";
      for (platform::UINT d = 1; d <= platform::SafeArrayGetDim(value.parray); ++d) {
        LONG lower = 0;
        LONG upper = 0;
        platform::SafeArrayGetLBound(value.parray, d, &lower);
        platform::SafeArrayGetUBound(value.parray, d, &upper);
        // The bounds are written per dimension, for example array[1..3,1..2] for a three-by-two
        // array with lower bounds of 1.
        text += (d > 1 ? "," : "") + std::to_string(lower) + ".." + std::to_string(upper);
      }
      return text + "]";
    }
    default:
      return "vt " + std::to_string(value.vt);
  }
}

// Builds a record line such as Worksheet.Cells get 2, 3 from the class, the member, the kind of
// call and the arguments.
std::string CallLine(const char* className, const DispatchMember& member, platform::WORD kind,
                     const DispatchArgs& args) {
  std::string line = std::string(className) + "." + std::string(member.name);
  line += kind == DISPATCH_METHOD ? " method" : kind == DISPATCH_PROPERTYGET ? " get" : " put";
  // A password is a secret: the record does not keep it.
  if (member.id == kPassword) return line + " (hidden)";
  for (size_t i = 0; i < args.Count(); ++i) line += (i == 0 ? " " : ", ") + ArgumentText(args[i]);
  return line;
}

void Object::Call(const DispatchMember& member, platform::WORD kind, const DispatchArgs& args, ComVariant& result) {
  // The record is made before the lock is taken, so it exists even when Run then throws; the lock
  // is held for the whole of Run.
  Control::Instance().Enter(member.name, CallLine(className_, member, kind, args));
  std::lock_guard<std::mutex> lock(application_->mutex);
  Run(member.id, args, result);
}

// A path text in the system's code page, as the files are named.
std::string PathText(std::u16string_view path) {
  // The path goes to ConvertCodePage as UTF-16 little-endian bytes, so u'A' becomes 0x41 followed
  // by 0x00.
  std::string bytes(path.size() * 2, '\0');
  for (size_t i = 0; i < path.size(); ++i) {
    bytes[2 * i] = static_cast<char>(path[i] & 0xFF);
    bytes[2 * i + 1] = static_cast<char>(path[i] >> 8);
  }
  std::string text;
  // A failed conversion throws, so no file is read or written for such a path.
  if (!platform::ConvertCodePage(bytes, platform::kCodePageUtf16, platform::GetACP(), text)) {
    throw AutomationError("the path " + platform::Utf8FromUtf16(path) + " has characters the code page cannot hold");
  }
  return text;
}

// Writes the book under the path; a non-empty error text from the writer becomes the thrown error.
void SaveBook(const WorkbookState& workbook, std::u16string_view path) {
  const std::string error = WriteWorkbookFile(PathText(path), workbook.book);
  if (!error.empty()) throw AutomationError("cannot save " + platform::Utf8FromUtf16(path) + ": " + error);
}

// A text that the general format takes as a number: an optional '-', digits, and optionally
// '.' and digits.
bool ReadsAsNumber(std::string_view text, double& number) {
  // For example, "-12.5" and "7" read as numbers, while "-", ".5", "3.", "1e3" and " 4" do not.
  size_t i = text.empty() || text[0] != '-' ? 0 : 1;
  const size_t digits = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  if (i == digits) return false;
  if (i < text.size() && text[i] == '.') {
    const size_t fraction = ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    if (i == fraction) return false;
  }
  if (i != text.size()) return false;
  // Once the shape is known, from_chars does the conversion; only a value beyond the range of
  // double can still make it fail.
  return std::from_chars(text.data(), text.data() + text.size(), number).ec == std::errc();
}

// Gives the cell the value: empty, a text (a number when the cell is not in the text format and
// the text reads as one) or a number.
void SetValue(Cell& cell, const VARIANT& value) {
  // Clearing first means every case starts from an empty cell, and an empty variant or an empty
  // text leaves it that way.
  cell.kind = Cell::Kind::Empty;
  cell.text.clear();
  switch (value.vt) {
    case platform::VT_EMPTY:
      return;
    case platform::VT_BSTR: {
      std::string text = platform::Utf8FromUtf16(platform::BStrView(value.bstrVal));
      if (text.empty()) return;
      // A cell in the text format keeps "12" as text; in the general format the same text becomes
      // the number 12.
      if (!cell.textFormat && ReadsAsNumber(text, cell.number)) {
        cell.kind = Cell::Kind::Number;
        return;
      }
      cell.kind = Cell::Kind::Text;
      cell.text = std::move(text);
      return;
    }
    case platform::VT_I4:
    case platform::VT_I2:
    case platform::VT_R8:
      cell.kind = Cell::Kind::Number;
      // Short and long integers are widened to the double the cell holds.
      cell.number = value.vt == platform::VT_I4 ? value.lVal : value.vt == platform::VT_I2 ? value.iVal : value.dblVal;
      return;
    default:
      throw AutomationError("a value of variant type " + std::to_string(value.vt) + " is not taken");
  }
}

// A rectangle of one sheet's cells, with rows and columns counted from 1. It holds its sheet by
// shared pointer, so the sheet lives at least as long as the range does.
class Range : public Object {
 public:
  Range(std::shared_ptr<ApplicationState> application, std::shared_ptr<Sheet> sheet, CellRange area)
      : Object(std::move(application), "Range"), sheet_(std::move(sheet)), area_(area) {}

  const std::shared_ptr<Sheet>& SheetOf() const { return sheet_; }
  const CellRange& Area() const { return area_; }

 private:
  std::span<const DispatchMember> Members() const override {
    static constexpr DispatchMember kMembers[] = {{"SpecialCells", kSpecialCells, DISPATCH_METHOD},
                                                  {"Delete", kDelete, DISPATCH_METHOD},
                                                  {"NumberFormatLocal", kNumberFormatLocal, DISPATCH_PROPERTYPUT},
                                                  {"Value", kValue, DISPATCH_PROPERTYPUT}};
    return kMembers;
  }

  void Run(DISPID member, const DispatchArgs& args, ComVariant& result) override {
    switch (member) {
      case kSpecialCells: {
        args.Require(1, 1);
        // Only the last-cell code 11 is taken, and the result is a one-cell range at the sheet's
        // last used cell.
        if (args.Int(0) != kLastCell) throw AutomationError("SpecialCells takes 11 (the last cell) only");
        const auto [row, column] = sheet_->LastUsedCell();
        result = NewObject<Range>(Application(), sheet_, CellRange{row, column, row, column});
        return;
      }
      case kDelete:
        args.Require(0, 0);
        sheet_->Delete(area_);
        return;
      case kNumberFormatLocal:
        args.Require(1, 1);
        SetFormat(args.Text(0));
        return;
      case kValue:
        args.Require(1, 1);
        SetValues(args[0]);
        return;
      default:
        throw DispatchFailure(platform::DISP_E_MEMBERNOTFOUND);
    }
  }

  void RequireAtOnce() const {
    // For example, Cells(1,1) to Cells(1024,1024) is exactly 1048576 cells and passes; one more
    // row is refused.
    if (area_.Rows() * area_.Columns() > kMaxCellsAtOnce) {
      throw AutomationError("the stand-in changes at most 1048576 cells at once");
    }
  }

  void SetFormat(std::u16string_view format) {
    // Any format other than the text format "@" and "General" is refused before any cell changes.
    if (format != u"@" && format != u"General") {
      throw AutomationError("the stand-in knows the formats \"@\" and \"General\" only");
    }
    RequireAtOnce();
    const bool text = format == u"@";
    const auto left = static_cast<size_t>(area_.left);
    for (int32_t row = area_.top; row <= area_.bottom; ++row) {
      // The text format goes to every cell of the range, made when missing; the general one
      // only to the cells held.
      const std::span<Cell> cells = text ? sheet_->CellsTo(row, area_.right) : sheet_->HeldCells(row);
      // Clamping to the held cells keeps the general format from making new cells: with 3 cells
      // held and columns 2 to 10, only columns 2 and 3 change.
      const size_t right = std::min(static_cast<size_t>(area_.right), cells.size());
      for (size_t column = left; column <= right; ++column) cells[column - 1].textFormat = text;
    }
  }

  void SetValues(const VARIANT& value) {
    // A single value goes to every cell of the area, making cells as needed; an array is matched
    // to the area element by element.
    if (value.vt != (platform::VT_ARRAY | platform::VT_VARIANT)) {
      RequireAtOnce();
      for (int32_t row = area_.top; row <= area_.bottom; ++row) {
        // CellsTo makes the row at least area_.right cells long, so cells[column - 1] stays in
        // range.
        const std::span<Cell> cells = sheet_->CellsTo(row, area_.right);
        for (auto column = static_cast<size_t>(area_.left); column <= static_cast<size_t>(area_.right); ++column) {
          SetValue(cells[column - 1], value);
        }
      }
      return;
    }
    platform::SAFEARRAY* array = value.parray;
    // The array must have two dimensions that match the area, with bound 0 giving the rows and
    // bound 1 the columns, so a 3-by-2 range takes a 3-by-2 array.
    if (array == nullptr || array->cDims != 2 || array->rgsabound[0].cElements != area_.Rows() ||
        array->rgsabound[1].cElements != area_.Columns()) {
      throw AutomationError("the array's size is not the range's");
    }
    void* data = nullptr;
    platform::SafeArrayAccessData(array, &data);
    const auto* elements = static_cast<const VARIANT*>(data);
    // Unaccess releases the array's data on every exit, including a throw from SetValue.
    struct Unaccess {
      platform::SAFEARRAY* array;
      ~Unaccess() { platform::SafeArrayUnaccessData(array); }
    } unaccess{array};
    // Elements row by row, the columns of a row side by side. An empty element makes no cell;
    // it empties a cell held.
    const auto width = static_cast<size_t>(area_.Columns());
    for (int32_t row = area_.top; row <= area_.bottom; ++row) {
      // Element (r, k) of the area sits at offset r * width + k: with a width of 4, the first
      // element of the area's third row is at offset 8.
      const VARIANT* rowValues = elements + static_cast<size_t>(row - area_.top) * width;
      std::span<Cell> cells = sheet_->HeldCells(row);
      for (size_t k = 0; k < width; ++k) {
        const size_t column = static_cast<size_t>(area_.left) + k;
        if (column > cells.size()) {
          if (rowValues[k].vt == platform::VT_EMPTY) continue;
          // Growing the row can move its cells, so the span is taken again from CellsTo before it
          // is used.
          cells = sheet_->CellsTo(row, static_cast<int32_t>(column));
        }
        SetValue(cells[column - 1], rowValues[k]);
      }
    }
  }

  std::shared_ptr<Sheet> sheet_;
  CellRange area_;
};

// One sheet of a book. Cells gives the whole sheet or a single cell, and Range gives the smallest
// rectangle covering two ranges of the same sheet.
class Worksheet : public Object {
 public:
  Worksheet(std::shared_ptr<ApplicationState> application, std::shared_ptr<Sheet> sheet)
      : Object(std::move(application), "Worksheet"), sheet_(std::move(sheet)) {}

 private:
  std::span<const DispatchMember> Members() const override {
    static constexpr DispatchMember kMembers[] = {{"Cells", kCells, DISPATCH_PROPERTYGET},
                                                  {"Range", kRange, DISPATCH_PROPERTYGET}};
    return kMembers;
  }

  void Run(DISPID member, const DispatchArgs& args, ComVariant& result) override {
    if (member == kCells) {
      // Require(0, 2) lets a single argument through, and the second Require below refuses it, so
      // only zero or two arguments are taken.
      args.Require(0, 2);
      if (args.Count() == 0) {
        // With no arguments, the range spans the whole sheet, kMaxRows by kMaxColumns.
        result = NewObject<Range>(Application(), sheet_, CellRange{1, 1, kMaxRows, kMaxColumns});
        return;
      }
      args.Require(2, 2);
      const LONG row = args.Int(0);
      const LONG column = args.Int(1);
      if (!InSheet(row, column)) {
        throw AutomationError("Cells(" + std::to_string(row) + ", " + std::to_string(column) +
                                  ") is outside the sheet: rows and columns count from 1",
                              platform::DISP_E_BADINDEX);
      }
      result = NewObject<Range>(Application(), sheet_, CellRange{row, column, row, column});
      return;
    }
    // Any member other than Cells is Range, the only other one listed.
    args.Require(2, 2);
    const auto first = Own<Range>(args.Object(0));
    // The failure names the argument at fault by its position, 0 or 1.
    if (!first) throw DispatchFailure(platform::DISP_E_TYPEMISMATCH, 0);
    const auto second = Own<Range>(args.Object(1));
    if (!second) throw DispatchFailure(platform::DISP_E_TYPEMISMATCH, 1);
    // Both ranges must share this very Sheet object, compared by pointer.
    if (first->SheetOf() != sheet_ || second->SheetOf() != sheet_) {
      throw AutomationError("Range takes two ranges of its own sheet");
    }
    const CellRange& a = first->Area();
    const CellRange& b = second->Area();
    // The result is the bounding rectangle: Cells(2, 3) and Cells(5, 1) give rows 2 to 5 and
    // columns 1 to 3.
    result = NewObject<Range>(Application(), sheet_,
                              CellRange{std::min(a.top, b.top), std::min(a.left, b.left), std::max(a.bottom, b.bottom),
                                        std::max(a.right, b.right)});
  }

  std::shared_ptr<Sheet> sheet_;
};

class Worksheets : public Object {
 public:
  Worksheets(std::shared_ptr<ApplicationState> application, std::shared_ptr<WorkbookState> workbook)
      : Object(std::move(application), "Worksheets"), workbook_(std::move(workbook)) {}

 private:
  std::span<const DispatchMember> Members() const override {
    static constexpr DispatchMember kMembers[] = {{"Item", kItem, DISPATCH_PROPERTYGET}};
    return kMembers;
  }

  // Item is the only member, so the id is not looked at; indexes count from 1.
  void Run(DISPID, const DispatchArgs& args, ComVariant& result) override {
    args.Require(1, 1);
    const LONG index = args.Int(0);
    const auto& sheets = workbook_->book.sheets;
    if (index < 1 || static_cast<size_t>(index) > sheets.size()) {
      throw AutomationError("there is no sheet " + std::to_string(index), platform::DISP_E_BADINDEX);
    }
    // The Worksheet shares the book's Sheet, so changes made through it are in the book that Save
    // writes.
    result = NewObject<Worksheet>(Application(), sheets[static_cast<size_t>(index) - 1]);
  }

  std::shared_ptr<WorkbookState> workbook_;
};

class WorkbookObject : public Object {
 public:
  WorkbookObject(std::shared_ptr<ApplicationState> application, std::shared_ptr<WorkbookState> workbook)
      : Object(std::move(application), "Workbook"), workbook_(std::move(workbook)) {}

 private:
  std::span<const DispatchMember> Members() const override {
    static constexpr DispatchMember kMembers[] = {{"FullName", kFullName, DISPATCH_PROPERTYGET},
                                                  {"Worksheets", kWorksheets, DISPATCH_PROPERTYGET},
                                                  {"Password", kPassword, DISPATCH_PROPERTYPUT},
                                                  {"Save", kSave, DISPATCH_METHOD},
                                                  {"SaveAs", kSaveAs, DISPATCH_METHOD}};
    return kMembers;
  }

  void Run(DISPID member, const DispatchArgs& args, ComVariant& result) override {
    switch (member) {
      case kFullName:
        args.Require(0, 0);
        result = ComVariant(std::u16string_view(workbook_->fullName));
        return;
      case kWorksheets:
        args.Require(0, 0);
        result = NewObject<Worksheets>(Application(), workbook_);
        return;
      case kPassword:
        args.Require(1, 1);
        // It cannot write a protected file, and must not write an unprotected one instead.
        if (!args.Text(0).empty()) throw AutomationError("the stand-in cannot protect a workbook with a password");
        return;
      case kSave:
        args.Require(0, 0);
        // Save writes only to the book's own file. A book from Add needs SaveAs first, and a
        // read-only book is refused here, though SaveAs still takes it.
        if (!workbook_->hasFile) throw AutomationError("the workbook has no file yet: SaveAs names one");
        if (workbook_->readOnly) throw AutomationError("the workbook is open read-only");
        SaveBook(*workbook_, workbook_->fullName);
        return;
      case kSaveAs: {
        args.Require(1, 1);
        const std::u16string path(args.Text(0));
        // The name, file flag and read-only flag change only after the write succeeds, so a failed
        // SaveAs leaves them as they were.
        SaveBook(*workbook_, path);
        workbook_->fullName = path;
        workbook_->hasFile = true;
        workbook_->readOnly = false;
        return;
      }
      default:
        throw DispatchFailure(platform::DISP_E_MEMBERNOTFOUND);
    }
  }

  std::shared_ptr<WorkbookState> workbook_;
};

// The application's list of books: Count and Item read it, Open and Add append to it, and nothing
// here removes anything from it.
class Workbooks : public Object {
 public:
  explicit Workbooks(std::shared_ptr<ApplicationState> application)
      : Object(std::move(application), "Workbooks") {}

 private:
  std::span<const DispatchMember> Members() const override {
    static constexpr DispatchMember kMembers[] = {{"Count", kCount, DISPATCH_PROPERTYGET},
                                                  {"Item", kItem, DISPATCH_PROPERTYGET},
                                                  {"Open", kOpen, DISPATCH_METHOD},
                                                  {"Add", kAdd, DISPATCH_METHOD}};
    return kMembers;
  }

  void Run(DISPID member, const DispatchArgs& args, ComVariant& result) override {
    auto& workbooks = State().workbooks;
    switch (member) {
      case kCount:
        args.Require(0, 0);
        result = ComVariant(static_cast<LONG>(workbooks.size()));
        return;
      case kItem: {
        args.Require(1, 1);
        const LONG index = args.Int(0);
        if (index < 1 || static_cast<size_t>(index) > workbooks.size()) {
          throw AutomationError("there is no workbook " + std::to_string(index), platform::DISP_E_BADINDEX);
        }
        // Each Item call makes a new WorkbookObject over the same shared state.
        result = NewObject<WorkbookObject>(Application(), workbooks[static_cast<size_t>(index) - 1]);
        return;
      }
      case kOpen: {
        args.Require(1, 3);
        const std::u16string path(args.Text(0));
        if (args.Count() > 1) args.Int(1);  // the update-links choice: nothing to update here
        // The book is read-only only when a third argument is given and is true.
        const bool readOnly = args.Count() > 2 && args.Bool(2);
        auto workbook = std::make_shared<WorkbookState>();
        // The book is read into a fresh state and joins the list only when reading succeeds; Open
        // returns no value.
        const std::string error = ReadWorkbookFile(PathText(path), workbook->book);
        if (!error.empty()) throw AutomationError("cannot open " + platform::Utf8FromUtf16(path) + ": " + error);
        workbook->fullName = path;
        workbook->hasFile = true;
        workbook->readOnly = readOnly;
        workbooks.push_back(std::move(workbook));
        return;
      }
      case kAdd: {
        args.Require(0, 0);
        auto workbook = std::make_shared<WorkbookState>();
        // Names run Book1, Book2 and so on for each application, counting every Add, so no name is
        // handed out twice.
        workbook->fullName = u"Book" + platform::Utf16FromUtf8(std::to_string(++State().added));
        // A new book has one empty sheet, Sheet1.
        workbook->book.sheets.push_back(std::make_shared<Sheet>("Sheet1"));
        workbooks.push_back(workbook);
        result = NewObject<WorkbookObject>(Application(), workbook);
        return;
      }
      default:
        throw DispatchFailure(platform::DISP_E_MEMBERNOTFOUND);
    }
  }
};

// The root object. Visible only records the flag in the state, and nothing here reads it.
// Workbooks hands out a new collection object over the same list each time.
class ApplicationObject : public Object {
 public:
  explicit ApplicationObject(std::shared_ptr<ApplicationState> state)
      : Object(std::move(state), "Application", true) {}

 private:
  std::span<const DispatchMember> Members() const override {
    static constexpr DispatchMember kMembers[] = {{"Visible", kVisible, DISPATCH_PROPERTYPUT},
                                                  {"Workbooks", kWorkbooks, DISPATCH_PROPERTYGET}};
    return kMembers;
  }

  void Run(DISPID member, const DispatchArgs& args, ComVariant& result) override {
    if (member == kVisible) {
      args.Require(1, 1);
      State().visible = args.Bool(0);
      return;
    }
    // Workbooks is the only other member listed, and it takes no arguments.
    args.Require(0, 0);
    result = NewObject<Workbooks>(Application());
  }
};

}  // namespace

platform::HRESULT CreateApplication(const platform::IID& iid, void** object) {
  try {
    // Each application gets its own state, so books opened in one are not seen by another.
    auto* application = new ApplicationObject(std::make_shared<ApplicationState>());
    // Control learns of the application before the application is handed out.
    Control::Instance().Started(application);
    return platform::DispatchObject::HandOut(application, iid, object);
  } catch (const std::bad_alloc&) {
    // Only an allocation failure is turned into an HRESULT; any other exception passes on.
    return platform::E_OUTOFMEMORY;
  }
}

}  // namespace spreadsheet
