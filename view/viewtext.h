// Texts between the model and the widgets: the model's byte texts are in the process's code page
// (936, 950, 437), or in the code page of the character set of the font they are drawn in (a
// control whose font is GB2312 holds GBK texts under every code page); widgets show Unicode. Both
// ways go through the platform's code-page conversion.
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace viewtext {

// The ANSI code page, where a code page is asked for.
inline constexpr unsigned kAnsiCodePage = 0;

// The model's text in the code page as Unicode. A byte sequence that is no character of the code
// page shows as U+FFFD, one per character by the code page's character rule; the rest converts
// as it is.
QString ToUnicode(std::string_view bytes, unsigned codePage = kAnsiCodePage);

// A typed text in the code page; false (bytes untouched) when a character of it has no place in
// the code page.
bool FromUnicode(const QString& text, std::string& bytes, unsigned codePage = kAnsiCodePage);

// A memo's text as a text widget holds it: each line break (CR LF, or a lone CR) one LF.
std::string LineFeeds(std::string_view text);

// The position in ToUnicode(text, codePage) that stands for the byte offset of text (each line
// break one character when crlfAsOne, as LineFeeds gives it).
int UnicodeOffset(std::string_view text, size_t byteOffset, bool crlfAsOne = false,
                  unsigned codePage = kAnsiCodePage);

// A caption without its accelerator marks: "&File" shows "File", "&&" one '&'.
QString WithoutAccelerators(const QString& caption);

}  // namespace viewtext
