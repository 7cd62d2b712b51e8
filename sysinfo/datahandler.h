// Datahandler: the text constants that the business modules share with the base library: the
// largest and the zero amount text, the business codes and the attachment's name; QVBase also
// the local currency's name, the file dialogs' filters of the business files and the codes and
// names of the transaction limits by period; QVBaseV1 (an earlier, smaller set) three
// transaction codes.
//
// Built in the order below when the library is loaded (each source in its order) and destroyed
// in the reverse order when it is unloaded; they never change in between. The library itself
// reads none of them. Chinese texts are GBK bytes, whatever the system's code page. The filters
// are description and pattern pairs, all separated by '|', as the system's file dialogs take
// them.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "edition/export.h"

QV_API extern const std::string MaxAmountText;   // "9999999999999.99"
QV_API extern const std::string ZeroAmountText;  // "0.00"

// The business codes, "N" and five digits, in their fixed order; QVBaseV1 has the first fifteen
// (up to "N05010") and "N06010".
inline constexpr std::size_t kBusinessCodeCount = QV_EDITION_V1 ? 16 : 39;
QV_API extern const std::array<std::string, kBusinessCodeCount> BusinessCodes;

QV_API extern const std::string AttachmentText;  // 附件

#if QV_EDITION_V1
// "NTOPRTRF", "NTOPRDPY", "NTOPRGDP".
QV_V1_API extern const std::array<std::string, 3> TransactionCodes;
#else
QV_API extern const std::string LocalCurrencyName;  // 人民币

// File-dialog filters: text and CSV files, spreadsheet files, beneficiary lists, batch
// letter-of-credit applications, international letter-of-credit application and amendment
// templates, outward and domestic remittances (the last two with the encrypted form first).
QV_API extern const std::string FilterTxtCsvXls;
QV_API extern const std::string FilterTxtCsv;
QV_API extern const std::string FilterTxt;
QV_API extern const std::string FilterTxtXls;
QV_API extern const std::string FilterBeneficiary;
QV_API extern const std::string FilterBatchLc;
QV_API extern const std::string FilterIntlLcApply;
QV_API extern const std::string FilterIntlLcAmend;
QV_API extern const std::string FilterOutwardRemit;
QV_API extern const std::string FilterDomesticRemit;
QV_API extern const std::string FilterOutwardRemitEncrypted;
QV_API extern const std::string FilterDomesticRemitEncrypted;

QV_API extern const std::string CodeP;  // "P"
QV_API extern const std::string CodeM;  // "M"

// Transaction limits by period: the codes, then the display names in the same order.
QV_API extern const std::string LimitPeriodDay;       // "*DAY"
QV_API extern const std::string LimitPeriodWeek;      // "*WEK"
QV_API extern const std::string LimitPeriodMonth;     // "*MTH"
QV_API extern const std::string LimitPeriodYear;      // "*YER"
QV_API extern const std::string LimitPeriodInterval;  // "*DUR"
QV_API extern const std::string LimitNameDay;         // 每日限额
QV_API extern const std::string LimitNameWeek;        // 每周限额
QV_API extern const std::string LimitNameMonth;       // 每月限额
QV_API extern const std::string LimitNameYear;        // 每年限额
QV_API extern const std::string LimitNameInterval;    // 区间限额
#endif
