/*
 * Turns an English text into the coded, localised text written into error buffers. Say looks the
 * English up in a fixed table, puts the row's code and a blank in front, and puts the number in
 * place of the first "{}". Under the GBK or Big5 code page it converts the row's UTF-8 Chinese
 * into that code page. Under any other code page, or when conversion fails, the coded English
 * comes back, and English the table lacks comes back uncoded with its number filled in. The table
 * is searched in order, and the first row with equal English wins.
 */
#include "outside/qvcrypt/messages.h"

#include "platform/codepage.h"

namespace qvcrypt {

namespace {

// A text: its code, and its words in English, Simplified and Traditional Chinese (UTF-8).
struct Message {
  const char* code;
  // A string_view, so a lookup matches by content, not by pointer.
  std::string_view english;
  // UTF-8, converted into the process code page only when Say returns it.
  const char* simplified;
  const char* traditional;
};

// NC0201 appears twice: the general text with "{}" and a fixed text for one try left, each found
// by its own English.
constexpr Message kMessages[] = {
    {"NC0101", "No card in the reader.", "读卡器中没有证书卡。", "讀卡器中沒有證書卡。"},
    {"NC0102", "The card cannot be read.", "无法读取证书卡。", "無法讀取證書卡。"},
    {"NC0103", "The card cannot be written.", "无法写入证书卡。", "無法寫入證書卡。"},
    {"NC0104", "The card holds no key.", "证书卡中没有密钥。", "證書卡中沒有密鑰。"},
    {"NC0105", "The card is in use by another program.", "证书卡正被其他程序使用。", "證書卡正被其他程式使用。"},
    {"NC0201", "Wrong PIN, {} tries left.", "证书卡密码错误，还可以再试{}次。",
     "證書卡密碼錯誤，還可以再試{}次。"},
    {"NC0201", "Wrong PIN, 1 try left.", "证书卡密码错误，还可以再试1次。",
     "證書卡密碼錯誤，還可以再試1次。"},
    {"NC0202", "Wrong PIN. The card's PIN is now locked.", "证书卡密码错误，证书卡密码已被锁定。",
     "證書卡密碼錯誤，證書卡密碼已被鎖定。"},
    {"NC0203", "The card's PIN is locked.", "证书卡密码已被锁定。", "證書卡密碼已被鎖定。"},
    {"NC0204", "The new PIN must be 4 to 16 letters or digits.", "新密码必须由4到16位字母或数字组成。",
     "新密碼必須由4到16位字母或數字組成。"},
    {"NC0205", "The new PIN cannot be set.", "无法设置新密码。", "無法設定新密碼。"},
    {"NC0301", "Not a certificate.", "不是证书。", "不是證書。"},
    {"NC0302", "No certificate to load.", "没有可以装载的证书。", "沒有可以裝載的證書。"},
    {"NC0303", "The certificate is not the card's.", "此证书不是该证书卡的证书。",
     "此證書不是該證書卡的證書。"},
    {"NC0304", "The certificate is not the one of the card's key.", "此证书与证书卡的密钥不符。",
     "此證書與證書卡的密鑰不符。"},
    {"NC0305", "The certificate is too long.", "证书太长。", "證書太長。"},
    {"NC0306", "The certificate cannot be written to the card.", "无法将证书写入证书卡。",
     "無法將證書寫入證書卡。"},
    {"NC0307", "The encryption certificate is not a certificate.", "加密证书不是证书。",
     "加密證書不是證書。"},
    {"NC0308", "The encryption key data is empty.", "加密密钥数据为空。", "加密密鑰資料為空。"},
    {"NC0309", "The certificates cannot be written to the card.", "无法将这些证书写入证书卡。",
     "無法將這些證書寫入證書卡。"},
    {"NC0401", "The certificate's key cannot verify.", "证书的密钥无法验证签名。",
     "證書的密鑰無法驗證簽名。"},
    {"NC0402", "The signature does not match.", "签名不符。", "簽名不符。"},
};

// WithNumber replaces only the first "{}"; "Wrong PIN, {} tries left." with 3 gives "Wrong PIN, 3
// tries left.", and a text without it comes back unchanged.
constexpr std::string_view kNumber = "{}";

// The text with the number in place of its "{}".
std::string WithNumber(std::string_view text, int number) {
  std::string out(text);
  if (const size_t at = out.find(kNumber); at != std::string::npos) {
    out.replace(at, kNumber.size(), std::to_string(number));
  }
  return out;
}

}  // namespace

std::string Say(std::string_view english, int number) {
  // Read on each call; only 936 and 950 lead to a Chinese row.
  const unsigned codePage = platform::GetACP();
  for (const Message& message : kMessages) {
    if (message.english != english) continue;
    // The code stays in ASCII, whose bytes are the same in GBK and Big5, so it goes in front of
    // the converted text unchanged.
    const std::string code = std::string(message.code) + ' ';
    const std::string inEnglish = code + WithNumber(message.english, number);
    if (codePage != platform::kCodePageGbk && codePage != platform::kCodePageBig5) return inEnglish;
    // The number goes into the UTF-8 text: in GBK or Big5 bytes "{}" could end a character.
    std::string text;
    const std::string utf8 =
        WithNumber(codePage == platform::kCodePageGbk ? message.simplified : message.traditional, number);
    // When conversion fails, the English text with the same code is returned instead.
    return platform::ConvertCodePage(utf8, platform::kCodePageUtf8, codePage, text) ? code + text : inEnglish;
  }
  return WithNumber(english, number);
}

}  // namespace qvcrypt
