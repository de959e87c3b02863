/*
 * Tells a Mealie recipe by its keys and copies its members into a ReadRecipe, keeping the order of
 * the lists. Each list is used only after a check that it is an array, so a missing or differently
 * typed one adds nothing. Ingredients are collected as lines, while steps go through NumberedSteps
 * and the notes are added to its finished text.
 */
#include "store/recipe_io/mealie_reader.h"

#include "store/recipe_io/import_fields.h"

namespace savorin::recipe_io {

namespace {

std::string ingredient_text(const JsonValue& i) {
  if (!i.is_object()) return json_text(&i);
  // The first of these that gives text is the whole line. The separate parts are joined only when
  // both are empty, so an amount does not appear twice.
  for (const char* key : {"display", "originalText"}) {
    if (auto t = json_text(i.member(key)); !t.empty()) return t;
  }
  std::string out;
  if (json_present(i.member("quantity"))) append_word(out, json_text(i.member("quantity")));
  append_word(out, json_name(i.member("unit")));
  append_word(out, json_name(i.member("food")));
  append_word(out, json_text(i.member("note")));
  return out;
}

}  // namespace

bool is_mealie_recipe(const JsonValue& v) {
  // These two keys mark schema.org data in JSON-LD, which also has a recipeIngredient list.
  if (!v.is_object() || v.member("@type") || v.member("@context")) return false;
  if (v.member("slug") && v.member("name")) return true;
  // Without a slug and a name, the first ingredient decides: it must be an object, not plain text.
  const JsonValue* list = v.member("recipeIngredient");
  return list && list->is_array() && !list->items.empty() && list->items[0].is_object();
}

ReadRecipe read_mealie_recipe(const JsonValue& v) {
  ReadRecipe out;
  out.recipe.name = json_text(v.member("name"));
  out.recipe.author = json_text(v.member("orgURL"));

  std::vector<std::string> ingredients;
  std::string yield = json_text(v.member("recipeYield"));
  if (yield.empty() && json_present(v.member("recipeServings"))) {
    yield = json_text(v.member("recipeServings"));
  }
  if (auto s = servings_line(yield); !s.empty()) ingredients.push_back(s);
  if (const JsonValue* list = v.member("recipeIngredient"); list && list->is_array()) {
    for (const auto& i : list->items) {
      if (i.is_object()) {
        // The heading goes in ahead of the ingredient that carries it. An item with a title and no
        // other text leaves just the heading.
        if (auto title = json_text(i.member("title")); !title.empty()) {
          ingredients.push_back(heading_line(title));
        }
      }
      if (auto t = ingredient_text(i); !t.empty()) ingredients.push_back(t);
    }
  }
  out.recipe.ingredients = join_lines(ingredients);

  NumberedSteps steps;
  if (const JsonValue* list = v.member("recipeInstructions"); list && list->is_array()) {
    for (const auto& s : list->items) {
      if (!s.is_object()) {
        steps.step(json_text(&s));
        continue;
      }
      // The section must be opened before its step is added, so that the title stands above it.
      steps.section(json_text(s.member("title")));
      steps.step(json_text(s.member("text")));
    }
  }
  std::string instructions = steps.text();
  if (const JsonValue* notes = v.member("notes"); notes && notes->is_array()) {
    for (const auto& n : notes->items) {
      std::vector<std::string> lines;
      if (auto title = json_text(n.member("title")); !title.empty()) lines.push_back(title);
      for (auto& l : trimmed_lines(json_text(n.member("text")))) lines.push_back(std::move(l));
      // A note with neither title nor text is passed over before the separator is written, which
      // would otherwise leave stray blank lines.
      if (lines.empty()) continue;
      if (!instructions.empty()) instructions += "\r\n\r\n";
      instructions += join_lines(lines);
    }
  }
  out.recipe.instructions = std::move(instructions);

  if (const JsonValue* c = v.member("recipeCategory"); c && c->is_array()) {
    for (const auto& item : c->items) {
      if (auto name = json_name(&item); !name.empty()) out.categories.push_back(name);
    }
  }
  if (json_present(v.member("image"))) leave_out(out, kPhotos);
  if (json_present(v.member("rating"))) leave_out(out, kRatings);
  if (const JsonValue* n = v.member("nutrition"); n && n->is_object()) {
    // An object alone proves nothing: at least one of its values must be present for nutrition to
    // be reported.
    for (const auto& item : n->items) {
      if (json_present(&item)) leave_out(out, kNutrition);
    }
  }
  for (const char* key : {"prepTime", "cookTime", "performTime", "totalTime"}) {
    if (json_present(v.member(key))) leave_out(out, kTimes);
  }
  if (json_present(v.member("tags"))) leave_out(out, kTags);
  return out;
}

}  // namespace savorin::recipe_io
