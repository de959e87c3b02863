#pragma once

// Tandoor's recipe.json (its export archive holds one archive per recipe,
// each with a recipe.json and its image). Fields:
//   Name          name;
//   Author        source_url (Tandoor keeps no author);
//   Ingredients   the servings line, then the ingredients of every step in
//                 order (amount, unit, food, note), headers as heading lines;
//   Instructions  the steps' instructions numbered, a named step starting
//                 a section.
// Images, nutrition, times and keywords beyond the first are left out.

#include "store/recipe_io/json.h"
#include "store/recipe_io/recipe.h"

namespace savorin::recipe_io {

bool is_tandoor_recipe(const JsonValue& v);
ReadRecipe read_tandoor_recipe(const JsonValue& v);

}  // namespace savorin::recipe_io
