// Line breaks inside values: written as tokens so that a value fits on one line of a record
// text, turned back, and (ConvertReturnToDosRN) made CR LF everywhere.
//
// The tokens are "<+Rx7Ytsc/>" (CR LF, and in QVBase a lone CR) and "<+Nx7Ytsc/>" (in QVBase a
// lone LF), defined here once for every record writer and reader.
//
// ConvertReturnToCode:
// QVBaseV1 writes every line break (CR LF, a lone CR, a lone LF) as one token and exports the
// function. QVBase writes CR LF and a lone CR as the CR token and a lone LF as the LF token;
// its record writer calls it with linebreak::kCrToken and linebreak::kLfToken.
#pragma once

#include <string>
#include <string_view>

#include "edition/export.h"

namespace linebreak {

inline constexpr std::string_view kCrToken = "<+Rx7Ytsc/>";
inline constexpr std::string_view kLfToken = "<+Nx7Ytsc/>";

// The form in which QVBase's containers and list and map joiners write values: every CR LF as
// kCrToken, then every remaining LF as kLfToken; a CR that no LF follows stays.
std::string Escape(std::string_view text);
// Every kCrToken turned back into CR LF and every kLfToken into LF (what replacing all of the
// first and then all of the second gives).
std::string Unescape(std::string_view text);

// CR LF and a lone CR become crToken, a lone LF lfToken; every other byte is copied.
std::string ToTokens(std::string_view text, std::string_view crToken, std::string_view lfToken);

// Whether the text holds an LF (or, with cr set, a CR or an LF): the writers' test for a value
// that is written with tokens. The whole text is scanned without a call, which suits the short
// values of a record text.
inline bool Holds(std::string_view text, bool cr) {
  unsigned found = 0;
  for (char c : text) found |= static_cast<unsigned>(c == '\n') | (static_cast<unsigned>(c == '\r') & cr);
  return found != 0;
}

}  // namespace linebreak

#if QV_EDITION_V1
QV_V1_API std::string ConvertReturnToCode(const std::string& text, const std::string& token);
// Every lone CR and every lone LF becomes CR LF; CR LF pairs and all other bytes stay.
QV_V1_API std::string ConvertReturnToDosRN(const std::string& text);
#else
std::string ConvertReturnToCode(const std::string& text, const std::string& crToken,
                                const std::string& lfToken);
#endif
