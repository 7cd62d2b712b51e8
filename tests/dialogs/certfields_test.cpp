// The certificate viewer's texts from the crypto library's fields: the version, the hexadecimal
// groups, the dates, the names' lines and summaries, the enterprise code, and the reading order
// that leaves the rows before a bad end date stored and nothing after it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/base64.h"
#include "dialogs/certfields.h"
#include "edition/exception.h"
#include "platform/codepage.h"
#include "sysinfo/messagetext.h"

namespace {

using certfields::NameParts;

// The date words of the GBK display.
const certfields::DateWords kGbkWords = {platform::GbkText("年"), platform::GbkText("月")};

TEST(CertFieldsTest, FieldsFormTheirTexts) {
  // The version field is zero-based: "2" shows as V3.
  const std::vector<std::pair<std::string, std::string>> versions = {{"2", "V3"}, {"0", "V1"}};
  for (const auto& [version, text] : versions) EXPECT_EQ(certfields::VersionText(version), text);

  // Bytes print as upper-case hex, two bytes to a space-separated group, with an odd last byte
  // alone.
  const std::vector<std::pair<std::string, std::string>> hex = {
      {std::string("\x01\xA2\x03", 3), "01A2 03"},
      {std::string("\x01\xA2", 2), "01A2"},
      {std::string("\x01\xA2\x03\xB4", 4), "01A2 03B4"},
      {std::string("\0", 1), "00"},
      {"", ""},
  };
  for (const auto& [bytes, text] : hex) EXPECT_EQ(certfields::HexGroups(bytes), text) << text;

  // The hour is used as given, unpadded, while the two words sit after the year and after the
  // month.
  EXPECT_EQ(certfields::DateText({"2011", "03", "07", "8", "09", "10"}, kGbkWords),
            "2011" + platform::GbkText("年") + "03" + platform::GbkText("月") + "07 8:09:10");
  EXPECT_EQ(certfields::DateText({"2011", "03", "07", "8", "09", "10"}, {"-", "-"}), "2011-03-07 8:09:10");

  struct Name {
    NameParts parts;
    std::string summary;
  };
  // The summary is the common name followed by a comma and each non-empty later part, so an empty
  // common name leaves a leading comma and all-empty parts give nothing.
  const std::vector<Name> names = {
      {{"Root", "", "Bank", "", "", ""}, "Root,Bank"},
      {{"", "", "", "", "", "US"}, ",US"},
      {{"", "X", "Y", "", "", ""}, ",X,Y"},
      {{"", "", "", "", "", ""}, ""},
  };
  for (const Name& name : names) EXPECT_EQ(certfields::NameSummary(name.parts), name.summary);
  // Six lines in CN, OU, O, L, ST, C order, with empty parts listed too.
  EXPECT_EQ(certfields::NameLines({"Root", "", "Bank", "", "", ""}),
            (std::vector<std::string>{"CN = Root", "OU = ", "O = Bank", "L = ", "ST = ", "C = "}));

  // The code is the decoded bytes after the first seven, ending at a NUL; seven bytes or fewer
  // give nothing.
  const std::vector<std::pair<std::string, std::string>> codes = {
      {std::string("ABCDEFG123\0xyz", 14), "123"},  // cut at the NUL
      {"ABCDEFG1", "1"},
      {"ABCDEFG", ""},  // seven bytes
      {"ABC", ""},
      {"", ""},
  };
  for (const auto& [bytes, code] : codes) EXPECT_EQ(certfields::EnterpriseCode(Base64::Encode(bytes)), code) << code;
}

class CertReadTest : public ::testing::Test {
 protected:
  // Keys are "field|item", with an empty item for single-valued fields; a test may change entries
  // before calling Read.
  CertReadTest()
      : fields_{{"version|", "2"},           {"serialNumber|", std::string("\x01\xA2\x03", 3)},
                {"beginDate|year", "2010"},  {"beginDate|month", "03"},
                {"beginDate|day", "08"},     {"beginDate|hour", "09"},
                {"beginDate|minute", "10"},  {"beginDate|second", "11"},
                {"endDate|year", "2011"},    {"endDate|month", "03"},
                {"endDate|day", "07"},       {"endDate|hour", "23"},
                {"endDate|minute", "59"},    {"endDate|second", "58"},
                {"publicKey|", "\xAB\xCD"},  {"issuer|CN", "Root"},
                {"issuer|O", "Bank"},        {"subject|C", "US"},
                {"bankExtension|", Base64::Encode("ABCDEFG123")}} {}

