// Line breaks inside values: written as tokens so that a value fits on one line of a record
// text, turned back, and (ConvertReturnToDosRN) made CR LF everywhere.
//
// ConvertReturnToCode:
// QVBaseV1 writes every line break (CR LF, a lone CR, a lone LF) as one token and exports the
// function. QVBase writes CR LF and a lone CR as the CR token and a lone LF as the LF token;
// its record writer calls it with "<+Rx7Ytsc/>" and "<+Nx7Ytsc/>".
#pragma once

#include <string>
#include <string_view>

#include "core/export.h"

// The form in which QVBase's containers and list and map joiners write values: every CR LF as
// "<+Rx7Ytsc/>", then every remaining LF as "<+Nx7Ytsc/>"; a CR that no LF follows stays.
std::string EscapeLineBreaks(std::string_view text);
// Every "<+Rx7Ytsc/>" turned back into CR LF and every "<+Nx7Ytsc/>" into LF (what replacing
// all of the first and then all of the second gives).
std::string UnescapeLineBreaks(std::string_view text);

#if QV_EDITION_V1
QV_V1_API std::string ConvertReturnToCode(const std::string& text, const std::string& token);
// Every lone CR and every lone LF becomes CR LF; CR LF pairs and all other bytes stay.
QV_V1_API std::string ConvertReturnToDosRN(const std::string& text);
#else
std::string ConvertReturnToCode(const std::string& text, const std::string& crToken,
                                const std::string& lfToken);
#endif
