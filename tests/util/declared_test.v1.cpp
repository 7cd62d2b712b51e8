// The utility library's names that only QVBaseV1 holds (and exports), with the types and
// signatures the business modules are written against.
#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/wintypes.h"
#include "util/amountwords.h"
#include "util/as400.h"
#include "util/byteutil.h"
#include "util/dataprocessor.h"
#include "util/dialogfilter.h"
#include "util/dialogs.h"
#include "util/fileutil.h"
#include "util/linebreak.h"
#include "util/lzw.h"
#include "util/msgbox.h"
#include "util/splitfield.h"
#include "util/stlutil.h"
#include "util/stringbuffer.h"
#include "util/strutil.h"
#include "util/sysdatetime.h"
#include "util/sysutil.h"
#include "util/validators.h"

// StrUtil's search, trims and breaks: the no-position value has all bits set, the trimmed
// byte of CalTrimChar comes by constant reference and its count is unsigned.
static_assert(StrUtil::npos == static_cast<std::string::size_type>(-1));
// Taking Find's address without a cast only compiles while Find has a single declaration. Its
// result type matches the type of npos checked above, so comparing the two needs no conversion.
static_assert(std::is_same_v<decltype(&StrUtil::Find),
                             std::string::size_type (*)(const std::string&, const std::string&)>);
// CutEndChar has the same shape as CutStartChar in the shared file: the text by constant reference
// and one char by value.
static_assert(std::is_same_v<decltype(&StrUtil::CutEndChar), std::string (*)(const std::string&, char)>);
// The exact pointer type is compared, so turning the const char& into a plain char fails this
// assert even though every call site would still compile.
static_assert(
    std::is_same_v<decltype(&StrUtil::CalTrimChar), unsigned int (*)(const std::string&, bool, const char&)>);
// Both the starting position and the result are signed 32-bit, so a result can be compared with
// negative values without a cast.
static_assert(std::is_same_v<decltype(&StrUtil::GetReturnPos), int32_t (*)(const std::string&, int32_t)>);
// StrUtil::ToString in the shared file is taken without a cast, so it may not be overloaded. A
// double conversion therefore needs this separate name; a ToString(double) would break that
// assert.
static_assert(std::is_same_v<decltype(&StrUtil::DoubleToString), std::string (*)(double)>);

// TStringBuffer's appends of a number, of a buffer and of a byte by constant reference. The
// shift of a number takes the type named long, so that a long value picks it.
static_assert(
    std::is_same_v<decltype(static_cast<TStringBuffer& (TStringBuffer::*)(long)>(&TStringBuffer::operator<<)),
                   TStringBuffer& (TStringBuffer::*)(long)>);
// Shift operators exist for char, long and double. An int argument converts equally well to each
// of them, so callers pass a long or a double exactly, or cast.
static_assert(std::is_same_v<
              decltype(static_cast<TStringBuffer& (TStringBuffer::*)(double)>(&TStringBuffer::operator<<)),
              TStringBuffer& (TStringBuffer::*)(double)>);
// The buffer operand is a non-constant reference, so only a named, non-const buffer can be shifted
// in. The cast picks this overload out of the five shift operators declared across both files.
static_assert(std::is_same_v<decltype(static_cast<TStringBuffer& (TStringBuffer::*)(TStringBuffer&)>(
                                 &TStringBuffer::operator<<)),
                             TStringBuffer& (TStringBuffer::*)(TStringBuffer&)>);
// The += operator is overloaded in this edition: a const std::string& form from the shared file
// and this const char& form. Because of that, the cast is needed to pick one.
static_assert(
    std::is_same_v<decltype(static_cast<void (TStringBuffer::*)(const char&)>(&TStringBuffer::operator+=)),
                   void (TStringBuffer::*)(const char&)>);

