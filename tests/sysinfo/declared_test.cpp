// The system information's, settings' and reference data's names that both editions hold, with
// the types and signatures their callers are written against.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "core/ini.h"
#include "core/iniplus.h"
#include "platform/wintypes.h"
#include "sysinfo/appregistry.h"
#include "sysinfo/controlchecks.h"
#include "sysinfo/datahandler.h"
#include "sysinfo/datestrings.h"
#include "sysinfo/infoprop.h"
#include "sysinfo/listviewrow.h"
#include "sysinfo/loader.h"
#include "sysinfo/messageboxes.h"
#include "sysinfo/messagetext.h"
#include "sysinfo/sysinfo.h"
#include "sysinfo/sysproperty.h"
#include "vcl/buttons.h"
#include "vcl/controls.h"
#include "vcl/listview.h"
#include "vcl/stdctrls.h"
#include "vcl/sysutils.h"

// SysInfo: no virtual operation; its parts as members, in this order of construction. Each
// part's one virtual operation is its destructor.
static_assert(!std::is_polymorphic_v<SysInfo>);
// decltype on a member named without parentheses gives its declared type, so each part must be a
// by-value member of exactly that class. A pointer, a reference or a derived type fails.
static_assert(std::is_same_v<decltype(SysInfo::BaseInfo), TBaseInfo>);
static_assert(std::is_same_v<decltype(SysInfo::CommInfo), TCommInfo>);
static_assert(std::is_same_v<decltype(SysInfo::UserInfo), TUserInfo>);
static_assert(std::is_same_v<decltype(SysInfo::CorpInfo), TCorpInfo>);
static_assert(std::is_same_v<decltype(SysInfo::BusiInfo), TBusiInfo>);
static_assert(std::is_same_v<decltype(SysInfo::LocalFile), TLocalFile>);
static_assert(std::is_same_v<decltype(SysInfo::LocalInfo), TLocalInfo>);
// SysInfo holding polymorphic members does not make it polymorphic, because is_polymorphic looks
// only at its own virtual functions and bases. The virtual destructors make deleting a derived
// object through a pointer to any of these part types well-defined.
static_assert(std::has_virtual_destructor_v<TBaseInfo> && std::has_virtual_destructor_v<TCommInfo> &&
              std::has_virtual_destructor_v<TUserInfo> && std::has_virtual_destructor_v<TCorpInfo> &&
              std::has_virtual_destructor_v<TBusiInfo> && std::has_virtual_destructor_v<TLocalFile> &&
              std::has_virtual_destructor_v<TLocalInfo>);

// The installation layout's installation-wide paths, from the installation folder; the loader
// over the SysInfo given.
static_assert(
    std::is_same_v<decltype(&TLocalFile::InitLocalFiles), void (TLocalFile::*)(const std::string&)>);
// LoadSysInfo takes a non-const SysInfo pointer, matching the declared type of g_SysInfo, so that
// global can be passed as it stands.
static_assert(std::is_same_v<decltype(&LoadSysInfo), void (*)(SysInfo*)>);

// Common routines: a text mapped into the code page; message boxes with a text, a caption and
// the flags, the question box and the message box answering the button pressed.
static_assert(std::is_same_v<decltype(&GetMappedText), std::string (*)(const std::string&)>);
// ShowMessageBox and ShowQuestionBox return an int. ShowInfoBox and ShowErrorBox return void,
// leaving the caller nothing to test.
static_assert(std::is_same_v<decltype(&ShowMessageBox),
                             int (*)(const std::string&, const std::string&, platform::UINT)>);
static_assert(std::is_same_v<decltype(&ShowInfoBox), void (*)(const std::string&, const std::string&)>);
static_assert(std::is_same_v<decltype(&ShowErrorBox), void (*)(const std::string&, const std::string&)>);
// ShowQuestionBox takes only the text, with no caption or flags.
static_assert(std::is_same_v<decltype(&ShowQuestionBox), int (*)(const std::string&)>);

// Dates and strings between the standard string and the class library's (AnsiString is the
// standard string); the date parser gives the class library's date.
static_assert(std::is_same_v<vcl::AnsiString, std::string>);
// The parser's result is the class library's vcl::TDateTime rather than a standard type.
static_assert(std::is_same_v<decltype(&ParseYmdDate), vcl::TDateTime (*)(const std::string&)>);
// Because AnsiString is asserted above to be std::string, ToAnsiString and ToStdString both have
// the type std::string (*)(const std::string&). Swapping one for the other therefore compiles.
static_assert(std::is_same_v<decltype(&ToAnsiString), vcl::AnsiString (*)(const std::string&)>);
static_assert(std::is_same_v<decltype(&ToStdString), std::string (*)(const vcl::AnsiString&)>);

