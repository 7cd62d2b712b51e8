/*
 * Reads seed-file text line by line into SeedData and then checks what all files hold together.
 * Parser keeps the current section and a pointer to the text list of the block being filled:
 * directive lines switch the section and drop the pointer, header lines append a new item and
 * point at its texts, and indented lines append texts there. ParseSeedFile runs a fresh Parser per
 * file, so section state never carries from one file to the next. CheckSeed must run after every
 * file is parsed, since it needs all languages before it can judge any tag.
 */
#include "outside/wordhoard/seedfile.h"

#include <charconv>
#include <map>
#include <set>

namespace wordhoard {

namespace {

// kNone holds until the first directive; any content line met in it fails.
enum class Section { kNone, kLanguages, kVariants, kMessages, kMappings, kForm };

// Only space and tab are blanks; a '\r' is dropped only at the line end by TrimRight, so CRLF
// files read like LF files.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimRight(std::string_view text) {
  while (!text.empty() && (IsBlank(text.back()) || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

std::string_view TrimLeft(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  return text;
}

// Splits off the first blank-separated word; text keeps the rest, blanks before it removed.
std::string_view NextWord(std::string_view& text) {
  // Example: "  ab  cd" gives the word "ab" and leaves text as "cd"; with no blank at all the
  // whole text is the word and text becomes empty.
  text = TrimLeft(text);
  size_t end = 0;
  while (end < text.size() && !IsBlank(text[end])) ++end;
  std::string_view word = text.substr(0, end);
  text = TrimLeft(text.substr(end));
  return word;
}

// Length of the UTF-8 character at the start of text, or 0 when the bytes are not one.
size_t Utf8CharLength(std::string_view text) {
  if (text.empty()) return 0;
  const auto b0 = static_cast<unsigned char>(text[0]);
  if (b0 < 0x80) return 1;
  size_t len = 0;
  uint32_t cp = 0;
  // Lead bytes C0 and C1 are refused here because they could only begin overlong two-byte forms,
  // so two-byte sequences need no later overlong check.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    len = 2;
    cp = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    len = 3;
    cp = b0 & 0x0F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    len = 4;
    cp = b0 & 0x07;
  } else {
    return 0;
  }
  // A sequence cut short by the end of the text is invalid, not read past.
  if (text.size() < len) return 0;
  for (size_t i = 1; i < len; ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  // Example: E0 80 80 passes the continuation checks but builds code point 0, below 0x800, so it
  // is overlong and the result is 0.
  const bool overlong = (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000);
  // Surrogate code points and values above 0x10FFFF (reachable from an F4 lead) are refused too.
  if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

// An empty text counts as valid.
bool IsValidUtf8(std::string_view text) {
  while (!text.empty()) {
    const size_t len = Utf8CharLength(text);
    if (len == 0) return false;
    text.remove_prefix(len);
  }
  return true;
}

// Exactly one character: a two-character text fails because the first character's length is less
// than the size.
bool IsOneCharacter(std::string_view text) { return !text.empty() && Utf8CharLength(text) == text.size(); }

class Parser {
 public:
  // The parser writes through a reference, so data must outlive it.
  Parser(const std::string& fileName, SeedData& data) : file_(fileName), data_(data) {}

  // Splits on '\n' only; a last line without a newline is still parsed, and a trailing newline
  // adds no extra empty line.
  void Parse(std::string_view content) {
    int lineNo = 0;
    while (!content.empty()) {
      const size_t end = content.find('\n');
      std::string_view line = content.substr(0, end);
      content = end == std::string_view::npos ? std::string_view() : content.substr(end + 1);
      ++lineNo;
      // line_ is set before any check so Fail and Here report this line.
      line_ = lineNo;
      // UTF-8 is checked on the raw line, so even comment lines must be valid.
      if (!IsValidUtf8(line)) Fail("not valid UTF-8");
      ParseLine(TrimRight(line));
    }
  }

 private:
  [[noreturn]] void Fail(const std::string& reason) const {
    throw SeedError(file_ + ":" + std::to_string(line_) + ": " + reason);
  }

  SeedPlace Here() const { return SeedPlace{file_, line_}; }

  // Example: "a\sb" becomes "a b"; \s is needed because blanks at either end of a text or header
  // are trimmed away otherwise.
  std::string Unescape(std::string_view text) const {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] != '\\') {
        out += text[i];
        continue;
      }
      if (++i == text.size()) Fail("a backslash ends the line");
      switch (text[i]) {
        case '\\':
          out += '\\';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 's':
          out += ' ';
          break;
        case '#':
          out += '#';
          break;
        case '@':
          out += '@';
          break;
        default:
          Fail(std::string("unknown escape \\") + text[i]);
      }
    }
    return out;
  }

  // Comments and directives are recognised only in the first column; an indented '#' line is read
  // as a text line whose tag begins with '#'.
  void ParseLine(std::string_view line) {
    if (line.empty() || line.front() == '#') return;
    if (TrimLeft(line).empty()) return;
    // A mapping source that itself begins with '@' or '#' must be written \@ or \#.
    if (line.front() == '@') return ParseDirective(line.substr(1));
    if (IsBlank(line.front())) return ParseText(TrimLeft(line));
    // Fail never returns, so the kNone case does not fall through.
    switch (section_) {
      case Section::kNone:
        Fail("text before the first @section line");
      case Section::kLanguages:
        return ParseLanguage(line);
      case Section::kVariants:
        return ParseVariant(line);
      case Section::kMessages:
        return StartMessage(line);
      case Section::kMappings:
        return StartMapping(line);
      case Section::kForm:
        return StartFormRecord(line);
    }
  }

  void ParseDirective(std::string_view rest) {
    // Clearing the block pointer makes an indented line right after any directive fail until a new
    // header starts a block.
    texts_ = nullptr;
    const std::string_view kind = NextWord(rest);
    // form is tested before the no-arguments check because it is the only directive that takes
    // arguments.
    if (kind == "form") return ParseFormDirective(rest);
    if (!rest.empty()) Fail("@" + std::string(kind) + " takes no arguments");
    if (kind == "languages") {
      section_ = Section::kLanguages;
    } else if (kind == "variants") {
      section_ = Section::kVariants;
    } else if (kind == "messages") {
      section_ = Section::kMessages;
    } else if (kind == "mappings") {
      section_ = Section::kMappings;
    } else {
      Fail("unknown section @" + std::string(kind));
    }
  }

  // Example: "@form Main TMain : TForm" gives module Main, class TMain, parent TForm; the ':' must
  // stand alone, so "TMain:TForm" is taken as the class name with no parent.
  void ParseFormDirective(std::string_view rest) {
    SeedFormClass form;
    form.module = NextWord(rest);
    form.name = NextWord(rest);
    if (form.module.empty() || form.name.empty()) Fail("@form needs a module and a class name");
    if (!rest.empty()) {
      if (NextWord(rest) != ":") Fail("@form: expected ':' before the parent class");
      form.parent = NextWord(rest);
      if (form.parent.empty() || !rest.empty()) Fail("@form: expected one parent class after ':'");
    }
    form.place = Here();
    // A repeated module and class still appends a second entry here; CheckSeed reports the
    // duplicate.
    data_.forms.push_back(std::move(form));
    section_ = Section::kForm;
  }

  void ParseLanguage(std::string_view line) {
    SeedLanguage language;
    const std::string_view number = NextWord(line);
    // from_chars takes no sign or blank, and the end check refuses trailing characters, so "936x"
    // or "+936" fails like a number of 0 or below.
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), language.codePage);
    if (ec != std::errc() || end != number.data() + number.size() || language.codePage <= 0) {
      Fail("a language line starts with its code page number");
    }
    language.tag = NextWord(line);
    language.charset = NextWord(line);
    // The name is the rest of the line, blanks kept and escapes not decoded: "936 zh-Hans CP936
    // Simplified Chinese" names "Simplified Chinese".
    language.name = line;
    if (language.tag.empty() || language.charset.empty() || language.name.empty()) {
      Fail("a language line is: code page, tag, iconv charset, name");
    }
    language.place = Here();
    data_.languages.push_back(std::move(language));
  }

