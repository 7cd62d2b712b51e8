/*
 * Loads field definitions from INI text into a table keyed by record type and data type, and uses
 * that table to filter and check records. The constructor keeps the "DBF" section's pairs as they
 * are and parses every other value into FldDef entries; for record type "20" it also keeps each
 * data type's field names joined by "; ", which GetFields splits again. ProcessBuf and ProcessLine
 * rewrite text lines so that only defined, non-blank pairs remain, and Filter does the same on
 * parsed records. CheckFormat runs CheckField over each record and collects one message per
 * record. After construction every method only reads the table.
 */
#include "util/dataprocessor.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "edition/exception.h"
#include "core/ini.h"
#include "platform/codepage.h"
#include "text/recordtext.h"
#include "util/as400.h"
#include "util/failure.h"
#include "util/stlutil.h"
#include "util/strutil.h"
#include "util/validators.h"

namespace {

using FieldDefs = DataProcessor::FieldDefs;
using DefinitionTable = std::map<std::string, std::map<std::string, FieldDefs>>;

// The record type that gets name lists, and the only one that GetFields, GetFieldsDef, ProcessBuf
// and Filter look in.
constexpr std::string_view kFieldListType = "20";
constexpr std::string_view kDbfSection = "DBF";
// Joins field names; no name may contain it, which the constructor checks by splitting the joined
// list again.
constexpr std::string_view kNameListSeparator = "; ";

using platform::GbkText;

// Thrown for an empty non-DBF section, a definition with fewer than seven parts or an empty name,
// and a name list that does not split back into its names.
[[noreturn]] void ThrowDefinitionError() {
  throw failure::Gbk("取finance_data.ini里相应版本的Property出错!");
}

// The field definitions of a data type in a record type, or nullptr.
const FieldDefs* FindFields(const DefinitionTable& table, const std::string& recordType,
                            const std::string& dataType) {
  // Neither lookup inserts, unlike operator[] in the constructor.
  auto byType = table.find(recordType);
  if (byType == table.end()) return nullptr;
  auto fields = byType->second.find(dataType);
  return fields == byType->second.end() ? nullptr : &fields->second;
}

// One definition "name:Desc:flag:Type:Format:MinLen:MaxLen" under its field name; returns the
// name.
std::string AddDefinition(const std::string& definition, FieldDefs& fields) {
  DataProcessor::StringList parts;
  STLUtil::ParseString(definition, ":", parts);
  // Parts after the seventh are ignored.
  if (parts.size() < 7 || parts[0].empty()) ThrowDefinitionError();
  FldDef def;
  def.Desc = parts[1];
  // Only exactly "Y" allows an empty value; "y" or any other text makes the field required.
  def.AllowEmpty = parts[2] == "Y";
  def.Type = StrUtil::UpperCase(parts[3]);
  def.Format = StrUtil::UpperCase(parts[4]);
  def.MinLen = StrUtil::ToInt(parts[5]);
  def.MaxLen = StrUtil::ToInt(parts[6]);
  // A repeated name keeps its last definition, but its name is still returned each time it
  // appears.
  fields.insert_or_assign(parts[0], std::move(def));
  return parts[0];
}

// ProcessBuf's work area: 4000 bytes to start with, which ProcessLine may replace.
struct WorkArea {
  WorkArea() = default;
  WorkArea(const WorkArea&) = delete;
  WorkArea& operator=(const WorkArea&) = delete;
  ~WorkArea() { delete[] data; }

  int32_t size = 4000;
  char* data = new char[4000];
};

// A NUL-terminated text built in a caller's area of a fixed size; a text that would not fit
// with its NUL is a failure, never a write past the area.
class BoundedText {
 public:
  // The NUL is written at once so the area holds a valid empty string even when nothing is
  // appended; size must be at least 1.
  BoundedText(char* area, size_t size) : area_(area), size_(size) { area_[0] = '\0'; }

  void Append(std::string_view text) {
    // Room is needed for the text and its NUL. With size 10 and used 4, a 6-byte text throws (6 >=
    // 6), while a 5-byte text fits and puts its NUL at index 9.
    if (text.size() >= size_ - used_) throw TException("ProcessLine: the result does not fit the work area");
    std::memcpy(area_ + used_, text.data(), text.size());
    used_ += text.size();
    area_[used_] = '\0';
  }
  void DropSuffix(std::string_view suffix) {
    // A no-op when the text does not end with the suffix.
    if (!View().ends_with(suffix)) return;
    used_ -= suffix.size();
    area_[used_] = '\0';
  }
  std::string_view View() const { return std::string_view(area_, used_); }

