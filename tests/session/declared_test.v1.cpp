// The declared shape of QVBaseV1's session record. Compile-time only.
#include <string>
#include <type_traits>

#include "session/globalvar.h"
#include "util/sysdatetime.h"

// TGlobalVar: no virtual operation; the server clock and the three credentials, then the
// keep-alive thread it owns (held privately); its four operations.
static_assert(!std::is_polymorphic_v<TGlobalVar> && std::is_default_constructible_v<TGlobalVar>);
static_assert(std::is_same_v<decltype(&TGlobalVar::m_SysDateTime), TSysDateTime TGlobalVar::*>);
static_assert(std::is_same_v<decltype(&TGlobalVar::m_LoginName), std::string TGlobalVar::*>);
static_assert(std::is_same_v<decltype(&TGlobalVar::m_Password), std::string TGlobalVar::*>);
static_assert(std::is_same_v<decltype(&TGlobalVar::m_CardPassword), std::string TGlobalVar::*>);
static_assert(
    std::is_same_v<decltype(&TGlobalVar::SetLoginInfo),
                   void (TGlobalVar::*)(const std::string&, const std::string&, const std::string&)>);
static_assert(std::is_same_v<decltype(&TGlobalVar::StartAlive), void (TGlobalVar::*)()>);
static_assert(std::is_same_v<decltype(&TGlobalVar::StopAlive), void (TGlobalVar::*)()>);
static_assert(std::is_same_v<decltype(&TGlobalVar::ResetSessionInfo), void (TGlobalVar::*)()>);