  void ParseVariant(std::string_view line) {
    SeedVariant variant;
    variant.simplified = NextWord(line);
    while (!line.empty()) variant.traditional.emplace_back(NextWord(line));
    if (variant.traditional.empty()) Fail("a variant line needs a traditional form");
    if (!IsOneCharacter(variant.simplified)) Fail("a variant is one character");
    for (const std::string& t : variant.traditional) {
      if (!IsOneCharacter(t)) Fail("a variant is one character");
    }
    variant.place = Here();
    data_.variants.push_back(std::move(variant));
  }

  void StartMessage(std::string_view line) {
    SeedMessage message;
    // The whole header is the code, not its first word, so "QVAB123 x" fails IsMessageCode by
    // length.
    message.code = line;
    if (!IsMessageCode(message.code)) Fail("not a message code: " + message.code);
    message.place = Here();
    data_.messages.push_back(std::move(message));
    // The pointer aims into the vector's last element; only the next StartMessage pushes to it
    // again, and that reassigns the pointer first.
    texts_ = &data_.messages.back().texts;
  }

  void StartMapping(std::string_view line) {
    SeedMapping mapping;
    // The source is the whole header unescaped; it can never start with a blank, since such a line
    // is a text line, so a leading blank needs \s.
    mapping.source = Unescape(line);
    mapping.place = Here();
    data_.mappings.push_back(std::move(mapping));
    texts_ = &data_.mappings.back().texts;
  }

