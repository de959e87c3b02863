/*
 * Turns one recipe into MealMaster text and checks the result by parsing it again. The recipe is
 * first reduced to its normal form, then render builds the text line by line, handing ingredients
 * to ingredient_lines and directions to direction_lines. Those helpers ask the mm:: parsing
 * functions whether a candidate line would be taken for something else, and change its shape if
 * so. The finished text goes through read_mealmaster, and a difference in name, author,
 * ingredients or instructions moves on to the next layout.
 */
#include "store/recipe_io/mealmaster_writer.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "store/recipe_io/mealmaster_format.h"
#include "store/recipe_io/mealmaster_reader.h"
#include "store/recipe_io/text_codec.h"

namespace savorin::recipe_io {

namespace {

constexpr std::string_view kHeader = "MMMMM----- Savorin v0.10 [Meal-Master Export Format]";
constexpr std::size_t kSectionWidth = 76;

// The layouts tried in turn until the recipe reads back as written: the
// plain one MealMaster writes; every ingredient as text and every direction
// line started with ":"; nothing wrapped at all.
enum class Layout { kPlain, kSafe, kSafest };

// Joins the lines with a space, then cleans and trims the result, so "Apple" above "Pie" becomes
// "Apple Pie". Title, category and author each get a single line in the output, where a line break
// would start something else.
std::string single_line(std::string_view text) {
  std::string s;
  for (const auto& line : split_lines(text)) s += (s.empty() ? "" : " ") + line;
  return std::string(trim_blanks(clean_text(s, Tabs::kToSpace)));
}

std::string rtrim(std::string s) {
  const auto last = s.find_last_not_of(' ');
  s.resize(last == std::string::npos ? 0 : last + 1);
  return s;
}

std::string spaces(std::size_t n) {
  return std::string(n, ' ');
}

std::string_view prefix_chars(std::string_view text, std::size_t n) {
  return char_range(text, 0, n);
}

// Splits `text` at single spaces (a space between two non-spaces, so that
// joining the pieces with one space gives the text back) into pieces of at
// most `first` characters, then `rest`. `ok(next)` says whether a piece may
// start at `next`; a piece too long for its width stays whole.
std::vector<std::string_view> wrap(std::string_view text, std::size_t first, std::size_t rest,
                                   const std::function<bool(std::string_view)>& ok) {
  // Byte offset of each character's first byte, with the end of the text as sentinel. UTF-8
  // continuation bytes (10xxxxxx) are passed over, so index() turns a byte offset into a character
  // count: in "é b" the b is byte 3 but character 2.
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
  }
  starts.push_back(text.size());
  auto index = [&](std::size_t byte) {
    return static_cast<std::size_t>(std::lower_bound(starts.begin(), starts.end(), byte) -
                                    starts.begin());
  };
  std::vector<std::size_t> splits;
  for (std::size_t i = 1; i + 1 < text.size(); ++i) {
    if (text[i] == ' ' && text[i - 1] != ' ' && text[i + 1] != ' ') splits.push_back(i);
  }
  std::vector<std::string_view> pieces;
  std::size_t pos = 0, width = first, s = 0;
  // Takes the last allowed split that fits the width, or failing that the first allowed one beyond
  // it; with neither, the rest stays whole. "aa bb cc" at width 5 has splits at 2 and 5. Both fit,
  // since the space itself is dropped, so the pieces are "aa bb" and "cc".
  while (index(text.size()) - index(pos) > width) {
    std::size_t end = s;
    while (end < splits.size() && index(splits[end]) - index(pos) <= width) ++end;
    std::size_t best = splits.size();
    for (std::size_t k = end; k-- > s;) {
      if (!ok || ok(text.substr(splits[k] + 1))) {
        best = k;
        break;
      }
    }
    for (std::size_t k = end; best == splits.size() && k < splits.size(); ++k) {
      if (!ok || ok(text.substr(splits[k] + 1))) best = k;
    }
    if (best == splits.size()) break;
    pieces.push_back(text.substr(pos, splits[best] - pos));
    pos = splits[best] + 1;
    // Splits before the new pos must not be looked at again: their unsigned distance from pos
    // would wrap around.
    s = best + 1;
    width = rest;
  }
  pieces.push_back(text.substr(pos));
  return pieces;
}

// Whether a reader takes `line` for a direction line whose text is the line
// without its indent, continuing the paragraph above.
bool reads_as_plain_direction(std::string_view line) {
  if (is_blank(line) || mm::header_variant(line) || mm::is_footer(line, mm::Variant::kMmmmm) ||
      mm::is_hyphen_line(line) || mm::section_name(line) || mm::parse_row(line)) {
    return false;
  }
  const std::string_view text = trim_blanks(line);
  // A leading ":" would be read as a paragraph mark, and an author line would be taken out of the
  // directions, so neither counts as plain.
  return text.front() != ':' && !mm::author_of(text);
}

// `next` is all the text after a split, not yet cut, so the check looks at the longest line of
// normal width it could start, with the indent direction_lines gives it.
bool continues_direction(std::string_view next) {
  return reads_as_plain_direction("  " + std::string(prefix_chars(next, mm::kDirectionWidth)));
}

std::string section_line(std::string_view name) {
  const std::size_t n = char_count(name);
  // "MMMMM" takes five columns, name and hyphens the rest: "SAUCE" leaves 66, so 33 hyphens stand
  // on each side and the line is 76 wide. The comparison keeps the unsigned subtraction from
  // wrapping for a long name, which still gets five hyphens on each side and makes the line
  // longer.
  const std::size_t room = kSectionWidth - 5 > n ? kSectionWidth - 5 - n : 0;
  const std::size_t left = std::max<std::size_t>(5, room / 2);
  const std::size_t right = std::max<std::size_t>(5, room - std::min(room, left));
  return "MMMMM" + std::string(left, '-') + std::string(name) + std::string(right, '-');
}

// Whether the lines read back as the one ingredient `want`.
bool reads_as_ingredient(const std::vector<std::string>& lines, std::string_view want) {
  std::string got;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    auto row = mm::parse_row(lines[k]);
    // A right column means the text was read as two ingredients. The continuation flag must be off
    // for the first line and on for each later one, or the lines would not form one ingredient of
    // their own.
    if (!row || row->right || !row->left || row->left->continuation != (k > 0)) return false;
    if (k == 0) {
      got = row->left->joined();
    } else if (!row->left->text.empty()) {
      got += ' ';
      got += row->left->text;
    }
  }
  return got == want;
}

