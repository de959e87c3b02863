/*
 * Reads recipes out of JSON-LD in two passes over each parsed value: a first walk gathers the
 * Recipe objects and indexes objects by their @id, then each recipe's fields are built as text,
 * with authors and steps looked up in that index. The index and the list hold pointers into the
 * parsed value, so the value has to stay alive and unchanged until its recipes are built. Scripts
 * of a page are parsed and indexed one at a time, so a reference does not reach into another
 * script. The size of the recipes is summed over all scripts, and passing the budget empties the
 * list and sets the refusal text, which a caller has to look at before it uses the list.
 */
#include "store/recipe_io/recipe_page.h"

#include <algorithm>
#include <map>
#include <optional>
#include <unordered_set>

#include "store/recipe_io/html_text.h"
#include "store/recipe_io/json.h"
#include "store/recipe_io/text_codec.h"

namespace savorin::recipe_io {

namespace {

using Ids = std::map<std::string, const JsonValue*>;

// The depth at which collect, author_names and Steps::add stop going down. What lies deeper is
// passed over without an error, so that deep nesting cannot use up the stack.
constexpr int kMaxWalk = 64;

std::string_view type_name(std::string_view t) {
  for (std::string_view prefix : {"http://schema.org/", "https://schema.org/", "schema:"}) {
    if (t.substr(0, prefix.size()) == prefix) return t.substr(prefix.size());
  }
  return t;
}

// The type may be one string or a list of them, so an object typed ["NewsArticle", "Recipe"]
// counts as a Recipe.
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

// Recipes are listed in document order, and the index is filled during the same walk. References
// are therefore looked up only after the whole walk is done, which lets one point forward in the
// document.
void collect(const JsonValue& v, int depth, Ids& ids, std::vector<const JsonValue*>& recipes) {
  if (depth > kMaxWalk) return;
  if (v.is_object()) {
    // An object with @id as its sole member is a reference, not a definition, and must not enter
    // the index, where it would hide the real object. When two definitions share an id, emplace
    // keeps the first.
    if (const JsonValue* id = v.member("@id"); id && id->is_string() && v.keys.size() > 1) {
      ids.emplace(id->text, &v);
    }
    if (has_type(v, "Recipe")) {
      recipes.push_back(&v);
      // The walk does not go into a recipe, so a recipe nested in another is not listed as one of
      // its own.
      return;
    }
    for (const auto& member : v.items) collect(member, depth + 1, ids, recipes);
  } else if (v.is_array()) {
    for (const auto& item : v.items) collect(item, depth + 1, ids, recipes);
  }
}

// The objects one walk (a recipe's authors, or its steps) has reached by
// reference. Each is followed once: a second reference to it, whether a
// cycle or a repeat, adds nothing, so the walk's work is bounded by the
// input rather than multiplied by every level of references.
class Walk {
 public:
  explicit Walk(const Ids& ids) : ids_(ids) {}

  // What `v` stands for: the object it refers to by @id, `v` itself when it
  // is no reference (or one to nothing known), nullptr when this walk has
  // followed that reference already.
  const JsonValue* resolve(const JsonValue& v) {
    if (!v.is_object() || v.keys.size() != 1) return &v;
    const JsonValue* id = v.member("@id");
    if (!id || !id->is_string()) return &v;
    auto it = ids_.find(id->text);
    if (it == ids_.end()) return &v;
    return followed_.insert(it->second).second ? it->second : nullptr;
  }

 private:
  // Held by reference: the index has to outlive the walk.
  const Ids& ids_;
  // Keyed by the target object, not by the id's text.
  std::unordered_set<const JsonValue*> followed_;
};

// The first usable line of text in a value: a string or number by its text, a list by its first
// item alone, an object by the first of the three members it has, even if that one turns out
// empty. True, false and null give an empty string.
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

// Appends the names found in `v` to `out`, in document order. Lists are walked item by item, and
// an object without a name adds nothing.
void author_names(const JsonValue& v, Walk& walk, std::vector<std::string>& out, int depth) {
  if (depth > kMaxWalk) return;
  const JsonValue* followed = walk.resolve(v);
  if (!followed) return;
  const JsonValue& a = *followed;
  std::string name;
  if (a.is_array()) {
    for (const auto& item : a.items) author_names(item, walk, out, depth + 1);
    return;
  }
  if (a.is_object()) {
    if (const JsonValue* n = a.member("name")) name = line_text(*n);
  } else {
    name = line_text(a);
  }
  // The same person given twice, once as text and once as an object, is listed once.
  if (!name.empty() && std::find(out.begin(), out.end(), name) == out.end()) out.push_back(name);
}

// A step's text without numbering of its own ("1.", "2)", "Step 3:").
std::string unnumbered(std::string text) {
  std::size_t i = 0;
  // "Step 3: Mix" loses its first seven characters and then the space, leaving "Mix". Without
  // digits followed by a colon or full stop, as in "Step back from the oven", the text stays
  // whole.
  if (text.size() > 4 && (text.compare(0, 4, "Step") == 0 || text.compare(0, 4, "STEP") == 0)) {
    std::size_t j = 4;
    while (j < text.size() && text[j] == ' ') ++j;
    const std::size_t digits = j;
    while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
    if (j > digits && j < text.size() && (text[j] == ':' || text[j] == '.')) i = j + 1;
  } else {
    std::size_t j = 0;
    while (j < text.size() && j < 3 && text[j] >= '0' && text[j] <= '9') ++j;
    // The space after the mark is required so that an amount is not taken for a number: "10. Bake"
    // becomes "Bake", but "1.5 cups water" stays as it is.
    if (j > 0 && j + 1 < text.size() && (text[j] == '.' || text[j] == ')') && text[j + 1] == ' ') {
      i = j + 1;
    }
  }
  while (i < text.size() && text[i] == ' ') ++i;
  // A text that is nothing but a number, such as "Step 3:", is kept whole instead of becoming
  // empty.
  return i < text.size() ? text.substr(i) : text;
}

// Flattens instructions of any shape into `lines`. One counter runs through the whole recipe, so a
// second section goes on with 3 after a first one of two steps.
class Steps {
 public:
  explicit Steps(const Ids& ids) : walk_(ids) {}