// STLUtil's other writers and readers.
static_assert(
    std::is_same_v<
        decltype(static_cast<std::string (*)(const STLUtil::RecordList&, const STLUtil::StringMap&,
                                             const std::string&, const std::string&)>(&STLUtil::ToString)),
        std::string (*)(const STLUtil::RecordList&, const STLUtil::StringMap&, const std::string&,
                        const std::string&)>);
// ToString is overloaded on the container type. Table and record writers take two texts, while
// list and map writers take one text and a bool, so the cast names the full parameter list.
static_assert(
    std::is_same_v<decltype(static_cast<std::string (*)(const STLUtil::StringTable&, const std::string&,
                                                        const std::string&)>(&STLUtil::ToString)),
                   std::string (*)(const STLUtil::StringTable&, const std::string&, const std::string&)>);
// This writer has its own name and is taken without a cast. Adding an overload under this name
// would stop this line compiling.
static_assert(std::is_same_v<decltype(&STLUtil::ToString_ReplaceReturn),
                             std::string (*)(const STLUtil::RecordList&, const std::string&)>);
// The StringMap comes by constant reference and a new map is returned by value, so the caller's
// map keeps its case.
static_assert(
    std::is_same_v<decltype(&STLUtil::UpperCase), STLUtil::StringMap (*)(const STLUtil::StringMap&)>);
// In every ParseString overload the source text comes first. Here the filled container comes
// second and the two separator texts come after it.
static_assert(std::is_same_v<
              decltype(static_cast<void (*)(const std::string&, STLUtil::StringTable&, const std::string&,
                                            const std::string&)>(&STLUtil::ParseString)),
              void (*)(const std::string&, STLUtil::StringTable&, const std::string&, const std::string&)>);
// Both containers are non-constant references, so one parse can write into the record list and the
// map together.
static_assert(std::is_same_v<
              decltype(static_cast<void (*)(const std::string&, STLUtil::RecordList&, STLUtil::StringMap&,
                                            const std::string&, const std::string&)>(&STLUtil::ParseString)),
              void (*)(const std::string&, STLUtil::RecordList&, STLUtil::StringMap&, const std::string&,
                       const std::string&)>);
// The table and the list are both written through references. The source text is first and the two
// separators are last, as in the other overloads.
static_assert(std::is_same_v<
              decltype(static_cast<void (*)(const std::string&, STLUtil::StringTable&, STLUtil::StringList&,
                                            const std::string&, const std::string&)>(&STLUtil::ParseString)),
              void (*)(const std::string&, STLUtil::StringTable&, STLUtil::StringList&, const std::string&,
                       const std::string&)>);
// The part number is signed and sits between the text and the separator. GetSplit puts an unsigned
// number first, so arguments cannot be carried from one call to the other unchanged.
static_assert(std::is_same_v<decltype(&STLUtil::GetSplitPart),
                             std::string (*)(const std::string&, int32_t, const std::string&)>);

// STLUtil's queries and changes: indexes and counts signed 32-bit; GetKey and GetKeyValueList
// take the map by value.
static_assert(
    std::is_same_v<
        decltype(static_cast<int32_t (*)(const STLUtil::StringList&, const std::string&)>(&STLUtil::IndexOf)),
        int32_t (*)(const STLUtil::StringList&, const std::string&)>);
// The IndexOf overloads differ by container and arity: a list with one text, records with two
// texts and a bool, or records with four texts. Each returns a signed 32-bit index.
static_assert(
    std::is_same_v<
        decltype(static_cast<int32_t (*)(const STLUtil::RecordList&, const std::string&, const std::string&,
                                         const std::string&, const std::string&)>(&STLUtil::IndexOf)),
        int32_t (*)(const STLUtil::RecordList&, const std::string&, const std::string&, const std::string&,
                    const std::string&)>);
// Count has the same parameters as the shared RecordList IndexOf, but it has only one declaration
// and is taken without a cast.
static_assert(
    std::is_same_v<decltype(&STLUtil::Count),
                   int32_t (*)(const STLUtil::RecordList&, const std::string&, const std::string&, bool)>);
