/*
 * Turns Cooklang text into a ReadRecipe. Comments are stripped first, then an optional front
 * matter is read, and the remaining lines are gone through once, with neighbouring text lines
 * joined into paragraphs. Each finished paragraph passes through Reader::step, which returns the
 * plain wording for the instructions and, as a side effect, adds marked ingredients to the list.
 * Both metadata notations end in Reader::metadata. The ingredient text is put together only at the
 * end, so that the servings can stand first wherever they were given.
 */
#include "store/recipe_io/cooklang_reader.h"

#include "store/recipe_io/import_fields.h"

namespace savorin::recipe_io {

namespace {

bool starts_with(std::string_view s, std::string_view p) {
  return s.substr(0, p.size()) == p;
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

bool word_char(char c) {
  // Bytes from 0x80 up count as letters, which keeps a UTF-8 word such as "crème" whole. The cast
  // matters where char is signed and such bytes are negative.
  return static_cast<unsigned char>(c) >= 0x80 || (c >= '0' && c <= '9') ||
         (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-';
}

// Comments out: "--" to the end of the line, "[- ... -]" anywhere.
std::string without_comments(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  // A "--" opens a comment only at the start or after a space or newline, so "well--done" stays.
  // "---" is kept because it fences the front matter. The newline after a comment is kept too, so
  // the next line stays separate.
  while (i < text.size()) {
    if (text.compare(i, 2, "[-") == 0) {
      const std::size_t end = text.find("-]", i + 2);
      // Without a closing "-]" the rest of the text is dropped.
      i = end == std::string_view::npos ? text.size() : end + 2;
    } else if (text.compare(i, 2, "--") == 0 && text.compare(i, 3, "---") != 0 &&
               (i == 0 || text[i - 1] == ' ' || text[i - 1] == '\n')) {
      while (i < text.size() && text[i] != '\n') ++i;
    } else {
      out += text[i++];
    }
  }
  return out;
}

// The parts of one mark: "@flour{200%g}(sifted)" has the name "flour", quantity "200", unit "g"
// and note "sifted".
struct Mark {
  std::string name;
  std::string quantity;
  std::string unit;
  std::string note;
};

class Reader {
 public:
  ReadRecipe out;
  std::vector<std::string> ingredients;
  std::vector<std::string> instructions;
  std::string servings;

  // Keys are compared in lower case and without outer blanks. A repeated title or servings key
  // replaces the earlier value, categories add up, and a key that matches no branch is ignored.
  void metadata(std::string_view key, std::string_view value) {
    const std::string k = lower(trim_blanks(key));
    value = trim_blanks(value);
    if (k == "title") {
      out.recipe.name = value;
    } else if (k == "author") {
      out.recipe.author = value;
    } else if (k == "source" || k == "source.name") {
      // Only fills a gap: an author wins over a source, whichever comes first.
      if (out.recipe.author.empty()) out.recipe.author = value;
    } else if (k == "servings" || k == "serves" || k == "yield") {
      servings = value;
    } else if (k == "image" || k == "images" || k == "picture") {
      leave_out(out, kPhotos);
    } else if (k.find("time") != std::string::npos || k == "duration") {
      leave_out(out, kTimes);
    } else if (k == "tags") {
      leave_out(out, kTags);
    } else if (k == "category" || k == "categories" || k == "course") {
      for (std::size_t start = 0; start <= value.size();) {
        std::size_t end = value.find(',', start);
        if (end == std::string_view::npos) end = value.size();
        const auto part = trim_blanks(value.substr(start, end - start));
        if (!part.empty()) out.categories.emplace_back(part);
        start = end + 1;
      }
    }
  }

  // A step's text with marks as words; the ingredients go to the list.
  std::string step(std::string_view s) {
    std::string text;
    std::size_t i = 0;
    while (i < s.size()) {
      const char c = s[i];
      // A sigil counts only right before a word character or a brace, so "@ 5" stays as text. The
      // same test ensures that mark moves forward at least one character and the loop ends.
      if ((c == '@' || c == '#' || c == '~') && i + 1 < s.size() &&
          (word_char(s[i + 1]) || s[i + 1] == '{')) {
        Mark m;
        std::size_t j = mark(s, i + 1, m);
        if (c == '@') {
          add_ingredient(m);
          text += m.name;
        } else if (c == '#') {
          text += m.name;
        } else {
          // A timer reads as its duration: "~rest{25%minutes}" puts 25 and minutes in the text,
          // and the name is used only when there is no duration.
          std::string t = m.quantity;
          append_word(t, m.unit);
          text += t.empty() ? m.name : t;
        }
        i = j;
        continue;
      }
      text += c;
      ++i;
    }
    return text;
  }

 private:
  // A mark's name and braces from `i` (after the sigil); returns the end.
  static std::size_t mark(std::string_view s, std::size_t i, Mark& m) {
    // With braces the name runs to them (several words); without, one word.
    // Searching only up to the next mark keeps a long line linear.
    const std::size_t brace = s.find_first_of("{@#~", i);
    // In "@salt and @pepper{1%tsp}" the nearest hit after "salt" is the second "@", so salt is
    // taken as one word. Punctuation before the brace also ends the search for a longer name.
    if (brace != std::string_view::npos && s[brace] == '{' &&
        s.substr(i, brace - i).find_first_of(".,;:!?()") == std::string_view::npos) {
      m.name = trim_blanks(s.substr(i, brace - i));
      const std::size_t close = s.find('}', brace);
      const std::string_view inner = close == std::string_view::npos
                                         ? s.substr(brace + 1)
                                         : s.substr(brace + 1, close - brace - 1);
      // Without a "%" everything inside is the quantity: "{3}" gives "3" and no unit.
      const std::size_t pct = inner.find('%');
      m.quantity = trim_blanks(inner.substr(0, pct));
      if (pct != std::string_view::npos) m.unit = trim_blanks(inner.substr(pct + 1));
      i = close == std::string_view::npos ? s.size() : close + 1;
    } else {
      std::size_t j = i;
      while (j < s.size() && word_char(s[j])) ++j;
      m.name = s.substr(i, j - i);
      i = j;
    }
    // A note must follow directly, with no blank. It is consumed for every kind of mark but used
    // only for ingredients; an unclosed one stays in the text.
    if (i < s.size() && s[i] == '(') {
      const std::size_t close = s.find(')', i);
      if (close != std::string_view::npos) {
        m.note = trim_blanks(s.substr(i + 1, close - i - 1));
        i = close + 1;
      }
    }
    return i;
  }

  void add_ingredient(const Mark& m) {
    // The quantity "some" says nothing in a list, so "@salt{some}" becomes just its name.
    std::string line = m.quantity == "some" ? std::string() : m.quantity;
    append_word(line, m.unit);
    append_word(line, m.name);
    if (!m.note.empty()) line += ", " + m.note;
    if (!line.empty()) ingredients.push_back(std::move(line));
  }
};

}  // namespace

bool looks_like_cooklang(std::string_view text) {
  for (const std::string& line : split_lines(text.substr(0, 64 * 1024))) {
    if (starts_with(trim_blanks(line), ">>")) return true;
  }
  // Both braces are looked for after the first "@", through the whole text and not just the part
  // searched above.
  const std::size_t at = text.find('@');
  return at != std::string_view::npos && text.find('{', at) != std::string_view::npos &&
         text.find('}', at) != std::string_view::npos;
}

ReadRecipe read_cooklang(std::string_view raw, const std::string& fallback_name) {
  Reader r;
  const std::string text = without_comments(raw);
  std::vector<std::string> lines = split_lines(text);
  std::size_t k = 0;
  // A front matter: "---", "key: value" lines, "---".
  if (!lines.empty() && trim_blanks(lines[0]) == "---") {
    std::size_t end = 1;
    while (end < lines.size() && trim_blanks(lines[end]) != "---") ++end;
    // An unclosed front matter is not taken as one: k stays 0 and its lines are read as ordinary
    // text.
    if (end < lines.size()) {
      for (std::size_t i = 1; i < end; ++i) {
        const auto colon = lines[i].find(':');
        // Takes top-level keys only; indented lines and list items are passed over. A colon found
        // means the line is not empty, so [0] is valid.
        if (colon != std::string::npos && lines[i][0] != ' ' && lines[i][0] != '-') {
          r.metadata(std::string_view(lines[i]).substr(0, colon),
                     std::string_view(lines[i]).substr(colon + 1));
        }
      }
      k = end + 1;
    }
  }
  std::string paragraph;
  // Stores the collected paragraph as one step, after an empty entry that separates it from the
  // one before. Does nothing when no text is waiting, so it can be called at each boundary.
  auto end_paragraph = [&] {
    if (paragraph.empty()) return;
    if (!r.instructions.empty()) r.instructions.emplace_back();
    r.instructions.push_back(r.step(paragraph));
    paragraph.clear();
  };
  for (; k < lines.size(); ++k) {
    const std::string_view line = trim_blanks(lines[k]);
    if (line.empty()) {
      end_paragraph();
      continue;
    }
    // Tested before the single ">" below, which would otherwise take metadata for a note.
    if (starts_with(line, ">>")) {
      end_paragraph();
      const auto colon = line.find(':');
      if (colon != std::string_view::npos)
        r.metadata(line.substr(2, colon - 2), line.substr(colon + 1));
      continue;
    }
    if (line.front() == '=') {
      end_paragraph();
      // "== Dough ==" has a = 2 and b = 8, which leaves " Dough " and, trimmed, "Dough". A line of
      // "=" alone gives no name and only ends the paragraph.
      const std::size_t a = line.find_first_not_of('=');
      const std::size_t b = line.find_last_not_of('=');
      const std::string name = a == std::string_view::npos
                                   ? std::string()
                                   : std::string(trim_blanks(line.substr(a, b - a + 1)));
      if (!name.empty()) {
        r.ingredients.push_back(heading_line(name));
        if (!r.instructions.empty()) r.instructions.emplace_back();
        r.instructions.push_back(name);
      }
      continue;
    }
    if (line.front() == '>') {
      end_paragraph();
      if (!r.instructions.empty()) r.instructions.emplace_back();
      // Goes in as written, not through step, so a mark in a note adds no ingredient.
      r.instructions.emplace_back(trim_blanks(line.substr(1)));
      continue;
    }
    if (!paragraph.empty()) paragraph += ' ';
    paragraph += line;
  }
  // The last paragraph may have no blank line after it to end it.
  end_paragraph();

  ReadRecipe out = std::move(r.out);
  if (out.recipe.name.empty()) out.recipe.name = fallback_name;
  std::vector<std::string> ingredients;
  if (auto s = servings_line(r.servings); !s.empty()) ingredients.push_back(s);
  ingredients.insert(ingredients.end(), r.ingredients.begin(), r.ingredients.end());
  out.recipe.ingredients = join_lines(ingredients);
  out.recipe.instructions = join_lines(r.instructions);
  return out;
}

}  // namespace savorin::recipe_io
