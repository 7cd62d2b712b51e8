// The values the store keeps: one typed value per key.
//
// Scalars: bool, int, long (32 bits each but for bool), int64, double, text, pointer (full
// width), binary. Composites: map (texts by name), list (texts), table (records), INI area and
// record area (areas.h). A key holds one value; a write of another type replaces it.
//
// A read of the type the key holds answers the value. A read of another scalar type converts
// from the value's text form ("true"/"false", decimal numbers, the bytes of a text) where that
// text is a decimal number or a boolean; text and binary reads take any scalar's text form.
// Everything else is refused with a short reason ("value is not an int").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "outside/tessera/areas.h"
#include "util/stlutil.h"

namespace tessera {

// The reason an operation failed; nullopt when it succeeded.
using Failure = std::optional<std::string>;

enum class Kind {
  kBool,
  kInt,
  kLong,
  kInt64,
  kDouble,
  kText,
  kPointer,
  kBinary,
  kMap,
  kList,
  kTable,
  kIni,
  kRecords
};

// A value of one kind.
template <Kind K, class T>
struct Typed {
  using Type = T;
  static constexpr Kind kKind = K;
  T value{};
};

using BoolValue = Typed<Kind::kBool, bool>;
using IntValue = Typed<Kind::kInt, int32_t>;
using LongValue = Typed<Kind::kLong, int32_t>;
using Int64Value = Typed<Kind::kInt64, int64_t>;
using DoubleValue = Typed<Kind::kDouble, double>;
using TextValue = Typed<Kind::kText, std::string>;
using PointerValue = Typed<Kind::kPointer, uint64_t>;
using BinaryValue = Typed<Kind::kBinary, std::string>;
using MapValue = Typed<Kind::kMap, STLUtil::StringMap>;
using ListValue = Typed<Kind::kList, STLUtil::StringList>;
using TableValue = Typed<Kind::kTable, STLUtil::RecordList>;
using IniValue = Typed<Kind::kIni, IniArea>;
using RecordsValue = Typed<Kind::kRecords, RecordArea>;

// The alternatives in the order of Kind.
using Value = std::variant<BoolValue, IntValue, LongValue, Int64Value, DoubleValue, TextValue, PointerValue,
                           BinaryValue, MapValue, ListValue, TableValue, IniValue, RecordsValue>;

inline Kind KindOf(const Value& value) { return static_cast<Kind>(value.index()); }

// "value is not a map": why a read of that kind is refused.
std::string NotA(Kind kind);
// "value out of range for an int".
std::string OutOfRange(Kind kind);

// The text form of a scalar value, nullopt for a composite one.
std::optional<std::string> ScalarText(const Value& value);

enum class Conversion { kDone, kNotANumber, kOutOfRange };

// Reads a scalar of the given type from the text form of another value (the rules above).
Conversion FromText(const std::string& text, bool& out);
Conversion FromText(const std::string& text, int32_t& out);
Conversion FromText(const std::string& text, int64_t& out);
Conversion FromText(const std::string& text, double& out);
Conversion FromText(const std::string& text, uint64_t& out);
inline Conversion FromText(const std::string& text, std::string& out) {
  out = text;
  return Conversion::kDone;
}

// Reads the value as a V: itself when it is one, else converted (scalars only).
template <class V>
Failure ReadAs(const Value& value, typename V::Type& out) {
  if (const V* same = std::get_if<V>(&value)) {
    out = same->value;
    return std::nullopt;
  }
  if constexpr (V::kKind >= Kind::kMap) {
    return NotA(V::kKind);
  } else {
    std::optional<std::string> text = ScalarText(value);
    if (!text) return NotA(V::kKind);
    switch (FromText(*text, out)) {
      case Conversion::kDone:
        return std::nullopt;
      case Conversion::kOutOfRange:
        return OutOfRange(V::kKind);
      case Conversion::kNotANumber:
        break;
    }
    return NotA(V::kKind);
  }
}

}  // namespace tessera