// Because the map is taken by value, a call with a named map copies it. Switching to a constant
// reference would fail this assert even though callers compile unchanged.
static_assert(
    std::is_same_v<decltype(&STLUtil::GetKey), std::string (*)(STLUtil::StringMap, const std::string&)>);
// Both lists are written through references, while the map again comes by value as in GetKey.
static_assert(std::is_same_v<decltype(&STLUtil::GetKeyValueList),
                             void (*)(STLUtil::StringMap, STLUtil::StringList&, STLUtil::StringList&)>);
// The destination comes first, by non-constant reference. The source comes second, by constant
// reference.
static_assert(std::is_same_v<decltype(static_cast<void (*)(STLUtil::StringMap&, const STLUtil::StringMap&)>(
                                 &STLUtil::AddProperty)),
                             void (*)(STLUtil::StringMap&, const STLUtil::StringMap&)>);
// These are the same parameter types as AddVecProperty in the shared file, under a different name,
// so both names can be declared without clashing.
static_assert(std::is_same_v<decltype(static_cast<void (*)(STLUtil::RecordList&, const STLUtil::RecordList&)>(
                                 &STLUtil::AddProperty)),
                             void (*)(STLUtil::RecordList&, const STLUtil::RecordList&)>);
// The last argument is a signed 32-bit int, where the shared IndexOf ends with a bool.
static_assert(
    std::is_same_v<decltype(&STLUtil::IsExist),
                   bool (*)(const STLUtil::RecordList&, const std::string&, const std::string&, int32_t)>);
// Only the record list and one text are taken, both by constant reference.
static_assert(
    std::is_same_v<decltype(&STLUtil::IsRepeated), bool (*)(const STLUtil::RecordList&, const std::string&)>);
// IsDifferent is overloaded by container; this is the record list form.
static_assert(
    std::is_same_v<decltype(static_cast<bool (*)(const STLUtil::RecordList&, const STLUtil::RecordList&)>(
                       &STLUtil::IsDifferent)),
                   bool (*)(const STLUtil::RecordList&, const STLUtil::RecordList&)>);
// This is the map form; both sides come by constant reference.
static_assert(
    std::is_same_v<decltype(static_cast<bool (*)(const STLUtil::StringMap&, const STLUtil::StringMap&)>(
                       &STLUtil::IsDifferent)),
                   bool (*)(const STLUtil::StringMap&, const STLUtil::StringMap&)>);
// In each FilterKeys form the first argument is changed in place, and the second is a map or a
// text.
static_assert(std::is_same_v<decltype(static_cast<void (*)(STLUtil::StringMap&, const STLUtil::StringMap&)>(
                                 &STLUtil::FilterKeys)),
                             void (*)(STLUtil::StringMap&, const STLUtil::StringMap&)>);
// This form filters a map by one text.
static_assert(std::is_same_v<
              decltype(static_cast<void (*)(STLUtil::StringMap&, const std::string&)>(&STLUtil::FilterKeys)),
              void (*)(STLUtil::StringMap&, const std::string&)>);
// This form filters a record list by one text.
static_assert(std::is_same_v<
              decltype(static_cast<void (*)(STLUtil::RecordList&, const std::string&)>(&STLUtil::FilterKeys)),
              void (*)(STLUtil::RecordList&, const std::string&)>);
// The records are read by constant reference and the table is filled, with two texts following.
static_assert(std::is_same_v<decltype(&STLUtil::VecPropToVs2D),
                             void (*)(const STLUtil::RecordList&, STLUtil::StringTable&, const std::string&,
                                      const std::string&)>);
// The reverse conversion takes no texts, only the table and the record list to fill.
static_assert(std::is_same_v<decltype(&STLUtil::Vs2DToVecProp),
                             void (*)(const STLUtil::StringTable&, STLUtil::RecordList&)>);
// The path comes first and the map by constant reference.
static_assert(
    std::is_same_v<decltype(&STLUtil::SaveProp), bool (*)(const std::string&, const STLUtil::StringMap&)>);
