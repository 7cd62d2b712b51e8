// The login result: a filled system information written out and pinned byte for byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "sysinfo/infoprop.h"
#include "sysinfo/sysinfo.h"

namespace {

// Every part filled with values of its own; the corporation list empty, the corporation's
// administration type an empty reply field (character 0), eleven authorisation records.
void Fill(SysInfo& info) {
  // The first colour, 0x8000000F cast to a signed 32-bit value, is written as -2147483633
  // (0x8000000F minus 2^32). The second, 0xBF6C00, is written as 12545024.
  info.SysPattern.fontSizes = {{"ftForm", 9}, {"ftBar", 12}};
  info.SysPattern.colors = {{"bkForm", static_cast<int32_t>(0x8000000F)}, {"bkEdit", 0xBF6C00}};

  info.BaseInfo.SetAppNam("QVTEST");
  info.BaseInfo.SetConnTyp(2);
  info.BaseInfo.SetOsVersion(-1);
  info.BaseInfo.SetPattern("Blue");
  info.BaseInfo.SetSimulateTab(true);
  info.BaseInfo.SetAlign(2);

  info.CorpInfo.SetCorNbr("C001");
  info.CorpInfo.SetRelNbr("R001");
  info.CorpInfo.SetGrpRelNbr("G001");
  info.CorpInfo.SetCorpCtrl("YNNY");
  info.CorpInfo.SetCorpType('G');
  // Character 0 is written as an empty value, so the expected text holds "ADMTYPE= ;" with nothing
  // between the equals sign and the separator.
  info.CorpInfo.SetAdmTyp('\0');
  info.CorpInfo.SetMchNbr("M7");
  info.CorpInfo.SetMchBus(true);

  info.UserInfo.SetUserNo("U01");
  info.UserInfo.SetUseName("Wang");
  info.UserInfo.SetLoginName("wang");
  // The semicolon inside the password is written as it stands (PWD=pw;1), so only the space before
  // it sets the " ;" entry separator apart.
  info.UserInfo.SetOnlinePwd("pw;1");
  info.UserInfo.SetCert("\x01\x02\xFF");
  info.UserInfo.SetCertLogin(false);
  info.UserInfo.SetAdmType('A');
  info.UserInfo.SetStatus(1);
  info.UserInfo.SetLastLogin("20261213083000");
  STLUtil::RecordList authorisations;
  // Eleven records give sections AUTY0 to AUTY10. In byte order AUTY10 falls between AUTY1 and
  // AUTY2, which is where the expected text puts it.
  for (int i = 0; i < 11; ++i) authorisations.push_back({{"FUNC", "F" + std::to_string(i)}});
  // Only the first record gets a second field, so only [AUTY0] shows two entries joined by " ;".
  authorisations[0]["RIGHT"] = "Y";
  info.UserInfo.SetVpAuty(authorisations);

  info.LocalFile.SetRootDir("C:\\QV\\");
  info.LocalFile.SetCsHelp("C:\\QV\\Help\\QuorvaneCS.hlp");
  info.LocalFile.SetDefDataPath(true);
}

TEST(LoginResultTest, AFilledSystemInformationGivesThisText) {
  SysInfo info;
  Fill(info);
  TInfoProp prop;
  // The stale entry must be gone from [USERINFO] in the result, which shows that ToInfoProp
  // replaces the section instead of adding to it.
  prop.SetSection("USERINFO", {{"STALE", "x"}});  // replaced whole
  info.ToInfoProp(prop);

  // Sections, and keys within each section, come in byte order, so upper-case names sort before
  // lower-case ones (RELNBR before bMchBus). Entries are joined by " ;" with none after the last,
  // and each line ends in CR LF. The empty [ALLCORPS] section still gives a blank line. Values
  // Fill leaves alone, such as VERSION, BFLAT and PROGTYPE, show their defaults.
  const std::string expected =
      "[ALLCORPS]\r\n"
      "\r\n"
      "[AUTY0]\r\n"
      "FUNC=F0 ;RIGHT=Y\r\n"
      "[AUTY1]\r\nFUNC=F1\r\n"
      "[AUTY10]\r\nFUNC=F10\r\n"
      "[AUTY2]\r\nFUNC=F2\r\n"
      "[AUTY3]\r\nFUNC=F3\r\n"
      "[AUTY4]\r\nFUNC=F4\r\n"
      "[AUTY5]\r\nFUNC=F5\r\n"
      "[AUTY6]\r\nFUNC=F6\r\n"
      "[AUTY7]\r\nFUNC=F7\r\n"
      "[AUTY8]\r\nFUNC=F8\r\n"
      "[AUTY9]\r\nFUNC=F9\r\n"
      "[BASECORPINFO]\r\n"
      "ADMTYPE= ;CORNBR=C001 ;CORPCTRL=YNNY ;CORPTYPE=G ;GRPRELNBR=G001 ;RELNBR=R001 ;bMchBus=1 ;"
      "sMchNbr=M7 ;sYurMch=\r\n"
      "[BASEINFO]\r\n"
      "ALIGN=2 ;APPNAME=QVTEST ;BCARDDRV=0 ;BFLAT=1 ;BSHOWGUIDE=1 ;BSHOWNOTICE=1 ;BSHOWTIP=1 ;"
      "BSIMUTAB=1 ;CONNECTTYPE=2 ;OSVER=-1 ;PATTERN=Blue ;PROGTYPE=1 ;SYMKEY= ;VERSION=4.0.0.0\r\n"
      "[COLOR]\r\n"
      "bkEdit=12545024 ;bkForm=-2147483633\r\n"
      "[FONT]\r\n"
      "ftBar=12 ;ftForm=9\r\n"
      "[LOCALFILE]\r\n"
      "ABSSYSDIR= ;ACCOUNTDIR= ;CHAINFILE= ;CSHELP=C:\\QV\\Help\\QuorvaneCS.hlp ;DATADIR= ;"
      "DEFDATAPATH=1 ;DOWNLOAD= ;FINANCEDLL= ;FINANCEXQBDLL= ;HELPFILE= ;IMGDIR= ;LOCALINFO= ;"
      "MAINIMG= ;NOTICEIMG= ;PAYDIR= ;PAYTEMPFILE= ;PROPDIR= ;QVCOMDLL= ;QVCRYPTDLL= ;"
      "QVEXCELDLL= ;ROOTDIR=C:\\QV\\ ;SALARYDIR= ;SYSDATADIR= ;TEMPDIR= ;USEFREQ=\r\n"
      "[LOCALINFO]\r\n"
      "INILOCALINFO=\r\n"
      "[USERINFO]\r\n"
      "ADMTYPE=A ;CERT=AQL/ ;CERTLOGIN=0 ;ICNO= ;LASTLOGIN=20261213083000 ;LOGINNAME=wang ;"
      "PWD=pw;1 ;RLTDPT= ;STATUS=1 ;USERCTRL= ;USERNAME=Wang ;USERNO=U01 ;bMchUser=0\r\n";
  EXPECT_EQ(prop.ToString(), expected);
}

// The record table of the local information goes out as its record text, line breaks and all.
TEST(LoginResultTest, TheLocalInformationTableSpreadsOverLines) {
  SysInfo info;
  TIniPlus table;
  table["PAY"].push_back({{"ACC", "1"}});
  // The table holds section PAY with one record whose field ACC is 1.
  info.LocalInfo.SetLocalInfoData(table);
  TInfoProp prop;
  info.ToInfoProp(prop);
  // The stored value is exactly the table's record text, with no reformatting.
  EXPECT_EQ(prop.sections.at("LOCALINFO").at("INILOCALINFO"), table.ToStream());
  // The record text keeps its own CR LF breaks and its trailing " ;", and it is put raw after
  // INILOCALINFO=. As a result the line ACC=1 ; appears as a line of its own in the written text.
  EXPECT_NE(prop.ToString().find("[LOCALINFO]\r\nINILOCALINFO=[PAY]\r\nACC=1 ;\r\n"), std::string::npos);
}

}  // namespace
