// The record text's separators, named once for both editions as constant texts: the fields of a
// record line ("name=value") are joined by the field separator in the containers' and INI
// records, the host API's parameter and result lists, the bank's requests and replies and the
// list views' settings; the lines of a record list end with the line separator.
#pragma once

namespace recordtext {

inline constexpr char kFieldSeparator[] = " ;";
// The separator that ends each line of a record list.
inline constexpr char kLineSeparator[] = "\r\n";

}  // namespace recordtext
