#include "store/recipe_io/import_fields.h"

#include <algorithm>

#include "store/recipe_io/mealmaster_format.h"

namespace savorin::recipe_io {

void leave_out(ReadRecipe& r, std::string_view kind) {
  if (std::find(r.left_out.begin(), r.left_out.end(), kind) == r.left_out.end()) {
    r.left_out.emplace_back(kind);
  }
}

std::string servings_line(std::string_view value) {
  value = trim_blanks(value);
  if (value.empty()) return {};
  const bool number = value.find_first_not_of("0123456789./-") == std::string_view::npos;
  return (number ? "Servings: " : "Yield: ") + std::string(value);
}

std::string heading_line(std::string_view name) {
  return mm::section_text(trim_blanks(name));
}

void NumberedSteps::step(std::string_view text) {
  for (const std::string& line : trimmed_lines(text)) {
    if (line.empty()) continue;
    lines_.push_back(std::to_string(++number_) + ". " + line);
  }
}

void NumberedSteps::section(std::string_view name) {
  name = trim_blanks(name);
  if (name.empty()) return;
  if (!lines_.empty()) lines_.emplace_back();
  lines_.emplace_back(name);
}

void append_word(std::string& line, std::string_view part) {
  part = trim_blanks(part);
  if (part.empty()) return;
  if (!line.empty()) line += ' ';
  line += part;
}

std::vector<std::string> trimmed_lines(std::string_view text) {
  std::vector<std::string> out;
  for (const std::string& line : split_lines(text)) out.emplace_back(trim_blanks(line));
  while (!out.empty() && out.back().empty()) out.pop_back();
  const auto first = std::find_if(out.begin(), out.end(), [](const auto& l) { return !l.empty(); });
  out.erase(out.begin(), first);
  return out;
}

std::string json_text(const JsonValue* v) {
  if (!v) return {};
  if (v->type == JsonValue::Type::kString || v->type == JsonValue::Type::kNumber) {
    return std::string(trim_blanks(v->text));
  }
  return {};
}

std::string json_name(const JsonValue* v) {
  if (v && v->is_object()) return json_text(v->member("name"));
  return json_text(v);
}

bool json_present(const JsonValue* v) {
  if (!v) return false;
  switch (v->type) {
    case JsonValue::Type::kNull:
      return false;
    case JsonValue::Type::kBool:
      return v->boolean;
    case JsonValue::Type::kNumber:
      return v->text.find_first_not_of("0.-") != std::string::npos;
    case JsonValue::Type::kString:
      return !is_blank(v->text);
    default:
      return !v->items.empty();
  }
}

}  // namespace savorin::recipe_io
