// The list view tests' view of a list's rows as one text.
#pragma once

#include <string>

#include "components/qvlistview.h"

namespace testsupport {

// The rows as their cells joined by ",", rows joined by " | ".
inline std::string RowsOf(const TQVListView& list) {
  std::string text;
  for (int i = 0; i < list.Items()->Count(); ++i) {
    STLUtil::StringList cells;
    list.GetRow(cells, i);
    text += i == 0 ? "" : " | ";
    for (size_t c = 0; c < cells.size(); ++c) text += (c == 0 ? "" : ",") + cells[c];
  }
  return text;
}

}  // namespace testsupport