// The map is filled through a reference, and a bool comes after it.
static_assert(
    std::is_same_v<decltype(&STLUtil::LoadProp), bool (*)(const std::string&, STLUtil::StringMap&, bool)>);

// TSysDateTime's other members: the 14-digit text by value, the date fields and the date check
// on ints.
static_assert(
    std::is_same_v<decltype(static_cast<bool (TSysDateTime::*)(std::string)>(&TSysDateTime::SetDifferent)),
                   bool (TSysDateTime::*)(std::string)>);
// Of the TSysDateTime members pinned in these files, only GetOffset is const. These getters
// therefore cannot be called on a const TSysDateTime.
static_assert(std::is_same_v<decltype(&TSysDateTime::GetYear), int (TSysDateTime::*)()>);
static_assert(std::is_same_v<decltype(&TSysDateTime::GetMonth), int (TSysDateTime::*)()>);
static_assert(std::is_same_v<decltype(&TSysDateTime::GetDay), int (TSysDateTime::*)()>);
static_assert(std::is_same_v<decltype(&TSysDateTime::GetTime), std::string (TSysDateTime::*)()>);
// The Format members are declared apart from GetDateTime, GetDate and GetTime, and each returns
// its text by value.
static_assert(std::is_same_v<decltype(&TSysDateTime::FormatDateTime), std::string (TSysDateTime::*)()>);
static_assert(std::is_same_v<decltype(&TSysDateTime::FormatDate), std::string (TSysDateTime::*)()>);
static_assert(std::is_same_v<decltype(&TSysDateTime::FormatTime), std::string (TSysDateTime::*)()>);
// Like the other date members, this is not const and returns its text by value.
static_assert(std::is_same_v<decltype(&TSysDateTime::FirstDayThisMonth), std::string (TSysDateTime::*)()>);
static_assert(std::is_same_v<decltype(&TSysDateTime::FirstDayLastMonth), std::string (TSysDateTime::*)()>);
static_assert(std::is_same_v<decltype(&TSysDateTime::NextDay), std::string (TSysDateTime::*)()>);
static_assert(std::is_same_v<decltype(&TSysDateTime::LastDay), std::string (TSysDateTime::*)()>);
// The member date check takes three ints, the same parameter types as the free IsDateA.
static_assert(std::is_same_v<decltype(&TSysDateTime::IsDate), bool (TSysDateTime::*)(int, int, int)>);

// Files, messages, the single-instance marker and the line-break texts: the marker's handle
// comes by reference, and the break texts take one token.
static_assert(std::is_same_v<decltype(&GetMyDocumentDir), std::string (*)()>);
// WriteBinaryFile has exactly the same signature as WriteTextFile in the shared file.
static_assert(std::is_same_v<decltype(&WriteBinaryFile), bool (*)(const std::string&, const std::string&)>);
// A path and a bool are taken, and the outcome comes back as a bool.
static_assert(std::is_same_v<decltype(&DeleteDir), bool (*)(const std::string&, bool)>);
static_assert(std::is_same_v<decltype(&GetSuffix), std::string (*)(const std::string&)>);
// GetFileName adds a bool to the path that GetSuffix takes alone.
static_assert(std::is_same_v<decltype(&GetFileName), std::string (*)(const std::string&, bool)>);
// ShowLastError takes nothing and returns nothing; GetLastErrMsg below returns its text instead.
static_assert(std::is_same_v<decltype(&ShowLastError), void (*)()>);
static_assert(std::is_same_v<decltype(&GetLastErrMsg), std::string (*)(const std::string&)>);
// The bool sits between the two texts, and the whole parameter order is checked exactly.
static_assert(std::is_same_v<decltype(&MutexRunning),
                             bool (*)(platform::HANDLE&, const std::string&, bool, const std::string&)>);
