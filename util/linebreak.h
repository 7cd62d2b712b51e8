// ConvertReturnToCode: the line breaks of a value written as tokens, so that the value fits on
// one line of a record text; and ConvertReturnToDosRN, which makes every line break CR LF.
//
// QVBaseV1 writes every line break (CR LF, a lone CR, a lone LF) as one token and exports the
// function. QVBase writes CR LF and a lone CR as the CR token and a lone LF as the LF token;
// its record writer calls it with "<+Rx7Ytsc/>" and "<+Nx7Ytsc/>".
#pragma once

#include <string>

#include "core/export.h"

#if QV_EDITION_V1
QV_V1_API std::string ConvertReturnToCode(const std::string& text, const std::string& token);
// Every lone CR and every lone LF becomes CR LF; CR LF pairs and all other bytes stay.
QV_V1_API std::string ConvertReturnToDosRN(const std::string& text);
#else
std::string ConvertReturnToCode(const std::string& text, const std::string& crToken,
                                const std::string& lfToken);
#endif
