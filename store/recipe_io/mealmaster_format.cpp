/*
 * Tells what a single MealMaster line is from its prefix, label or columns, and takes out its
 * parts. Nothing is remembered between calls, so the caller supplies the context, such as the
 * header's variant for a footer or whether a loosely matching row may be an ingredient. The
 * parsers return nullopt for a line that is not theirs. section_text and author_line write forms
 * that section_name, section_of_text and author_of can read back.
 */
#include "store/recipe_io/mealmaster_format.h"

#include <algorithm>
#include <array>

#include "store/recipe_io/recipe.h"
#include "store/recipe_io/text_codec.h"

namespace savorin::recipe_io::mm {

namespace {

bool starts_with(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

std::string_view rtrim(std::string_view s) {
  const auto last = s.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view() : s.substr(0, last + 1);
}

std::string lower_ascii(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// Only `s` is folded, so the prefix must be given in lower case.
bool starts_with_ignoring_case(std::string_view s, std::string_view lower_prefix) {
  if (s.size() < lower_prefix.size()) return false;
  for (std::size_t i = 0; i < lower_prefix.size(); ++i) {
    char c = s[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != lower_prefix[i]) return false;
  }
  return true;
}

bool is_space_or_nothing(std::string_view s) {
  return s.empty() || s == " ";
}

}  // namespace

std::optional<Variant> header_variant(std::string_view line) {
  std::optional<Variant> variant;
  if (starts_with(line, "MMMMM-----")) {
    variant = Variant::kMmmmm;
  } else if (starts_with(line, "-----")) {
    variant = Variant::kHyphens;
  } else {
    return std::nullopt;
  }
  // The prefix alone is not enough, since footers and section lines begin alike. The program's
  // name may stand anywhere in the line, in any case.
  const std::string lower = lower_ascii(line);
  for (const char* name : {"meal-master", "meal master", "mealmaster"}) {
    if (lower.find(name) != std::string::npos) return variant;
  }
  return std::nullopt;
}

bool is_hyphen_line(std::string_view line) {
  line = rtrim(line);
  // The first five hyphens must be unbroken, but spaces may follow among the rest: "----- -----"
  // passes.
  return starts_with(line, "-----") && line.find_first_not_of("- ") == std::string_view::npos;
}

bool is_footer(std::string_view line, Variant variant) {
  // Under this variant a line of hyphens does not end the recipe.
  if (variant == Variant::kMmmmm) return rtrim(line) == "MMMMM";
  return is_hyphen_line(line);
}

std::optional<std::string> section_name(std::string_view line) {
  // A header is ruled out here because its shape is that of a section: "-----Meal-Master-----"
  // would otherwise give a section of that name.
  if (line.empty() || (line[0] != '-' && line[0] != 'M') || header_variant(line)) {
    return std::nullopt;
  }
  std::string_view s = rtrim(line);
  if (starts_with(s, "MMMMM")) s.remove_prefix(5);
  if (!starts_with(s, "-----")) return std::nullopt;
  // "MMMMM-----SAUCE-----" has lost its M's by now, so `first` is 5 and `last` is 9, giving
  // "SAUCE". Hyphens inside a name, as in "STIR-FRY", stay.
  const auto first = s.find_first_not_of("- ");
  if (first == std::string_view::npos) return std::nullopt;
  const auto last = s.find_last_not_of("- ");
  return std::string(s.substr(first, last - first + 1));
}

std::string section_text(std::string_view name) {
  return "-----" + std::string(name) + "-----";
}

std::optional<std::string> section_of_text(std::string_view text) {
  // More than ten characters leave at least one between the hyphens, which front() and back()
  // below rely on.
  if (text.size() <= 10 || !starts_with(text, "-----") || text.substr(text.size() - 5) != "-----") {
    return std::nullopt;
  }
  const std::string_view inner = text.substr(5, text.size() - 10);
  // section_name would strip these from the ends, so such a name could not be read back as it was.
  if (inner.front() == '-' || inner.front() == ' ' || inner.back() == '-' || inner.back() == ' ') {
    return std::nullopt;
  }
  return std::string(inner);
}

bool is_unit(std::string_view code) {
  // The size is written out, so adding a code means raising it too.
  static constexpr std::array<std::string_view, 36> kUnits = {
      "",   "x",  "sm", "md", "lg", "cn", "pk", "pn", "dr", "ds", "ct", "bn",
      "sl", "ea", "t",  "ts", "T",  "tb", "fl", "c",  "pt", "qt", "ga", "oz",
      "lb", "ml", "cb", "cc", "cl", "dl", "l",  "mg", "cg", "dg", "g",  "kg",
  };
  // Tries the code as written, then in lower case, so "Oz" and "TB" pass as well.
  if (std::find(kUnits.begin(), kUnits.end(), code) != kUnits.end()) return true;
  const std::string lower = lower_ascii(code);
  return std::find(kUnits.begin(), kUnits.end(), lower) != kUnits.end();
}

bool is_amount(std::string_view amount) {
  bool digit = false;
  for (char c : amount) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c != '/' && c != '.' && c != '-' && c != ',' && c != ' ') {
      return false;
    }
  }
  return digit;
}

std::string Cell::joined() const {
  std::string out = amount;
  // Empty parts are skipped along with their space: amount "1", no unit and text "egg" give "1
  // egg".
  for (const std::string* part : {&unit, &text}) {
    if (part->empty()) continue;
    if (!out.empty()) out += ' ';
    out += *part;
  }
  return out;
}

// Takes a cell by columns: "      2 c  flour" has its amount at 6, its unit at 8 and its text from
// 11. A wrong character in the amount, the unit or the gaps between them refuses the whole cell,
// which is how directions are told apart.
std::optional<Cell> parse_cell(std::string_view cell) {
  if (is_blank(cell)) return std::nullopt;
  // Byte offsets of the columns up to the text's.
  std::size_t at[kTextColumn + 1];
  // Column and byte differ once a character takes several bytes: a two-byte one in column 0 makes
  // at[1] 2. Past the end of a short cell the offsets stay at its size, so those columns come out
  // empty instead of out of range.
  for (std::size_t col = 0, i = 0; col <= kTextColumn; ++col) {
    at[col] = std::min(i, cell.size());
    if (i < cell.size()) i += utf8_sequence_length(static_cast<unsigned char>(cell[i]));
  }
  auto columns = [&](std::size_t from, std::size_t to) {
    return cell.substr(at[from], at[to] - at[from]);
  };
  const std::string_view amount = trim_blanks(columns(0, kAmountWidth));
  if (!amount.empty() && !is_amount(amount)) return std::nullopt;
  if (!is_space_or_nothing(columns(7, 8))) return std::nullopt;
  const std::string_view unit = trim_blanks(columns(8, 10));
  if (!is_unit(unit)) return std::nullopt;
  if (!is_space_or_nothing(columns(10, 11))) return std::nullopt;
  const std::string_view rest = cell.substr(at[kTextColumn]);

  Cell c;
  // Spaces inside the amount are alignment, never meaning.
  for (char ch : amount) {
    // Reduces each run of spaces to one, so "1  1/2" becomes "1 1/2".
    if (ch == ' ' && (c.amount.empty() || c.amount.back() == ' ')) continue;
    c.amount.push_back(ch);
  }
  c.unit = std::string(unit);
  // A hyphen marks a continuation only where amount and unit are both blank. After either of them
  // it stays part of the text.
  if (c.amount.empty() && c.unit.empty() && !rest.empty() && rest.front() == '-') {
    c.continuation = true;
    c.text = std::string(trim_blanks(rest.substr(1)));
  } else {
    c.text = std::string(trim_blanks(rest));
  }
  return c;
}

std::optional<Row> parse_row(std::string_view line) {
  // Columns 1-11 decide for both cells of the line, so most direction
  // lines are told at once.
  std::optional<Cell> whole = parse_cell(line);
  if (!whole && !is_blank(char_range(line, 0, kSecondColumn - 2))) return std::nullopt;
  // Column 42 is tried before 41, and the character just before the second cell must be blank.
  // When no second cell fits, the line falls through to `whole`, so a long text that merely runs
  // past the middle remains one ingredient.
  for (const std::size_t second : {kSecondColumn, kSecondColumn - 1}) {
    if (!longer_than(line, second) || !is_blank(char_range(line, second - 1, second))) continue;
    if (auto right = parse_cell(char_range(line, second, std::string_view::npos))) {
      const std::string_view left_field = char_range(line, 0, second - 1);
      if (is_blank(left_field)) return Row{std::nullopt, std::move(right)};
      if (auto left = parse_cell(left_field)) return Row{std::move(left), std::move(right)};
    }
  }
  if (whole) return Row{std::move(whole), std::nullopt};
  return std::nullopt;
}

std::optional<FieldLine> parse_field(std::string_view line) {
  const std::string_view t = trim_blanks(line);
  struct Label {
    std::string_view lower;
    Field field;
  };
  static constexpr Label kLabels[] = {{"title", Field::kTitle},
                                      {"categories", Field::kCategories},
                                      {"servings", Field::kServings},
                                      {"yield", Field::kServings}};
  for (const Label& l : kLabels) {
    if (!starts_with_ignoring_case(t, l.lower)) continue;
    std::string_view after = t.substr(l.lower.size());
    // With nothing but spaces left the search gives npos, and min turns that into the size, so
    // that substr gets a valid start.
    after = after.substr(std::min(after.size(), after.find_first_not_of(' ')));
    // The colon is required, so a sentence that begins with "Title" or "Yield" is not taken for a
    // field.
    if (after.empty() || after.front() != ':') continue;
    return FieldLine{l.field, std::string(t.substr(0, l.lower.size())),
                     std::string(trim_blanks(after.substr(1)))};
  }
  return std::nullopt;
}

std::optional<std::string> author_of(std::string_view text) {
  struct Label {
    std::string_view lower;
    bool colon_needed;
  };
  static constexpr Label kLabels[] = {{"from", true},
                                      {"source", true},
                                      {"author", true},
                                      {"posted by", false},
                                      {"recipe by", false}};
  for (const Label& l : kLabels) {
    if (!starts_with_ignoring_case(text, l.lower)) continue;
    std::string_view after = text.substr(l.lower.size());
    const std::size_t spaces = after.find_first_not_of(' ');
    if (spaces == std::string_view::npos) continue;
    if (after[spaces] == ':') {
      after.remove_prefix(spaces + 1);
    } else if (l.colon_needed || spaces == 0) {
      continue;
    }
    const std::string_view value = trim_blanks(after);
    if (!value.empty()) return std::string(value);
  }
  return std::nullopt;
}

// The word falls in the amount columns, where letters are refused, so parse_row does not take this
// line for an ingredient.
std::string author_line(std::string_view author) {
  return "  From: " + std::string(author);
}

}  // namespace savorin::recipe_io::mm