// This is taken without a cast, while the base file pins a three-text form under the same name. So
// linebreak.h declares exactly one form in each edition, never both.
static_assert(
    std::is_same_v<decltype(&ConvertReturnToCode), std::string (*)(const std::string&, const std::string&)>);
// ConvertReturnToDosRN takes only the text, with no token.
static_assert(std::is_same_v<decltype(&ConvertReturnToDosRN), std::string (*)(const std::string&)>);
// The unsigned part number comes first, ahead of the two texts.
static_assert(
    std::is_same_v<decltype(&GetSplit), std::string (*)(uint32_t, const std::string&, const std::string&)>);

// Field checks, lengths and the byte utilities of this edition.
static_assert(std::is_same_v<decltype(&IsAllChar), bool (*)(const std::string&)>);
// Each field check takes one text by constant reference and returns a bool.
static_assert(std::is_same_v<decltype(&IsMobil), bool (*)(const std::string&)>);
static_assert(std::is_same_v<decltype(&IsValidAccountNo), bool (*)(const std::string&)>);
static_assert(std::is_same_v<decltype(&IsProvince), bool (*)(const std::string&)>);
static_assert(std::is_same_v<decltype(&IsCity), bool (*)(const std::string&)>);
// The two bounds are plain int here, not int32_t.
static_assert(std::is_same_v<decltype(&CheckLength), bool (*)(const std::string&, int, int)>);
// CheckSum returns its result as a string, not as a number.
static_assert(std::is_same_v<decltype(&CheckSum), std::string (*)(const std::string&)>);
// Each random maker takes a plain int count; only MakeRandomInt returns an int.
static_assert(std::is_same_v<decltype(&MakeRandom), std::string (*)(int)>);
static_assert(std::is_same_v<decltype(&MakeRandomInt), int (*)(int)>);
// A bool follows the count.
static_assert(std::is_same_v<decltype(&MakeRandomKey), std::string (*)(int, bool)>);

// AS/400 amount and rate texts: texts by constant reference to a text, or a double.
static_assert(std::is_same_v<decltype(&CurrencyToAs400), std::string (*)(const std::string&)>);
// Each conversion takes one text by constant reference and returns a new text.
static_assert(std::is_same_v<decltype(&As400ToCurrency), std::string (*)(const std::string&)>);
// The _Credit form has the same signature as As400ToCurrency.
static_assert(std::is_same_v<decltype(&As400ToCurrency_Credit), std::string (*)(const std::string&)>);
static_assert(std::is_same_v<decltype(&CurrencyToStrF), std::string (*)(const std::string&)>);
static_assert(std::is_same_v<decltype(&StrFToCurrency), std::string (*)(const std::string&)>);
static_assert(std::is_same_v<decltype(&StrToCurrency), std::string (*)(const std::string&)>);
static_assert(std::is_same_v<decltype(&As400ToStrF), std::string (*)(const std::string&)>);
static_assert(std::is_same_v<decltype(&As400ToStrF_Credit), std::string (*)(const std::string&)>);
static_assert(std::is_same_v<decltype(&StrFToAs400), std::string (*)(const std::string&)>);
static_assert(std::is_same_v<decltype(&GetCurInteger), std::string (*)(const std::string&)>);
// StrFToDouble has the same shape as CurrencyToDouble in the shared file.
static_assert(std::is_same_v<decltype(&StrFToDouble), double (*)(const std::string&)>);
static_assert(std::is_same_v<decltype(&DoubleToStrF), std::string (*)(double)>);
// PercentToDouble also returns a double from one text.
static_assert(std::is_same_v<decltype(&PercentToDouble), double (*)(const std::string&)>);
static_assert(std::is_same_v<decltype(&INRTToAs400), std::string (*)(const std::string&)>);
// A bool follows the text.
static_assert(std::is_same_v<decltype(&FormatINRT), std::string (*)(const std::string&, bool)>);
static_assert(std::is_same_v<decltype(&DisplayDate), std::string (*)(const std::string&, bool)>);
// Three bools follow the text.
static_assert(
    std::is_same_v<decltype(&DisplayDateTime), std::string (*)(const std::string&, bool, bool, bool)>);

