/*
 * Reads plain text in which recipes are framed by lines of equals signs. The text is split into
 * lines, each header opens a recipe that runs to a footer, the next header or the end of the text,
 * and one() parses that range. Inside it, labelled lines come first; then each line is tried as a
 * section title, a source line, an ingredient by its columns, and last as directions. Which of
 * these applies depends on flags carried from line to line, so the order of the tests matters.
 */
#include "store/recipe_io/rezkonv_reader.h"

#include "store/recipe_io/import_fields.h"
#include "store/recipe_io/text_codec.h"

namespace savorin::recipe_io {

namespace {

// The line must start with five equals signs and hold the word in any mix of ASCII case. Writing
// the bound as i + 7 <= size keeps a short line from wrapping the unsigned subtraction.
bool is_header(std::string_view line) {
  if (line.substr(0, 5) != "=====") return false;
  for (std::size_t i = 0; i + 7 <= line.size(); ++i) {
    std::string word(line.substr(i, 7));
    for (char& c : word) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    if (word == "REZKONV") return true;
  }
  return false;
}

// Nothing but equals signs, at least five; a header cannot match because of its letters.
bool is_footer(std::string_view line) {
  line = trim_blanks(line);
  return line.size() >= 5 && line.find_first_not_of('=') == std::string_view::npos;
}

// The name of a "===== NAME =====" line, "" for other lines.
std::string section_name(std::string_view line) {
  line = trim_blanks(line);
  // Ten characters is the least at which the opening and closing runs do not overlap. "===== TEIG
  // =====" gives "TEIG"; a line of equals signs alone gives "".
  if (line.substr(0, 5) != "=====" || line.size() < 10 || line.substr(line.size() - 5) != "=====") {
    return {};
  }
  const auto a = line.find_first_not_of("= ");
  if (a == std::string_view::npos) return {};
  const auto b = line.find_last_not_of("= ");
  return std::string(line.substr(a, b - a + 1));
}

// The name is matched with its case, and only blanks may stand between it and the colon, so
// "Titelbild: x" is not a "Titel" label. `value` is changed only when the result is true.
bool label(std::string_view line, std::string_view name, std::string& value) {
  line = trim_blanks(line);
  if (line.substr(0, name.size()) != name) return false;
  auto rest = trim_blanks(line.substr(name.size()));
  if (rest.empty() || rest.front() != ':') return false;
  value = trim_blanks(rest.substr(1));
  return true;
}

// `continuation` marks text that belongs to the end of the ingredient before it.
struct Row {
  std::string text;
  bool continuation = false;
};

// An ingredient line: amount 1-7, blank 8, unit 9-18, blank 19, text 20-.
std::optional<Row> ingredient(std::string_view line) {
  if (!longer_than(line, 19) && is_blank(char_range(line, 0, 19))) return std::nullopt;
  const auto amount = trim_blanks(char_range(line, 0, 7));
  // Letters in the amount columns rule the line out, which is how directions written from the left
  // margin are told from ingredients.
  if (amount.find_first_not_of("0123456789/.,- ") != std::string_view::npos) return std::nullopt;
  if (!is_blank(char_range(line, 7, 8))) return std::nullopt;
  const auto unit = trim_blanks(char_range(line, 8, 18));
  // A unit is a single word without digits; running text that crosses these columns usually fails
  // here.
  if (unit.find(' ') != std::string_view::npos ||
      unit.find_first_of("0123456789") != std::string_view::npos) {
    return std::nullopt;
  }
  if (!is_blank(char_range(line, 18, 19))) return std::nullopt;
  const auto text = trim_blanks(char_range(line, 19, std::string_view::npos));
  Row r;
  if (amount.empty() && unit.empty()) {
    if (text.empty()) return std::nullopt;
    // One dash continues the previous ingredient, while text starting with two dashes stays a line
    // of its own.
    if (text.front() == '-' && text.substr(0, 2) != "--") {
      r.continuation = true;
      r.text = trim_blanks(text.substr(1));
      return r;
    }
    r.text = text;
    return r;
  }
  r.text = std::string(amount);
  for (std::string_view part : {unit, text}) {
    if (part.empty()) continue;
    r.text += ' ';
    r.text += part;
  }
  // With no amount the text starts with the joining blank: unit "Prise" and text "Salz" give "
  // Prise Salz", trimmed here to "Prise Salz".
  r.text = std::string(trim_blanks(r.text));
  return r;
}

// Parses lines from `from` up to but not including `to`; the header and footer are outside the
// range. An empty range gives an empty recipe.
ReadRecipe one(const std::vector<std::string>& lines, std::size_t from, std::size_t to) {
  ReadRecipe out;
  std::vector<std::string> ingredients, directions;
  std::string value;
  std::size_t k = from;
  for (; k < to; ++k) {
    const std::string& l = lines[k];
    if (is_blank(l)) continue;
    if (label(l, "Titel", value)) {
      out.recipe.name = value;
    } else if (label(l, "Kategorien", value)) {
      // Empty parts are dropped, so "Kuchen, , Obst" gives two categories. After the last part s
      // is size + 1, which ends the loop.
      for (std::size_t s = 0; s <= value.size();) {
        std::size_t e = value.find(',', s);
        if (e == std::string::npos) e = value.size();
        if (auto p = trim_blanks(std::string_view(value).substr(s, e - s)); !p.empty()) {
          out.categories.emplace_back(p);
        }
        s = e + 1;
      }
    } else if (label(l, "Menge", value)) {
      if (!value.empty()) ingredients.push_back("Menge: " + value);
    } else {
      // k stays on the first line that is not a label, and the next loop starts with it.
      break;
    }
  }
  bool in_source = false;
  bool in_ingredients = true;
  bool blank = false;
  for (; k < to; ++k) {
    const std::string_view l = lines[k];
    if (is_blank(l)) {
      blank = true;
      in_source = false;
      continue;
    }
    if (auto name = section_name(l); !name.empty()) {
      // The source section lasts until a blank line or the next section title, and leaves
      // in_ingredients as it was.
      in_source = name == "QUELLE";
      if (!in_source) {
        if (in_ingredients) {
          ingredients.push_back(heading_line(name));
        } else {
          if (!directions.empty()) directions.emplace_back();
          directions.push_back(name);
        }
      }
      blank = false;
      continue;
    }
    if (in_source) {
      const auto t = trim_blanks(l);
      // The first line not starting with "--" becomes the author; later source lines are ignored.
      if (t.substr(0, 2) != "--" && out.recipe.author.empty()) out.recipe.author = t;
      continue;
    }
    if (in_ingredients && !(blank && !ingredients.empty() && !ingredient(l))) {
      if (auto row = ingredient(l)) {
        // After "1 kg Mehl", a row "-gesiebt" makes "1 kg Mehl gesiebt". With nothing before it, a
        // continuation becomes its own line.
        if (row->continuation && !ingredients.empty()) {
          if (!row->text.empty()) ingredients.back() += " " + row->text;
        } else {
          ingredients.push_back(row->text);
        }
        blank = false;
        continue;
      }
    }
    // The first line that ingredient() refuses ends the ingredient list for good; from here on
    // even lines that fit the columns are directions.
    in_ingredients = false;
    const std::string t(trim_blanks(l));
    // Lines without a blank line between them are one wrapped paragraph and are joined with a
    // space; a blank line starts a new paragraph.
    if (!directions.empty() && !blank) {
      directions.back() += " " + t;
    } else {
      if (!directions.empty()) directions.emplace_back();
      directions.push_back(t);
    }
    blank = false;
  }
  out.recipe.ingredients = join_lines(ingredients);
  out.recipe.instructions = join_lines(directions);
  return out;
}

}  // namespace

// Only the first 8192 bytes are searched, so a header further on does not count.
bool looks_like_rezkonv(std::string_view text) {
  for (const std::string& line : split_lines(text.substr(0, 8192))) {
    if (is_header(line)) return true;
  }
  return false;
}

std::vector<ReadRecipe> read_rezkonv(std::string_view text) {
  const std::vector<std::string> lines = split_lines(text);
  std::vector<ReadRecipe> out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!is_header(lines[i])) continue;
    std::size_t end = i + 1;
    while (end < lines.size() && !is_footer(lines[end]) && !is_header(lines[end])) ++end;
    out.push_back(one(lines, i + 1, end));
    // The loop's ++i steps past a footer but must land on a following header: with headers at 0
    // and 12, i becomes 11 and the next pass reads 12.
    i = end < lines.size() && is_header(lines[end]) ? end - 1 : end;
  }
  return out;
}

}  // namespace savorin::recipe_io
