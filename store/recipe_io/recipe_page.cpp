/*
 * Turns the schema.org Recipe objects of JSON text into Recipe records. Each JSON document is
 * walked once to gather its recipes and the objects that carry an @id, and only then are the
 * recipes converted, so a reference may name an object that comes later in the text. What the walk
 * gathers are pointers into the parsed tree, so the tree must outlive the conversion. The table of
 * ids is built anew for each JSON-LD script, so a reference reaches only objects of its own
 * script.
 */
#include "store/recipe_io/recipe_page.h"

#include <algorithm>
#include <map>
#include <optional>

#include "store/recipe_io/html_text.h"
#include "store/recipe_io/json.h"
#include "store/recipe_io/text_codec.h"

namespace savorin::recipe_io {

namespace {

using Ids = std::map<std::string, const JsonValue*>;

// Bounds the recursion on nested input. A step list that leads back to itself by @id would
// otherwise recurse without end.
constexpr int kMaxWalk = 64;

std::string_view type_name(std::string_view t) {
  for (std::string_view prefix : {"http://schema.org/", "https://schema.org/", "schema:"}) {
    if (t.substr(0, prefix.size()) == prefix) return t.substr(prefix.size());
  }
  return t;
}

bool has_type(const JsonValue& v, std::string_view name) {
  const JsonValue* t = v.member("@type");
  if (!t) return false;
  if (t->is_string()) return type_name(t->text) == name;
  if (t->is_array()) {
    for (const auto& item : t->items) {
      if (item.is_string() && type_name(item.text) == name) return true;
    }
  }
  return false;
}

// Fills both tables in document order. The walk stops at a recipe, so a Recipe nested inside
// another is not listed on its own.
void collect(const JsonValue& v, int depth, Ids& ids, std::vector<const JsonValue*>& recipes) {
  if (depth > kMaxWalk) return;
  if (v.is_object()) {
    // An object with nothing but an @id is a reference, not a definition, so it stays out of the
    // table. emplace keeps the first definition when an id occurs twice.
    if (const JsonValue* id = v.member("@id"); id && id->is_string() && v.keys.size() > 1) {
      ids.emplace(id->text, &v);
    }
    if (has_type(v, "Recipe")) {
      recipes.push_back(&v);
      return;
    }
    for (const auto& member : v.items) collect(member, depth + 1, ids, recipes);
  } else if (v.is_array()) {
    for (const auto& item : v.items) collect(item, depth + 1, ids, recipes);
  }
}

// One step is enough, because the table holds no bare references. An unknown id gives back the
// reference itself, which has no name or text and so adds nothing.
const JsonValue& resolve(const JsonValue& v, const Ids& ids) {
  if (v.is_object() && v.keys.size() == 1) {
    if (const JsonValue* id = v.member("@id"); id && id->is_string()) {
      auto it = ids.find(id->text);
      if (it != ids.end()) return *it->second;
    }
  }
  return v;
}

// A list counts by its first item alone. In an object the first key present decides, even when its
// text turns out empty: {"@value": "4"} gives "4".
std::string line_text(const JsonValue& v) {
  if (v.is_string() || v.type == JsonValue::Type::kNumber) return html_to_text(v.text, false);
  if (v.is_array() && !v.items.empty()) return line_text(v.items.front());
  if (v.is_object()) {
    for (const char* key : {"name", "text", "@value"}) {
      if (const JsonValue* m = v.member(key)) return line_text(*m);
    }
  }
  return {};
}

void author_names(const JsonValue& v, const Ids& ids, std::vector<std::string>& out, int depth) {
  if (depth > kMaxWalk) return;
  const JsonValue& a = resolve(v, ids);
  std::string name;
  if (a.is_array()) {
    for (const auto& item : a.items) author_names(item, ids, out, depth + 1);
    return;
  }
  if (a.is_object()) {
    if (const JsonValue* n = a.member("name")) name = line_text(*n);
  } else {
    name = line_text(a);
  }
  // Repeated names are dropped and the order of the page is kept.
  if (!name.empty() && std::find(out.begin(), out.end(), name) == out.end()) out.push_back(name);
}

// A step's text without numbering of its own ("1.", "2)", "Step 3:").
std::string unnumbered(std::string text) {
  std::size_t i = 0;
  if (text.size() > 4 && (text.compare(0, 4, "Step") == 0 || text.compare(0, 4, "STEP") == 0)) {
    std::size_t j = 4;
    while (j < text.size() && text[j] == ' ') ++j;
    const std::size_t digits = j;
    while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
    // "Step 3: Mix" becomes "Mix"; "Step back" has no digits and stays whole.
    if (j > digits && j < text.size() && (text[j] == ':' || text[j] == '.')) i = j + 1;
  } else {
    std::size_t j = 0;
    while (j < text.size() && j < 3 && text[j] >= '0' && text[j] <= '9') ++j;
    // The space after the mark is required so that a quantity survives: "1. Mix" loses its number,
    // "1.5 cups" does not.
    if (j > 0 && j + 1 < text.size() && (text[j] == '.' || text[j] == ')') && text[j + 1] == ' ') {
      i = j + 1;
    }
  }
  while (i < text.size() && text[i] == ' ') ++i;
  // Text that is only a number, such as "Step 3:", is kept rather than emptied.
  return i < text.size() ? text.substr(i) : text;
}

// Flattens nested instructions into lines. The numbering runs on across sections, and the ids
// passed in must outlive the object.
class Steps {
 public:
  explicit Steps(const Ids& ids) : ids_(ids) {}