// Amounts and dates in words: one character and a flag, an int by constant reference, a count
// of months.
static_assert(std::is_same_v<decltype(&Change_to_Ucase), std::string (*)(char, bool)>);
// Two texts, both by constant reference.
static_assert(
    std::is_same_v<decltype(&As400ToUpcase), std::string (*)(const std::string&, const std::string&)>);
static_assert(
    std::is_same_v<decltype(&StrToUpcase), std::string (*)(const std::string&, const std::string&)>);
// The int comes by constant reference, not by value.
static_assert(std::is_same_v<decltype(&IntToUpcase), std::string (*)(const int&)>);
static_assert(std::is_same_v<decltype(&DateToUpcase), std::string (*)(const std::string&)>);
// Months2MHNO takes a plain int by value.
static_assert(std::is_same_v<decltype(&Months2MHNO), std::string (*)(int)>);
static_assert(std::is_same_v<decltype(&StrToEngUpcase), std::string (*)(const std::string&)>);

// The import checker's field definition: its fields in order, the lengths signed 32-bit.
static_assert(std::is_same_v<decltype(FldDef::Desc), std::string>);
// decltype on a member name gives its declared type, so each field must have exactly this type.
static_assert(std::is_same_v<decltype(FldDef::AllowEmpty), bool>);
static_assert(std::is_same_v<decltype(FldDef::Type), std::string>);
static_assert(std::is_same_v<decltype(FldDef::Format), std::string>);
static_assert(std::is_same_v<decltype(FldDef::MinLen), int32_t>);
// MinLen and MaxLen are both signed 32-bit.
static_assert(std::is_same_v<decltype(FldDef::MaxLen), int32_t>);

// DataProcessor: built from the definition text; record types and the output's length signed
// 32-bit; ProcessLine's work area and its size in and out; the three text checks.
static_assert(std::is_constructible_v<DataProcessor, const std::string&>);
static_assert(std::is_same_v<decltype(&DataProcessor::ProcessDBFFormat),
                             void (DataProcessor::*)(const std::map<std::string, std::string>&)>);
// This getter is const, like the other readers below.
static_assert(std::is_same_v<decltype(&DataProcessor::GetDBFFields),
                             std::string (DataProcessor::*)(const std::string&) const>);
static_assert(std::is_same_v<decltype(&DataProcessor::GetFieldNames),
                             std::string (DataProcessor::*)(const std::string&) const>);
// A bool reports the outcome, and the fields are written into the vector through its reference.
static_assert(
    std::is_same_v<decltype(&DataProcessor::GetFields),
                   bool (DataProcessor::*)(const std::string&, int32_t, std::vector<std::string>&) const>);
// This matches GetFields except that it fills FldDef entries instead of texts.
static_assert(
    std::is_same_v<decltype(&DataProcessor::GetFieldsDef),
                   bool (DataProcessor::*)(const std::string&, int32_t, std::vector<FldDef>&) const>);
// A signed 32-bit length comes back, and the second text is written through its reference.
static_assert(
    std::is_same_v<decltype(&DataProcessor::ProcessBuf),
                   int32_t (DataProcessor::*)(const std::string&, std::string&, const std::string&) const>);
// The pointer and the size are both non-constant references, so the call can change which area and
// size the caller holds.
static_assert(std::is_same_v<decltype(&DataProcessor::ProcessLine),
                             bool (DataProcessor::*)(std::string&, const std::map<std::string, FldDef>&,
                                                     char*&, int32_t&) const>);
// Filter is overloaded by container; this is the map form.
static_assert(
    std::is_same_v<
        decltype(static_cast<bool (DataProcessor::*)(std::map<std::string, std::string>&, const std::string&)
                                 const>(&DataProcessor::Filter)),
        bool (DataProcessor::*)(std::map<std::string, std::string>&, const std::string&) const>);
