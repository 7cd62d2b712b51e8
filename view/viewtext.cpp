/*
 * Converts the model's code-page byte texts to and from Qt's Unicode strings, and maps byte
 * offsets and captions to what widgets show. ToUnicode and FromUnicode both pass through UTF-8 by
 * way of the platform's code-page conversion, with kAnsiCodePage standing for the process's ANSI
 * code page. UnicodeOffset is built on ToUnicode and LineFeeds, so it counts the same characters
 * the widget holds.
 */
#include "view/viewtext.h"

#include <algorithm>

#include "platform/codepage.h"

namespace viewtext {

namespace {

QString FromUtf8(const std::string& utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace

QString ToUnicode(std::string_view bytes, unsigned codePage) {
  if (bytes.empty()) return {};
  // ASCII converts as it stands, in every code page the process may have.
  if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
  if (codePage == kAnsiCodePage) codePage = platform::GetACP();
  std::string utf8;
  // The whole text converts in one call; only when that fails does the slower per-character pass
  // below run.
  if (platform::ConvertCodePage(bytes, codePage, platform::kCodePageUtf8, utf8)) return FromUtf8(utf8);
  // Character by character, so that one bad byte costs one character only.
  QString text;
  for (size_t i = 0; i < bytes.size();) {
    // Clamped so that a lead byte at the end cannot reach past the text.
    const size_t length = std::min(platform::CharLengthIn(codePage, bytes, i), bytes.size() - i);
    std::string one;
    if (platform::ConvertCodePage(bytes.substr(i, length), codePage, platform::kCodePageUtf8, one)) {
      text += FromUtf8(one);
    } else {
      text += QChar(QChar::ReplacementCharacter);
    }
    i += length;
  }
  return text;
}

// The result goes into a temporary first, so on failure the caller's bytes stay as they were.
bool FromUnicode(const QString& text, std::string& bytes, unsigned codePage) {
  const QByteArray utf8 = text.toUtf8();
  std::string converted;
  if (!platform::ConvertCodePage(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())),
                                 platform::kCodePageUtf8,
                                 codePage == kAnsiCodePage ? platform::GetACP() : codePage, converted))
    return false;
  bytes = std::move(converted);
  return true;
}

std::string LineFeeds(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // A CR that is followed by LF is dropped and the LF is kept, so "a\r\nb\rc" becomes "a\nb\nc".
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out.push_back(text[i] == '\r' ? '\n' : text[i]);
  }
  return out;
}

int UnicodeOffset(std::string_view text, size_t byteOffset, bool crlfAsOne, unsigned codePage) {
  const std::string_view prefix = text.substr(0, std::min(byteOffset, text.size()));
  if (!crlfAsOne) return static_cast<int>(ToUnicode(prefix, codePage).size());
  // For text "a\r\nb" at byte offset 3, the prefix "a\r\n" becomes "a\n", which gives 2; without
  // crlfAsOne it gives 3.
  return static_cast<int>(ToUnicode(LineFeeds(prefix), codePage).size());
}

QString WithoutAccelerators(const QString& caption) {
  QString out;
  out.reserve(caption.size());
  for (qsizetype i = 0; i < caption.size(); ++i) {
    // An '&' keeps the character after it, so "&&" keeps one '&'. A trailing '&' has nothing after
    // it and stays.
    if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) ++i;
    out += caption[i];
  }
  return out;
}

}  // namespace viewtext
