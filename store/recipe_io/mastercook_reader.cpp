/*
 * Turns two kinds of MasterCook data into ReadRecipe values: plain text cut at its export lines,
 * and an XML tree's RcpE elements. For text, read_mxp splits the lines once, notes where each
 * recipe begins and hands one_mxp a half-open range of them. one_mxp walks that range with a
 * single index, so the order of its loops is the order of the format: title, header fields, table,
 * directions, notes. read_mx2 asks the tree for each part by name instead. Both gather lines in
 * vectors that are joined at the end, and report details without a field of their own through
 * leave_out.
 */
#include "store/recipe_io/mastercook_reader.h"

#include "store/recipe_io/import_fields.h"
#include "store/recipe_io/text_codec.h"

namespace savorin::recipe_io {

namespace {

constexpr std::string_view kExported = "Exported from";

// Both phrases must stand on the same line. Such a line starts one recipe and also ends the one
// before it.
bool is_export_line(std::string_view line) {
  return line.find(kExported) != std::string_view::npos &&
         line.find("MasterCook") != std::string_view::npos;
}

// After trimming, the shortest match is five spaced hyphens, "- - - - -", which is nine
// characters. An unbroken run of hyphens fails the test of the first four.
bool is_dashes(std::string_view line) {
  line = trim_blanks(line);
  return line.size() >= 9 && line.substr(0, 4) == "- - " &&
         line.find_first_not_of("- ") == std::string_view::npos;
}

// The inner double space is what tells a table's rule, with its separate columns, from a plain run
// of hyphens or a "- - -" line.
bool is_table_rule(std::string_view line) {
  line = trim_blanks(line);
  return line.size() >= 20 && line.find_first_not_of("- ") == std::string_view::npos &&
         line.find("  ") != std::string_view::npos;
}

// "Label : value" with the label as MasterCook pads it.
bool field(std::string_view line, std::string_view label, std::string& value) {
  // The label is matched with its case, then any padding and a colon must follow. `value` keeps
  // its old content when the result is false, and may be empty when it is true.
  line = trim_blanks(line);
  if (line.substr(0, label.size()) != label) return false;
  std::string_view rest = trim_blanks(line.substr(label.size()));
  if (rest.empty() || rest.front() != ':') return false;
  value = trim_blanks(rest.substr(1));
  return true;
}

// Values apart by two or more spaces ("Desserts      Cakes").
std::vector<std::string> wide_split(std::string_view value) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < value.size()) {
    std::size_t end = value.find("  ", i);
    if (end == std::string_view::npos) end = value.size();
    const auto part = trim_blanks(value.substr(i, end - i));
    if (!part.empty()) out.emplace_back(part);
    // Skips the whole gap, however wide: in "Desserts      Cakes" the gap is found at 8 and the
    // next part starts at 14.
    i = value.find_first_not_of(' ', end);
    if (i == std::string_view::npos) break;
  }
  return out;
}

std::string ingredient_row(std::string_view line) {
  // Amount in 1-8, measure in 11-22, ingredient from 25, as characters.
  std::string out;
  // The three ranges meet end to end, so a measure that strays from its columns is still kept.
  append_word(out, char_range(line, 0, 8));
  append_word(out, char_range(line, 8, 24));
  append_word(out, char_range(line, 24, std::string_view::npos));
  return out;
}

// Reads the lines from `from` up to but not including `to`. Each loop goes on from where the last
// one left `k`, and without a table rule the header loop takes all the lines.
ReadRecipe one_mxp(const std::vector<std::string>& lines, std::size_t from, std::size_t to) {
  ReadRecipe out;
  std::size_t k = from;
  while (k < to && is_blank(lines[k])) ++k;
  if (k < to) out.recipe.name = trim_blanks(lines[k++]);
  std::vector<std::string> ingredients;
  std::string servings, value, source;
  // Header fields up to the ingredient table's rule.
  for (; k < to && !is_table_rule(lines[k]); ++k) {
    const std::string& l = lines[k];
    if (field(l, "Recipe By", value)) {
      out.recipe.author = value;
    } else if (field(l, "Serving Size", value)) {
      // Both values share one line: "4   Preparation Time :0:30" has its first colon after the
      // label at the padding, so the time is "0:30" and the value is cut back to "4". A time of
      // "0:00" counts as none given.
      const auto prep = value.find("Preparation Time");
      if (prep != std::string::npos) {
        const auto colon = value.find(':', prep);
        const auto time = colon == std::string::npos
                              ? std::string_view()
                              : trim_blanks(std::string_view(value).substr(colon + 1));
        if (!time.empty() && time != "0:00") leave_out(out, kTimes);
        value = trim_blanks(std::string_view(value).substr(0, prep));
      }
      // A serving size of "0" stands for none, so `servings` stays as it was.
      if (value != "0") servings = value;
    } else if (field(l, "Categories", value)) {
      out.categories = wide_split(value);
    }
  }
  if (auto s = servings_line(servings); !s.empty()) ingredients.push_back(s);
  // Steps over the table rule itself, on which the header loop stopped.
  if (k < to) ++k;
  for (; k < to && !is_blank(lines[k]); ++k) {
    if (auto row = ingredient_row(lines[k]); !row.empty()) ingredients.push_back(row);
  }
  std::vector<std::string> directions;
  std::vector<std::string> notes;
  bool after_dashes = false;
  for (; k < to; ++k) {
    const std::string_view l = trim_blanks(lines[k]);
    if (is_dashes(l)) {
      after_dashes = true;
      continue;
    }
    if (!after_dashes) {
      // Drops blank lines ahead of the first direction and reduces a longer run to one. A trailing
      // one is taken off after the loop.
      if (l.empty() && (directions.empty() || directions.back().empty())) continue;
      directions.emplace_back(l);
      continue;
    }
    // Tested ahead of the notes, since a line below NOTES would otherwise be taken for one. The
    // last of these lines wins.
    if (field(l, "Source", value) || field(l, "Copyright", value)) {
      source = value;
    } else if (l.substr(0, 10) == "Per Servin" || l.substr(0, 11) == "Nutr. Assoc") {
      leave_out(out, kNutrition);
    } else if (field(l, "NOTES", value)) {
      // An empty value is pushed too, because a non-empty `notes` is what makes the lines below
      // count as notes.
      notes.push_back(value);
    } else if (!notes.empty() && !l.empty()) {
      notes.emplace_back(l);
    } else if (field(l, "Ratings", value)) {
      leave_out(out, kRatings);
    }
  }
  while (!directions.empty() && directions.back().empty()) directions.pop_back();
  if (!notes.empty()) {
    // The empty entry becomes the blank line between directions and notes.
    if (!directions.empty()) directions.emplace_back();
    directions.insert(directions.end(), notes.begin(), notes.end());
  }
  // Waits until the end because the source is read after the directions, long after Recipe By.
  if (out.recipe.author.empty()) out.recipe.author = trim_blanks(source);
  out.recipe.ingredients = join_lines(ingredients);
  out.recipe.instructions = join_lines(directions);
  return out;
}

}  // namespace

