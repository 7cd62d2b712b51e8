// Internal, not part of the API: building blocks shared by the dialog-filter sources
// (util/dialogfilter*.cpp).
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace dialogfilter {

inline constexpr size_t npos = std::string_view::npos;

// The positions of every '|' of the text that is a character of its own, in order.
std::vector<size_t> SeparatorPositions(std::string_view text);

// The last of positions below pos, or npos.
size_t LastBefore(const std::vector<size_t>& positions, size_t pos);

// The first of positions above pos, or npos.
size_t FirstAfter(const std::vector<size_t>& positions, size_t pos);

}  // namespace dialogfilter
