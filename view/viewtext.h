// Texts between the model and the widgets: the model's byte texts are in the process's code page
// (936, 950, 437); widgets show Unicode. Both ways go through the platform's code-page
// conversion.
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace viewtext {

// The model's text as Unicode. A byte sequence that is no character of the code page shows as
// U+FFFD, one per character by the system's character rule; the rest converts as it is.
QString ToUnicode(std::string_view bytes);

// A typed text in the code page; false (bytes untouched) when a character of it has no place in
// the code page.
bool FromUnicode(const QString& text, std::string& bytes);

// A memo's text as a text widget holds it: each line break (CR LF, or a lone CR) one LF.
std::string LineFeeds(std::string_view text);

// The position in ToUnicode(text) that stands for the byte offset of text (each line break one
// character when crlfAsOne, as LineFeeds gives it).
int UnicodeOffset(std::string_view text, size_t byteOffset, bool crlfAsOne = false);

// A caption without its accelerator marks: "&File" shows "File", "&&" one '&'.
QString WithoutAccelerators(const QString& caption);

}  // namespace viewtext
