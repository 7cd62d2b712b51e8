// The utility library's names that both editions hold, with the types and signatures their
// callers are written against. QVBase holds them for its own units; QVBaseV1 exports them.
#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/wintypes.h"
#include "util/appregistry.h"
#include "util/as400.h"
#include "util/byteutil.h"
#include "util/dialogfilter.h"
#include "util/dialogs.h"
#include "util/fileutil.h"
#include "util/msgbox.h"
#include "util/registryutil.h"
#include "util/stlutil.h"
#include "util/stringbuffer.h"
#include "util/strutil.h"
#include "util/sysdatetime.h"
#include "util/systemcodepage.h"
#include "util/sysutil.h"
#include "util/validators.h"

// StrUtil: free functions over byte strings taken by constant reference, results by value; the
// numbers are signed 32-bit.
static_assert(std::is_same_v<decltype(&StrUtil::LowerCase), std::string (*)(const std::string&)>);
static_assert(std::is_same_v<decltype(&StrUtil::UpperCase), std::string (*)(const std::string&)>);
static_assert(std::is_same_v<decltype(&StrUtil::TrimLeft), std::string (*)(const std::string&)>);
static_assert(std::is_same_v<decltype(&StrUtil::TrimRight), std::string (*)(const std::string&)>);
static_assert(std::is_same_v<decltype(&StrUtil::Trim), std::string (*)(const std::string&)>);
static_assert(std::is_same_v<decltype(&StrUtil::TrimEx), std::string (*)(const std::string&)>);
static_assert(std::is_same_v<decltype(&StrUtil::ToInt), int32_t (*)(const std::string&)>);
static_assert(std::is_same_v<decltype(&StrUtil::ToString), std::string (*)(int32_t)>);
static_assert(std::is_same_v<decltype(&StrUtil::Replace),
                             std::string (*)(const std::string&, const std::string&, const std::string&)>);
static_assert(
    std::is_same_v<decltype(&StrUtil::FillChar), std::string (*)(const std::string&, int32_t, char, bool)>);
static_assert(std::is_same_v<decltype(&StrUtil::CutStartChar), std::string (*)(const std::string&, char)>);

// TStringBuffer: no base, no virtual operation; sizes and length signed 32-bit; the appends of
// a byte and of a string, the shift operators returning the buffer so that appends chain.
static_assert(!std::is_polymorphic_v<TStringBuffer>);
static_assert(std::is_constructible_v<TStringBuffer, int32_t, int32_t>);
static_assert(std::is_same_v<decltype(&TStringBuffer::Init), void (TStringBuffer::*)(int32_t, int32_t)>);
static_assert(std::is_same_v<decltype(&TStringBuffer::Release), void (TStringBuffer::*)()>);
static_assert(std::is_same_v<decltype(&TStringBuffer::Clear), void (TStringBuffer::*)()>);
static_assert(std::is_same_v<decltype(static_cast<void (TStringBuffer::*)(char)>(&TStringBuffer::Append)),
                             void (TStringBuffer::*)(char)>);
static_assert(
    std::is_same_v<decltype(static_cast<void (TStringBuffer::*)(const std::string&)>(&TStringBuffer::Append)),
                   void (TStringBuffer::*)(const std::string&)>);
static_assert(
    std::is_same_v<decltype(static_cast<TStringBuffer& (TStringBuffer::*)(char)>(&TStringBuffer::operator<<)),
                   TStringBuffer& (TStringBuffer::*)(char)>);
static_assert(std::is_same_v<decltype(static_cast<TStringBuffer& (TStringBuffer::*)(const std::string&)>(
                                 &TStringBuffer::operator<<)),
                             TStringBuffer& (TStringBuffer::*)(const std::string&)>);
static_assert(std::is_same_v<
              decltype(static_cast<void (TStringBuffer::*)(const std::string&)>(&TStringBuffer::operator+=)),
              void (TStringBuffer::*)(const std::string&)>);
static_assert(std::is_same_v<decltype(&TStringBuffer::GetLength), int32_t (TStringBuffer::*)() const>);
static_assert(std::is_same_v<decltype(&TStringBuffer::ToString), std::string (TStringBuffer::*)() const>);

