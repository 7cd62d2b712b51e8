/*
 * Shapes the answers of the reference lookups and walks a section's tree of children. Shaped turns
 * a raw answer into its table's shape, NumberOr and LinkDefault give fallbacks, CurrencyField
 * reads one field of a matching currency record, and CityOf puts the province in place of the city
 * for the names Municipalities gives. ChildWalk::Walk counts and lists children depth first, under
 * a node budget and a depth limit.
 */
#include "sysinfo/internal/referencerules.h"

#include <string>

#include "platform/codepage.h"
#include "sysinfo/builtinaddresses.h"
#include "util/strutil.h"

namespace referencerules {

namespace {

constexpr size_t kBusinessControlSize = 20;

}  // namespace

const std::string& Yuan() {
  static const std::string yuan = platform::GbkText("元");
  return yuan;
}

// Examples: OrTen turns "" into "10"; SecondPiece turns "a:b:c" into "b" and "a" into "";
// TwentyBytes pads "ABC" with seventeen '0' and cuts a longer answer to 20 bytes.
std::string Shaped(Shape shape, std::string answer) {
  switch (shape) {
    case Shape::OrTen:
      return answer.empty() ? "10" : answer;
    case Shape::SecondPiece: {
      STLUtil::StringList pieces;
      STLUtil::ParseString(answer, ":", pieces);
      return pieces.size() >= 2 ? pieces[1] : "";
    }
    case Shape::TwentyBytes:
      answer.resize(kBusinessControlSize, '0');
      return answer;
    case Shape::AsStored:
    case Shape::OrYuan:
      break;
  }
  return answer;
}

int32_t NumberOr(const std::string& value, int32_t zeroGives) {
  const int32_t number = StrUtil::ToInt(value);
  // A value that reads as 0 cannot be told from a stored zero: both give zeroGives.
  return number == 0 ? zeroGives : number;
}

std::string LinkDefault(const std::string& name, const std::array<std::string, 6>& addresses) {
  for (size_t k = 0; k < builtinaddresses::kLinkNames.size(); ++k) {
    // The k-th link name picks addresses[k]; an unknown name gives "".
    if (name == builtinaddresses::kLinkNames[k]) return addresses[k];
  }
  return "";
}

std::string CurrencyField(const STLUtil::RecordList& currencies, const char* searchField,
                          const std::string& text, const char* resultField) {
  const int32_t index = STLUtil::IndexOf(currencies, searchField, text, true);
  return index < 0 ? "" : STLUtil::GetValue(currencies[static_cast<size_t>(index)], resultField);
}

std::array<std::string, 4> Municipalities() {
  std::array<std::string, 4> names;
  const char* const utf8[] = {"北京市", "上海市", "重庆市", "天津市"};
  for (size_t k = 0; k < names.size(); ++k) names[k] = platform::GbkText(utf8[k]);
  return names;
}

std::string CityOf(const std::string& province, const std::string& city,
                   const std::array<std::string, 4>& municipalities) {
  for (const std::string& municipality : municipalities) {
    if (province == municipality) return province;
  }
  return city;
}

void DropProvince(STLUtil::StringMap& cities, const std::string& province) {
  std::erase_if(cities, [&](const auto& entry) { return entry.second == province; });
}

int32_t ChildWalk::Walk(const std::string& section, int depth) {
  const STLUtil::StringList children = source_.Children(section);
  // At the depth limit nothing is counted, so the parent counts as a leaf; a non-empty first child
  // marks the walk as stopped.
  if (depth == kMaxDepth) {
    // Deeper nodes are not walked: the node above counts as a leaf.
    if (!children.empty() && !children.front().empty()) stopped_ = true;
    return 0;
  }
  int32_t count = 0;
  for (const std::string& child : children) {
    if (child.empty()) return 0;
    // The node budget runs out: the count so far goes back, with stopped_ set.
    if (nodesLeft_ == 0) {
      stopped_ = true;
      return count;
    }
    --nodesLeft_;
    const std::string value = source_.Value(section, child);
    // Descendants are listed before their parent. Example: with b under A and c under b, "c=…"
    // comes before "b=…".
    const int32_t below = Walk(section + "." + child, depth + 1);
    count += below;
    if (!leavesOnly_ || below == 0) {
      list_.push_back(child + "=" + value);
      ++count;
    }
  }
  return count;
}

}  // namespace referencerules