// Amount and unit at the front of an ingredient, when it has them.
struct Split {
  std::string amount;
  std::string unit;
  std::string_view text;
};

// Takes tokens off the front: "1 1/2 c flour" gives amount "1 1/2", unit "c" and text "flour". The
// amount stays within kAmountWidth and the unit within two bytes, which ingredient_lines relies on
// when it subtracts their sizes to pad. `text` points into `line`, which must outlive the result.
std::optional<Split> split_ingredient(std::string_view line) {
  Split out;
  std::string_view rest = line;
  auto token = [&] { return rest.substr(0, rest.find(' ')); };
  auto drop = [&](std::string_view tok) {
    // The last token has no space after it, so the count is capped at what is left.
    rest.remove_prefix(std::min(rest.size(), tok.size() + 1));
  };
  std::string_view tok = token();
  if (mm::is_amount(tok) && tok.size() <= mm::kAmountWidth) {
    out.amount = std::string(tok);
    drop(tok);
    tok = token();
    if (mm::is_amount(tok) && out.amount.size() + 1 + tok.size() <= mm::kAmountWidth) {
      out.amount += ' ';
      out.amount += tok;
      drop(tok);
    }
  }
  tok = token();
  if (!tok.empty() && tok.size() <= 2 && mm::is_unit(tok)) {
    out.unit = std::string(tok);
    drop(tok);
  }
  if (out.amount.empty() && out.unit.empty()) return std::nullopt;
  out.text = rest;
  return out;
}

std::vector<std::string> continued(std::string first_line,
                                   const std::vector<std::string_view>& pieces) {
  // wrap returns at least one piece, so pieces[0] exists. Trimming matters when there is no text,
  // as in "1 c", where the unit's padding would otherwise end the line.
  std::vector<std::string> lines{rtrim(std::move(first_line) + std::string(pieces[0]))};
  for (std::size_t k = 1; k < pieces.size(); ++k) {
    lines.push_back(spaces(mm::kTextColumn) + "-" + std::string(pieces[k]));
  }
  return lines;
}