 private:
  char* area_;
  size_t size_;
  size_t used_ = 0;
};

bool HoldsMoreThanSpaces(std::string_view text) {
  // False for an empty text as well.
  return text.find_first_not_of(' ') != std::string_view::npos;
}

// The message of the first check that the field fails, or nothing when it passes.
std::optional<std::string> CheckField(const DataProcessor::StringMap& record, const std::string& name,
                                      const FldDef& def) {
  // This is a copy because a "^" format is cut down to the part before it.
  std::string format = def.Format;
  auto field = record.find(name);
  const bool present = field != record.end();
  // '^' is looked for on character boundaries (it can be the trail byte of a GBK character).
  DataProcessor::StringList parts;
  if (format.find('^') != std::string::npos) STLUtil::ParseString(format, "^", parts);
  // For example, with "I^Prov" the format becomes "I", and the field named "Prov" is the province
  // that is looked up. The exemption applies only to format "I".
  if (parts.size() > 1) {
    format = parts[0];
    // A city field may stay empty when the province field names a municipality.
    auto province = record.find(parts[1]);
    if (format == "I" && province != record.end() && DataProcessor::IsDistrict(province->second) &&
        (!present || field->second.empty())) {
      return std::nullopt;
    }
  }
  // Only a missing field fails here. A required field that is present but empty goes on to the
  // length check, where its MinLen can reject it.
  if (!def.AllowEmpty && !present) return def.Desc + GbkText("不能为空!");
  // A required field with MinLen 0 counts as a definition error whatever its value is.
  if (!def.AllowEmpty && def.MinLen == 0) return def.Desc + GbkText("字段定义有错!");
  const std::string value = present ? field->second : std::string();
  // An optional field that is empty or absent passes without any type or format check.
  if (def.AllowEmpty && value.empty()) return std::nullopt;

  // The unit word used in the length messages. Of the three types, only "N" checks the content
  // here; "C" and "L" just choose the word.
  std::string_view unit;
  if (def.Type == "N") {
    unit = "数字";
    if (!IsAllDigit(value)) return def.Desc + GbkText("必须全为数字!");
  } else if (def.Type == "C") {
    unit = "字符";
  } else if (def.Type == "L") {
    unit = "英文字母";
  } else {
    return def.Desc + GbkText("字段定义有错, 数据类型不合法!");
  }
  // The length counts bytes, so a two-byte character counts twice. With MinLen 3 and MaxLen 5,
  // "12" fails the minimum and "123456" fails the maximum.
  const auto length = static_cast<int64_t>(value.size());
  if (length < def.MinLen) {
    return def.Desc + GbkText("不能少于") + std::to_string(def.MinLen) + GbkText("个") + GbkText(unit);
  }
  if (length > def.MaxLen) {
    return def.Desc + GbkText("只允许最多") + std::to_string(def.MaxLen) + GbkText("个") + GbkText(unit);
  }

  // An empty format, like any format not listed below, passes once the length is right. The format
  // messages carry no field description.
  if (format.empty()) return std::nullopt;
  if (format == "J" || format == "JGT0") {
    if (!IsCurrency(value)) return GbkText("非法的金额格式!");
    // "JGT0" also needs the converted amount to be above zero, so "0.00" fails.
    if (format == "JGT0" && !(CurrencyToDouble(StrToCurrency(value)) > 0)) return GbkText("金额必须大于零!");
  } else if (format == "D") {
    if (!IsDate(value)) return GbkText("非法的日期格式!");
  } else if (format == "E") {
    if (!IsEmail(value)) return GbkText("非法的电子邮件格式!");
  } else if (format == "P") {
    if (!IsProvince(value)) return GbkText("非法的省份格式!");
  } else if (format == "I") {
    if (!IsCity(value)) return GbkText("非法的城市名格式!");
  } else if (format == "T") {
    if (!IsTime(value)) return GbkText("非法的时间格式!");
  } else if (format == "B") {
    if (!DataProcessor::IsBankName(value)) return GbkText("非法的银行名称格式!");
  } else if (format == "SAL_ACC") {
    if (!DataProcessor::IsSAL_ACC(value)) return GbkText("帐号必须为12, 14, 或16位");
  }
  return std::nullopt;
}

}  // namespace

