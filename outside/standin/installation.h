// The installation a stand-in was loaded from: the folder above the one that holds its library
// ("<installation>/bin/QVCom.so"), where it finds its data when no setting names another place.
#pragma once

#include <string>

namespace standin {

// The installation folder with its final '/', through platform::LibraryFileOf of this code's
// own address (the stand-in's library; a program's file when linked into one): a path text in
// the ANSI code page, as the library's paths are, which the platform's file functions take and
// platform::NativePath turns into the file system's name. Empty when the file is unknown or
// the code page cannot hold its name.
std::string InstallationFolder();

}  // namespace standin
