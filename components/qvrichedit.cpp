#include "components/qvrichedit.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>

#include "components/msgpool.h"
#include "components/qvutil.h"
#include "text/mbcs.h"

namespace {

constexpr std::string_view kLineBreakGroup = "BR/";

[[noreturn]] void MarkupEndsEarly() { throw vcl::ERangeError("Range check error"); }

[[noreturn]] void Fail(const char* key, TLanguageType language) {
  throw vcl::Exception(Msgpool::GetUiText(key, language));
}

// The number of the digits at codes[i], i moved past them; without a digit, or beyond 32 bits,
// the key's error.
int ReadNumber(std::string_view codes, size_t& i, const char* key, TLanguageType language) {
  const char* first = codes.data() + i;
  const char* last = codes.data() + codes.size();
  const char* end = std::find_if(first, last, [](char c) { return c < '0' || c > '9'; });
  int32_t number = 0;
  if (end == first || std::from_chars(first, end, number).ec != std::errc()) Fail(key, language);
  i += static_cast<size_t>(end - first);
  return number;
}

// The colour name between the double quotes at codes[i], i moved past the closing one.
std::string_view ReadColorName(std::string_view codes, size_t& i, TLanguageType language) {
  if (i >= codes.size() || codes[i] != '"') Fail("red04", language);
  const size_t close = codes.find('"', i + 1);
  if (close == std::string_view::npos) Fail("red05", language);
  const std::string_view name = codes.substr(i + 1, close - i - 1);
  i = close + 1;
  return name;
}

// The text read since the last attribute group: a slice of the markup while it is one (plain
// text, the most common case, is not copied), a copy once a part comes from elsewhere.
class PendingText {
 public:
  void Append(std::string_view part) {
    if (!copied_ && (slice_.empty() || slice_.data() + slice_.size() == part.data())) {
      slice_ = slice_.empty() ? part : std::string_view(slice_.data(), slice_.size() + part.size());
      return;
    }
    if (!copied_) copy_.assign(slice_);
    copied_ = true;
    copy_.append(part);
  }
  std::string_view Text() const { return copied_ ? std::string_view(copy_) : slice_; }
  void Clear() {
    slice_ = {};
    copy_.clear();
    copied_ = false;
  }

 private:
  std::string_view slice_;
  std::string copy_;
  bool copied_ = false;
};

// The position of the '>' that ends a group or a segment, from pos on; npos without one. A
// group is a few bytes: a walk finds its end sooner than a call would.
size_t Closing(std::string_view text, size_t pos) {
  const auto end = std::find(text.begin() + static_cast<std::ptrdiff_t>(pos), text.end(), '>');
  return end == text.end() ? std::string_view::npos : static_cast<size_t>(end - text.begin());
}

// SetAttributes on the codes where they lie (Add's groups are slices of its markup).
void ApplyCodes(TQVRichEdit& edit, std::string_view codes) {
  if (codes.empty()) Fail("red01", edit.Language());
  if (codes[0] == '/') {
    edit.SelAttributes()->Assign(edit.Font());
    return;
  }
  vcl::TFontStyles style = 0;
  int64_t fill = 0;
  for (size_t i = 0; i < codes.size();) {
    switch (codes[i++]) {
      case 'B':
        style |= vcl::fsBold;
        break;
      case 'I':
        style |= vcl::fsItalic;
        break;
      case 'U':
        style |= vcl::fsUnderline;
        break;
      case 'S':
        style |= vcl::fsStrikeOut;
        break;
      case 'L':
        edit.Paragraph()->SetAlignment(vcl::taLeftJustify);
        break;
      case 'R':
        edit.Paragraph()->SetAlignment(vcl::taRightJustify);
        break;
      case 'T':
        edit.Paragraph()->SetAlignment(vcl::taCenter);
        break;
      case 'F':
        edit.SelAttributes()->SetSize(ReadNumber(codes, i, "red03", edit.Language()));
        break;
      case 'Z':
        fill = static_cast<int64_t>(ReadNumber(codes, i, "red02", edit.Language())) -
               static_cast<int64_t>(edit.LastLineView().size());
        break;
      case 'C':
        edit.SelAttributes()->SetColor(Qvutil::GetColorByName(ReadColorName(codes, i, edit.Language())));
        break;
      default:
        throw vcl::Exception(Msgpool::GetUiText("red06", edit.Language()) + ":" + std::string(codes));
    }
  }
  edit.SelAttributes()->SetStyle(style);
  if (fill > 0) edit.SetSelText(std::string(static_cast<size_t>(fill), ' '));
}

}  // namespace

int TQVRichEdit::Add(const std::string& text, std::map<std::string, std::string>& attributes) {
  return AddMarkup(text, [&attributes](const std::string& key) { return !attributes[key].empty(); });
}

int TQVRichEdit::AddMarkup(std::string_view text, const RecordLookup& present) {
  // Room for all the markup's bytes at once: what it inserts is fewer unless blanks fill lines.
  ReserveText(TextView().size() + text.size());
  PendingText pending;
  size_t count = 0;
  const auto flush = [this, &pending, &count] {
    const std::string_view run = pending.Text();
    if (run.empty()) return;
    SetSelText(run);
    count += run.size();
    pending.Clear();
  };
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    const size_t open = text.find('<', i);
    // A '<' among the last two bytes is text, and so is everything after it.
    if (open == std::string_view::npos || open + 2 >= n) {
      pending.Append(text.substr(i));
      break;
    }
    pending.Append(text.substr(i, open - i));
    const char next = text[open + 1];
    if (next == '<') {
      pending.Append(text.substr(open, 1));
      i = open + 2;
      continue;
    }
    if (next == '@') {
      const size_t close = Closing(text, open + 2);
      if (close == std::string_view::npos) MarkupEndsEarly();
      const std::string_view body = text.substr(open + 2, close - open - 2);
      const size_t bar = mbcs::FindPattern(body, "|", 0);
      const std::string_view segment = bar == std::string_view::npos ? body : body.substr(0, bar);
      const std::string_view key = bar == std::string_view::npos ? body : body.substr(bar + 1);
      if (present(std::string(key))) pending.Append(segment);
      i = close + 1;
      continue;
    }
    flush();
    const size_t close = Closing(text, open + 1);
    if (close == std::string_view::npos) MarkupEndsEarly();
    const std::string_view group = text.substr(open + 1, close - open - 1);
    if (group == kLineBreakGroup) {
      SetSelText("\r\n");
      count += 2;
    } else {
      ApplyCodes(*this, group);
    }
    i = close + 1;
  }
  flush();
  return static_cast<int>(std::min<size_t>(count, INT_MAX));
}

void TQVRichEdit::SetAttributes(const std::string& codes) { ApplyCodes(*this, codes); }