  void add(const JsonValue& v, int depth) {
    if (depth > kMaxWalk) return;
    const JsonValue* followed = walk_.resolve(v);
    if (!followed) return;
    const JsonValue& s = *followed;
    if (s.is_string()) {
      // One string often holds the whole method, so each of its lines becomes a step.
      for (auto& line : split_lines(html_to_text(s.text, true))) step(std::move(line));
    } else if (s.is_array()) {
      for (const auto& item : s.items) add(item, depth + 1);
    } else if (s.is_object()) {
      const JsonValue* list = s.member("itemListElement");
      // A step that has both a text and a list of parts is read by its text alone, so that the
      // same words do not appear twice. Sections, and objects without a text, are read through
      // their list.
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
    if (text.empty()) return;
    // The number is taken only here, after empty texts are dropped, so the numbering has no gaps.
    lines.push_back(std::to_string(++number_) + ". " + text);
  }
  void section(const std::string& name) {
    if (name.empty()) return;
    // The blank line sets a section apart from what comes before it; the first section gets none.
    if (!lines.empty()) lines.emplace_back();
    lines.push_back(name);
  }

  Walk walk_;
  int number_ = 0;
};

Recipe recipe_of(const JsonValue& r, const Ids& ids) {
  Recipe out;
  for (const char* key : {"name", "headline"}) {
    if (const JsonValue* v = r.member(key)) out.name = line_text(*v);
    // The headline is tried when the name is missing and also when its text comes out empty.
    if (!out.name.empty()) break;
  }
  if (const JsonValue* a = r.member("author")) {
    std::vector<std::string> names;
    // A new walk for each recipe, since two recipes may refer to the same author and both need the
    // name.
    Walk walk(ids);
    author_names(*a, walk, names, 0);
    for (const auto& n : names) out.author += (out.author.empty() ? "" : ", ") + n;
  }

  std::vector<std::string> ingredients;
  if (const JsonValue* y = r.member("recipeYield")) {
    // Pages often give the yield twice, as a number and as words.
    std::string yield;
    if (y->is_array()) {
      for (const auto& item : y->items) {
        const std::string t = line_text(item);
        // The longest form wins, so ["4", "4 servings"] gives "4 servings"; of equally long ones
        // the first stays.
        if (t.size() > yield.size()) yield = t;
      }
    } else {
      yield = line_text(*y);
    }
    if (!yield.empty()) ingredients.push_back("Yield: " + yield);
  }
  const JsonValue* list = r.member("recipeIngredient");
  // The other key is read only when recipeIngredient is absent, not when it is an empty list.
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

// The size of the struct is counted too, so a great many nearly empty recipes also use up the
// budget.
std::size_t size_of(const Recipe& r) {
  return sizeof(Recipe) + r.name.size() + r.author.size() + r.ingredients.size() +
         r.instructions.size();
}

constexpr char kTooLarge[] =
    "holds recipe data that would take far more room than its size: the same parts are "
    "referred to over and over, or there are too many tiny values";

// Recipes that share parts by reference could still multiply them, one copy
// per recipe: all the recipes of one input together stay within its budget.
void add_recipes(const JsonValue& root, std::size_t input, PageRecipes& out, const StopFn& stop) {
  Ids ids;
  std::vector<const JsonValue*> found;
  collect(root, 0, ids, found);
  for (const JsonValue* r : found) {
    stop_if_asked(stop);
    out.recipes.push_back(recipe_of(*r, ids));
    out.bytes += size_of(out.recipes.back());
    // Checked after each recipe, so the total passes the budget by one recipe at most before
    // everything is dropped.
    if (out.bytes > work_budget(input)) {
      out.recipes.clear();
      out.refused = kTooLarge;
      return;
    }
  }
}

// A script's value, or nullopt with the page told why.
std::optional<JsonValue> parsed(std::string_view json, PageRecipes& out, const StopFn& stop) {
  std::string error;
  bool too_large = false;
  auto root = parse_json(json, &error, &too_large, stop);
  if (too_large) {
    out.recipes.clear();
    out.refused = kTooLarge;
  } else if (!root && !out.unreadable++) {
    out.problem = error;
  }
  return root;
}

}  // namespace

std::string page_text(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  return to_utf8(bytes, is_valid_utf8(bytes) ? Encoding::kUtf8 : Encoding::kCp1252);
}

// A script that is not JSON is counted and the next one is still read; a refusal ends the loop.
// The budget comes from the size of the whole page, not of the single script.
PageRecipes recipes_from_html(std::string_view html, const StopFn& stop) {
  PageRecipes out;
  for (std::string_view script : json_ld_scripts(html)) {
    ++out.scripts;
    auto root = parsed(script, out, stop);
    if (root) add_recipes(*root, html.size(), out, stop);
    if (!out.refused.empty()) break;
  }
  return out;
}

PageRecipes recipes_from_json(std::string_view json, const StopFn& stop) {
  PageRecipes out;
  // The document counts as one script, so the counts tell "not valid JSON" from "no recipe" just
  // as they do for a page.
  out.scripts = 1;
  if (auto root = parsed(json, out, stop)) add_recipes(*root, json.size(), out, stop);
  return out;
}

}  // namespace savorin::recipe_io
