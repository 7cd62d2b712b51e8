// The installation a stand-in was loaded from: the folder above the one that holds its library
// ("<installation>/bin/QVCom.so"), where it finds its data when no setting names another place.
#pragma once

#include <string>

namespace standin {

// The installation folder with its final '/', through platform::LibraryFileOf of this code's
// own address (the stand-in's library; a program's file when linked into one); empty when the
// file is unknown.
std::string InstallationFolder();

}  // namespace standin
