// Internal to the reference-data lookups of both editions (sysinfo/sysproperty*.cpp, their
// tests): what the editions share of the lookups' rules. Each edition supplies what is asked (the
// shared store's areas in QVBase, the held tables in QVBaseV1) and its language; these rules
// turn the answers into results.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "util/stlutil.h"

namespace referencerules {

// What a fixed-section lookup's answer becomes (sysinfo/referencetable.h).
enum class Shape { AsStored, OrTen, OrYuan, SecondPiece, TwentyBytes };

// The yuan sign, GBK bytes.
const std::string& Yuan();

// The answer as the shape makes it; every shape but OrYuan.
std::string Shaped(Shape shape, std::string answer);
// The same for every shape; inLanguage(text) gives the text in the current language, asked only
// for the yuan sign of an empty OrYuan answer.
template <class InLanguage>
std::string Shaped(Shape shape, std::string answer, InLanguage&& inLanguage) {
  if (shape != Shape::OrYuan) return Shaped(shape, std::move(answer));
  return answer.empty() ? std::forward<InLanguage>(inLanguage)(Yuan()) : answer;
}

// StrUtil::ToInt of the value; 0 becomes zeroGives.
int32_t NumberOr(const std::string& value, int32_t zeroGives);

// The address of the link name among builtinaddresses::kLinkNames, compared exactly and in
// that order; "" for any other name.
std::string LinkDefault(const std::string& name, const std::array<std::string, 6>& addresses);

// The result field of the first currency record whose search field is the text exactly
// (records without the search field passed over); "" when none, or when it lacks the field.
std::string CurrencyField(const STLUtil::RecordList& currencies, const char* searchField,
                          const std::string& text, const char* resultField);

// The four municipalities, each its own city, GBK bytes, in this order: 北京市, 上海市, 重庆市,
// 天津市.
std::array<std::string, 4> Municipalities();
// The city to look up in the province's section: the province itself when it is one of the
// municipalities exactly, else the city.
std::string CityOf(const std::string& province, const std::string& city,
                   const std::array<std::string, 4>& municipalities);
// Removes from the province's cities every entry whose value is the province exactly.
void DropProvince(STLUtil::StringMap& cities, const std::string& province);

// The host parameters' tree as GetAllChild walks it: the children of a field A are the entries
// of section A, those of its child B the entries of section A.B.
class ChildSource {
 public:
  virtual ~ChildSource() = default;
  // The entry names of the section, in stored order; empty for an absent section.
  virtual STLUtil::StringList Children(const std::string& section) = 0;
  // The value of the section's first entry of that name.
  virtual std::string Value(const std::string& section, const std::string& child) = 0;
};

// The walk of GetAllChild (sysinfo/sysproperty.h) with its limits: 32 levels below the field (a
// node there counts as a leaf) and 10000 nodes.
class ChildWalk {
 public:
  static constexpr int kMaxDepth = 32;
  static constexpr int kMaxNodes = 10000;

  ChildWalk(ChildSource& source, STLUtil::StringList& list, bool leavesOnly)
      : source_(source), list_(list), leavesOnly_(leavesOnly) {}

  // The entries appended for the field's descendants.
  int32_t Run(const std::string& field) { return Walk(field, 0); }
  // Whether a limit cut the walk short.
  bool Stopped() const { return stopped_; }

 private:
  int32_t Walk(const std::string& section, int depth);

  ChildSource& source_;
  STLUtil::StringList& list_;
  const bool leavesOnly_;
  int nodesLeft_ = kMaxNodes;
  bool stopped_ = false;
};

}  // namespace referencerules