DataProcessor::DataProcessor(const std::string& definitions) {
  TIni ini;
  ini.LoadFromStream(definitions);
  // Each section name is the key of a record type, such as "20"; "DBF" is the exception.
  for (const std::string& section : ini.ListSection()) {
    const StringMap pairs = ini[section];
    if (section == kDbfSection) {
      ProcessDBFFormat(pairs);
      continue;
    }
    // A non-DBF section with no pairs makes the whole definition text fail.
    if (pairs.empty()) ThrowDefinitionError();
    const bool listed = section == kFieldListType;
    for (const auto& [dataType, value] : pairs) {
      FieldDefs& fields = definitions_[section][dataType];
      StringList list;
      // Each value holds several definitions joined by the record field separator.
      STLUtil::ParseString(value, recordtext::kFieldSeparator, list);
      StringList names;
      for (const std::string& definition : list) names.push_back(AddDefinition(definition, fields));
      // Only record type "20" builds a name list.
      if (!listed) continue;
      std::string joined = STLUtil::ToString(names, std::string(kNameListSeparator), false);
      // GetFields splits the list again: every name must come back as it went in.
      StringList back;
      STLUtil::ParseString(joined, std::string(kNameListSeparator), back);
      // A name containing "; " would split differently and throws here, so GetFields always
      // returns the names exactly as defined.
      if (back != names) ThrowDefinitionError();
      fieldNames_[dataType] = std::move(joined);
    }
  }
}

DataProcessor::~DataProcessor() = default;

// Keeps the DBF section's pairs unparsed: data type to layout text.
void DataProcessor::ProcessDBFFormat(const StringMap& layouts) { dbfLayouts_ = layouts; }

std::string DataProcessor::GetDBFFields(const std::string& dataType) const {
  return STLUtil::GetValue(dbfLayouts_, dataType);
}

std::string DataProcessor::GetFieldNames(const std::string& dataType) const {
  return STLUtil::GetValue(fieldNames_, dataType);
}

bool DataProcessor::GetFields(const std::string& dataType, int32_t recordType, StringList& fields) const {
  // Only record type 20 has name lists; any other type returns false.
  if (recordType != 20) return false;
  auto names = fieldNames_.find(dataType);
  if (names == fieldNames_.end()) return false;
  STLUtil::ParseString(names->second, std::string(kNameListSeparator), fields);
  return true;
}

bool DataProcessor::GetFieldsDef(const std::string& dataType, int32_t recordType,
                                 std::vector<FldDef>& defs) const {
  StringList names;
  if (!GetFields(dataType, recordType, names)) return false;
  // This finds an entry because a name list exists only for a data type whose "20" definitions the
  // constructor created.
  const FieldDefs* fields = FindFields(definitions_, std::string(kFieldListType), dataType);
  for (const std::string& name : names) {
    auto def = fields->find(name);
    if (def != fields->end()) defs.push_back(def->second);
  }
  return true;
}

// Returns -1 for an undefined data type or empty input, and otherwise the output's length. Lines
// are split on CRLF and joined with it again.
int32_t DataProcessor::ProcessBuf(const std::string& input, std::string& output,
                                  const std::string& dataType) const {
  const FieldDefs* fields = FindFields(definitions_, std::string(kFieldListType), dataType);
  if (fields == nullptr || input.empty()) return -1;
  StringList lines;
  STLUtil::ParseString(input, "\r\n", lines);
  // One work area serves every line and grows to the longest line plus one.
  WorkArea work;
  for (std::string& line : lines) ProcessLine(line, *fields, work.data, work.size);
  output = STLUtil::ToString(lines, "\r\n", false);
  return static_cast<int32_t>(output.size());
}

bool DataProcessor::ProcessLine(std::string& line, const FieldDefs& fields, char*& work,
                                int32_t& workSize) const {
  // The area must be null with size 0, or an array of workSize bytes.
  if (workSize < 0 || (work == nullptr && workSize != 0)) {
    throw TException("ProcessLine: the work area must be null with size 0, or an array of its size");
  }
  // Empty lines and lines starting with '#' are left as they are.
  if (line.empty() || line[0] == '#') return true;
  // The size plus its NUL must fit int32_t.
  if (line.size() >= static_cast<size_t>(INT32_MAX)) {
    throw TException("ProcessLine: a line of " + std::to_string(line.size()) +
                     " bytes does not fit a work area");
  }
  // The filtered line keeps only pairs and separators from the line in their order, so it is never
  // longer than the line, and line.size() + 1 bytes always hold it.
  const auto needed = static_cast<int32_t>(line.size() + 1);
  if (workSize < needed) {
    // The new array is allocated before the old one is deleted, so if new throws the caller still
    // owns a valid area.
    char* larger = new char[static_cast<size_t>(needed)];
    delete[] work;
    work = larger;
    workSize = needed;
  }
  BoundedText out(work, static_cast<size_t>(workSize));
  const std::string_view text(line);
  bool lastFollowed = false;  // the line's last pair is followed by " ;"
  size_t pos = 0;
  // Take the pairs "A=1", "B= ", "X=2" and "C=3", joined by the separator, with only A and C
  // defined. A is kept along with its separator; B is dropped as blank and X as undefined; C is
  // kept without one. The result is "A=1", the separator, then "C=3".
  while (pos < text.size()) {
    const size_t separator = text.find(recordtext::kFieldSeparator, pos);
    const bool followed = separator != std::string_view::npos;
    const std::string_view pair = text.substr(pos, (followed ? separator : text.size()) - pos);
    const size_t equals = pair.find('=');
    // The name is the text before the first '=' and is not trimmed, so " A" does not match "A".
    if (equals != std::string_view::npos && HoldsMoreThanSpaces(pair.substr(equals + 1)) &&
        fields.contains(std::string(pair.substr(0, equals)))) {
      out.Append(pair);
      if (followed) out.Append(recordtext::kFieldSeparator);
    }
    lastFollowed = followed;
    pos = followed ? separator + std::string_view(recordtext::kFieldSeparator).size() : text.size();
  }
  // If the last pair was dropped, a separator left by an earlier kept pair is removed: "A=1",
  // separator, "B= " becomes "A=1". A line that ended with a separator keeps its trailing one.
  if (!lastFollowed) out.DropSuffix(recordtext::kFieldSeparator);
  line.assign(out.View());
  return true;
}