// A list view row of texts; the password and control checks over the class library's edits,
// the cancel button a bitmap button, the ok flag by reference.
static_assert(std::is_same_v<decltype(&AddListViewRow),
                             void (*)(const std::vector<std::string>&, vcl::TCustomListView*, bool)>);
// The edit is a non-const TCustomEdit pointer, followed by an int and a flag, and the check
// returns a bool.
static_assert(std::is_same_v<decltype(&CheckNumericPassword), bool (*)(vcl::TCustomEdit*, int, bool)>);
// The exit form inserts the cancel button before the int, as a const TBitBtn pointer. It is the
// only control pointer among these checks taken as const.
static_assert(std::is_same_v<decltype(&CheckNumericPasswordOnExit),
                             bool (*)(vcl::TCustomEdit*, const vcl::TBitBtn*, int, bool)>);
// The flag is a non-const bool&, so a literal or a temporary cannot be passed for it; the function
// also returns a bool of its own.
static_assert(
    std::is_same_v<decltype(&CheckEditControls), bool (*)(bool&, vcl::TWinControl*, vcl::TObject*)>);

// TInfoProp: the line and field separators and the sections, a map of name to a map of key to
// value, which its users fill directly; its text form.
static_assert(std::is_default_constructible_v<TInfoProp>);
// The separators are public std::string data members, checked directly by decltype on the member
// names.
static_assert(std::is_same_v<decltype(TInfoProp::lineSeparator), std::string>);
static_assert(std::is_same_v<decltype(TInfoProp::fieldSeparator), std::string>);
// In this map of maps, both the section names and the keys within each section are ordered and
// unique, so each section holds one value per key.
static_assert(
    std::is_same_v<decltype(TInfoProp::sections), std::map<std::string, std::map<std::string, std::string>>>);
// ToString is const, so a TInfoProp can be rendered without being modified; the text format itself
// is not checked.
static_assert(std::is_same_v<decltype(&TInfoProp::ToString), std::string (TInfoProp::*)() const>);

// The shared business constants both editions hold: standard strings.
static_assert(std::is_same_v<decltype(MaxAmountText), const std::string>);
static_assert(std::is_same_v<decltype(ZeroAmountText), const std::string>);
static_assert(std::is_same_v<decltype(AttachmentText), const std::string>);

// The application's registry keys under the current application's name: all values of a
// sub-key into a map, and every pair of a map written.
static_assert(std::is_same_v<decltype(&ReadAppRegistry),
                             bool (*)(const std::string&, std::map<std::string, std::string>&)>);
// WriteAppRegistry reads the map through a constant reference. Like ReadAppRegistry, it returns a
// bool to its caller.
static_assert(std::is_same_v<decltype(&WriteAppRegistry),
                             bool (*)(const std::string&, const std::map<std::string, std::string>&)>);

// TSysProperty: one virtual operation, the destructor. Texts by constant reference, results by
// value; a string map is the standard map of text to text, a record list a vector of them.
static_assert(std::has_virtual_destructor_v<TSysProperty>);
// Clear and the two Load methods after it take no arguments and are not const, so each needs a
// modifiable TSysProperty.
static_assert(std::is_same_v<decltype(&TSysProperty::Clear), void (TSysProperty::*)()>);
static_assert(std::is_same_v<decltype(&TSysProperty::LoadBaseProp), bool (TSysProperty::*)()>);
static_assert(std::is_same_v<decltype(&TSysProperty::LoadWithKey), bool (TSysProperty::*)()>);
// The four LoadEncrypt methods share one shape: a text, then an output container by non-const
// reference, and a bool result.
static_assert(std::is_same_v<decltype(&TSysProperty::LoadEncryptIni),
                             bool (TSysProperty::*)(const std::string&, TIni&)>);
static_assert(std::is_same_v<decltype(&TSysProperty::LoadEncryptIniPlus),
                             bool (TSysProperty::*)(const std::string&, TIniPlus&)>);
static_assert(
    std::is_same_v<decltype(&TSysProperty::LoadEncryptProp),
                   bool (TSysProperty::*)(const std::string&, std::map<std::string, std::string>&)>);
// LoadEncryptStream fills a caller's std::string rather than a parsed container.
static_assert(std::is_same_v<decltype(&TSysProperty::LoadEncryptStream),
                             bool (TSysProperty::*)(const std::string&, std::string&)>);
// LoadDataDef takes only its output string and returns bool, like the other Load methods.
static_assert(std::is_same_v<decltype(&TSysProperty::LoadDataDef), bool (TSysProperty::*)(std::string&)>);
// GetAllChild is const, unlike the Load methods. It returns an int32_t while also filling the
// caller's vector.
static_assert(
    std::is_same_v<decltype(&TSysProperty::GetAllChild),
                   int32_t (TSysProperty::*)(const std::string&, std::vector<std::string>&, bool) const>);

