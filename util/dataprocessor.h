// DataProcessor: checks and cleans the records of import files against field definitions, and
// hands out a data type's field list and DBF layout. QVBaseV1 only.
//
// Definition text (INI): every section but "DBF" is a record type ("20", ...); each of its
// keys is a data type, whose value lists the field definitions separated by " ;":
//   ACC:Account:N:N:SAL_ACC:12:16 ;AMT:Amount:N:C:JGT0:1:15
// A definition is name:Desc:empty flag ("Y" allows empty):Type:Format:MinLen:MaxLen; parts
// after the seventh are ignored. Type is "N" (digits), "C" (characters) or "L" (letters);
// Format is "", "J", "JGT0", "D", "E", "P", "I", "I^" + the province field's name, "T", "B"
// or "SAL_ACC" (Type and Format are upper-cased, so "I^prov" names the field "PROV").
// The section "DBF" maps data types to their DBF layout texts. Lengths count bytes (a
// double-byte character counts 2).
//
// Data text: records of "KEY=value" fields separated by " ;", one a line, lines separated by
// CR LF, with an optional first header line starting with '#'.
//
// Messages are GBK texts, as the earlier edition writes them.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "edition/export.h"

#if !QV_EDITION_V1
#error "DataProcessor belongs to QVBaseV1 only"
#endif

struct FldDef {
  std::string Desc;         // display name, put before the field's messages
  bool AllowEmpty = false;  // the field may be missing or empty
  std::string Type;         // "N", "C" or "L"
  std::string Format;       // format check, see above
  int32_t MinLen = 0;       // least length in bytes
  int32_t MaxLen = 0;       // greatest length in bytes
};

class QV_V1_API DataProcessor {
 public:
  using StringList = std::vector<std::string>;
  using StringMap = std::map<std::string, std::string>;
  using RecordList = std::vector<StringMap>;
  using FieldDefs = std::map<std::string, FldDef>;

  // Reads the definition text. Throws TException "取finance_data.ini里相应版本的Property出错!"
  // when a record-type section holds no pairs, or a definition has fewer than seven parts or
  // no field name (an empty definition, as a value ending in " ;" gives, among them), or when
  // a field name of record type 20 would not come back whole from its field list (a name
  // holding "; "), so that GetFields and GetFieldsDef always pair one name with one definition.
  explicit DataProcessor(const std::string& definitions);
  ~DataProcessor();
  DataProcessor(const DataProcessor&) = default;
  DataProcessor& operator=(const DataProcessor&) = default;

  // Replaces the DBF layouts (data type to layout text) with a copy of the map.
  void ProcessDBFFormat(const StringMap& layouts);
  // The data type's DBF layout text, or "".
  std::string GetDBFFields(const std::string& dataType) const;
  // The data type's field names of record type 20, joined by "; " in definition order, or "".
  std::string GetFieldNames(const std::string& dataType) const;
  // False unless the record type is 20 and the data type has a field list; then the list is
  // replaced by the field names in definition order.
  bool GetFields(const std::string& dataType, int32_t recordType, StringList& fields) const;
  // False unless GetFields succeeds; then appends (without clearing) the definition of each
  // field in field-list order.
  bool GetFieldsDef(const std::string& dataType, int32_t recordType, std::vector<FldDef>& defs) const;

  // Reduces every CR LF separated line of input to its defined, non-blank fields (ProcessLine
  // with the data type's record-type-20 fields) and sets output to the lines joined by CR LF.
  // The output's length, or -1 (output untouched) for an undefined data type or empty input.
  int32_t ProcessBuf(const std::string& input, std::string& output, const std::string& dataType) const;
  // Reduces one line "KEY=value ;KEY=value ;..." in place to the pairs whose key (the whole
  // text before the first '=') is defined in fields and whose value holds more than spaces.
  // Kept pairs keep the " ;" after them, except that a line whose last pair has none ends
  // without one. An empty line or one starting with '#' stays. Always true.
  //
  // The work area belongs to the caller: work is null with workSize 0, or an array of
  // workSize bytes made with new char[], which the caller frees with delete[]. When the line
  // and a NUL need more than workSize bytes, the array is freed with delete[] and replaced by a
  // new one of the size needed, whose size goes to workSize; the caller keeps it for the
  // following lines. Nothing is written past workSize bytes. Throws TException for a negative
  // workSize, a null work with a size, or a line too long for a 32-bit size.
  bool ProcessLine(std::string& line, const FieldDefs& fields, char*& work, int32_t& workSize) const;
  // Removes the fields that the data type (record type 20) does not define and those whose
  // value is empty after trimming spaces. False, and nothing changes, when the data type is
  // undefined.
  bool Filter(StringMap& record, const std::string& dataType) const;
  // Filter of every record; false for an empty list or an undefined data type.
  bool Filter(RecordList& records, const std::string& dataType) const;
  // Checks every record of the data text against the definitions of the data type in the
  // record type and appends one message per record to messages (empty when it passed). Each
  // record's fields are checked in name order and the first failure gives its message. An
  // undefined data type appends one message. True when the data is empty or every record
  // passed.
  bool CheckFormat(const std::string& data, const std::string& dataType, StringList& messages,
                   int32_t recordType) const;

  // Not empty and shorter than 59 bytes.
  static bool IsBankName(const std::string& text);
  // 12, 14 or 16 bytes long.
  static bool IsSAL_ACC(const std::string& text);
  // One of the municipalities 北京市, 上海市, 重庆市 and 天津市, in GBK or in Big5.
  static bool IsDistrict(const std::string& text);

 private:
  // Record type -> data type -> field name -> definition.
  std::map<std::string, std::map<std::string, FieldDefs>> definitions_;
  // Data type -> field names of record type 20 joined by "; ".
  StringMap fieldNames_;
  // Data type -> DBF layout text.
  StringMap dbfLayouts_;
};
