// The texts the library writes into a caller's error buffer for a user to read (the card's PIN,
// the card itself, the certificates it loads, installs and verifies with), in the language of the
// process's code page: Simplified Chinese (GBK) under 936, Traditional Chinese (Big5) under 950,
// English under 437. Each begins with its code, "NC" and four digits, and a blank, as the card
// library's texts do: the client reads a text beginning "NC" as the card library's, in the display
// code page. Texts of a caller's fault (bad buffers and arguments, an unknown mode, an
// uninitialised thread), of an encrypted file and of a card's data file stay English and uncoded:
// they are for the developer.
#pragma once

#include <string>
#include <string_view>

namespace qvcrypt {

// The coded text of the English one (a text of the table in messages.cpp, its "{}" standing for
// the number) in the code page's language; an English text the table lacks comes back as it is.
std::string Say(std::string_view english, int number = 0);

}  // namespace qvcrypt
