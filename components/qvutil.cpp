/*
 * Checks input text against a TTextType and returns an empty string when it passes or a message
 * key when it fails; CheckTextType picks the check and normalizes currency text first. Most checks
 * turn a predicate into a key through KeyUnless, several of them predicates from the validator and
 * string helpers. SplitAmount splits a signed decimal text for both CheckRate and FormatAmount.
 * The rest are small helpers: cancel-name matching, the currency-type test, a colour lookup and a
 * clipboard copy. The edition flag decides the Swift rule, the cancel words and the currency
 * types.
 */
#include "components/qvutil.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "platform/codepage.h"
#include "text/ascii.h"
#include "text/decimal.h"
#include "text/mbcs.h"
#include "util/stringbuffer.h"
#include "util/strutil.h"
#include "util/validators.h"
#include "vcl/clipbrd.h"

namespace Qvutil {

namespace {

// What the two editions do differently, all of it: the earlier edition's ttSwift takes any
// text without a byte of 0x80 or above (its other differences are the types it declares).
constexpr bool kSwiftTakesAnyAscii = QV_EDITION_V1 == 1;
// The words of a name that ends the dialog.
#if QV_EDITION_V1
constexpr std::string_view kCancelWords[] = {"exitbtn", "closebtn", "btnexit", "btnclose"};
#else
// Matched as substrings of the lowercased name, so "btnCancelOrder" counts.
constexpr std::string_view kCancelWords[] = {"exit", "close", "cancel"};
#endif

using ascii::IsDigit;
using ascii::IsLetter;

// An empty string means the text passes; only a failure carries a key.
std::string KeyUnless(bool acceptable, const char* key) { return acceptable ? std::string() : key; }

bool IsSwiftByte(char c) {
  static constexpr std::string_view kSwiftPunctuation = "\r\n ()+-/,'.:";
  return IsDigit(c) || IsLetter(c) || kSwiftPunctuation.find(c) != std::string_view::npos;
}

// The bank words, Simplified and (where there is one) Traditional, written here as UTF-8 and
// searched for in their GBK and Big5 bytes whatever the system's code page.
struct BankWord {
  const char* simplified;
  const char* traditional;  // nullptr: none
};
// CheckBankName passes on the first entry found in either encoding, so a one-character entry found
// anywhere in the text is enough.
constexpr BankWord kBankWords[] = {
    {"行", "行"},
    {"信用社", "信用社"},
    {"合作社", "合作社"},
    {"联社", "聯社"},
    {"信托", "信託"},
    {"金库", "金庫"},
    {"农信社", "農信社"},
    {"结算公司", "結算公司"},
    {"邮政储汇", "郵政儲匯"},
    {"局", "局"},
    {"所", "所"},
    {"中国银联", "中國銀聯"},
    {"财务公司", "財務公司"},
    {"中国外汇交易中心", "中國外匯交易中心"},
    {"信托投资公司", "信託投資公司"},
    {"电子联行转换中心", "電子聯行轉換中心"},
    {"中国人民银行国库", "中國人民銀行國庫"},
    {"支付系统收费专户", "支付系統收費專戶"},
    {"中银香港", "中銀香港"},
    {"分理处", nullptr},
    {"公开市场业务操作室", "公開市場業務操作室"},
};

// A null word, as for an entry with no traditional form, never matches.
bool HoldsWord(const std::string& text, unsigned codePage, const char* utf8) {
  return utf8 != nullptr &&
         mbcs::Find(text, platform::CodePageText(codePage, utf8)) != std::string_view::npos;
}

// An amount or rate text split at its sign and its first '.'.
struct AmountParts {
  bool negative = false;
  // Views into the caller's text or into the literal "0"; they must not outlive that text.
  std::string_view integer;
  std::string_view fraction;
};

// Drops one leading '+' or '-' (remembering a '-'), then splits at the first '.': without one
// the whole rest is the integer part; a '.' that comes first gives the integer part "0".
AmountParts SplitAmount(std::string_view text) {
  AmountParts parts;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    parts.negative = text[0] == '-';
    text.remove_prefix(1);
  }
  // E.g. "-.5" gives negative, integer "0" and fraction "5"; "12" gives no fraction; "1.2.3" gives
  // "1" and "2.3".
  const size_t point = text.find('.');
  if (point == std::string_view::npos) {
    parts.integer = text;
    return parts;
  }
  parts.integer = point == 0 ? std::string_view("0") : text.substr(0, point);
  parts.fraction = text.substr(point + 1);
  return parts;
}

// True for empty text, so an empty fraction passes.
bool AllDigits(std::string_view text) { return std::all_of(text.begin(), text.end(), IsDigit); }

}  // namespace