// TSysProperty's lookups in fixed sections: one text in, one text out.
static_assert(std::is_same_v<decltype(&TSysProperty::GetCcyNbr),
                             std::string (TSysProperty::*)(const std::string&) const>);
// Each C_ lookup has the same type as its plain counterpart, such as GetCcyNbr and GetC_CcyNbr, so
// the compiler catches no mix-up between them.
static_assert(std::is_same_v<decltype(&TSysProperty::GetC_CcyNbr),
                             std::string (TSysProperty::*)(const std::string&) const>);
static_assert(std::is_same_v<decltype(&TSysProperty::GetBbkNbr),
                             std::string (TSysProperty::*)(const std::string&) const>);
static_assert(std::is_same_v<decltype(&TSysProperty::GetC_BbkNbr),
                             std::string (TSysProperty::*)(const std::string&) const>);
static_assert(std::is_same_v<decltype(&TSysProperty::GetCcyIco),
                             std::string (TSysProperty::*)(const std::string&) const>);
static_assert(std::is_same_v<decltype(&TSysProperty::GetCcyUnt),
                             std::string (TSysProperty::*)(const std::string&) const>);
static_assert(std::is_same_v<decltype(&TSysProperty::GetCorPst),
                             std::string (TSysProperty::*)(const std::string&) const>);
static_assert(std::is_same_v<decltype(&TSysProperty::GetC_CorPst),
                             std::string (TSysProperty::*)(const std::string&) const>);
static_assert(std::is_same_v<decltype(&TSysProperty::GetCtfTyp),
                             std::string (TSysProperty::*)(const std::string&) const>);
static_assert(std::is_same_v<decltype(&TSysProperty::GetC_CtfTyp),
                             std::string (TSysProperty::*)(const std::string&) const>);
static_assert(std::is_same_v<decltype(&TSysProperty::GetCtnCod),
                             std::string (TSysProperty::*)(const std::string&) const>);
static_assert(std::is_same_v<decltype(&TSysProperty::GetC_CtnCod),
                             std::string (TSysProperty::*)(const std::string&) const>);
// From here, several lookups are asserted only in their C_ form, with no plain counterpart
// checked.
static_assert(std::is_same_v<decltype(&TSysProperty::GetC_UsrTyp),
                             std::string (TSysProperty::*)(const std::string&) const>);
static_assert(std::is_same_v<decltype(&TSysProperty::GetC_UsrSts),
                             std::string (TSysProperty::*)(const std::string&) const>);
static_assert(std::is_same_v<decltype(&TSysProperty::GetC_IntCod),
                             std::string (TSysProperty::*)(const std::string&) const>);
static_assert(std::is_same_v<decltype(&TSysProperty::GetC_StsCod),
                             std::string (TSysProperty::*)(const std::string&) const>);
static_assert(std::is_same_v<decltype(&TSysProperty::GetC_AccItm),
                             std::string (TSysProperty::*)(const std::string&) const>);
static_assert(std::is_same_v<decltype(&TSysProperty::GetAgcTyp),
                             std::string (TSysProperty::*)(const std::string&) const>);
static_assert(std::is_same_v<decltype(&TSysProperty::GetC_AgcTyp),
                             std::string (TSysProperty::*)(const std::string&) const>);
static_assert(std::is_same_v<decltype(&TSysProperty::GetAgpTyp),
                             std::string (TSysProperty::*)(const std::string&) const>);
static_assert(std::is_same_v<decltype(&TSysProperty::GetC_AgpTyp),
                             std::string (TSysProperty::*)(const std::string&) const>);
static_assert(std::is_same_v<decltype(&TSysProperty::GetSalTyp),
                             std::string (TSysProperty::*)(const std::string&) const>);
static_assert(std::is_same_v<decltype(&TSysProperty::GetC_SalTyp),
                             std::string (TSysProperty::*)(const std::string&) const>);
static_assert(std::is_same_v<decltype(&TSysProperty::GetC_IntTyp),
                             std::string (TSysProperty::*)(const std::string&) const>);
static_assert(std::is_same_v<decltype(&TSysProperty::GetFilter),
                             std::string (TSysProperty::*)(const std::string&) const>);
static_assert(std::is_same_v<decltype(&TSysProperty::GetBusCod),
                             std::string (TSysProperty::*)(const std::string&) const>);
static_assert(std::is_same_v<decltype(&TSysProperty::GetC_BusCod),
                             std::string (TSysProperty::*)(const std::string&) const>);
static_assert(std::is_same_v<decltype(&TSysProperty::GetStlChn),
                             std::string (TSysProperty::*)(const std::string&) const>);
static_assert(std::is_same_v<decltype(&TSysProperty::GetC_StlChn),
                             std::string (TSysProperty::*)(const std::string&) const>);