// This is the record list form.
static_assert(
    std::is_same_v<
        decltype(static_cast<bool (DataProcessor::*)(std::vector<std::map<std::string, std::string>>&,
                                                     const std::string&) const>(&DataProcessor::Filter)),
        bool (DataProcessor::*)(std::vector<std::map<std::string, std::string>>&, const std::string&) const>);
// The vector is filled through its reference, and the last argument is signed 32-bit.
static_assert(std::is_same_v<decltype(&DataProcessor::CheckFormat),
                             bool (DataProcessor::*)(const std::string&, const std::string&,
                                                     std::vector<std::string>&, int32_t) const>);
// The plain function pointer type proves these checks are static members, so no DataProcessor
// object is needed.
static_assert(std::is_same_v<decltype(&DataProcessor::IsBankName), bool (*)(const std::string&)>);
static_assert(std::is_same_v<decltype(&DataProcessor::IsSAL_ACC), bool (*)(const std::string&)>);
static_assert(std::is_same_v<decltype(&DataProcessor::IsDistrict), bool (*)(const std::string&)>);

// TLzw: no base, no virtual operation; built from a mode and a string; the codec and its steps.
// A dictionary entry holds its code value, its parent code and its character; codes read and
// written as unsigned 32-bit (unsigned long), counts of bits signed.
static_assert(!std::is_polymorphic_v<TLzw>);
// The construction is checked with a non-const string lvalue as the second argument.
static_assert(std::is_constructible_v<TLzw, int32_t, std::string&>);
static_assert(std::is_same_v<decltype(&TLzw::Compress), std::string (TLzw::*)()>);
static_assert(std::is_same_v<decltype(&TLzw::Expand), std::string (TLzw::*)()>);
static_assert(std::is_same_v<decltype(&TLzw::InitDict), void (TLzw::*)()>);
// DICT returns a reference, so callers can modify the entry in place.
static_assert(std::is_same_v<decltype(&TLzw::DICT), TLzw::DictEntry& (TLzw::*)(int32_t)>);
static_assert(std::is_same_v<decltype(&TLzw::find_child_node), uint32_t (TLzw::*)(int32_t, int32_t)>);
// Both the codes and the result are unsigned 32-bit.
static_assert(std::is_same_v<decltype(&TLzw::decode_string), uint32_t (TLzw::*)(uint32_t, uint32_t)>);
static_assert(std::is_same_v<decltype(&TLzw::OutputBits), void (TLzw::*)(uint32_t, int32_t)>);
// The bit count is signed, and the code read back is unsigned.
static_assert(std::is_same_v<decltype(&TLzw::InputBits), uint32_t (TLzw::*)(int32_t)>);
static_assert(std::is_same_v<decltype(TLzw::DictEntry::codeValue), int32_t>);
static_assert(std::is_same_v<decltype(TLzw::DictEntry::parentCode), int32_t>);
static_assert(std::is_same_v<decltype(TLzw::DictEntry::character), char>);
// Both constants are pinned here, so changing either fails the build.
static_assert(TLzw::kTableSize == 35023 && TLzw::kTableBanks == 137);

// The folder browser's callback has the shell's signature; the chosen folder comes back in the
// text given; a multiple selection's files are appended to a list of texts.
static_assert(std::is_same_v<decltype(&SetSelProc),
                             int (*)(platform::HWND, platform::UINT, platform::LPARAM, platform::LPARAM)>);
// The chosen folder is written into the non-const string, and a bool reports the outcome.
static_assert(
    std::is_same_v<decltype(&GetDirectory), bool (*)(platform::HWND, std::string&, const std::string&)>);
// The result is returned as a new text.
static_assert(
    std::is_same_v<decltype(&DefaultFilter), std::string (*)(const std::string&, const std::string&)>);
// Nothing is returned; the files are appended to the list through its reference.
static_assert(
    std::is_same_v<decltype(&GetMultipleFiles), void (*)(const std::string&, std::vector<std::string>&)>);