// Currency types go through NormalizeAmount first, so their checks only see digits, '-' and '.'.
std::string CheckTextType(const std::string& text, TTextType type) {
  switch (type) {
    case ttName:
      return CheckName(text);
    case ttCurrency:
      return CheckCurrency(NormalizeAmount(text));
    case ttDate:
      return CheckDate(text);
    case ttTime:
      return CheckTime(text);
    case ttHour:
      return CheckHour(text);
    case ttPassword:
      return CheckPassword(text);
    case ttTelephone:
      return CheckTelephone(text);
    case ttMobilePhone:
      return CheckMobilePhone(text);
    case ttEmail:
      return CheckEmail(text);
    case ttBankName:
      return CheckBankName(text);
    case ttAccountNo:
      return CheckAccountNo(text);
    case ttAllDigit:
      return KeyUnless(IsAllDigit(text), "ed14");
    case ttAllLetter:
      return KeyUnless(IsAllLetter(text), "ed15");
    case ttSwift:
      return CheckSwift(text);
    case ttRate:
      return CheckRate(text);
    case ttPercent:
      return CheckPercent(text);
#if !QV_EDITION_V1
    case ttNoChinese:
      return CheckNoChinese(text);
    case ttCurrencyNoNegative:
      return CheckCurrencyNoNegative(NormalizeAmount(text));
    case ttCurrencyGtZero:
      return CheckCurrencyGtZero(NormalizeAmount(text));
#endif
    default:
      return std::string();  // ttAny, ttFloat, a value of no type
  }
}

std::string CheckName(const std::string& text) { return KeyUnless(IsName(text), "ed09"); }

std::string CheckCurrency(const std::string& text) { return KeyUnless(IsCurrency(text), "ed12"); }

std::string CheckDate(const std::string& text) { return KeyUnless(IsDate(text), "ed10"); }

std::string CheckTime(const std::string& text) {
  // Two characters mean hours only: "09" becomes "090000". A bad shape gives ed11, a bad time
  // value ed13.
  const std::string time = text.size() == 2 ? text + "0000" : text;
  if (time.size() != 6 || !IsAllDigit(time)) return "ed11";
  return KeyUnless(IsTime(time), "ed13");
}

std::string CheckHour(const std::string& text) {
  // Exactly two digits up to 23, so "07" passes while "24" or "7" fails.
  if (text.size() != 2 || !IsAllDigit(text)) return "ed13";
  return KeyUnless(StrUtil::ToInt(text) <= 23, "ed13");
}

std::string CheckPassword(const std::string& text) {
  // Shape failures give ed07; a well-shaped password that IsSimplePasswd accepts gives ed08.
  if (text.size() < 8 || !IsAllDigit(text)) return "ed07";
  return KeyUnless(!IsSimplePasswd(text), "ed08");
}

std::string CheckTelephone(const std::string& text) { return KeyUnless(IsTelphone(text), "ed04"); }

std::string CheckMobilePhone(const std::string& text) {
  // Only length and digits are checked: "12345678" passes, "1234567" fails.
  return KeyUnless(text.size() >= 8 && IsAllDigit(text), "ed05");
}

std::string CheckEmail(const std::string& text) { return KeyUnless(IsEmail(text), "ed06"); }

std::string CheckBankName(const std::string& text) {
  const bool found = std::any_of(std::begin(kBankWords), std::end(kBankWords), [&text](const BankWord& word) {
    return HoldsWord(text, platform::kCodePageGbk, word.simplified) ||
           HoldsWord(text, platform::kCodePageBig5, word.traditional);
  });
  return KeyUnless(found, "ed02");
}

std::string CheckAccountNo(const std::string& text) { return KeyUnless(IsAccount(text), "ed03"); }

