/*
 * Exercises DataProcessor, which parses a definitions text of numbered sections plus a [DBF]
 * section and then uses the field list of a record type to reduce, filter and check records
 * written as NAME=value pairs joined by ' ;'. Each field definition has seven colon-separated
 * parts: name, description, Y or N for whether it may be empty, type, format, and minimum and
 * maximum length. Malformed definitions make the constructor throw TException with one fixed GBK
 * message. ProcessLine, ProcessBuf and Filter keep only defined, non-blank pairs. CheckFormat
 * appends one message per record to the caller's list.
 */
#include "util/dataprocessor.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "edition/exception.h"
#include "platform/codepage.h"

namespace {

using TextList = DataProcessor::StringList;

// SAL under [20] has seven fields, and VERYLONGNAME's type is the lower-case c. PAY has a field of
// type X and a NOLEN field that CheckFormat reports as a definition fault. [21] defines only SAL,
// and only SAL has a [DBF] layout.
const std::string kDefinitions =
    "[20]\r\n"
    "SAL=ACC:Account:N:N:SAL_ACC:12:16 ;AMT:Amount:N:C:JGT0:1:15 ;CITY:City:N:C:I^prov:2:20 ;"
    "DATE:Date:Y:N:D:8:8 ;MAIL:Mail:Y:C:E:0:35 ;PROV:Province:Y:C:P:0:20 ;VERYLONGNAME:Long:Y:c::0:5\r\n"
    "PAY=ACC:Account:N:N::12:16 ;BADTYPE:Bad:Y:X::0:5 ;BANK:Bank:N:C:B:1:60 ;NOLEN:NoLen:N:C::0:5\r\n"
    "[21]\r\n"
    "SAL=ACC:Account:N:N::1:32\r\n"
    "[DBF]\r\n"
    "SAL=ACC,C,16;AMT,N,15,2\r\n";

TEST(DataProcessorTest, FieldListsAndDbfLayouts) {
  const DataProcessor processor(kDefinitions);
  EXPECT_EQ(processor.GetDBFFields("SAL"), "ACC,C,16;AMT,N,15,2");
  EXPECT_EQ(processor.GetDBFFields("PAY"), "");
  // The names are joined by '; ' in definition order.
  EXPECT_EQ(processor.GetFieldNames("SAL"), "ACC; AMT; CITY; DATE; MAIL; PROV; VERYLONGNAME");
  EXPECT_EQ(processor.GetFieldNames("NOPE"), "");

  TextList fields = {"old"};
  EXPECT_FALSE(processor.GetFields("SAL", 21, fields));
  EXPECT_FALSE(processor.GetFields("NOPE", 20, fields));
  // Failed lookups leave the list as it was. The successful one below replaces its contents.
  EXPECT_EQ(fields, TextList{"old"});
  ASSERT_TRUE(processor.GetFields("PAY", 20, fields));
  EXPECT_EQ(fields, (TextList{"ACC", "BADTYPE", "BANK", "NOLEN"}));

  std::vector<FldDef> defs(1);
  EXPECT_FALSE(processor.GetFieldsDef("SAL", 21, defs));
  // The definitions are appended rather than replaced. The one default entry stays at index 0, so
  // SAL's seven fields sit at indexes 1 to 7 and CITY is at 3.
  ASSERT_TRUE(processor.GetFieldsDef("SAL", 20, defs));
  ASSERT_EQ(defs.size(), 8u);
  const FldDef& city = defs[3];
  EXPECT_EQ(city.Desc, "City");
  EXPECT_FALSE(city.AllowEmpty);
  EXPECT_EQ(city.Type, "C");
  // The format comes back upper-cased: I^prov reads as I^PROV.
  EXPECT_EQ(city.Format, "I^PROV");
  EXPECT_EQ(city.MinLen, 2);
  EXPECT_EQ(city.MaxLen, 20);
  EXPECT_TRUE(defs[4].AllowEmpty);
  // The lower-case c type is read back as C.
  EXPECT_EQ(defs[7].Type, "C");

  DataProcessor copy = processor;
  // The copy's DBF layouts become exactly the given pairs, so SAL's layout is gone from the copy.
  copy.ProcessDBFFormat({{"PAY", "ACC,C,16"}});
  EXPECT_EQ(copy.GetDBFFields("PAY"), "ACC,C,16");
  EXPECT_EQ(copy.GetDBFFields("SAL"), "");
}

TEST(DataProcessorTest, MalformedDefinitionsThrow) {
  // Every malformed text must throw this one message, compared as GBK bytes.
  const std::string message = platform::GbkText("取finance_data.ini里相应版本的Property出错!");
  // The texts cover: too few parts, a trailing ' ;' that leaves an empty field, an empty field
  // between separators, an empty name, and a record line with no '='.
  const std::string texts[] = {
      "[20]\r\nSAL=ACC:Account:N:N",
      "[20]\r\nSAL=ACC:A:N:N:J:1:2 ;",
      "[20]\r\nSAL=ACC:A:N:N:J:1:2 ; ;AMT:B:N:C::1:2",
      "[20]\r\nSAL=:A:N:N:J:1:2",
      "[21]\r\nSAL",
  };
  for (const std::string& text : texts) {
    try {
      DataProcessor processor(text);
      ADD_FAILURE() << "no exception for " << testing::PrintToString(text);
    } catch (const TException& e) {
      EXPECT_EQ(e.message, message) << testing::PrintToString(text);
    }
  }
  // Parts after the seventh are ignored; a text without record types holds nothing.
  EXPECT_EQ(DataProcessor("[20]\r\nSAL=ACC:A:N:N::1:2:extra").GetFieldNames("SAL"), "ACC");
  EXPECT_EQ(DataProcessor("").GetFieldNames("SAL"), "");
}

TEST(DataProcessorTest, ProcessLineKeepsDefinedNonBlankPairs) {
  // Only the keys of the map matter to ProcessLine here. The definitions are defaults.
  DataProcessor::FieldDefs fields;
  for (const char* name : {"ACC", "AMT", "VERYLONGNAME"}) fields[name] = FldDef();
  struct Case {
    std::string line;
    std::string expected;
  };
  // A pair is kept when its key, up to the first '=', is a defined name and its value is not
  // blank, so AMT==2 keeps the value =2. A piece with no '=' is dropped. A trailing ' ;' survives
  // when the line ended with it. A line starting with '#' stays whole.
  const Case cases[] = {
      {"ACC=123456789012 ;X=1 ;AMT= ;AMT2=5", "ACC=123456789012"},
      {"ACC=1 ;AMT=2 ;", "ACC=1 ;AMT=2 ;"},
      {"X=1 ;AMT=2 ;Y", "AMT=2"},
      {"X=1 ;Y=2", ""},
      {"ACC=1  ;AMT==2 ;ACC", "ACC=1  ;AMT==2"},
      // Whole keys: a defined name of more than 9 bytes is kept, a longer key with the
      // same first 9 bytes is not.
      {"VERYLONGNAME=a ;VERYLONGN=b", "VERYLONGNAME=a"},
      {"VERYLONGNAMEX=1 ;ACC=2 ;", "ACC=2 ;"},
      {"#ACC=1 ;X=2", "#ACC=1 ;X=2"},
      {"", ""},
  };
  const DataProcessor processor("");
  // A null area of size 0 lets ProcessLine allocate one. The caller frees it with delete[].
  char* work = nullptr;
  int32_t workSize = 0;
  for (const Case& c : cases) {
    std::string line = c.line;
    EXPECT_TRUE(processor.ProcessLine(line, fields, work, workSize));
    EXPECT_EQ(line, c.expected) << testing::PrintToString(c.line);
  }
  delete[] work;
}

// The caller's work area grows to the longest line plus its NUL and stays the caller's; an
// area that does not match its size is refused.
TEST(DataProcessorTest, ProcessLineWorkAreaBelongsToTheCaller) {
  const DataProcessor processor("");
  DataProcessor::FieldDefs fields;
  fields["ACC"] = FldDef();
  // The line is 4 + 40 + 5 = 49 bytes, so this 4-byte area must grow to 49 plus the NUL, which is
  // 50.
  int32_t workSize = 4;
  char* work = new char[4];
  std::string line = "ACC=" + std::string(40, '1') + " ;X=2";
  EXPECT_TRUE(processor.ProcessLine(line, fields, work, workSize));
  EXPECT_EQ(line, "ACC=" + std::string(40, '1'));
  EXPECT_EQ(workSize, 50);
  // The area holds the reduced line as a NUL-terminated copy.
  EXPECT_STREQ(work, line.c_str());
  const char* kept = work;
  line = "ACC=1";
  // A shorter line reuses the area: the pointer and the size stay the same.
  EXPECT_TRUE(processor.ProcessLine(line, fields, work, workSize));
  EXPECT_EQ(work, kept);
  EXPECT_EQ(workSize, 50);
  delete[] work;

  // A null pointer paired with a negative or a nonzero size does not match, so ProcessLine throws.
  for (int32_t size : {-1, 8}) {
    char* none = nullptr;
    int32_t noneSize = size;
    EXPECT_THROW(processor.ProcessLine(line, fields, none, noneSize), TException) << size;
  }
}

// Every field name of the field list has one definition: a name holding the list's separator
// is refused like any other malformed definition.
TEST(DataProcessorTest, FieldNamesComeBackWholeFromTheList) {
  // 'A; B' contains '; ', the joiner that GetFieldNames uses, so it throws. 'A;B', 'C;' and ' D'
  // do not contain it, and they come back whole, with the leading space of ' D' kept.
  for (const std::string text : {"[20]\n=; ::::::", "[20]\nSAL=A; B:A:N:C::1:2 ;C:C:N:C::1:2"}) {
    EXPECT_THROW(DataProcessor processor(text), TException) << testing::PrintToString(text);
  }
  const DataProcessor processor("[20]\nSAL=A;B:A:N:C::1:2 ;C;:C:N:C::1:2 ; D:D:N:C::1:2");
  TextList fields;
  std::vector<FldDef> defs;
  ASSERT_TRUE(processor.GetFields("SAL", 20, fields));
  ASSERT_TRUE(processor.GetFieldsDef("SAL", 20, defs));
  EXPECT_EQ(fields, (TextList{"A;B", "C;", " D"}));
  ASSERT_EQ(defs.size(), fields.size());
  // The definitions line up with the names, so the third is that of ' D', whose description is D.
  EXPECT_EQ(defs[2].Desc, "D");
}

TEST(DataProcessorTest, ProcessBufReducesEveryLine) {
  const DataProcessor processor(kDefinitions);
  std::string output = "untouched";
  // An unknown record type or empty input returns -1 and leaves the output as it was.
  EXPECT_EQ(processor.ProcessBuf("ACC=1", output, "NOPE"), -1);
  EXPECT_EQ(processor.ProcessBuf("", output, "SAL"), -1);
  EXPECT_EQ(output, "untouched");

  // Each CRLF line is reduced against SAL's names. '#' lines and empty lines stay, a line with no
  // defined pair becomes empty, and the return value is the output length.
  const std::string input = "#ACC=Account\r\nACC=1 ;X=2 ;AMT= 3 ;\r\n\r\nQ=1\r\nVERYLONGNAME=x ;MEMO=\r\n";
  const std::string expected = "#ACC=Account\r\nACC=1 ;AMT= 3 ;\r\n\r\n\r\nVERYLONGNAME=x\r\n";
  EXPECT_EQ(processor.ProcessBuf(input, output, "SAL"), static_cast<int32_t>(expected.size()));
  EXPECT_EQ(output, expected);
}

TEST(DataProcessorTest, FilterDropsUndefinedAndBlankFields) {
  const DataProcessor processor(kDefinitions);
  // Filter erases undefined names and values that are empty or all spaces. ' 2 ' stays because it
  // is not blank.
  DataProcessor::StringMap record = {{"ACC", "1"}, {"X", "2"}, {"AMT", "  "}, {"CITY", ""}, {"DATE", " 2 "}};
  // An unknown type returns false and leaves the record untouched.
  EXPECT_FALSE(processor.Filter(record, "NOPE"));
  EXPECT_EQ(record.size(), 5u);
  EXPECT_TRUE(processor.Filter(record, "SAL"));
  EXPECT_EQ(record, (DataProcessor::StringMap{{"ACC", "1"}, {"DATE", " 2 "}}));

  DataProcessor::RecordList records;
  // An empty list returns false even for a known type.
  EXPECT_FALSE(processor.Filter(records, "SAL"));
  records = {{{"X", "1"}}, {{"BANK", "b"}, {"ACC", ""}}};
  EXPECT_FALSE(processor.Filter(records, "NOPE"));
  EXPECT_TRUE(processor.Filter(records, "PAY"));
  // Records left empty stay in the list, so their indexes still match the input.
  EXPECT_EQ(records, (DataProcessor::RecordList{{}, {{"BANK", "b"}}}));
}

// An import file checked end to end: one message per record, empty for a record that passed.
TEST(DataProcessorTest, CheckFormatOfAnImportFile) {
  const DataProcessor processor(kDefinitions);
  const std::string ok = "ACC=123456789012 ;AMT=10.00 ;CITY=" + platform::GbkText("广州市") +
                         " ;PROV=" + platform::GbkText("广东省") + " ;";
  const std::string shanghai = "ACC=123456789012 ;AMT=1.00 ;PROV=" + platform::GbkText("上海市") + " ;";
  // Each record reports only its first fault: AMT=abc hides the over-long VERYLONGNAME on the same
  // line. A one-character city fails the format, while a one-byte X passes the format and fails
  // the minimum length.
  const std::string lines[] = {
      "#ACC=Account ;AMT=Amount",
      ok,
      "ACC=1234567890123 ;AMT=10.00 ;CITY=" + platform::GbkText("广州市") + " ;",
      "ACC=123456789012 ;AMT=0 ;CITY=" + platform::GbkText("广州市") + " ;",
      "AMT=1.00 ;CITY=" + platform::GbkText("广州市") + " ;",
      "ACC=12345678901a ;AMT=1.00 ;CITY=" + platform::GbkText("广州市") + " ;",
      // The city of a municipality may stay empty; the fields after it are still checked.
      shanghai + "CITY= ;",
      shanghai + "DATE=20241301 ;",
      shanghai + "DATE=20240229 ;MAIL=nobody ;",
      "ACC=123456789012 ;AMT=1.00 ;CITY=" + platform::GbkText("城") + " ;",
      "ACC=123456789012 ;AMT=1.00 ;CITY=X ;",
      "ACC=123456789012 ;AMT=1.00 ;CITY=" + platform::GbkText("广州市") +
          " ;PROV=" + platform::GbkText("广东") + " ;",
      "ACC=123456789012 ;AMT=abc ;CITY=" + platform::GbkText("广州市") + " ;VERYLONGNAME=abcdef ;",
      "ACC=123456789012 ;AMT=1.00 ;CITY=" + platform::GbkText("广州市") + " ;VERYLONGNAME=abcdef ;",
  };
  std::string data;
  for (const std::string& line : lines) data += line + "\r\n";
  // CheckFormat appends to what is already in the list. Every record line gets one message, but
  // the '#' header gets none.
  TextList messages = {"earlier"};
  EXPECT_FALSE(processor.CheckFormat(data, "SAL", messages, 20));
  const TextList expected = {
      "earlier",
      "",
      platform::GbkText("帐号必须为12, 14, 或16位"),
      platform::GbkText("金额必须大于零!"),
      "Account" + platform::GbkText("不能为空!"),
      "Account" + platform::GbkText("必须全为数字!"),
      "",
      platform::GbkText("非法的日期格式!"),
      platform::GbkText("非法的电子邮件格式!"),
      platform::GbkText("非法的城市名格式!"),
      "City" + platform::GbkText("不能少于2个字符"),
      platform::GbkText("非法的省份格式!"),
      platform::GbkText("非法的金额格式!"),
      "Long" + platform::GbkText("只允许最多5个字符"),
  };
  EXPECT_EQ(messages, expected);

  messages.clear();
  // Two valid records give two empty messages and true. The empty text after the last CRLF adds no
  // message.
  EXPECT_TRUE(processor.CheckFormat(ok + "\r\n" + ok + "\r\n", "SAL", messages, 20));
  EXPECT_EQ(messages, (TextList{"", ""}));
}

TEST(DataProcessorTest, CheckFormatOfDefinitionFaultsAndRecordTypes) {
  const DataProcessor processor(kDefinitions);
  TextList messages;
  // The last record has no CRLF and is still checked. PAY's ACC has no format, so 123 fails only
  // the 12-byte minimum.
  const std::string data =
      "ACC=123456789012 ;BANK=Bank ;NOLEN=1\r\n"
      "ACC=123456789012 ;BADTYPE=x ;BANK=Bank ;\r\n"
      "ACC=123456789012 ;BANK=" +
      std::string(59, 'b') +
      " ;\r\n"
      "ACC=123 ;BANK=Bank ;NOLEN=";
  // A 59-byte bank name fails because IsBankName allows at most 58 bytes.
  EXPECT_FALSE(processor.CheckFormat(data, "PAY", messages, 20));
  EXPECT_EQ(messages, (TextList{"NoLen" + platform::GbkText("字段定义有错!"),
                                "Bad" + platform::GbkText("字段定义有错, 数据类型不合法!"),
                                platform::GbkText("非法的银行名称格式!"),
                                "Account" + platform::GbkText("不能少于12个数字")}));

  messages.clear();
  // Empty data returns true with no messages, even for an unknown type.
  EXPECT_TRUE(processor.CheckFormat("", "NOPE", messages, 20));
  EXPECT_TRUE(messages.empty());
  // Version 21 has no PAY, which gives a single message and false.
  EXPECT_FALSE(processor.CheckFormat("ACC=1", "PAY", messages, 21));
  EXPECT_EQ(messages, TextList{platform::GbkText("没有数据类型") + "\"PAY\"" + platform::GbkText("的定义")});
  messages.clear();
  EXPECT_TRUE(processor.CheckFormat("ACC=1 ;\r\n", "SAL", messages, 21));
  EXPECT_EQ(messages, TextList{""});

  // A '^' that is the second byte of a GBK character splits nothing: an unknown format.
  const DataProcessor gbkFormat("[20]\r\nX=F:Field:Y:C:\xB0^:0:5");
  messages.clear();
  // The format is not recognised, yet the record passes with an empty message.
  EXPECT_TRUE(gbkFormat.CheckFormat("F=abc", "X", messages, 20));
  EXPECT_EQ(messages, TextList{""});
}

TEST(DataProcessorTest, MessagesAreGbk) {
  // The pinned bytes tie GbkText to GBK, so the message comparisons above check real GBK bytes.
  EXPECT_EQ(platform::GbkText("不能为空!"), "\xB2\xBB\xC4\xDC\xCE\xAA\xBF\xD5!");
}

TEST(DataProcessorTest, SmallChecks) {
  // Bank names may be 1 to 58 bytes.
  EXPECT_TRUE(DataProcessor::IsBankName(std::string(58, 'b')));
  EXPECT_FALSE(DataProcessor::IsBankName(std::string(59, 'b')));
  EXPECT_FALSE(DataProcessor::IsBankName(""));
  // Lengths of 14 and 16 are accepted and 13 is not, and letters pass as well as digits.
  EXPECT_TRUE(DataProcessor::IsSAL_ACC("abcdefghijklmn"));
  EXPECT_TRUE(DataProcessor::IsSAL_ACC(std::string(16, '1')));
  EXPECT_FALSE(DataProcessor::IsSAL_ACC(std::string(13, '1')));

  // Only the full names with the 市 ending match, in either byte form.
  EXPECT_TRUE(DataProcessor::IsDistrict("\xB1\xB1\xBE\xA9\xCA\xD0"));  // GBK 北京市
  EXPECT_TRUE(DataProcessor::IsDistrict("\xD6\xD8\xC7\xEC\xCA\xD0"));  // GBK 重庆市
  EXPECT_TRUE(DataProcessor::IsDistrict("\xAD\xAB\xBC\x79\xA5\xAB"));  // Big5 重慶市
  EXPECT_TRUE(DataProcessor::IsDistrict("\xA5\x5F\xA8\xCA\xA5\xAB"));  // Big5 北京市
  EXPECT_FALSE(DataProcessor::IsDistrict("\xB1\xB1\xBE\xA9"));         // GBK 北京
  EXPECT_FALSE(DataProcessor::IsDistrict("北京市"));                   // UTF-8
}

// The data type may be a field of one of the records being filtered.
TEST(DataProcessorTest, FilterTakesItsDataTypeFromARecord) {
  const DataProcessor processor("[20]\r\nTHE PAYROLL TYPE=ACC:Account:N:N::12:16\r\n");
  DataProcessor::RecordList records = {{{"TYPE", "THE PAYROLL TYPE"}}, {{"ACC", "1"}, {"X", "2"}}};
  // The type contains spaces. Filter still uses the whole type for the second record after erasing
  // the TYPE field it came from in the first.
  EXPECT_TRUE(processor.Filter(records, records[0]["TYPE"]));
  EXPECT_EQ(records, (DataProcessor::RecordList{{}, {{"ACC", "1"}}}));
}

}  // namespace
