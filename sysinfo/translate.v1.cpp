/*
 * Gives QVBaseV1's language object a fixed Simplified Chinese state: the constructor sets the name
 * and the GB2312 character set, and every other method leaves its input as it is.
 */
#include "sysinfo/translate.h"

#include "vcl/graphics.h"

namespace {

constexpr char kSimplifiedChinese[] = "Simplified Chinese";

}  // namespace

TTranslate::TTranslate() : languageName(kSimplifiedChinese), charset(vcl::GB2312_CHARSET) {}

TTranslate::~TTranslate() = default;

std::string TTranslate::Translate(const std::string& text, bool flag) const {
  static_cast<void>(flag);
  return text;
}

void TTranslate::TranslateIni(TIni& ini) { static_cast<void>(ini); }

void TTranslate::TranslateIniPlus(TIniPlus& ini) { static_cast<void>(ini); }

void TTranslate::Prepare() {}