std::string CheckSwift(const std::string& text) {
  // The flag is a constant, so each edition takes only one of the two rules.
  if (kSwiftTakesAnyAscii) return KeyUnless(std::none_of(text.begin(), text.end(), mbcs::IsLeadByte), "ed16");
  return KeyUnless(std::all_of(text.begin(), text.end(), IsSwiftByte), "ed16");
}

std::string CheckRate(const std::string& text) {
  const AmountParts parts = SplitAmount(text);
  // Up to 4 integer and 7 fraction digits after an optional sign: "-12.5" passes, while "12345.1"
  // and empty text fail.
  if (parts.integer.empty() || parts.integer.size() > 4 || parts.fraction.size() > 7) return "ed17";
  return KeyUnless(AllDigits(parts.integer) && AllDigits(parts.fraction), "ed17");
}

std::string CheckPercent(const std::string& text) {
  // Only the set of characters is checked: digits, '.' and '%' in any order or number; empty text
  // passes.
  return KeyUnless(
      std::all_of(text.begin(), text.end(), [](char c) { return IsDigit(c) || c == '.' || c == '%'; }),
      "ed18");
}

bool IsAllLetter(const std::string& text) { return std::all_of(text.begin(), text.end(), IsLetter); }

std::string NormalizeAmount(const std::string& text) {
  TStringBuffer kept(20, 20);
  for (char c : text) {
    // E.g. "1,234.50" keeps "1234.50"; commas, spaces and letters are dropped.
    if (IsDigit(c) || c == '-' || c == '.') kept << c;
  }
  std::string amount = StrUtil::CutStartChar(kept.ToString(), '0');
  // An empty result or one starting with '.' gets a leading "0": "" gives "0", ".5" gives "0.5".
  if (amount.empty() || amount[0] == '.') amount.insert(0, "0");
  return amount;
}

std::string FormatAmount(const std::string& text) {
  // Empty text formats as zero; a '-' is put back before the grouped integer, a '+' is dropped,
  // and the fraction goes through FillChar with width 2 and '0'.
  const AmountParts parts = SplitAmount(text.empty() ? std::string_view("0") : std::string_view(text));
  return (parts.negative ? "-" : "") + decimal::GroupThousands(parts.integer) + "." +
         StrUtil::FillChar(std::string(parts.fraction), 2, '0', true);
}

bool IsCancelControlName(const std::string& name) {
  // Lowercasing the name makes the match case-insensitive against the lowercase words.
  const std::string lower = StrUtil::LowerCase(name);
  for (std::string_view word : kCancelWords) {
    if (mbcs::Find(lower, word) != std::string_view::npos) return true;
  }
  return false;
}

bool IsCurrencyType(TTextType type) {
#if QV_EDITION_V1
  return type == ttCurrency;
#else
  // The same set that CheckTextType normalizes before checking.
  return type == ttCurrency || type == ttCurrencyNoNegative || type == ttCurrencyGtZero;
#endif
}

vcl::TColor GetColorByName(std::string_view name) {
  static constexpr struct {
    std::string_view name;
    vcl::TColor color;
  } kColors[] = {
      {"Aqua", vcl::clAqua},     {"Black", vcl::clBlack},     {"Blue", vcl::clBlue},
      {"DkGray", vcl::clDkGray}, {"Fuchsia", vcl::clFuchsia}, {"Gray", vcl::clGray},
      {"Green", vcl::clGreen},   {"Lime", vcl::clLime},       {"LtGray", vcl::clLtGray},
      {"Maroon", vcl::clMaroon}, {"Navy", vcl::clNavy},       {"Olive", vcl::clOlive},
      {"Purple", vcl::clPurple}, {"Red", vcl::clRed},         {"Silver", vcl::clSilver},
      {"Teal", vcl::clTeal},     {"White", vcl::clWhite},     {"Yellow", vcl::clYellow},
  };
  for (const auto& entry : kColors) {
    if (entry.name == name) return entry.color;
  }
  // Names match exactly and case-sensitively, so "red" or an unknown name gives black.
  return vcl::clBlack;
}

void CopyTextToClipboard(std::string text) {
  vcl::TClipboard* clipboard = vcl::Clipboard();
  clipboard->Open();
  // The text is taken by value and moved in, so the caller's string is untouched.
  clipboard->SetTextBuf(std::move(text));
  clipboard->Close();
}

}  // namespace Qvutil
