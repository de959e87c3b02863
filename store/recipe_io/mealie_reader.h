#pragma once

// Mealie's recipe JSON (its own schema, in its export archives as
// recipes/<slug>/<slug>.json). Fields:
//   Name          name;
//   Author        orgURL (Mealie keeps no author);
//   Ingredients   the servings line, then each ingredient's display text
//                 (else its original text, else quantity, unit, food, note),
//                 a titled ingredient starting a heading line;
//   Instructions  the steps numbered, a titled step starting a section; the
//                 notes after a blank line.
// Images, rating, nutrition, times and tags are left out.

#include "store/recipe_io/json.h"
#include "store/recipe_io/recipe.h"

namespace savorin::recipe_io {

bool is_mealie_recipe(const JsonValue& v);
ReadRecipe read_mealie_recipe(const JsonValue& v);

}  // namespace savorin::recipe_io