  void StartFormRecord(std::string_view line) {
    SeedFormRecord record;
    record.control = NextWord(line);
    record.property = NextWord(line);
    if (record.property.empty() || !line.empty()) Fail("a form record is headed by \"<control> <property>\"");
    record.place = Here();
    // forms is never empty here: kForm is set only after ParseFormDirective has appended a class.
    std::vector<SeedFormRecord>& records = data_.forms.back().records;
    records.push_back(std::move(record));
    texts_ = &records.back().texts;
  }

  void ParseText(std::string_view line) {
    if (texts_ == nullptr) Fail("an indented text line outside a block");
    SeedText text;
    // A line holding only a tag gives an empty text, which the parser accepts.
    text.tag = NextWord(line);
    text.text = Unescape(line);
    text.place = Here();
    texts_->push_back(std::move(text));
  }

  std::string file_;
  SeedData& data_;
  int line_ = 0;
  Section section_ = Section::kNone;
  std::vector<SeedText>* texts_ = nullptr;  // the block being filled
};

// Same message form as Parser::Fail, for faults found after parsing from the place stored with
// each item.
[[noreturn]] void FailAt(const SeedPlace& place, const std::string& reason) {
  throw SeedError(place.file + ":" + std::to_string(place.line) + ": " + reason);
}

// Each text's tag is a known language and no language is given twice; with complete set, every
// language is given.
void CheckTexts(const std::vector<SeedText>& texts, const std::set<std::string>& tags, const SeedPlace& place,
                bool complete) {
  std::set<std::string> seen;
  for (const SeedText& text : texts) {
    // An unknown tag is reported before a repeated one, so a repeated unknown tag fails as
    // unknown.
    if (tags.count(text.tag) == 0) FailAt(text.place, "unknown language tag " + text.tag);
    if (!seen.insert(text.tag).second) FailAt(text.place, "language " + text.tag + " given twice");
  }
  if (!complete) return;
  for (const std::string& tag : tags) {
    if (seen.count(tag) == 0) FailAt(place, "no text in language " + tag);
  }
}

}  // namespace

bool IsMessageCode(std::string_view text) {
  auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  auto isUpper = [](char c) { return c >= 'A' && c <= 'Z'; };
  // The length test comes first, so every later substr and index stays inside the text; "BAS0001"
  // and "QVAB123" pass, "QVab123" fails.
  if (text.size() != 7) return false;
  if (text.substr(0, 3) == "BAS") {
    for (char c : text.substr(3)) {
      if (!isDigit(c)) return false;
    }
    return true;
  }
  return text.substr(0, 2) == "QV" && isUpper(text[2]) && isUpper(text[3]) && isDigit(text[4]) &&
         isDigit(text[5]) && isDigit(text[6]);
}

void ParseSeedFile(std::string_view content, const std::string& fileName, SeedData& data) {
  Parser(fileName, data).Parse(content);
}

void CheckSeed(const SeedData& data) {
  std::set<std::string> tags;
  std::set<int> codePages;
  for (const SeedLanguage& language : data.languages) {
    if (!codePages.insert(language.codePage).second) FailAt(language.place, "code page given twice");
    if (!tags.insert(language.tag).second) FailAt(language.place, "language tag given twice");
  }
  // Languages are collected first because every later check needs their tags; no language at all
  // is an error with no place.
  if (tags.empty()) throw SeedError("no @languages section");

  std::set<std::string> codes;
  for (const SeedMessage& message : data.messages) {
    if (!codes.insert(message.code).second) FailAt(message.place, "message " + message.code + " given twice");
    // Messages and form records must give every language; mappings pass complete as false and may
    // give any subset.
    CheckTexts(message.texts, tags, message.place, true);
  }
  std::set<std::string> sources;
  for (const SeedMapping& mapping : data.mappings) {
    if (!sources.insert(mapping.source).second) FailAt(mapping.place, "mapping source given twice");
    CheckTexts(mapping.texts, tags, mapping.place, false);
  }
  std::set<std::pair<std::string, std::string>> classes;
  for (const SeedFormClass& form : data.forms) {
    if (!classes.insert({form.module, form.name}).second) {
      FailAt(form.place, "form class " + form.module + " " + form.name + " given twice");
    }
    for (const SeedFormRecord& record : form.records) CheckTexts(record.texts, tags, record.place, true);
  }
  std::set<std::string> simplified;
  // Maps each traditional character to its line's simplified one, so lines "A B" and "C B" fail
  // because B belongs to two lines.
  std::map<std::string, std::string> traditional;
  for (const SeedVariant& variant : data.variants) {
    if (!simplified.insert(variant.simplified).second) {
      FailAt(variant.place, "simplified character given twice");
    }
    for (const std::string& t : variant.traditional) {
      // A simplified character listed as its own traditional form is skipped, so it neither
      // clashes nor enters the map.
      if (t == variant.simplified) continue;
      if (!traditional.emplace(t, variant.simplified).second) {
        FailAt(variant.place, "traditional character " + t + " belongs to two lines");
      }
    }
  }
}

}  // namespace wordhoard