bool looks_like_mxp(std::string_view text) {
  // Looks at the first 8192 bytes only, so that telling the format costs little on a large file.
  for (const std::string& line : split_lines(text.substr(0, 8192))) {
    if (is_export_line(line)) return true;
  }
  return false;
}

std::vector<ReadRecipe> read_mxp(std::string_view text) {
  const std::vector<std::string> lines = split_lines(text);
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (is_export_line(lines[i])) starts.push_back(i + 1);
  }
  std::vector<ReadRecipe> out;
  for (std::size_t r = 0; r < starts.size(); ++r) {
    const std::size_t to = r + 1 < starts.size() ? starts[r + 1] - 1 : lines.size();
    out.push_back(one_mxp(lines, starts[r], to));
  }
  return out;
}

bool is_mx2(const XmlNode& root) {
  return same_name(root.name, "mx2") || !root.children_named("RcpE").empty();
}

std::vector<ReadRecipe> read_mx2(const XmlNode& root) {
  std::vector<ReadRecipe> out;
  for (const XmlNode* r : root.children_named("RcpE")) {
    ReadRecipe rr;
    rr.recipe.name = trim_blanks(r->attribute("name"));
    rr.recipe.author = trim_blanks(r->attribute("author"));
    // The Srce text stands in only when the author attribute is missing or blank.
    if (rr.recipe.author.empty()) rr.recipe.author = r->child_text("Srce");
    std::vector<std::string> ingredients;
    if (const XmlNode* serv = r->child("Serv")) {
      if (auto s = servings_line(serv->attribute("qty")); !s.empty()) ingredients.push_back(s);
    }
    for (const XmlNode& c : r->children) {
      if (!same_name(c.name, "IngR")) continue;
      std::string line;
      for (const char* part : {"qty", "unit", "name"}) append_word(line, c.attribute(part));
      if (auto prep = c.child_text("IPrp"); !prep.empty()) line += " -- " + prep;
      if (!line.empty()) ingredients.push_back(std::move(line));
    }
    rr.recipe.ingredients = join_lines(ingredients);
    std::vector<std::string> directions;
    if (const XmlNode* dirs = r->child("DirS")) {
      for (const XmlNode* d : dirs->children_named("DirT")) {
        // One DirT may hold several lines, and each becomes an entry of its own.
        for (auto& l : trimmed_lines(d->text)) {
          if (!l.empty()) directions.push_back(std::move(l));
        }
      }
    }
    std::string note_text = r->child_text("Note");
    // Natn is read only when Note gives no text, so the two are not combined.
    if (note_text.empty()) note_text = r->child_text("Natn");
    if (auto notes = trimmed_lines(note_text); !notes.empty()) {
      if (!directions.empty()) directions.emplace_back();
      directions.insert(directions.end(), notes.begin(), notes.end());
    }
    rr.recipe.instructions = join_lines(directions);
    if (const XmlNode* cats = r->child("CatS")) {
      for (const XmlNode* c : cats->children_named("CatT")) {
        if (auto t = std::string(trim_blanks(c->text)); !t.empty()) rr.categories.push_back(t);
      }
    }
    // From here on the mere presence of an element counts, whatever it holds.
    if (r->child("Nutr")) leave_out(rr, kNutrition);
    if (r->child("PrpT") || r->child("TTim")) leave_out(rr, kTimes);
    if (r->child("RatS")) leave_out(rr, kRatings);
    if (r->child("Pict") || r->child("PicX")) leave_out(rr, kPhotos);
    out.push_back(std::move(rr));
  }
  return out;
}

}  // namespace savorin::recipe_io