// STLUtil's shapes: a string list, a string map (in byte order of the keys), a record list of
// maps and a table of lists.
static_assert(std::is_same_v<STLUtil::StringList, std::vector<std::string>>);
static_assert(std::is_same_v<STLUtil::StringMap, std::map<std::string, std::string>>);
static_assert(std::is_same_v<STLUtil::RecordList, std::vector<std::map<std::string, std::string>>>);
static_assert(std::is_same_v<STLUtil::StringTable, std::vector<std::vector<std::string>>>);

// STLUtil's writers, readers and queries of both editions: containers read by constant
// reference and filled through a reference, texts and separators by constant reference.
static_assert(
    std::is_same_v<decltype(static_cast<std::string (*)(const STLUtil::StringList&, const std::string&,
                                                        bool)>(&STLUtil::ToString)),
                   std::string (*)(const STLUtil::StringList&, const std::string&, bool)>);
static_assert(
    std::is_same_v<decltype(static_cast<std::string (*)(const STLUtil::StringMap&, const std::string&, bool)>(
                       &STLUtil::ToString)),
                   std::string (*)(const STLUtil::StringMap&, const std::string&, bool)>);
static_assert(
    std::is_same_v<decltype(static_cast<std::string (*)(const STLUtil::RecordList&, const std::string&,
                                                        const std::string&)>(&STLUtil::ToString)),
                   std::string (*)(const STLUtil::RecordList&, const std::string&, const std::string&)>);
static_assert(std::is_same_v<decltype(static_cast<void (*)(const std::string&, const std::string&,
                                                           STLUtil::StringList&)>(&STLUtil::ParseString)),
                             void (*)(const std::string&, const std::string&, STLUtil::StringList&)>);
static_assert(std::is_same_v<decltype(static_cast<void (*)(const std::string&, STLUtil::StringMap&,
                                                           const std::string&)>(&STLUtil::ParseString)),
                             void (*)(const std::string&, STLUtil::StringMap&, const std::string&)>);
static_assert(std::is_same_v<
              decltype(static_cast<void (*)(const std::string&, STLUtil::RecordList&, const std::string&,
                                            const std::string&)>(&STLUtil::ParseString)),
              void (*)(const std::string&, STLUtil::RecordList&, const std::string&, const std::string&)>);
static_assert(
    std::is_same_v<decltype(&STLUtil::SplitLines), void (*)(const std::string&, STLUtil::StringList&)>);
static_assert(
    std::is_same_v<decltype(static_cast<int32_t (*)(const STLUtil::RecordList&, const std::string&,
                                                    const std::string&, bool)>(&STLUtil::IndexOf)),
                   int32_t (*)(const STLUtil::RecordList&, const std::string&, const std::string&, bool)>);
static_assert(std::is_same_v<decltype(&STLUtil::AddVecProperty),
                             void (*)(STLUtil::RecordList&, const STLUtil::RecordList&)>);
static_assert(std::is_same_v<decltype(&STLUtil::GetValue),
                             std::string (*)(const STLUtil::StringMap&, const std::string&)>);

// TSysDateTime's members of both editions: no base, no virtual operation; milliseconds and the
// offset signed 64-bit.
static_assert(!std::is_polymorphic_v<TSysDateTime>);
static_assert(std::is_default_constructible_v<TSysDateTime>);
static_assert(
    std::is_same_v<decltype(static_cast<void (TSysDateTime::*)(int64_t)>(&TSysDateTime::SetDifferent)),
                   void (TSysDateTime::*)(int64_t)>);
static_assert(std::is_same_v<decltype(&TSysDateTime::GetDateTimeSince1970), int64_t (TSysDateTime::*)()>);
static_assert(std::is_same_v<decltype(&TSysDateTime::GetDateTime), std::string (TSysDateTime::*)()>);
static_assert(std::is_same_v<decltype(&TSysDateTime::GetDate), std::string (TSysDateTime::*)()>);
static_assert(std::is_same_v<decltype(&TSysDateTime::ToString), std::string (TSysDateTime::*)(int32_t)>);
static_assert(std::is_same_v<decltype(&TSysDateTime::FillChar),
                             std::string (TSysDateTime::*)(const std::string&, int32_t, char, bool)>);

