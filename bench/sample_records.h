// The sample records of the record benchmarks: payment records of six fields, every tenth with a
// line break in its memo when asked, and a GBK name.
#pragma once

#include <string>

namespace benchsample {

// Appends count sample records to list, any list of map-like records (TIniPlus::RecordList,
// QVPropertyVector, STLUtil::RecordList). With lineBreaks cleared no value holds a line break,
// for text forms that write values as they are.
template <class List>
void AddRecords(List& list, int count, bool lineBreaks = true) {
  list.reserve(list.size() + static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    auto& record = list.emplace_back();
    record["ACCNBR"] = "6225" + std::to_string(100000000 + i);
    record["AMT"] = std::to_string(i % 9973) + ".25";
    record["CCYNBR"] = "10";
    record["NAME"] = "\xD6\xD0\xCE\xC4 Trading Co.";  // GBK
    record["DATE"] = "20240506";
    record["MEMO"] = lineBreaks && i % 10 == 0 ? "first line\r\nsecond line" : "payment for goods";
  }
}

}  // namespace benchsample
