// Qvutil: the free functions behind the input components' typed check and their amount texts.
//
// A checker takes a byte text in the system's code page and answers a message key: the empty
// text when the text is acceptable, else the key of Msgpool::GetUiText that says why
// ("ed02" to "ed22"). CheckTextType picks the checker of a text type. Every test works on
// bytes, except that a search for a byte or word that can also be the trail byte of a GBK or
// Big5 character (the name set, the bank words, '@', the cancel words) walks characters, so a
// double-byte character is never split: the Big5 name 許 (B3 5C) holds no backslash.
//
// Amount texts have two forms: the editing form (NormalizeAmount: digits, '-' and '.' only,
// no leading zeros) and the display form (FormatAmount: groups of three, two decimals).
//
// Nothing here fails, throws or keeps state between calls; any thread may call, except for
// CopyTextToClipboard (the thread that runs the windows). The earlier
// edition knows the text types 1 to 17 only, and its ttSwift takes any text without a byte of
// 0x80 or above. Not exported: the components call them.
#pragma once

#include <string>
#include <string_view>

#include "components/qvtypes.h"
#include "edition/export.h"
#include "util/validators.h"
#include "vcl/currency.h"
#include "vcl/graphics.h"

#if QV_EDITION_V1
#include "util/stlutil.h"
#else
#include "core/qviniplus.h"
#include "core/qvproperty.h"
#include "platform/gdi.h"
#include "vcl/sysutils.h"
#endif

class TQVListView;

