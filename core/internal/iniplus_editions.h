// Internal, not part of the API: shared by the TIniPlus sources (core/iniplus*.cpp).
//
// The one edition step of the shared TIniPlus::LoadStream, defined by each edition's own source
// (core/iniplus.v1.cpp, core/iniplus.base.cpp).
#pragma once

#include <string>

namespace iniplus {

// The edition's ReplaceRetChar: raw line breaks inside values turned into tokens (QVBaseV1
// writes every break it replaces as crToken and has no use for lfToken).
std::string ReplaceRawLineBreaks(const std::string& text, const std::string& crToken,
                                 const std::string& lfToken);

}  // namespace iniplus