// Files, registry and system helpers of both editions. Window and key handles are the
// platform's; a registry value map is the standard ordered map of text to text.
static_assert(
    std::is_same_v<decltype(&ReadFromFile), bool (*)(const std::string&, std::string&, const std::string&)>);
static_assert(std::is_same_v<decltype(&WriteTextFile), bool (*)(const std::string&, const std::string&)>);
static_assert(std::is_same_v<decltype(&IsFileExist), bool (*)(const std::string&)>);
static_assert(std::is_same_v<decltype(&GetCurrentDir), std::string (*)()>);
static_assert(std::is_same_v<decltype(&GetFileExtension), std::string (*)(const std::string&)>);
static_assert(
    std::is_same_v<decltype(&MsgBox), int (*)(const std::string&, platform::HWND, const std::string&)>);
static_assert(
    std::is_same_v<decltype(&ErrBox), int (*)(const std::string&, platform::HWND, const std::string&)>);
static_assert(std::is_same_v<decltype(&GetWinVersion), int32_t (*)()>);
static_assert(std::is_same_v<decltype(&IsSystemGB), bool (*)()>);
static_assert(std::is_same_v<decltype(&IsSystemBig5), bool (*)()>);
static_assert(std::is_same_v<decltype(&Min), int32_t (*)(int32_t, int32_t)>);
static_assert(
    std::is_same_v<decltype(static_cast<bool (*)(platform::HKEY, const std::string&,
                                                 std::map<std::string, std::string>&)>(&ReadReg)),
                   bool (*)(platform::HKEY, const std::string&, std::map<std::string, std::string>&)>);
static_assert(std::is_same_v<decltype(&WriteReg), bool (*)(platform::HKEY, const std::string&,
                                                           const std::map<std::string, std::string>&)>);

// The application's registry keys read by an application name given: the map filled.
static_assert(std::is_same_v<decltype(&ReadAppRegistryOf), bool (*)(const std::string&, const std::string&,
                                                                    std::map<std::string, std::string>&)>);

// Field checks and the byte utility of both editions: a text by constant reference, a boolean;
// the date check on three ints.
static_assert(std::is_same_v<decltype(&IsName), bool (*)(const std::string&)>);
static_assert(std::is_same_v<decltype(&IsAllDigit), bool (*)(const std::string&)>);
static_assert(std::is_same_v<decltype(&IsAlphanumeric), bool (*)(const std::string&)>);
static_assert(std::is_same_v<decltype(&IsSimplePasswd), bool (*)(const std::string&)>);
static_assert(std::is_same_v<decltype(&IsDateA), bool (*)(int, int, int)>);
static_assert(std::is_same_v<decltype(&IsDate), bool (*)(const std::string&)>);
static_assert(std::is_same_v<decltype(&IsTime), bool (*)(const std::string&)>);
static_assert(std::is_same_v<decltype(&IsCurrency), bool (*)(const std::string&)>);
static_assert(std::is_same_v<decltype(&IsTelphone), bool (*)(const std::string&)>);
static_assert(std::is_same_v<decltype(&IsEmail), bool (*)(const std::string&)>);
static_assert(std::is_same_v<decltype(&IsCertNo), bool (*)(const std::string&)>);
static_assert(std::is_same_v<decltype(&IsAccount), bool (*)(const std::string&)>);
static_assert(std::is_same_v<decltype(&String2BCD), std::string (*)(const std::string&)>);

// The amount conversion both editions hold.
static_assert(std::is_same_v<decltype(&CurrencyToDouble), double (*)(const std::string&)>);

// The file dialog and its filter helpers of both editions: an entry number unsigned, the
// matching entry's number an int.
static_assert(std::is_same_v<decltype(&OpenFileDlg), std::string (*)(platform::HWND, bool, const std::string&,
                                                                     const std::string&, bool)>);
static_assert(std::is_same_v<decltype(&GetFilterExtension), std::string (*)(const std::string&, uint32_t)>);
static_assert(
    std::is_same_v<decltype(&DefaultFilterIndex), int32_t (*)(const std::string&, const std::string&)>);
