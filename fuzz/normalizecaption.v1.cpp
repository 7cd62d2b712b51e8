// NormalizeCaption over arbitrary byte texts and the three character sets: the first byte chooses
// the set (134, 136, 0), the rest is the text. The language object gives texts back unchanged, so
// 134 and 136 give the text itself, and 0 drops blanks and may turn a bracketed mark into one "&".
#include <cstdint>
#include <memory>
#include <string>

#include "forms/basetemplatefrm.h"
#include "forms/formstyle.h"
#include "sysinfo/threadobjects.h"
#include "sysinfo/translate.h"

namespace {

// The calling thread's language object and a form whose constructor steps never ran (not
// styled), made once for the run.
const TBaseTemplateFrm& Form() {
  static const std::unique_ptr<TBaseTemplateFrm> form = [] {
    CurrentThreadObjects().translate.Reset(std::make_unique<TTranslate>());
    return std::make_unique<TBaseTemplateFrm>(nullptr);
  }();
  return *form;
}

constexpr unsigned char kCharsets[] = {134, 136, 0};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const TBaseTemplateFrm& form = Form();
  const unsigned char charset = kCharsets[data[0] % 3];
  CurrentThreadObjects().translate.Required().charset = charset;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

  const std::string result = NormalizeCaption(&form, text);
  if (charset != 0 && result != text) __builtin_trap();
  if (charset == 0) {
    // At most one "&" more; no blank in front, nothing at all from blanks alone.
    if (result.size() > text.size() + 1) __builtin_trap();
    const bool blanksAlone = text.find_first_not_of(' ') == std::string::npos;
    if (blanksAlone ? !result.empty() : !result.empty() && result.front() == ' ') __builtin_trap();
  }
  return 0;
}