  // The lookup gives the stored text or an empty string for an unknown key, and each row the
  // reader stores is appended to stored_, so both the order of storing and where it stops can be
  // checked.
  certfields::CertTexts Read() {
    return certfields::ReadCertificate(
        [this](const std::string& field, const std::string& item) {
          const auto found = fields_.find(field + "|" + item);
          return found != fields_.end() ? found->second : std::string();
        },
        kGbkWords, [this](certfields::Row row, const std::vector<std::string>&) { stored_.push_back(row); });
  }

  std::map<std::string, std::string> fields_;
  std::vector<certfields::Row> stored_;
};

TEST_F(CertReadTest, ACertificateGivesItsRowsInFieldOrder) {
  const certfields::CertTexts texts = Read();
  EXPECT_EQ(texts.values[certfields::kVersion], "V3");
  EXPECT_EQ(texts.values[certfields::kSerial], "01A2 03");
  EXPECT_EQ(texts.values[certfields::kIssuer], "Root,Bank");
  EXPECT_EQ(texts.values[certfields::kEnterprise], "123");
  EXPECT_EQ(texts.values[certfields::kEnd],
            "2011" + platform::GbkText("年") + "03" + platform::GbkText("月") + "07 23:59:58");
  EXPECT_EQ(texts.values[certfields::kSubject], ",US");
  // The value reads RSA (1024 Bits) for this two-byte key, and the key bytes appear in hex only in
  // its lines.
  EXPECT_EQ(texts.values[certfields::kPublicKey], "RSA (1024 Bits)");
  EXPECT_EQ(texts.lines[certfields::kPublicKey], (std::vector<std::string>{"ABCD"}));
  // Six issuer lines even though only CN and O are set.
  EXPECT_EQ(texts.lines[certfields::kIssuer].size(), 6u);
  EXPECT_EQ(texts.issuerCn, "Root");
  EXPECT_EQ(texts.subjectCn, "");
  // Only the date goes into endDate; the 23:59:58 time is not part of it.
  EXPECT_EQ(texts.endDate, vcl::EncodeDate(2011, 3, 7));
  EXPECT_EQ(stored_, (std::vector<certfields::Row>{certfields::kVersion, certfields::kSerial, certfields::kBegin,
                                                    certfields::kEnd, certfields::kPublicKey, certfields::kIssuer,
                                                    certfields::kSubject, certfields::kEnterprise}));
}

TEST_F(CertReadTest, ABadEndDateStopsAfterTheRowsBeforeIt) {
  struct Case {
    const char* month;
    const char* day;
    std::string message;
  };
  // Month "3" joins into the seven digits 2011307, which gives QVMF100; February 30 has eight
  // digits but is no real day, so QVMF101 carries 20110230.
  const std::vector<Case> cases = {
      {"3", "07", MessageOf("QVMF100")},  // seven digits
      {"02", "30", MessageOf("QVMF101", "20110230")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.month);
    // The fixture lives for the whole test, so stored rows and field changes carry over between
    // cases; clearing stored_ keeps each case's rows separate.
    stored_.clear();
    fields_["endDate|month"] = c.month;
    fields_["endDate|day"] = c.day;
    try {
      Read();
      ADD_FAILURE() << "no exception";
    } catch (const TException& e) {
      EXPECT_EQ(e.message, c.message);
    }
    // Version, serial and begin date were stored before the end date threw; the end row and every
    // later row never are.
    EXPECT_EQ(stored_, (std::vector<certfields::Row>{certfields::kVersion, certfields::kSerial, certfields::kBegin}));
  }
}

}  // namespace
