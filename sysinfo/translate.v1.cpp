#include "sysinfo/translate.h"

namespace {

constexpr char kSimplifiedChinese[] = "Simplified Chinese";
constexpr unsigned char kGb2312Charset = 134;

}  // namespace

TTranslate::TTranslate() : languageName(kSimplifiedChinese), charset(kGb2312Charset) {}

TTranslate::~TTranslate() = default;

std::string TTranslate::Translate(const std::string& text, bool flag) const {
  static_cast<void>(flag);
  return text;
}

void TTranslate::TranslateIni(TIni& ini) { static_cast<void>(ini); }

void TTranslate::TranslateIniPlus(TIniPlus& ini) { static_cast<void>(ini); }

void TTranslate::Prepare() {}
