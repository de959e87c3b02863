/*
 * Tells Paprika's JSON recipes apart from schema.org ones and converts one into a ReadRecipe,
 * noting the kinds of data that find no place in it.
 */
#include "store/recipe_io/paprika_reader.h"

#include "store/recipe_io/import_fields.h"

namespace savorin::recipe_io {

bool is_paprika_recipe(const JsonValue& v) {
  // "@type" and "@context" mark JSON-LD, which may carry fields of the same names, so such an
  // object is turned down before they are looked at.
  if (!v.is_object() || v.member("@type") || v.member("@context")) return false;
  const JsonValue* ingredients = v.member("ingredients");
  const JsonValue* directions = v.member("directions");
  return (ingredients && ingredients->is_string()) || (directions && directions->is_string());
}

ReadRecipe read_paprika_recipe(const JsonValue& v) {
  ReadRecipe out;
  out.recipe.name = json_text(v.member("name"));
  out.recipe.author = json_text(v.member("source"));
  if (out.recipe.author.empty()) out.recipe.author = json_text(v.member("source_url"));

  std::vector<std::string> ingredients;
  if (auto s = servings_line(json_text(v.member("servings"))); !s.empty()) ingredients.push_back(s);
  for (auto& line : trimmed_lines(json_text(v.member("ingredients")))) {
    // Blank lines are dropped here, while the directions below keep the empty lines they come
    // with.
    if (!line.empty()) ingredients.push_back(std::move(line));
  }
  out.recipe.ingredients = join_lines(ingredients);

  std::vector<std::string> steps = trimmed_lines(json_text(v.member("directions")));
  const std::vector<std::string> notes = trimmed_lines(json_text(v.member("notes")));
  if (!notes.empty()) {
    // The empty line goes in only when there are directions before it, so notes on their own do
    // not start with a blank line.
    if (!steps.empty()) steps.emplace_back();
    steps.insert(steps.end(), notes.begin(), notes.end());
  }
  out.recipe.instructions = join_lines(steps);

  if (const JsonValue* c = v.member("categories"); c && c->is_array()) {
    for (const auto& item : c->items) {
      if (auto name = json_name(&item); !name.empty()) out.categories.push_back(name);
    }
  }
  // A photo may sit under several of these keys; they all count as the one kind.
  for (const char* key : {"photo_data", "photo", "photos", "image_url", "photo_large"}) {
    if (json_present(v.member(key))) leave_out(out, kPhotos);
  }
  if (json_present(v.member("rating"))) leave_out(out, kRatings);
  if (json_present(v.member("nutritional_info"))) leave_out(out, kNutrition);
  for (const char* key : {"prep_time", "cook_time", "total_time"}) {
    if (json_present(v.member(key))) leave_out(out, kTimes);
  }
  return out;
}

}  // namespace savorin::recipe_io
