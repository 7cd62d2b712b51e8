// Internal, not part of the API: what the sources of the communication wrapper share
// (bridges/qvcom*.cpp): QVCom's name in the buffer refusals, the transaction call, the check of
// requests written from records, and the one step each edition does its own way.
#pragma once

#include <string>
#include <string_view>

#include "bridges/internal/outsidebuffers.h"
#include "bridges/qvcom.h"
#include "edition/exception.h"

namespace qvcomwrap {

// QVCom as the shared buffer helpers name it in their refusals.
inline constexpr outsidebuffers::Library kQVCom{"QVCom"};

// Refuses one field of a request record that the record text cannot carry: a name holding "=",
// " ;", CR or LF, or a value holding " ;" or a line break the writer leaves raw (a lone CR when
// loneCrRaw is set, as QVIniPlus writes it; TIniPlus writes every line break as a token). The
// TException names the section and the field, never the value (it may be a password).
void CheckField(std::string_view section, std::string_view name, std::string_view value, bool loneCrRaw);

// CheckField for every field of a section's records (a list of maps of texts), and the
// section's name itself, which must hold no line break.
template <class Records>
void CheckSection(std::string_view section, const Records& records, bool loneCrRaw) {
  if (section.find_first_of("\r\n") != std::string_view::npos)
    throw TException("Request section name [" + std::string(section) + "] holds a line break.");
  for (const auto& record : records) {
    for (const auto& [name, value] : record) CheckField(section, name, value, loneCrRaw);
  }
}

// Ordinal 22 with the request text: the reply text (up to its NUL), QVCom's buffer given back;
// QVCom's error text thrown when it answers false. With readSpeed the speed is read after
// success, before the reply is copied.
std::string Transact(TQVCom& com, int kind, const std::string& code, const std::string& request,
                     bool replaceRet, bool readSpeed);

// Ordinal 25 with the request text and the extra text: the reply text, the speed read.
std::string CofaceText(TQVCom& com, int kind, const std::string& code, const std::string& request,
                       const std::string& extra);

// Binds the calling thread to the session of the thread given (ordinal 29); QVCom's error text
// thrown.
void BindThread(const TQVCom& com, platform::DWORD threadId);

namespace edition {
// The edition's Comm of a request text (bridges/qvcom.v1.cpp, bridges/qvcom.base.cpp): QVBase
// through the checked QVString form, QVBaseV1 straight to QVCom, reading the speed.
std::string Comm(TQVCom& com, int kind, const std::string& code, const std::string& request, bool replaceRet);
}  // namespace edition

}  // namespace qvcomwrap
