/*
 * Defines QVBase's own text constants: the local currency's name, the file-dialog filters, two
 * one-letter codes, and the limit period codes with their display names. The Chinese source
 * literals are turned into GBK bytes by platform::GbkText while the library loads.
 */
#include "sysinfo/datahandler.h"

#include <string_view>

#include "platform/codepage.h"

using platform::GbkText;

// Defined in the order they are built in; the one unit's order of initialisation keeps it. The
// amount texts, the business codes and the attachment's name, which both editions have, are in
// datahandler.cpp.
const std::string LocalCurrencyName = GbkText("人民币");

// A filter alternates description and pattern. Two file types therefore give four '|'-separated
// fields, and one file type gives two.
const std::string FilterTxtCsvXls = GbkText("文本文件(*.txt;*.csv)|*.txt;*.csv|Excel文件(*.xls)|*.xls");
const std::string FilterTxtCsv = GbkText("文本文件(*.txt;*.csv)|*.txt;*.csv");
const std::string FilterTxt = GbkText("文本文件(*.txt)|*.txt");
const std::string FilterTxtXls = GbkText("文本文件(*.txt)|*.txt|Excel文件(*.xls)|*.xls");
const std::string FilterBeneficiary = GbkText("加密的受益人信息文件(*.ebef)|*.ebef|受益人信息文件(*.bef)|*.bef");
const std::string FilterBatchLc = GbkText("加密的成批信用证申请文件(*.elc)|*.elc|成批信用证申请文件(*.lc)|*.lc");
const std::string FilterIntlLcApply =
    GbkText("国际信用证申请模版文件(*.ilc)|*.ilc|加密的国际信用证申请模版文件(*.eilc)|*.eilc");
const std::string FilterIntlLcAmend =
    GbkText("国际信用证修改模版文件(*.alc)|*.alc|加密的国际信用证修改模版文件(*.ealc)|*.ealc");
const std::string FilterOutwardRemit = GbkText("境外汇款文件(*.orem)|*.orem|加密的境外汇款文件(*.eore)|*.eore");
const std::string FilterDomesticRemit = GbkText("境内汇款文件(*.drem)|*.drem|加密的境内汇款文件(*.edre)|*.edre");
// Holds the same two pairs as FilterOutwardRemit, with the encrypted pair first.
const std::string FilterOutwardRemitEncrypted =
    GbkText("加密的境外汇款文件(*.eore)|*.eore|境外汇款文件(*.orem)|*.orem");
const std::string FilterDomesticRemitEncrypted =
    GbkText("加密的境内汇款文件(*.edre)|*.edre|境内汇款文件(*.drem)|*.drem");

const std::string CodeP = "P";
const std::string CodeM = "M";

// The period codes match the LimitName texts below, entry for entry.
const std::string LimitPeriodDay = "*DAY";
const std::string LimitPeriodWeek = "*WEK";
const std::string LimitPeriodMonth = "*MTH";
const std::string LimitPeriodYear = "*YER";
const std::string LimitPeriodInterval = "*DUR";
const std::string LimitNameDay = GbkText("每日限额");
const std::string LimitNameWeek = GbkText("每周限额");
const std::string LimitNameMonth = GbkText("每月限额");
const std::string LimitNameYear = GbkText("每年限额");
const std::string LimitNameInterval = GbkText("区间限额");
