// mapfield::Put: the readers' one way of storing a field read from a text into an ordered map
// of texts (a record of STLUtil or TIniPlus, a QVProperty): made in place from the pieces of
// the text, a repeated key taking the later value.
#pragma once

#include <cstddef>
#include <string_view>
#include <tuple>
#include <utility>

namespace mapfield {

// Texts list their keys in order, so the end is usually the right place: the key is compared
// with the last one only.
template <class Map>
void Put(Map& map, std::string_view key, std::string_view value) {
  const size_t before = map.size();
  auto field = map.emplace_hint(map.end(), std::piecewise_construct, std::forward_as_tuple(key),
                                std::forward_as_tuple(value));
  if (map.size() == before) field->second.assign(value);
}

}  // namespace mapfield
