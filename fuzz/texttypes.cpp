// The typed input check on arbitrary bytes and types -1 to 25: no crash, and the key is empty
// or one that the type's checker raises, with a text in the message pool.
#include <cstdint>
#include <string>
#include <string_view>

#include "components/msgpool.h"
#include "components/qvutil.h"

namespace {

// The keys each type's checker may raise, by type number (-1 to 25); an empty entry: none.
std::string_view AllowedKeys(int type) {
  constexpr bool kEarlier = QV_EDITION_V1 == 1;
  switch (type) {
    case 1:
      return "ed09";
    case 2:
      return "ed12";
    case 3:
      return "ed10";
    case 4:
      return "ed11 ed13";
    case 5:
      return "ed13";
    case 6:
      return "ed07 ed08";
    case 7:
      return "ed04";
    case 8:
      return "ed05";
    case 9:
      return "ed06";
    case 10:
      return "ed02";
    case 11:
      return "ed03";
    case 12:
      return "ed14";
    case 13:
      return "ed15";
    case 14:
      return "ed16";
    case 15:
      return "ed17";
    case 17:
      return "ed18";
    case 18:
      return kEarlier ? "" : "ed20";
    case 19:
    case 20:
      return kEarlier ? "" : "ed12 ed22";
    default:
      return "";
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int type = data[0] % 27 - 1;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string key = Qvutil::CheckTextType(text, static_cast<TTextType>(type));
  if (key.empty()) return 0;
  if (key.size() != 4 || AllowedKeys(type).find(key) == std::string_view::npos) __builtin_trap();
  // Every key a check raises has its English text.
  const std::string message = Msgpool::GetUiText(key, 0);
  if (message.empty() || message == key) __builtin_trap();
  return 0;
}
