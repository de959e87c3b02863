/*
 * Reads recipes from schema.org JSON in two passes. recipes_from_json converts them; then, if a
 * parsed document is given, top_recipes collects its Recipe objects and read_schema_json pairs
 * them with the results by position. For each pair, extras adds categories and notes what is left
 * out, and exact replaces the text fields if the object names Savorin as publisher. The pairing
 * needs `doc` to be the parse of the same `json`.
 */
#include "store/recipe_io/nextcloud_reader.h"

#include "store/recipe_io/import_fields.h"
#include "store/recipe_io/json.h"
#include "store/recipe_io/open_export.h"
#include "store/recipe_io/recipe_page.h"

namespace savorin::recipe_io {

namespace {

// The Recipe objects at the top, in a top-level array or in @graph, in the
// order recipes_from_json finds them there.
void top_recipes(const JsonValue& v, std::vector<const JsonValue*>& out, int depth) {
  // Depth 2 is just enough for a top object (0), its @graph array (1) and the items in it (2);
  // anything deeper is ignored.
  if (depth > 2) return;
  if (v.is_array()) {
    for (const auto& item : v.items) top_recipes(item, out, depth + 1);
  } else if (v.is_object()) {
    const JsonValue* type = v.member("@type");
    // @type may be a list, of which only the first entry counts. The "/Recipe" ending accepts a
    // type written as a full URL.
    const std::string t = type && type->is_array() && !type->items.empty()
                              ? json_text(&type->items[0])
                              : json_text(type);
    if (t == "Recipe" || t.ends_with("/Recipe")) {
      out.push_back(&v);
    } else if (const JsonValue* graph = v.member("@graph")) {
      top_recipes(*graph, out, depth + 1);
    }
  }
}

void extras(const JsonValue& v, ReadRecipe& r) {
  if (const JsonValue* c = v.member("recipeCategory")) {
    if (c->is_array()) {
      for (const auto& item : c->items) {
        if (auto name = json_name(&item); !name.empty()) r.categories.push_back(name);
      }
    } else if (auto name = json_name(c); !name.empty()) {
      r.categories.push_back(name);
    }
  }
  for (const char* key : {"image", "imageUrl", "thumbnailUrl"}) {
    if (json_present(v.member(key))) leave_out(r, kPhotos);
  }
  if (const JsonValue* n = v.member("nutrition"); n && n->is_object()) {
    for (std::size_t i = 0; i < n->keys.size(); ++i) {
      // An object holding nothing but its "@type" has no nutrition facts to report.
      if (n->keys[i] != "@type" && json_present(&n->items[i])) leave_out(r, kNutrition);
    }
  }
  if (json_present(v.member("aggregateRating"))) leave_out(r, kRatings);
  for (const char* key : {"prepTime", "cookTime", "totalTime"}) {
    if (json_present(v.member(key))) leave_out(r, kTimes);
  }
  if (json_present(v.member("keywords"))) leave_out(r, kTags);
}

// Lines of a list of strings joined with `sep`, as Savorin's export cut
// them; false when the member is not such a list.
bool joined(const JsonValue* list, const char* sep, std::string& out) {
  if (!list || !list->is_array()) return false;
  // An empty list gives an empty string and true. After false, `out` may hold the strings before
  // the one that failed.
  out.clear();
  for (std::size_t i = 0; i < list->items.size(); ++i) {
    if (!list->items[i].is_string()) return false;
    if (i) out += sep;
    out += list->items[i].text;
  }
  return true;
}

// An object Savorin wrote is read exactly as written.
void exact(const JsonValue& v, ReadRecipe& r) {
  const JsonValue* publisher = v.member("sdPublisher");
  if (json_name(publisher) != kPublisher) return;
  std::string ingredients, instructions;
  // Both lists are joined into locals before any field is assigned, so if either fails the recipe
  // keeps all the values recipes_from_json gave it.
  if (!joined(v.member("recipeIngredient"), "\r\n", ingredients) ||
      !joined(v.member("recipeInstructions"), "\r\n\r\n", instructions)) {
    return;
  }
  r.recipe.name = json_text(v.member("name"));
  r.recipe.author = json_name(v.member("author"));
  r.recipe.ingredients = std::move(ingredients);
  r.recipe.instructions = std::move(instructions);
}

}  // namespace

SchemaRecipes read_schema_json(std::string_view json, const JsonValue* doc, const StopFn& stop) {
  SchemaRecipes result;
  result.page = recipes_from_json(json, stop);
  std::vector<ReadRecipe>& out = result.recipes;
  for (auto& r : result.page.recipes) out.push_back({std::move(r), {}, {}});
  result.page.recipes.clear();
  // Extras only where the objects are plainly the recipes found.
  if (doc) {
    std::vector<const JsonValue*> objects;
    top_recipes(*doc, objects, 0);
    // With different counts, position no longer tells which object belongs to which recipe, so
    // none of them gets extras.
    if (objects.size() == out.size()) {
      for (std::size_t i = 0; i < out.size(); ++i) {
        extras(*objects[i], out[i]);
        exact(*objects[i], out[i]);
      }
    }
  }
  return result;
}

}  // namespace savorin::recipe_io