static_assert(std::is_same_v<decltype(&TSysProperty::GetC_ReqSts),
                             std::string (TSysProperty::*)(const std::string&) const>);
static_assert(std::is_same_v<decltype(&TSysProperty::GetC_RtnFlg),
                             std::string (TSysProperty::*)(const std::string&) const>);
static_assert(std::is_same_v<decltype(&TSysProperty::GetC_OprChn),
                             std::string (TSysProperty::*)(const std::string&) const>);
static_assert(std::is_same_v<decltype(&TSysProperty::GetC_OprCod),
                             std::string (TSysProperty::*)(const std::string&) const>);
static_assert(std::is_same_v<decltype(&TSysProperty::GetC_OrdSta),
                             std::string (TSysProperty::*)(const std::string&) const>);
static_assert(std::is_same_v<decltype(&TSysProperty::GetC_OrdSts),
                             std::string (TSysProperty::*)(const std::string&) const>);
static_assert(std::is_same_v<decltype(&TSysProperty::GetC_AvlTyp),
                             std::string (TSysProperty::*)(const std::string&) const>);
static_assert(std::is_same_v<decltype(&TSysProperty::GetC_DrfTim),
                             std::string (TSysProperty::*)(const std::string&) const>);
static_assert(std::is_same_v<decltype(&TSysProperty::GetBusCtr),
                             std::string (TSysProperty::*)(const std::string&) const>);
// GetEmergency is the one lookup in this group that takes two texts.
static_assert(std::is_same_v<decltype(&TSysProperty::GetEmergency),
                             std::string (TSysProperty::*)(const std::string&, const std::string&) const>);
static_assert(std::is_same_v<decltype(&TSysProperty::GetLinker),
                             std::string (TSysProperty::*)(const std::string&) const>);
// GetAttachMaxNum returns an int32_t rather than text. The three after it take no argument at all.
static_assert(std::is_same_v<decltype(&TSysProperty::GetAttachMaxNum),
                             int32_t (TSysProperty::*)(const std::string&) const>);
static_assert(std::is_same_v<decltype(&TSysProperty::GetMaxPackageOpr), int32_t (TSysProperty::*)() const>);
static_assert(std::is_same_v<decltype(&TSysProperty::GetMaxPackageAuth), int32_t (TSysProperty::*)() const>);
static_assert(std::is_same_v<decltype(&TSysProperty::GetCertRenewDays), int32_t (TSysProperty::*)() const>);

// TSysProperty's whole sections and records by a section's name, the currencies and the host's
// error texts.
static_assert(std::is_same_v<decltype(static_cast<std::map<std::string, std::string> (TSysProperty::*)(
                                          const std::string&) const>(&TSysProperty::GetSysParam)),
                             std::map<std::string, std::string> (TSysProperty::*)(const std::string&) const>);
// The cast selects GetHostParam's overload that returns a map from a std::string. With the TIni&
// and QVString forms also asserted, which overload a call site reaches depends on the exact
// argument types it passes.
static_assert(std::is_same_v<decltype(static_cast<std::map<std::string, std::string> (TSysProperty::*)(
                                          const std::string&) const>(&TSysProperty::GetHostParam)),
                             std::map<std::string, std::string> (TSysProperty::*)(const std::string&) const>);
// GetHostExpand's map-returning form is likewise selected by cast, apart from its TIni& filling
// form.
static_assert(std::is_same_v<decltype(static_cast<std::map<std::string, std::string> (TSysProperty::*)(
                                          const std::string&) const>(&TSysProperty::GetHostExpand)),
                             std::map<std::string, std::string> (TSysProperty::*)(const std::string&) const>);
// This GetLC overload returns a vector of maps by value, while its TIniPlus& form fills the
// caller's container.
static_assert(std::is_same_v<
              decltype(static_cast<std::vector<std::map<std::string, std::string>> (TSysProperty::*)(
                           const std::string&) const>(&TSysProperty::GetLC)),
              std::vector<std::map<std::string, std::string>> (TSysProperty::*)(const std::string&) const>);
// CcyNbrToCod and CcyCodToNbr share one signature, so passing input meant for one direction to the
// other compiles; only their names tell them apart.
static_assert(std::is_same_v<decltype(&TSysProperty::CcyNbrToCod),
                             std::string (TSysProperty::*)(const std::string&) const>);
static_assert(std::is_same_v<decltype(&TSysProperty::CcyCodToNbr),
                             std::string (TSysProperty::*)(const std::string&) const>);
static_assert(std::is_same_v<decltype(&TSysProperty::GetCcyName),
                             std::string (TSysProperty::*)(const std::string&) const>);
// GetHostError takes one text and returns one text by value, like the fixed-section lookups above.
static_assert(std::is_same_v<decltype(&TSysProperty::GetHostError),
                             std::string (TSysProperty::*)(const std::string&) const>);
