#include "components/msgpool.h"

#include <map>

#include "platform/codepage.h"

namespace Msgpool {

namespace {

// What the two editions do differently, all of it: the earlier edition holds only the rows
// marked for it, no Traditional texts, answers the empty text for a key it lacks and
// "unknown message code:" + key for a language other than 0 and 1.
constexpr bool kEarlier = QV_EDITION_V1 == 1;

constexpr int kEnglish = 0;
constexpr int kSimplified = 1;
constexpr int kTraditional = 2;

// One row per key: English (ASCII), Simplified and Traditional written as UTF-8 (stored as
// GBK and Big5 bytes), and whether the earlier edition holds the key. The Traditional "lv05"
// lacks its first character and "ed09" lists 26 of the name check's 27 characters (not the
// backslash): both as the texts were delivered.
struct MessageRow {
  const char* key;
  const char* english;
  const char* simplified;
  const char* traditional;  // nullptr: none
  bool earlier;
};

// clang-format off
constexpr MessageRow kMessageRows[] = {
    {"noempty", "Please fill in this field", "此处不允许为空!", "此處不允許為空!", false},
    {"ed01", " shall not be empty", "不能为空", "不能為空", true},
    {"ed02", "Invalid bank name", "开户行名称不合法", "開戶行名稱不合法", true},
    {"ed03", "Invalid account number", "非法帐号", "非法帳號", true},
    {"ed04", "Phone number format error", "电话号码格式错误", "電話號碼格式錯誤", true},
    {"ed05", "Mobile No. format error", "移动电话号码格式错误", "移動電話號碼格式錯誤", true},
    {"ed06", "Email format error", "电子邮件格式错误", "電子郵件格式錯誤", true},
    {"ed07", "Password shall have at least 8 digits", "密码只允许8位以上的数字", "密碼只允許8位以上的數字", true},
    {"ed08", "Simple password is not allowed", "请不要使用简单密码", "請不要使用簡單密碼", true},
    {"ed09", "Illegal characters in name! ~`!@#$%^&*()|{}[]:;\"'<>,/? are not allowed", "姓名有非法字符！不允许出现~`!@#$%^&*()|{}[]:;\"'<>,/?等字符", "姓名有非法字符！不允許出現~`!@#$%^&*()|{}[]:;\"'<>,/?等字符", true},
    {"ed10", "Date format error", "日期格式错误", "日期格式錯誤", true},
    {"ed11", "Time format error", "时间格式错误", "時間格式錯誤", true},
    {"ed12", "Amount format error! Only digits are allowed, 13 digits for the integer part, and 2 digits for the fraction part", "金额格式错误！只允许数字，整数部分最多13位，小数部分两位", "金額格式錯誤！只允許數字，整數部分最多13位，小數部分兩位", true},
    {"ed13", "Hour format error", "小时格式错误", "小時格式錯誤", true},
    {"ed14", "Only digits allowed", "只允许全数字", "只允許全數字", true},
    {"ed15", "Only letters allowed", "只允许全字母", "只允許全字母", true},
    {"ed16", "invalid swift text", "非法swift字符", "非法swift字符", true},
    {"ed17", "Rate format error! Only digits are allowed, 4 digits for the integer part, and 7 digits for the fraction part", "利率格式错误！只允许数字，整数部分最多4位，小数部分7位", "利率格式錯誤﹗只允許數字，整數部分最多4位，小數部分7位", true},
    {"ed18", "invalid percent text", "非法百分格式", "非法百分格式", true},
    {"ed19", "too many characters, please remove as many as: ", "字符数越界,需减少的字符个数：", "字符數越界,需減少的字符個數：", false},
    {"ed20", "chinese characters not allowed", "不允许输入中文字符", "不允許輸入中文字符", false},
    {"ed21", "too few characters, please input more at least:", "字符数太少，还需输入的字符个数：", "字符數太少，還需輸入的字符個數：", false},
    {"ed22", "Negative is not allowed", "此处不能为负数", "此處不能為負數", false},
    {"ed23", "This has to be greater than zero", "必须大于0", "必須大於0", false},
    {"lv01", "GetListItemAt, row x overflow", "GetListItemAt的行参数x越界", "GetListItemAt的行參數x越界", true},
    {"lv02", "GetListItemAt, column y overflow", "GetListItemAt的列参数y越界", "GetListItemAt的列參數y越界", true},
    {"lv03", "TQVListView::Get, iLine overflow", "TQVListView::Get的行参数iLine越界", "TQVListView::Get的行參數iLine越界", true},
    {"lv04", "Save List to File  Ctrl-S", "保存列表到文件[&S] Ctrl-S", "保存列表到文件[&S] Ctrl-S", false},
    {"lv05", "Copy List to Clipboard Ctrl-2", "复制列表到粘贴板[&2] Ctrl-2", "制列表到粘貼板[&2] Ctrl-2", false},
    {"lv06", "Select All Ctrl-A", "全选[&A] Ctrl-A", "全選[&A] Ctrl-A", false},
    {"lv07", "Print All Ctrl-P", "打印列表[&P] Ctrl-P", "打印列表[&P] Ctrl-P", false},
    {"lv08", "Save Selected to file Ctrl-1", "保存所选到文件[&1] Ctrl-1", "保存所選到文件[&1] Ctrl-1", false},
    {"lv09", "&Copy selected to Clipboard Ctrl-C", "复制所选到贴板[&C] Ctrl-C", "複製所選到貼板[&C] Ctrl-C", false},
    {"lv10", "Print selected Ctrl-3", "打印所选[&3] Ctrl-3", "打印所選[&3] Ctrl-3", false},
    {"red01", "TQVRichEdit:: format string shall not be empty", "TQVRichEdit:: 格式定义不能为空", nullptr, true},
    {"red02", "TQVRichEdit:: invalid filling number", "TQVRichEdit:: 非法填充字数定义!", nullptr, true},
    {"red03", "TQVRichEdit:: invalid font size", "TQVRichEdit:: 非法字体大小定义!", nullptr, true},
    {"red04", "TQVRichEdit:: color format shall start with double quotes", "TQVRichEdit:: 非法颜色定义, 颜色值必须以双引号开始!", nullptr, true},
    {"red05", "TQVRichEdit:: color format shall end with double quotes", "TQVRichEdit:: 非法颜色定义, 没有对应双引号!", nullptr, true},
    {"red06", "TQVRichEdit:: unknown markup", "TQVRichEdit:: 非法格式定义!", nullptr, true},
    {"cm01", "Print Time", "打印时间", "打印時間", false},
    {"cm02", "Record Count", "笔数", "筆數", false},
};
// clang-format on

using MessageTable = std::map<std::string, std::string>;

MessageTable g_english;
MessageTable g_simplified;
MessageTable g_traditional;
bool g_filled = false;

// The table's text for the key; the empty text for a key the table does not hold.
std::string FindMessage(const MessageTable& table, const std::string& key) {
  const auto it = table.find(key);
  return it == table.end() ? std::string() : it->second;
}

}  // namespace

void FillUiTexts() {
  for (const MessageRow& row : kMessageRows) {
    if (kEarlier && !row.earlier) continue;
    g_english[row.key] = row.english;
    g_simplified[row.key] = platform::GbkText(row.simplified);
    if (!kEarlier && row.traditional != nullptr) {
      g_traditional[row.key] = platform::CodePageText(platform::kCodePageBig5, row.traditional);
    }
  }
  g_filled = true;
}

std::string GetUiText(const std::string& key, int language) {
  if (!g_filled) FillUiTexts();
  if (kEarlier) {
    if (language == kEnglish) return FindMessage(g_english, key);
    if (language == kSimplified) return FindMessage(g_simplified, key);
    return "unknown message code:" + key;
  }
  std::string text;
  if (language == kEnglish) {
    text = FindMessage(g_english, key);
  } else if (language == kSimplified) {
    text = FindMessage(g_simplified, key);
  } else if (language == kTraditional) {
    text = FindMessage(g_traditional, key);
    if (text.empty()) text = FindMessage(g_english, key);
  }
  return text.empty() ? key : text;
}

}  // namespace Msgpool