namespace Qvutil {

// The key of the text type's checker for the text. The currency types (ttCurrency,
// ttCurrencyNoNegative, ttCurrencyGtZero) check NormalizeAmount(text), so separators and blanks
// typed or shown in an amount are ignored. ttAny, ttFloat and any value outside the edition's
// types give the empty key.
std::string CheckTextType(const std::string& text, TTextType type);

// "ed09" when the text holds one of ~ ` ! @ # $ % ^ & * ( ) | \ { } [ ] : ; " ' < > , / ?.
std::string CheckName(const std::string& text);
// "ed12" unless: one optional '+' or '-', then 1 to 13 integer digits, optionally '.' and at
// most 2 decimal digits.
std::string CheckCurrency(const std::string& text);
// "ed10" unless 8 digits YYYYMMDD of a valid date (IsValidDate).
std::string CheckDate(const std::string& text);
// A text of 2 bytes counts as padded with '0' to 6 ("08" is 080000). "ed11" unless 6 digits;
// "ed13" unless hour 0 to 23, minute and second 0 to 59.
std::string CheckTime(const std::string& text);
// "ed13" unless 2 digits of an hour 0 to 23.
std::string CheckHour(const std::string& text);
// "ed07" unless at least 8 digits; "ed08" for a trivial one (one digit repeated, an ascending
// or a descending run).
std::string CheckPassword(const std::string& text);
// "ed04" unless 6 to 22 bytes, each a digit, a blank, '(', ')' or '-'.
std::string CheckTelephone(const std::string& text);
// "ed05" unless at least 8 digits.
std::string CheckMobilePhone(const std::string& text);
// "ed06" unless at most 35 bytes holding an '@' that is not the last byte.
std::string CheckEmail(const std::string& text);
// "ed02" unless the text holds one of the bank words (行, 信用社, 合作社, ... in GBK or in
// Big5), starting on a character boundary.
std::string CheckBankName(const std::string& text);
// "ed03" unless 2 to 35 bytes, each a digit, an ASCII letter, '(', ')' or '-'.
std::string CheckAccountNo(const std::string& text);
// "ed16" unless every byte is an ASCII letter, a digit, CR, LF, a blank or one of
// ( ) + - / , ' . : (the earlier edition: unless no byte is 0x80 or above).
std::string CheckSwift(const std::string& text);
// "ed17" unless: one optional '+' or '-', then 1 to 4 integer digits (none before a leading
// '.' counts as "0"), optionally '.' and at most 7 decimal digits.
std::string CheckRate(const std::string& text);
// "ed18" unless every byte is a digit, '.' or '%' (the empty text passes).
std::string CheckPercent(const std::string& text);
#if !QV_EDITION_V1
// "ed20" when a byte is 0x80 or above.
std::string CheckNoChinese(const std::string& text);
// CheckCurrency's key, else "ed22" when the text holds '-'.
std::string CheckCurrencyNoNegative(const std::string& text);
// CheckCurrency's key, else "ed22" unless the amount is above 0 (zero gets "ed22" as well).
std::string CheckCurrencyGtZero(const std::string& text);
#endif

// Year 1 to 9999, month 1 to 12, day within the month (Gregorian leap years).
inline bool IsValidDate(int year, int month, int day) { return IsDateA(year, month, day); }
// Bytes '0' to '9' only; the empty text passes.
using ::IsAllDigit;
// Bytes 'A' to 'Z' and 'a' to 'z' only; the empty text passes.
bool IsAllLetter(const std::string& text);

// The editing form of an amount: only the bytes '0' to '9', '-' and '.' in their order, the
// leading '0's dropped, and "0" put in front of a result that is empty or starts with '.'
// ("1,234.50" gives "1234.50", "abc" gives "0", "-0.5" stays).
std::string NormalizeAmount(const std::string& text);
// The display form of an amount: an empty text counts as "0"; a leading '-' stays and a '+' is
// dropped; the integer part (before the first '.', "0" when the '.' comes first) grouped by
// three from the right with ','; '.'; the fraction padded with '0' or cut to 2 bytes, never
// rounded ("1234567.891" gives "1,234,567.89", "-" gives "-.00"). The integer part is not
// inspected otherwise: pass NormalizeAmount's result.
std::string FormatAmount(const std::string& text);

// True when the name, lower-cased, holds "exit", "close" or "cancel" anywhere (the earlier
// edition: "exitbtn", "closebtn", "btnexit" or "btnclose"): the control taking the focus ends
// the dialog, so the check stays silent.
bool IsCancelControlName(const std::string& name);

// True for the currency types, whose texts are amounts: ttCurrency, and in QVBase
// ttCurrencyNoNegative and ttCurrencyGtZero.
bool IsCurrencyType(TTextType type);

#if !QV_EDITION_V1
// The word wrap of the check box, the radio button and the label (QVBase only).
//
// Where to break an overflowing line: the position, counting from 1, after which it breaks, or -1.
// The characters are scanned from the last to the first by the first byte of each in the system's
// code page: a blank or a tab breaks after itself; a double-byte character (0x80 or above) breaks
// before itself when it is the last character (position minus 1, so 0 for a line of one) and after
// itself elsewhere, except in the first position, which does not count. With no such character
// the caller moves only the last character to the next line.
int FindWrapPosition(const vcl::WideString& line);
// The extent of the whole text on the device context (GetTextExtentPoint32A over its bytes); false
// when the measurement failed.
bool GetTextWidth(platform::HDC dc, const std::string& text, platform::SIZE& size);
#endif

// The colour of a colour name of the rich edit's markup: one of the 18 names Aqua, Black, Blue,
// DkGray, Fuchsia, Gray, Green, Lime, LtGray, Maroon, Navy, Olive, Purple, Red, Silver, Teal,
// White, Yellow, matched exactly (letter case included), as the class library's constant of the
// same name (red + 256 x green + 65536 x blue); any other name, the empty one included, gives 0
// (black).
vcl::TColor GetColorByName(std::string_view name);

// Puts the text up to its first NUL on the class library's clipboard (a QVString in QVBase;
// the list view's and the extended combo box's copy).
void CopyTextToClipboard(std::string text);

// The list view's sums.

// The canonical form of an amount: an optional '-', the integer digits, '.', two fraction
// digits. Of NormalizeAmount's result (trimmed): a leading '-' is the sign; the integer part
// (before the first '.') keeps an optional sign and its leading digits, without leading zeros,
// "0" when none remain ("007" 7, "1-2" 1); the fraction (after the first '.', a later '.'
// included) cut or filled with '0' to two characters, never rounded. An empty text gives the
// empty text. No digit is dropped for its size: a run of digits too long for the currency comes
// back whole, for the conversion to refuse.
std::string NormalizeSumText(const std::string& text);
// 0 for the empty text, else the class library's currency conversion of NormalizeSumText
// (vcl::EConvertError when it refuses the text, as for "1.2.3" or an amount beyond the
// currency's range).
vcl::Currency AmountTextToCurrency(const std::string& text);
// The total of AmountTextToCurrency over the column's cells in the view's rows other than its
// sum rows, as the currency's text with thousands separators and two decimals
// (vcl::CurrToStrF, ffNumber): "1,234,567.50". Each cell is read with GetListItemAt, so a
// column outside the view raises lv02 when there is a row to read; vcl::EConvertError for a
// refused cell or a total beyond the currency's range.
std::string SumColumn(const TQVListView& view, int column);

// The list view's save and print.

// Saves the records under the captions (cut at the separator) by the path's extension
// (GetFileExtension; any letter case): XLS a spreadsheet workbook of a captions row and a row
// per record, every cell a text (Excelapp::WriteTableToWorkbook, no password; the calling thread
// must have initialised COM, and the export's OLE error passes to the caller); TXT and CSV the
// CSV text of SavePropertiesAsCsv (core/csvwriter.h). 1 when the file was written; 0 when the
// CSV text could not be written (the last error says why) and for any other extension or none,
// writing nothing.
#if QV_EDITION_V1
int SaveRowsToFile(const std::string& path, STLUtil::RecordList& records, const std::string& captions,
                   const std::string& separator);
#else
int SaveRowsToFile(const QVString& path, QVPropertyVector& records, const QVString& captions,
                   const QVString& separator);

// Completes the print request and sends it to the client's print module: DESC's first record
// (made when missing) gets COUNT (the number of RECORDS records) and PRINT_TIME
// (GetDateTimeText) unless it holds them, and for each one it gets a label record
// {COUNT = "cm02"} or {PRINT_TIME = "cm01"} is appended to DESC_FIELDS, in GetPrintLanguage's
// language; then the store is loaded (InitStoreLibrary "Quorvane", its TException passing on)
// and the request's text sent as command "6" of module "Common". True when the store answered
// 0.
bool SendPrintRequest(QVIniPlus& request);
// The language of the print labels by the system's ANSI code page: 2 (Traditional) for 950,
// 1 (Simplified) for 936, else 0 (English).
int GetPrintLanguage();
#endif

}  // namespace Qvutil
