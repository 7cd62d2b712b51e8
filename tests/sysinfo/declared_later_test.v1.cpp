// The declared shapes of QVBaseV1's own units that live beside the system information: the
// language object, the style tables, the per-thread object block and the login result's
// sections. Compile-time only.
#include <cstdint>
#include <map>
#include <string>
#include <type_traits>

#include "core/ini.h"
#include "core/iniplus.h"
#include "sysinfo/infoprop.h"
#include "sysinfo/sysinfo.h"
#include "sysinfo/syspattern.h"
#include "sysinfo/threadobjects.h"
#include "sysinfo/translate.h"
#include "util/stlutil.h"
#include "vcl/graphics.h"

// TTranslate: no virtual operation; its four members in order; its operations.
static_assert(!std::is_polymorphic_v<TTranslate> && std::is_default_constructible_v<TTranslate>);
static_assert(
    std::is_same_v<decltype(&TTranslate::text), std::string TTranslate::*> &&
    std::is_same_v<decltype(&TTranslate::table), std::map<std::string, std::string> TTranslate::*> &&
    std::is_same_v<decltype(&TTranslate::languageName), std::string TTranslate::*> &&
    std::is_same_v<decltype(&TTranslate::charset), unsigned char TTranslate::*>);
static_assert(std::is_same_v<decltype(&TTranslate::Translate),
                             std::string (TTranslate::*)(const std::string&, bool) const> &&
              std::is_same_v<decltype(&TTranslate::TranslateIni), void (TTranslate::*)(TIni&)> &&
              std::is_same_v<decltype(&TTranslate::TranslateIniPlus), void (TTranslate::*)(TIniPlus&)> &&
              std::is_same_v<decltype(&TTranslate::Prepare), void (TTranslate::*)()>);

// TSysPattern: one virtual operation, its destructor; its tables and pixels per inch; its
// operations.
static_assert(std::has_virtual_destructor_v<TSysPattern> && std::is_default_constructible_v<TSysPattern>);
static_assert(
    std::is_same_v<decltype(&TSysPattern::colors), std::map<std::string, int32_t> TSysPattern::*> &&
    std::is_same_v<decltype(&TSysPattern::fontSizes), std::map<std::string, int32_t> TSysPattern::*> &&
    std::is_same_v<decltype(&TSysPattern::pixelsPerInch), int TSysPattern::*>);
static_assert(
    std::is_same_v<decltype(&TSysPattern::GetColor), int32_t (TSysPattern::*)(const std::string&)> &&
    std::is_same_v<decltype(&TSysPattern::ApplyFont),
                   void (TSysPattern::*)(vcl::TFont*, const std::string&)> &&
    std::is_same_v<decltype(&TSysPattern::SetColors), void (TSysPattern::*)(const STLUtil::StringMap&)>);

// The per-thread object block: six owning slots in their order, the calling thread's block.
static_assert(
    std::is_same_v<decltype(&ThreadObjects::com), ThreadSlot<TQVCom> ThreadObjects::*> &&
    std::is_same_v<decltype(&ThreadObjects::crypt), ThreadSlot<TQVCrypt> ThreadObjects::*> &&
    std::is_same_v<decltype(&ThreadObjects::sysProperty), ThreadSlot<TSysProperty> ThreadObjects::*> &&
    std::is_same_v<decltype(&ThreadObjects::translate), ThreadSlot<TTranslate> ThreadObjects::*> &&
    std::is_same_v<decltype(&ThreadObjects::sysInfo), ThreadSlot<SysInfo> ThreadObjects::*> &&
    std::is_same_v<decltype(&ThreadObjects::globalVar), ThreadSlot<TGlobalVar> ThreadObjects::*>);
static_assert(std::is_same_v<decltype(&CurrentThreadObjects), ThreadObjects& (*)()>);

// The login result's sections, written into the caller's TInfoProp; the style tables are a
// part of the system information in this edition.
static_assert(std::is_same_v<decltype(&SysInfo::ToInfoProp), void (SysInfo::*)(TInfoProp&) const> &&
              std::is_same_v<decltype(&SysInfo::SysPattern), TSysPattern SysInfo::*>);
