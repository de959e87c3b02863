#pragma once

// The line grammar of MealMaster files, shared by the reader and the writer
// so that what one writes the other reads back alike.
//
// A recipe starts at a header line (five or more hyphens, or "MMMMM" and
// hyphens, naming Meal-Master) and ends at the footer of its variant: "MMMMM"
// alone after an "MMMMM" header, a line of hyphens after a hyphen header.
// Title, Categories and Servings (or Yield) lines follow the header. An
// ingredient line holds an amount in columns 1-7, a unit code in 9-10 and
// text from column 12; a "-" in column 12 continues the ingredient above.
// Two ingredients share a line when the second's amount starts in column
// 42 (column 41 is also read, as some programs write it one narrower). A
// section line is hyphens (after "MMMMM") around a name. Any other line is
// directions; one starting with ":" starts a new line instead of continuing
// the paragraph above.
//
// Lines here are UTF-8 without tabs; columns count characters.

#include <optional>
#include <string>
#include <string_view>

namespace savorin::recipe_io::mm {

enum class Variant { kMmmmm, kHyphens };

inline constexpr std::size_t kAmountWidth = 7;
inline constexpr std::size_t kTextColumn = 11;    // 0-based
inline constexpr std::size_t kTextWidth = 28;     // columns 12-39
inline constexpr std::size_t kSecondColumn = 41;  // 0-based start of column 42
inline constexpr std::size_t kDirectionWidth = 75;

std::optional<Variant> header_variant(std::string_view line);
bool is_footer(std::string_view line, Variant variant);
// A line of hyphens alone: the footer of the hyphen variant.
bool is_hyphen_line(std::string_view line);

// The name of a section line, without its hyphens; nullopt for other lines.
std::optional<std::string> section_name(std::string_view line);
// How a section shows in the recipe's text: "-----NAME-----".
std::string section_text(std::string_view name);
// The name when `text` is exactly section_text(name) for some name.
std::optional<std::string> section_of_text(std::string_view text);

bool is_unit(std::string_view code);
// Amount characters only (digits, / . - , and spaces) with a digit among them.
bool is_amount(std::string_view amount);

// One ingredient of a line: amount, unit, text; or a continuation of the
// ingredient above (text only).
struct Cell {
  std::string amount;
  std::string unit;
  std::string text;
  bool continuation = false;
  // An amount or unit of its own: a line no direction resembles.
  bool strict() const { return !continuation && (!amount.empty() || !unit.empty()); }
  // How the recipe's text shows it: amount, unit and text, one space apart.
  std::string joined() const;
};

// An ingredient line: one cell, or two when the second column is used (the
// first may then be empty).
struct Row {
  std::optional<Cell> left;
  std::optional<Cell> right;
  const Cell& first() const { return left ? *left : *right; }
};

std::optional<Cell> parse_cell(std::string_view cell);
std::optional<Row> parse_row(std::string_view line);

// A Title, Categories, Servings or Yield line.
enum class Field { kTitle, kCategories, kServings };
struct FieldLine {
  Field field;
  std::string label;  // as written: "Title", "Yield", "SERVINGS", ...
  std::string value;  // trimmed
};
std::optional<FieldLine> parse_field(std::string_view line);

// The servings line a writer puts where a recipe has none (the format needs
// one); a reader leaves it out.
inline constexpr std::string_view kNoServingsValue = "1 (not given)";

// The author named by a direction line ("From: ...", "Posted by ...",
// "Source: ...", "Recipe by: ...", "Author: ..."), given its trimmed text.
std::optional<std::string> author_of(std::string_view text);
// The line a writer puts at the end of the directions for an author.
std::string author_line(std::string_view author);

}  // namespace savorin::recipe_io::mm
