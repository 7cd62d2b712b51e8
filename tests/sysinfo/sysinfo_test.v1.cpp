// QVBaseV1's system information: its eight parts with their members' defaults, what each
// SetDefaults resets and keeps, and the language object's defaults.
#include "sysinfo/sysinfo.h"

#include <gtest/gtest.h>

#include <string>

#include "core/ini.h"
#include "sysinfo/translate.h"
#include "tests/support/hexbytes.h"
#include "util/sysutil.h"

namespace {

using testsupport::Hex;

// A const SysInfo that is never reset or written shows the values its parts start with.
TEST(V1SysInfoTest, MembersStartAtTheirDefaults) {
  const SysInfo info;
  const TBaseInfo& base = info.BaseInfo;
  EXPECT_EQ(base.GetVersion(), "4.0.0.0");
  EXPECT_EQ(base.GetAppNam(), "");
  // OSVERSION starts at whatever GetWinVersion reports rather than at a fixed number.
  EXPECT_EQ(base.GetOsVersion(), GetWinVersion());
  EXPECT_EQ(base.GetSymKey(), "");
  EXPECT_EQ(Hex(base.GetPattern()), "be ad b5 e4 c5 e4 d6 c3");  // 经典配置
  EXPECT_EQ(base.GetProgTyp(), 1);
  EXPECT_EQ(base.GetConnTyp(), 0);
  // Six booleans are packed in order into one text: 0 for IcCardDriver and SimulateTab, 1 for
  // ShowTip, ShowGuide, FlatButton and ShowNotice.
  EXPECT_EQ(std::to_string(base.GetIcCardDriver()) + std::to_string(base.GetShowTip()) +
                std::to_string(base.GetShowGuide()) + std::to_string(base.GetSimulateTab()) +
                std::to_string(base.GetFlatButton()) + std::to_string(base.GetShowNotice()),
            "011011");
  EXPECT_EQ(base.GetAlign(), 1);
  EXPECT_TRUE(info.UserInfo.GetCertLogin());
  EXPECT_EQ(info.UserInfo.GetAdmType(), 'S');
  EXPECT_EQ(info.UserInfo.GetStatus(), 0);
  EXPECT_EQ(info.CorpInfo.GetCorpType(), 'N');
  EXPECT_EQ(info.CorpInfo.GetAdmTyp(), 'S');
  EXPECT_FALSE(info.BusiInfo.GetEncryptLocal());
  EXPECT_EQ(info.LocalFile.GetRootDir(), "");
  EXPECT_FALSE(info.LocalInfo.GetLocalInfoFlag());
  EXPECT_EQ(info.SysPattern.colors.size(), 40u);
}

// Values are set on every part and then each part's SetDefaults is called. Each value afterwards
// shows whether its part resets it or keeps it.
TEST(V1SysInfoTest, SetDefaultsResetsTheSessionAndKeepsWhatSurvivesIt) {
  SysInfo info;
  info.BaseInfo.SetAppNam("QVDemo");
  info.BaseInfo.SetConnTyp(1);
  info.BaseInfo.SetAlign(2);
  info.UserInfo.SetUserNo("U1");
  info.UserInfo.SetOnlinePwd("secret");
  info.UserInfo.SetLoginName("alice");
  info.UserInfo.SetMchUser(true);
  info.UserInfo.SetCertLogin(false);
  info.UserInfo.SetAdmType('\0');
  info.UserInfo.SetStatus(1);
  info.UserInfo.SetVpAuty({{{"AUTY", "1"}}});
  info.CorpInfo.SetCorNbr("C1");
  info.CorpInfo.SetPropCorps({{"R1", "Corp"}});
  info.CorpInfo.SetCorpType('G');
  info.CorpInfo.SetMchNbr("M1");
  info.CorpInfo.SetYurMch("Y1");
  info.CorpInfo.SetMchBus(true);
  info.LocalFile.SetTempDir("C:\\Client\\Temp\\");
  info.LocalInfo.SetLocalInfoFlag(true);

  info.BaseInfo.SetDefaults();
  info.UserInfo.SetDefaults();
  info.CorpInfo.SetDefaults();
  info.BusiInfo.SetDefaults();
  info.LocalFile.SetDefaults();
  info.LocalInfo.SetDefaults();

  // The app name and connection type are kept, while Align returns to 1.
  EXPECT_EQ(info.BaseInfo.GetAppNam(), "QVDemo");
  EXPECT_EQ(info.BaseInfo.GetConnTyp(), 1);
  EXPECT_EQ(info.BaseInfo.GetAlign(), 1);
  // Concatenating the two getters checks that both the user number and the password were cleared.
  EXPECT_EQ(info.UserInfo.GetUserNo() + info.UserInfo.GetOnlinePwd(), "");
  // The login name, machine-user flag, machine numbers, MchBus and the temp folder survive, while
  // the corp number, PropCorps and the local-info flag are cleared.
  EXPECT_EQ(info.UserInfo.GetLoginName(), "alice");
  EXPECT_TRUE(info.UserInfo.GetMchUser());
  EXPECT_TRUE(info.UserInfo.GetCertLogin());
  EXPECT_EQ(info.UserInfo.GetAdmType(), 'S');
  EXPECT_EQ(info.UserInfo.GetStatus(), 0);
  EXPECT_TRUE(info.UserInfo.GetVpAuty().empty());
  EXPECT_EQ(info.CorpInfo.GetCorNbr(), "");
  EXPECT_TRUE(info.CorpInfo.GetPropCorps().empty());
  EXPECT_EQ(info.CorpInfo.GetCorpType(), 'N');
  EXPECT_EQ(info.CorpInfo.GetMchNbr() + info.CorpInfo.GetYurMch(), "M1Y1");
  EXPECT_TRUE(info.CorpInfo.GetMchBus());
  EXPECT_EQ(info.LocalFile.GetTempDir(), "C:\\Client\\Temp\\");
  EXPECT_FALSE(info.LocalInfo.GetLocalInfoFlag());
}

// The language object returns each text unchanged, including empty text and text ending in a line
// break. Prepare, TranslateIni and TranslateIniPlus leave the ini and the language name as they
// were.
TEST(V1TranslateTest, TheLanguageObjectGivesTextsBackAndItsHooksChangeNothing) {
  TTranslate translate;
  EXPECT_EQ(translate.languageName, "Simplified Chinese");
  EXPECT_EQ(translate.charset, 134);
  EXPECT_EQ(translate.Translate("", true), "");
  EXPECT_EQ(translate.Translate("\xC4\xE3\xBA\xC3\r\n", true), "\xC4\xE3\xBA\xC3\r\n");
  TIni ini;
  ini.LoadFromStream("[A]\r\nx=\xC4\xE3\r\n");
  // The ini's text is captured before the hooks run, so any change they make shows in the
  // comparison.
  const std::string before = ini.ToString();
  translate.Prepare();
  translate.TranslateIni(ini);
  TIniPlus records;
  translate.TranslateIniPlus(records);
  EXPECT_EQ(ini.ToString(), before);
  EXPECT_EQ(translate.languageName, "Simplified Chinese");
}

}  // namespace
