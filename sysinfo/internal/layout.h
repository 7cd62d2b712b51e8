// Internal to the installation layout (TLocalFile::InitLocalFiles, sysinfo/layout.cpp): the two
// steps each edition does its own way.
#pragma once

#include <string>

class TLocalFile;

namespace layout {

// QVBase's transaction-code file, laid out with the installation and again with the user's
// folders.
inline constexpr char kTrsCodFile[] = "SysProp\\TRSCOD.INI";

// Sets the installation folder as the root: QVBase publishes it in the store (the part has no
// setter for it), QVBaseV1 holds it in the part.
void PutRoot(TLocalFile& files, const std::string& root);

// The name of the current language, which chooses the help files: QVBase asks the language
// database (the empty text when it fails), QVBaseV1 the calling thread's language object.
std::string LanguageName();

}  // namespace layout
