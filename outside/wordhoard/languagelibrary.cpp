/*
 * Answers the entry points' queries from one Database by converting its UTF-8 texts into the code
 * page asked for. Encode is the common last step: it keeps one CodePageEncoder per code page, made
 * the first time that code page is asked, and turns an unknown code page or a charset iconv lacks
 * into result codes. MappedText likewise keeps a decoder from the source code page to UTF-8, made
 * at first use, and Converter builds the GB/Big5 tables once.
 */
#include "outside/wordhoard/languagelibrary.h"

#include <cstdint>
#include <utility>

#include "outside/wordhoard/schema.h"
#include "outside/wordhoard/wordhoard.h"

namespace wordhoard {

namespace {

void AppendField(std::string& out, std::string_view field) {
  const auto n = static_cast<uint32_t>(field.size());
  // The length is written as four bytes, least significant first: a 5-byte field becomes 05 00 00
  // 00 followed by its bytes.
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((n >> shift) & 0xFF);
  out.append(field);
}

}  // namespace

std::unique_ptr<LanguageLibrary> LanguageLibrary::Open(const std::string& path, std::string& error) {
  std::unique_ptr<Database> db = Database::Open(path, error);
  if (!db) return nullptr;
  return std::unique_ptr<LanguageLibrary>(new LanguageLibrary(std::move(db)));
}

int LanguageLibrary::Encode(std::string_view utf8, int codePage, std::string& out) {
  auto found = encoders_.find(codePage);
  if (found == encoders_.end()) {
    const Language* language = db_->FindLanguage(codePage);
    if (language == nullptr) return WORDHOARD_E_CODEPAGE;
    try {
      found = encoders_.emplace(codePage, std::make_unique<CodePageEncoder>(language->charset)).first;
    } catch (const std::runtime_error&) {
      return WORDHOARD_E_CONVERSION;
    }
  }
  return found->second->Convert(utf8, out) ? WORDHOARD_OK : WORDHOARD_E_CONVERSION;
}

int LanguageLibrary::Message(const MessageRequest& request, int codePage, bool withCode, std::string& out) {
  // This is checked before the lookup, so an unknown code page gives CODEPAGE rather than
  // NOTFOUND.
  if (!HasCodePage(codePage)) return WORDHOARD_E_CODEPAGE;
  const std::optional<std::string> text = db_->Message(request.code, codePage);
  if (!text) return WORDHOARD_E_NOTFOUND;
  std::string encoded;
  if (const int rc = Encode(*text, codePage, encoded); rc != WORDHOARD_OK) return rc;
  // Parameters are placed after encoding, so their bytes go in without conversion.
  out = PlaceParameters(std::move(encoded), request.parameters);
  if (withCode) {
    out += " (";
    out.append(request.code);
    out += ')';
  }
  return WORDHOARD_OK;
}

int LanguageLibrary::MappedText(std::string_view gbText, int codePage, std::string& out) {
  if (!HasCodePage(codePage)) return WORDHOARD_E_CODEPAGE;
  // Text already in the source code page is returned unchanged, without a mapping lookup.
  if (codePage == kSourceCodePage) {
    out.assign(gbText);
    return WORDHOARD_OK;
  }
  if (!sourceDecoder_) {
    const Language* source = db_->FindLanguage(kSourceCodePage);
    if (source == nullptr) return WORDHOARD_E_NOTFOUND;
    try {
      sourceDecoder_ = std::make_unique<Charset>("UTF-8", source->charset);
    } catch (const std::runtime_error&) {
      return WORDHOARD_E_CONVERSION;
    }
  }
  std::string utf8;
  if (!sourceDecoder_->Convert(gbText, utf8)) return WORDHOARD_E_CONVERSION;
  // Mappings are looked up by the UTF-8 form of the source text.
  const std::optional<std::string> text = db_->Mapping(utf8, codePage);
  if (!text) return WORDHOARD_E_NOTFOUND;
  return Encode(*text, codePage, out);
}

int LanguageLibrary::FormRecords(std::string_view module, std::string_view className, int codePage,
                                 std::string& out) {
  if (!HasCodePage(codePage)) return WORDHOARD_E_CODEPAGE;
  out.clear();
  std::string field;
  for (const FormString& record : db_->FormStrings(module, className, codePage)) {
    for (const std::string* text : {&record.control, &record.property, &record.content}) {
      // Each record gives three fields in order: control, property, content. An encoding failure
      // returns at once, and the entry point hands out nothing of what out holds.
      if (const int rc = Encode(*text, codePage, field); rc != WORDHOARD_OK) return rc;
      AppendField(out, field);
    }
  }
  return WORDHOARD_OK;
}

int LanguageLibrary::LanguageName(int language, int codePage, std::string& out) {
  const Language* named = db_->FindLanguage(language);
  if (named == nullptr) return WORDHOARD_E_CODEPAGE;
  return Encode(named->name, codePage, out);
}

std::string LanguageLibrary::SupportedCodePages() const {
  std::string out;
  for (const Language& language : db_->Languages()) {
    if (!out.empty()) out += ',';
    out += std::to_string(language.codePage);
  }
  return out;
}

const GbBig5Converter& LanguageLibrary::Converter() {
  if (!converter_) converter_ = std::make_unique<GbBig5Converter>(db_->Variants());
  return *converter_;
}

}  // namespace wordhoard
