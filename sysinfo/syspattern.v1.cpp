/*
 * Builds the default style tables once, at construction, from the fixed key lists below, and reads
 * the screen's vertical pixels per inch through a device context it releases at once. ApplyFont
 * reads the calling thread's character set, picks a face by it, then sets size, height and colour
 * from the tables. GetColor and ApplyFont both look keys up with operator[], so a lookup can grow
 * either map. SetColors changes only the colour table; nothing here changes font sizes after
 * construction.
 */
#include "sysinfo/syspattern.h"

#include <cstdint>
#include <cstring>

#include "platform/codepage.h"
#include "platform/gdi.h"
#include "platform/sysparams.h"
#include "sysinfo/threadobjects.h"
#include "sysinfo/translate.h"
#include "util/strutil.h"
#include "vcl/application.h"
#include "vcl/graphics.h"

namespace {

// The height ApplyFont derives from this size depends on pixelsPerInch: 9 points at 96 pixels per
// inch gives -(9*96)/72 = -12.
constexpr int32_t kDefaultPoints = 9;

constexpr const char* kFontKeys[] = {
    "ftForm",     "ftLabel", "ftEdit",  "ftButton",  "ftMemo",        "ftListView", "ftComboBox", "ftListBox",
    "ftCheckBox", "ftBar",   "ftNote",  "ftGroupBox", "ftPageControl", "ftPanel",    "ftTreeView", "ftStringGrid",
};

// Setting the high bit makes the class library read the value as a system-colour index, not RGB:
// index 0x0F gives 0x8000000F.
constexpr int32_t SystemColor(int32_t index) { return static_cast<int32_t>(0x80000000u | static_cast<uint32_t>(index)); }
constexpr int32_t kButtonFace = SystemColor(0x0F);   // COLOR_BTNFACE
constexpr int32_t kInfoBackground = SystemColor(0x18);  // COLOR_INFOBK
constexpr int32_t kWindowText = SystemColor(0x08);   // COLOR_WINDOWTEXT

struct Colour {
  const char* key;
  int32_t value;
};
// Plain values are 0x00BBGGRR, so "Blue" is 0xFF0000 and "Red" 0xFF. Keys such as "ftEdit" also
// appear in kFontKeys; they live in separate maps, so one key has both a size and a colour.
constexpr Colour kColours[] = {
    {"bkForm", kButtonFace},        {"bkPanel", kButtonFace},          {"bkListView", kInfoBackground},
    {"bkEdit", kInfoBackground},    {"bkMemo", kInfoBackground},       {"bkComboBox", kInfoBackground},
    {"bkListBox", kInfoBackground}, {"bkBar", kButtonFace},            {"bkReadOnly", kButtonFace},
    {"bkDisenable", 0xC0C0C0},      {"bkTreeView", kInfoBackground},   {"bkStringGrid", kInfoBackground},
    {"ftTreeView", kWindowText},    {"ftStringGrid", kWindowText},     {"ftListView", kWindowText},
    {"ftEdit", kWindowText},        {"ftMemo", kWindowText},           {"ftComboBox", kWindowText},
    {"ftListBox", kWindowText},     {"ftNote", 0xBF6C00},              {"ftLabel", kWindowText},
    {"ftButton", kWindowText},      {"Aqua", 0xFFFF00},                {"Black", 0},
    {"Blue", 0xFF0000},             {"DkGray", 0x808080},              {"Fuchsia", 0xFF00FF},
    {"Gray", 0x808080},             {"Green", 0x8000},                 {"Lime", 0xFF00},
    {"LtGray", 0xC0C0C0},           {"Maroon", 0x80},                  {"Navy", 0x800000},
    {"Olive", 0x8080},              {"Purple", 0x800080},              {"Red", 0xFF},
    {"Silver", 0xC0C0C0},           {"Teal", 0x808000},                {"White", 0xFFFFFF},
    {"Yellow", 0xFFFF},
};

constexpr char kWesternFace[] = "Times New Roman";
constexpr int kPointsPerInch = 72;

// Read only once, by the constructor, so a later change of screen resolution is not seen by this
// object.
int ScreenPixelsPerInch() {
  const platform::HWND window = vcl::Application->Handle();
  const platform::HDC dc = platform::GetDC(window);
  const int pixels = platform::GetDeviceCaps(dc, platform::LOGPIXELSY);
  platform::ReleaseDC(window, dc);
  return pixels;
}

// The face of the system's message font; empty when the system does not give it.
std::string MessageFontFace() {
  platform::NONCLIENTMETRICSA metrics{};
  // cbSize must be set before the call; if the system rejects the call the face returned is empty.
  metrics.cbSize = platform::kNonClientMetricsOldSize;
  if (!platform::SystemParametersInfo(platform::SPI_GETNONCLIENTMETRICS, 0, &metrics, 0)) return "";
  const char* face = metrics.lfMessageFont.lfFaceName;
  // lfFaceName need not be terminated within its array, so strnlen bounds the copy to the array's
  // size.
  return std::string(face, strnlen(face, sizeof metrics.lfMessageFont.lfFaceName));
}

}  // namespace

// The member initialiser runs the device-context query before either table is filled.
TSysPattern::TSysPattern() : pixelsPerInch(ScreenPixelsPerInch()) {
  for (const char* key : kFontKeys) fontSizes[key] = kDefaultPoints;
  for (const Colour& colour : kColours) colors[colour.key] = colour.value;
}

TSysPattern::~TSysPattern() = default;

int32_t TSysPattern::GetColor(const std::string& key) { return colors[key]; }

void TSysPattern::ApplyFont(vcl::TFont* font, const std::string& key) {
  // Required() throws before the font is touched when the thread has no language object.
  const unsigned char charset = CurrentThreadObjects().translate.Required().charset;
  font->SetCharset(charset);
  if (charset == vcl::GB2312_CHARSET) {
    font->SetName(platform::GbkText("宋体"));
  } else if (charset == vcl::ANSI_CHARSET) {
    // Any other key keeps the face the font already had.
    if (key == "ftLabel" || key == "ftNote") font->SetName(kWesternFace);
  } else {
    const std::string face = MessageFontFace();
    // An empty face leaves the font's face as it was.
    if (!face.empty()) font->SetName(face);
  }
  // An absent key is inserted with 0, which gives size 0 and height 0; the colour lookup below
  // inserts the same way.
  const int32_t size = fontSizes[key];
  font->SetSize(size);
  // Set after the size so it replaces the height SetSize derived; the product is widened to 64
  // bits and negated before the truncating division: 9 points at 120 pixels per inch gives
  // -1080/72 = -15.
  font->SetHeight(static_cast<int>(-(static_cast<int64_t>(size) * pixelsPerInch) / kPointsPerInch));
  font->SetColor(colors[key]);
}

void TSysPattern::SetColors(const STLUtil::StringMap& skin) {
  // Only keys present in the skin are touched; every other colour keeps its default or earlier
  // value.
  for (const auto& [key, value] : skin) colors[key] = StrUtil::ToInt(value);
}