std::vector<std::string> ingredient_lines(const std::string& line, Layout layout) {
  if (layout == Layout::kPlain) {
    if (auto split = split_ingredient(line)) {
      // The amount is set flush right, the unit flush left in two columns. Continuation lines get
      // one character less text because their "-" takes a column.
      std::string amount = spaces(mm::kAmountWidth - split->amount.size()) + split->amount;
      std::string unit = split->unit + spaces(2 - split->unit.size());
      auto lines = continued(amount + " " + unit + " ",
                             wrap(split->text, mm::kTextWidth, mm::kTextWidth - 1, nullptr));
      // Columns are used only if they parse back to the very same string; otherwise the whole line
      // is tried as text below.
      if (reads_as_ingredient(lines, line)) return lines;
    }
  }
  if (layout != Layout::kSafest) {
    // Text from column 12; from 13 when it starts with "-", which in column
    // 12 would continue the ingredient above.
    const bool hyphen = line.front() == '-';
    auto lines =
        continued(spaces(mm::kTextColumn + (hyphen ? 1 : 0)),
                  wrap(line, mm::kTextWidth - (hyphen ? 1 : 0), mm::kTextWidth - 1, nullptr));
    if (reads_as_ingredient(lines, line)) return lines;
  }
  // From column 40 on no second column can be read into it.
  return {spaces(mm::kSecondColumn - 2) + line};
}

std::vector<std::string> direction_lines(const std::string& line, Layout layout, bool after_text) {
  // A ":" starts a new paragraph. It is needed right under other text, where an indented line
  // would continue the paragraph above, and for leading spaces, which would be lost as indent.
  // `line` must not be empty; render handles empty lines itself.
  bool colon = after_text || layout != Layout::kPlain || line.front() == ' ';
  std::vector<std::string_view> pieces;
  if (!colon) {
    pieces = wrap(line, mm::kDirectionWidth, mm::kDirectionWidth, continues_direction);
    // Tested after wrapping, because only the first piece stands on the first line. If it looks
    // like a "From:" line, say, it gets the colon after all and the text is wrapped again, one
    // character narrower at the start.
    colon = !reads_as_plain_direction("  " + std::string(pieces[0]));
  }
  if (colon) {
    pieces = layout == Layout::kSafest
                 ? std::vector<std::string_view>{line}
                 : wrap(line, mm::kDirectionWidth - 1, mm::kDirectionWidth, continues_direction);
  }
  std::vector<std::string> lines{(colon ? ":" : "  ") + std::string(pieces[0])};
  for (std::size_t k = 1; k < pieces.size(); ++k) lines.push_back("  " + std::string(pieces[k]));
  return lines;
}

std::string field_line(std::string_view label, std::string_view value) {
  const std::string head = std::string(label) + ":";
  // Puts the colon in column 12: "Title:" has six characters and gets six spaces before it.
  // Trimming removes the space left by an empty value.
  return rtrim(spaces(head.size() < 12 ? 12 - head.size() : 0) + head + " " + std::string(value));
}

