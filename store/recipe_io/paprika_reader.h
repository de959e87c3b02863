#pragma once

// Paprika's recipes: a .paprikarecipe is one gzip-compressed JSON recipe, a
// .paprikarecipes an archive of them (read by the archive source). Fields:
//   Name          name;
//   Author        source, else source_url;
//   Ingredients   the servings line, then ingredients one per line;
//   Instructions  directions as written, then notes after a blank line.
// Photos, rating, nutrition and times are left out.

#include <optional>

#include "store/recipe_io/json.h"
#include "store/recipe_io/recipe.h"

namespace savorin::recipe_io {

// Whether a JSON object is a Paprika recipe.
bool is_paprika_recipe(const JsonValue& v);
ReadRecipe read_paprika_recipe(const JsonValue& v);

}  // namespace savorin::recipe_io
