#pragma once

// A small JSON reader for recipe data on web pages. It accepts what pages
// publish in practice: trailing commas and raw control characters inside
// strings. Nesting deeper than kMaxJsonDepth is refused, so hostile input
// cannot exhaust the stack, and so is a text whose values would take more
// memory than work_budget() of its size (a long run of tiny values).

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/recipe_io/work_limits.h"

namespace savorin::recipe_io {

inline constexpr int kMaxJsonDepth = 200;

struct JsonValue {
  enum class Type { kNull, kBool, kNumber, kString, kArray, kObject };
  Type type = Type::kNull;
  bool boolean = false;
  std::string text;               // a string's value, or a number as written
  std::vector<JsonValue> items;   // an array's items, or an object's values
  std::vector<std::string> keys;  // an object's member names, one per item

  bool is_string() const { return type == Type::kString; }
  bool is_array() const { return type == Type::kArray; }
  bool is_object() const { return type == Type::kObject; }
  // The first member of that name, or nullptr.
  const JsonValue* member(std::string_view name) const;
};

// The value, or nullopt with *error saying where the text stops being JSON
// (*too_large set when it is refused for its cost). Throws Stopped when
// `stop` says so.
std::optional<JsonValue> parse_json(std::string_view text, std::string* error = nullptr,
                                    bool* too_large = nullptr, const StopFn& stop = {});

}  // namespace savorin::recipe_io
