// The record text's field separator, named once for both editions: the fields of a record line
// ("name=value") are joined by it in the containers' and INI records, the host API's parameter
// and result lists, the bank's requests and replies and the list views' settings.
#pragma once

namespace recordtext {

inline constexpr char kFieldSeparator[] = " ;";

}  // namespace recordtext
