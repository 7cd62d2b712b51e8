/*
 * Drives the spreadsheet application by member name through IDispatch. Invoke resolves each name,
 * lays out the arguments and turns failures into exceptions. The four Ole* wrappers and
 * DispatchOf, IntOf and TextOf are the forms the rest of the code uses. WriteTable attaches to or
 * starts the application, finds or opens the workbook, takes sheet 1, clears it, writes the rows
 * in blocks and saves. Each step works on the objects the step before it returned, so the first
 * failing call ends the export.
 */
#include "components/excelapp.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "platform/com.h"
#include "util/fileutil.h"
#include "util/strutil.h"
#include "vcl/sysutils.h"

namespace Excelapp {

namespace {

using platform::ComPtr;
using platform::ComVariant;
using platform::IDispatch;
using platform::LONG;

constexpr char16_t kProgId[] = u"Excel.Application";
// The argument of "SpecialCells" that names the last used cell.
constexpr LONG kLastCell = 11;

// The texts an Automation error hands back, given back when it goes.
struct ExceptionInfo : platform::EXCEPINFO {
  ExceptionInfo() : platform::EXCEPINFO{} {}
  ~ExceptionInfo() {
    platform::SysFreeString(bstrSource);
    platform::SysFreeString(bstrDescription);
    platform::SysFreeString(bstrHelpFile);
  }
};

// Calls the member of that name as kind with the arguments (in the written order).
ComVariant Invoke(IDispatch* object, std::string_view name, platform::WORD kind, const ComVariant* args, size_t count,
                  bool withResult) {
  // A null object raises E_POINTER before any call is made.
  if (object == nullptr) throw vcl::EOleSysError("", platform::E_POINTER);
  std::u16string wideName(name.begin(), name.end());
  platform::LPOLESTR names[] = {wideName.data()};
  platform::DISPID member = platform::DISPID_UNKNOWN;
  // The name is resolved on every call and nothing is cached, so each Ole* wrapper makes two calls
  // on the object.
  vcl::OleCheck(object->GetIDsOfNames(platform::IID_NULL, names, 1, platform::LOCALE_USER_DEFAULT, &member));
  // DISPPARAMS holds the last argument first; the entries are views of the caller's values.
  std::vector<platform::VARIANTARG> reversed(args, args + count);
  // For example, the arguments {row, column} are stored as {column, row}.
  std::reverse(reversed.begin(), reversed.end());
  platform::DISPID putValue = platform::DISPID_PROPERTYPUT;
  platform::DISPPARAMS params{reversed.data(), nullptr, static_cast<platform::UINT>(count), 0};
  // A property put must name its single argument DISPID_PROPERTYPUT; the other kinds pass their
  // arguments by position only.
  if (kind == platform::DISPATCH_PROPERTYPUT) {
    params.rgdispidNamedArgs = &putValue;
    params.cNamedArgs = 1;
  }
  ComVariant result;
  ExceptionInfo exception;
  platform::UINT argumentError = 0;
  // The result slot is passed only when a result is wanted, so puts and procedures ask for none.
  const platform::HRESULT answer =
      object->Invoke(member, platform::IID_NULL, platform::LOCALE_USER_DEFAULT, kind, &params,
                     withResult ? result.Put() : nullptr, &exception, &argumentError);
  // The application's own error text arrives in exception and may first have to be filled in
  // through pfnDeferredFillIn; an scode of 0 gives way to the HRESULT.
  if (answer == platform::DISP_E_EXCEPTION) {
    if (exception.pfnDeferredFillIn != nullptr) exception.pfnDeferredFillIn(&exception);
    throw vcl::EOleException(vcl::WideToAnsi(platform::BStrView(exception.bstrDescription)),
                             exception.scode != 0 ? exception.scode : answer,
                             vcl::WideToAnsi(platform::BStrView(exception.bstrSource)));
  }
  // Any other failure code is raised by OleCheck.
  vcl::OleCheck(answer);
  return result;
}

[[noreturn]] void TypeMismatch() { throw vcl::EOleSysError("", platform::DISP_E_TYPEMISMATCH); }

// Automation indexes are LONG, so a row or column number above the largest LONG raises
// DISP_E_OVERFLOW instead of becoming a negative index.
LONG ToLong(size_t value) {
  if (value > static_cast<size_t>(std::numeric_limits<LONG>::max())) {
    throw vcl::EOleSysError("", platform::DISP_E_OVERFLOW);
  }
  return static_cast<LONG>(value);
}

// Sheet 1 emptied: the range from A1 to the last used cell deleted.
void ClearSheet(IDispatch* sheet) {
  // SpecialCells with kLastCell gives the last used cell, and Cells(1, 1) is the other corner, so
  // the Range spans every used cell from A1.
  const auto cells = DispatchOf(OlePropertyGet(sheet, "Cells"));
  const ComVariant lastCell = OleFunction(cells.Get(), "SpecialCells", {ComVariant(kLastCell)});
  const ComVariant firstCell = OlePropertyGet(sheet, "Cells", {ComVariant(LONG{1}), ComVariant(LONG{1})});
  const auto used = DispatchOf(OlePropertyGet(sheet, "Range", {firstCell, lastCell}));
  OleProcedure(used.Get(), "Delete");
}

// The values of rows first to last (from 0) as an array [first + 1 .. last + 1] x [1 .. width]
// of texts; elements without a cell stay empty.
ComVariant BlockValues(const TableRows& table, size_t first, size_t last, size_t width) {
  // Row bounds start at first + 1 so that array indices equal sheet row numbers; for example,
  // first 100 and last 199 give 100 rows indexed 101 to 200, and width 5 gives columns 1 to 5.
  const platform::SAFEARRAYBOUND bounds[2] = {{static_cast<platform::ULONG>(last - first + 1), ToLong(first + 1)},
                                              {static_cast<platform::ULONG>(width), 1}};
  ComVariant values = ComVariant::AdoptArray(platform::SafeArrayCreate(platform::VT_VARIANT, 2, bounds));
  // A failed SafeArrayCreate shows up as an empty variant.
  if (values.vt == platform::VT_EMPTY) throw vcl::EOleSysError("", platform::E_OUTOFMEMORY);
  for (size_t r = first; r <= last; ++r) {
    // Only the row's own cells are set; the rest of the elements up to width stay VT_EMPTY,
    // because a new VARIANT array starts zeroed.
    for (size_t k = 0; k < table.Width(r); ++k) {
      const LONG indices[2] = {ToLong(r + 1), ToLong(k + 1)};
      void* element = nullptr;
      vcl::OleCheck(platform::SafeArrayPtrOfIndex(values.parray, indices, &element));
      auto* value = static_cast<platform::VARIANT*>(element);
      // vt is set only after the allocation succeeds, so a failure leaves an empty element and the
      // array's cleanup frees nothing that was never made.
      value->bstrVal = platform::SysAllocString(vcl::AnsiToWide(table.Cell(r, k)));
      if (value->bstrVal == nullptr) throw vcl::EOleSysError("", platform::E_OUTOFMEMORY);
      value->vt = platform::VT_BSTR;
    }
  }
  return values;
}

// The rows in blocks of kBlockRows, each block one array in the text format. The width is the
// longest row's so far; while it is 0 (every row so far empty) a block is skipped, since there
// is no column 0 to address.
void WriteBlocks(IDispatch* sheet, const TableRows& table) {
  size_t width = 0;
  // For example, 250 rows give the blocks 0 to 99, 100 to 199 and 200 to 249; the last one gets
  // last = min(300, 250) - 1 = 249.
  for (size_t first = 0; first < table.Count(); first += kBlockRows) {
    const size_t last = std::min(first + kBlockRows, table.Count()) - 1;
    // Width carries over from earlier blocks, so each block is at least as wide as any block
    // before it, matching the array BlockValues builds.
    for (size_t r = first; r <= last; ++r) width = std::max(width, table.Width(r));
    if (width == 0) continue;
    const ComVariant values = BlockValues(table, first, last, width);
    // Cells(first + 1, 1) and Cells(last + 1, width) bound the range; for example, rows 200 to 249
    // at width 3 give row 201 column 1 through row 250 column 3, the array's shape.
    const ComVariant topLeft = OlePropertyGet(sheet, "Cells", {ComVariant(ToLong(first + 1)), ComVariant(LONG{1})});
    const ComVariant bottomRight = OlePropertyGet(sheet, "Cells", {ComVariant(ToLong(last + 1)), ComVariant(ToLong(width))});
    const auto range = DispatchOf(OlePropertyGet(sheet, "Range", {topLeft, bottomRight}));
    // The text format "@" is set before Value, so the cells are taken as texts rather than read as
    // numbers or dates.
    OlePropertySet(range.Get(), "NumberFormatLocal", ComVariant(std::u16string_view(u"@")));
    OlePropertySet(range.Get(), "Value", values);
  }
}

}  // namespace

ComVariant OlePropertyGet(IDispatch* object, std::string_view name, OleArgs args) {
  return Invoke(object, name, platform::DISPATCH_PROPERTYGET, args.begin(), args.size(), true);
}

void OlePropertySet(IDispatch* object, std::string_view name, const ComVariant& value) {
  Invoke(object, name, platform::DISPATCH_PROPERTYPUT, &value, 1, false);
}

void OleProcedure(IDispatch* object, std::string_view name, OleArgs args) {
  Invoke(object, name, platform::DISPATCH_METHOD, args.begin(), args.size(), false);
}

ComVariant OleFunction(IDispatch* object, std::string_view name, OleArgs args) {
  return Invoke(object, name, platform::DISPATCH_METHOD, args.begin(), args.size(), true);
}

// Only an object variant with a non-null pointer passes; anything else is a type mismatch.
ComPtr<IDispatch> DispatchOf(const ComVariant& value) {
  if (value.vt != platform::VT_DISPATCH || value.pdispVal == nullptr) TypeMismatch();
  return ComPtr<IDispatch>(value.pdispVal);
}

// Both 4-byte and 2-byte integers are accepted, and 2-byte values are widened.
LONG IntOf(const ComVariant& value) {
  if (value.vt == platform::VT_I4) return value.lVal;
  if (value.vt == platform::VT_I2) return value.iVal;
  TypeMismatch();
}

std::string TextOf(const ComVariant& value) {
  if (value.vt != platform::VT_BSTR) TypeMismatch();
  return vcl::WideToAnsi(platform::BStrView(value.bstrVal));
}

bool AttachSpreadsheetApp(ComPtr<IDispatch>& application) {
  // Resetting first means a failed attach never leaves an old object in application.
  application.Reset();
  platform::CLSID clsid{};
  // The running instance, if there is one; any failure here only means there is none.
  if (platform::SUCCEEDED(platform::CLSIDFromProgID(kProgId, &clsid))) {
    ComPtr<platform::IUnknown> running;
    if (platform::SUCCEEDED(platform::GetActiveObject(clsid, nullptr, running.Put()))) {
      // The QueryInterface result is not checked; whether application is now set decides what
      // happens next.
      running->QueryInterface(platform::IID_IDispatch, application.PutVoid());
    }
  }
  const bool attached = static_cast<bool>(application);
  if (!attached) {
    // Unlike the attach attempt, starting is checked: both the ProgID lookup and the creation
    // raise on failure.
    vcl::OleCheck(platform::CLSIDFromProgID(kProgId, &clsid));
    vcl::OleCheck(platform::CoCreateInstance(clsid, nullptr, platform::CLSCTX_INPROC_SERVER | platform::CLSCTX_LOCAL_SERVER,
                                             platform::IID_IDispatch, application.PutVoid()));
  }
  OlePropertySet(application.Get(), "Visible", ComVariant(true));
  return attached;
}

bool FindOrOpenWorkbook(IDispatch* application, const std::string& path, ComPtr<IDispatch>& workbook, bool readOnly) {
  workbook.Reset();
  const auto workbooks = DispatchOf(OlePropertyGet(application, "Workbooks"));
  // Workbooks are numbered from 1, so the loop runs from 1 to count.
  const LONG count = IntOf(OlePropertyGet(workbooks.Get(), "Count"));
  const std::string wanted = StrUtil::LowerCase(path);
  for (LONG i = 1; i <= count; ++i) {
    auto candidate = DispatchOf(OlePropertyGet(workbooks.Get(), "Item", {ComVariant(i)}));
    // FullName is compared without regard to letter case, so "C:\A.XLS" matches "c:\a.xls".
    if (StrUtil::LowerCase(TextOf(OlePropertyGet(candidate.Get(), "FullName"))) == wanted) {
      workbook = std::move(candidate);
      return true;
    }
  }
  if (IsFileExist(path)) {
    // The arguments are positional: the path, 0, and readOnly.
    OleProcedure(workbooks.Get(), "Open", {ComVariant(vcl::AnsiToWide(path)), ComVariant(LONG{0}), ComVariant(readOnly)});
    // The opened book is read back as item count + 1, one past the books counted before the Open.
    workbook = DispatchOf(OlePropertyGet(workbooks.Get(), "Item", {ComVariant(count + 1)}));
    return false;
  }
  // When readOnly is set and no file exists, workbook stays null and the answer is false.
  if (readOnly) return false;
  workbook = DispatchOf(OleFunction(workbooks.Get(), "Add"));
  return false;
}

void WriteTable(const std::string& path, const TableRows& table, const std::string& password) {
  ComPtr<IDispatch> application;
  AttachSpreadsheetApp(application);
  ComPtr<IDispatch> workbook;
  // wasOpen decides how the workbook is saved: an already open book is saved under its own name
  // with Save, and any other goes to the path with SaveAs.
  const bool wasOpen = FindOrOpenWorkbook(application.Get(), path, workbook, false);
  const auto sheets = DispatchOf(OlePropertyGet(workbook.Get(), "Worksheets"));
  const auto sheet = DispatchOf(OlePropertyGet(sheets.Get(), "Item", {ComVariant(LONG{1})}));
  // The sheet is cleared before writing so that no cells of an earlier, larger table remain.
  ClearSheet(sheet.Get());
  WriteBlocks(sheet.Get(), table);
  // The password is set before saving so that it is stored with the file; an empty password leaves
  // the workbook's password as it was.
  if (!password.empty()) OlePropertySet(workbook.Get(), "Password", ComVariant(vcl::AnsiToWide(password)));
  if (wasOpen) {
    OleProcedure(workbook.Get(), "Save");
  } else {
    OleProcedure(workbook.Get(), "SaveAs", {ComVariant(vcl::AnsiToWide(path))});
  }
}

}  // namespace Excelapp