  void add(const JsonValue& v, int depth) {
    if (depth > kMaxWalk) return;
    const JsonValue& s = resolve(v, ids_);
    if (s.is_string()) {
      // One string may hold the whole method, so each of its lines becomes a step.
      for (auto& line : split_lines(html_to_text(s.text, true))) step(std::move(line));
    } else if (s.is_array()) {
      for (const auto& item : s.items) add(item, depth + 1);
    } else if (s.is_object()) {
      const JsonValue* list = s.member("itemListElement");
      // A section is always read through its list. Any other object with a list is read that way
      // only when it has no text, so a step that gives both is not written twice.
      if (list && (has_type(s, "HowToSection") || !s.member("text"))) {
        if (const JsonValue* name = s.member("name")) section(line_text(*name));
        add(*list, depth + 1);
        return;
      }
      const JsonValue* text = s.member("text");
      if (!text) text = s.member("name");
      if (!text) text = s.member("description");
      if (text) {
        for (auto& line :
             split_lines(html_to_text(text->is_string() ? text->text : line_text(*text), true))) {
          step(std::move(line));
        }
      }
    }
  }

  std::vector<std::string> lines;

 private:
  void step(std::string text) {
    text = unnumbered(std::move(text));
    // Empty lines are dropped before the counter moves, so the numbers have no gaps.
    if (text.empty()) return;
    lines.push_back(std::to_string(++number_) + ". " + text);
  }
  void section(const std::string& name) {
    if (name.empty()) return;
    // The blank line separates sections; none is written before the first.
    if (!lines.empty()) lines.emplace_back();
    lines.push_back(name);
  }

  const Ids& ids_;
  int number_ = 0;
};

Recipe recipe_of(const JsonValue& r, const Ids& ids) {
  Recipe out;
  for (const char* key : {"name", "headline"}) {
    if (const JsonValue* v = r.member(key)) out.name = line_text(*v);
    // The headline is used also when the name is present but empty.
    if (!out.name.empty()) break;
  }
  if (const JsonValue* a = r.member("author")) {
    std::vector<std::string> names;
    author_names(*a, ids, names, 0);
    for (const auto& n : names) out.author += (out.author.empty() ? "" : ", ") + n;
  }

  std::vector<std::string> ingredients;
  if (const JsonValue* y = r.member("recipeYield")) {
    // Pages often give the yield twice, as a number and as words.
    std::string yield;
    if (y->is_array()) {
      for (const auto& item : y->items) {
        const std::string t = line_text(item);
        // The longest form wins: ["4", "4 servings"] gives "4 servings". With equal lengths the
        // first stays.
        if (t.size() > yield.size()) yield = t;
      }
    } else {
      yield = line_text(*y);
    }
    if (!yield.empty()) ingredients.push_back("Yield: " + yield);
  }
  const JsonValue* list = r.member("recipeIngredient");
  // The older property name counts only when recipeIngredient is absent; an empty recipeIngredient
  // list still hides it.
  if (!list) list = r.member("ingredients");
  if (list) {
    auto add = [&](const JsonValue& item) {
      if (item.is_string()) {
        for (auto& line : split_lines(html_to_text(item.text, true)))
          ingredients.push_back(std::move(line));
      } else if (std::string t = line_text(item); !t.empty()) {
        ingredients.push_back(t);
      }
    };
    if (list->is_array()) {
      for (const auto& item : list->items) add(item);
    } else {
      add(*list);
    }
  }
  out.ingredients = join_lines(ingredients);

  if (const JsonValue* ins = r.member("recipeInstructions")) {
    Steps steps(ids);
    steps.add(*ins, 0);
    out.instructions = join_lines(steps.lines);
  }
  return out;
}

void add_recipes(const JsonValue& root, PageRecipes& out) {
  Ids ids;
  std::vector<const JsonValue*> found;
  collect(root, 0, ids, found);
  for (const JsonValue* r : found) out.recipes.push_back(recipe_of(*r, ids));
}

}  // namespace

// The choice is made for the input as a whole: a single invalid sequence makes every high byte
// read as code page 1252.
std::string page_text(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  return to_utf8(bytes, is_valid_utf8(bytes) ? Encoding::kUtf8 : Encoding::kCp1252);
}

PageRecipes recipes_from_html(std::string_view html) {
  PageRecipes out;
  for (std::string_view script : json_ld_scripts(html)) {
    ++out.scripts;
    std::string error;
    auto root = parse_json(script, &error);
    if (!root) {
      // The count is zero only at the first failure, so later errors do not replace its message.
      // The other scripts are still read.
      if (!out.unreadable++) out.problem = error;
      continue;
    }
    add_recipes(*root, out);
  }
  return out;
}

PageRecipes recipes_from_json(std::string_view json) {
  PageRecipes out;
  // The document counts as one block, so the counts mean the same as for a page when PageSource
  // words its message.
  out.scripts = 1;
  std::string error;
  auto root = parse_json(json, &error);
  if (!root) {
    out.unreadable = 1;
    out.problem = error;
    return out;
  }
  add_recipes(*root, out);
  return out;
}

}  // namespace savorin::recipe_io