std::string render(const Recipe& n, std::string_view category, Layout layout) {
  std::vector<std::string> out{std::string(kHeader), "", field_line("Title", n.name),
                               field_line("Categories", category)};
  std::vector<std::string> ingredients = split_lines(n.ingredients);
  std::string servings = field_line("Servings", mm::kNoServingsValue);
  if (!ingredients.empty()) {
    auto f = mm::parse_field(ingredients.front());
    // A first line such as "Servings: 4" moves to the header, but only if its value has a digit
    // and label, ": " and value rebuild it exactly. Otherwise it stays an ingredient and the
    // header gets kNoServingsValue.
    if (f && f->field == mm::Field::kServings &&
        std::any_of(f->value.begin(), f->value.end(),
                    [](char c) { return c >= '0' && c <= '9'; }) &&
        f->label + ": " + f->value == ingredients.front()) {
      servings = field_line(f->label, f->value);
      ingredients.erase(ingredients.begin());
    }
  }
  out.push_back(servings);
  out.emplace_back();
  for (std::size_t i = 0; i < ingredients.size(); ++i) {
    const std::string& line = ingredients[i];
    // A heading becomes a section line only when an ordinary ingredient follows. At the end of the
    // list, or right before another heading, it is written as ingredient text.
    if (layout != Layout::kSafest && i + 1 < ingredients.size() &&
        !mm::section_of_text(ingredients[i + 1])) {
      if (auto name = mm::section_of_text(line)) {
        out.push_back(section_line(*name));
        continue;
      }
    }
    for (auto& l : ingredient_lines(line, layout)) out.push_back(std::move(l));
  }
  if (!ingredients.empty()) out.emplace_back();

  // True while the last line written is direction text, so "Mix." directly followed by "Bake."
  // comes out as "  Mix." and ":Bake.". A blank or section line already separates paragraphs and
  // resets it.
  bool after_text = false;
  for (const std::string& line : split_lines(n.instructions)) {
    if (line.empty()) {
      out.emplace_back();
      after_text = false;
      continue;
    }
    if (layout != Layout::kSafest) {
      if (auto name = mm::section_of_text(line)) {
        out.push_back(section_line(*name));
        after_text = false;
        continue;
      }
    }
    for (auto& d : direction_lines(line, layout, after_text)) out.push_back(std::move(d));
    after_text = true;
  }
  if (!n.author.empty()) {
    if (!n.instructions.empty()) out.emplace_back();
    out.push_back(mm::author_line(n.author));
  }
  out.push_back("MMMMM");
  out.emplace_back();
  std::string text;
  for (const auto& l : out) {
    text += l;
    text += kLineBreak;
  }
  return text;
}

bool reads_back_as(const std::string& text, const Recipe& want) {
  const auto got = read_mealmaster(text);
  // Exactly one recipe must come back, since a line taken for a header would split the text. The
  // category is not compared.
  return got.size() == 1 && got[0].recipe.name == want.name &&
         got[0].recipe.author == want.author && got[0].recipe.ingredients == want.ingredients &&
         got[0].recipe.instructions == want.instructions;
}

}  // namespace

Recipe mealmaster_normal_form(const Recipe& recipe) {
  Recipe n;
  n.name = single_line(recipe.name);
  n.author = single_line(recipe.author);
  std::vector<std::string> ingredients;
  for (const auto& l : split_lines(recipe.ingredients)) {
    std::string line(trim_blanks(clean_text(l, Tabs::kToSpace)));
    if (!line.empty()) ingredients.push_back(std::move(line));
  }
  if (!ingredients.empty()) {
    auto f = mm::parse_field(ingredients.front());
    // render writes kNoServingsValue for a recipe without servings, so a first line saying just
    // that means the same as none and is dropped.
    if (f && f->field == mm::Field::kServings && f->value == mm::kNoServingsValue &&
        f->label + ": " + f->value == ingredients.front()) {
      ingredients.erase(ingredients.begin());
    }
  }
  n.ingredients = join_lines(ingredients);
  std::vector<std::string> instructions;
  for (const auto& l : split_lines(recipe.instructions)) {
    // Only trailing blanks go. Leading ones are indentation, which direction_lines keeps by
    // putting ":" before them.
    instructions.push_back(rtrim(clean_text(l, Tabs::kToSpace)));
  }
  while (!instructions.empty() && instructions.back().empty()) instructions.pop_back();
  std::size_t first = 0;
  while (first < instructions.size() && instructions[first].empty()) ++first;
  instructions.erase(instructions.begin(), instructions.begin() + static_cast<long>(first));
  n.instructions = join_lines(instructions);
  return n;
}

MealMasterText mealmaster_text(const Recipe& recipe, std::string_view category) {
  const Recipe n = mealmaster_normal_form(recipe);
  const std::string cat = single_line(category);
  // The first layout that reads back exactly wins. The comparison is with n, not `recipe`, because
  // normalising has already removed what the format cannot hold. If all three fail, the plain text
  // is returned with exact false.
  for (Layout layout : {Layout::kPlain, Layout::kSafe, Layout::kSafest}) {
    std::string text = render(n, cat, layout);
    if (reads_back_as(text, n)) return {std::move(text), true};
  }
  return {render(n, cat, Layout::kPlain), false};
}

}  // namespace savorin::recipe_io