namespace {

// Removes the fields of the record that fields does not define, and those holding only spaces.
void DropUndefinedAndBlank(DataProcessor::StringMap& record, const FieldDefs& fields) {
  // The record is changed in place.
  std::erase_if(record, [&fields](const auto& field) {
    return !fields.contains(field.first) || !HoldsMoreThanSpaces(field.second);
  });
}

}  // namespace

bool DataProcessor::Filter(StringMap& record, const std::string& dataType) const {
  const FieldDefs* fields = FindFields(definitions_, std::string(kFieldListType), dataType);
  // An undefined data type leaves the record unchanged.
  if (fields == nullptr) return false;
  DropUndefinedAndBlank(record, *fields);
  return true;
}

bool DataProcessor::Filter(RecordList& records, const std::string& dataType) const {
  // The definitions are found once: dataType may be a field of one of the records.
  const FieldDefs* fields = FindFields(definitions_, std::string(kFieldListType), dataType);
  // An empty list returns false even when the data type is defined.
  if (records.empty() || fields == nullptr) return false;
  for (StringMap& record : records) DropUndefinedAndBlank(record, *fields);
  return true;
}

bool DataProcessor::CheckFormat(const std::string& data, const std::string& dataType, StringList& messages,
                                int32_t recordType) const {
  // Empty data passes and adds no message.
  if (data.empty()) return true;
  // The record type number becomes the section key, so 20 gives "20".
  const FieldDefs* fields = FindFields(definitions_, std::to_string(recordType), dataType);
  if (fields == nullptr) {
    messages.push_back(GbkText("没有数据类型") + "\"" + dataType + "\"" + GbkText("的定义"));
    return false;
  }
  std::string text = data;
  // Only one trailing LF or CRLF is removed before splitting.
  if (text.ends_with('\n')) {
    text.pop_back();
    if (text.ends_with('\r')) text.pop_back();
  }
  RecordList records;
  StringMap header;
  STLUtil::ParseString(text, records, header, recordtext::kFieldSeparator, "\r\n");
  bool passed = true;
  // One message is pushed per record in order: empty for a passing record, otherwise the message
  // of the first field that fails. The result is true only when every record passes.
  for (const StringMap& record : records) {
    std::string message;
    for (const auto& [name, def] : *fields) {
      if (std::optional<std::string> failure = CheckField(record, name, def)) {
        message = std::move(*failure);
        passed = false;
        break;
      }
    }
    messages.push_back(std::move(message));
  }
  return passed;
}

// Any text of 1 to 58 bytes.
bool DataProcessor::IsBankName(const std::string& text) { return !text.empty() && text.size() < 59; }

bool DataProcessor::IsSAL_ACC(const std::string& text) {
  // Only the byte length is checked, not the digits.
  return text.size() == 12 || text.size() == 14 || text.size() == 16;
}

bool DataProcessor::IsDistrict(const std::string& text) {
  // The text matches when it equals any of these names encoded as GBK or as Big5.
  static constexpr std::string_view kGbk[] = {"北京市", "上海市", "重庆市", "天津市"};
  static constexpr std::string_view kBig5[] = {"北京市", "上海市", "重慶市", "天津市"};
  for (std::string_view name : kGbk) {
    if (text == platform::GbkText(name)) return true;
  }
  for (std::string_view name : kBig5) {
    if (text == platform::CodePageText(platform::kCodePageBig5, name)) return true;
  }
  return false;
}
