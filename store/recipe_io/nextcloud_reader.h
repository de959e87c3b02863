#pragma once

// schema.org Recipe JSON as Nextcloud Cookbook keeps it (one recipe.json per
// recipe folder) and as other programs export it: the four fields as recipe
// pages give them (recipe_page.h), plus the categories (recipeCategory) and
// what is left out (image, nutrition, aggregateRating, times, keywords).
// A recipe Savorin exported (open_export.h) is read exactly as written.

#include <string_view>
#include <vector>

#include "store/recipe_io/json.h"
#include "store/recipe_io/recipe.h"
#include "store/recipe_io/recipe_page.h"

namespace savorin::recipe_io {

struct SchemaRecipes {
  PageRecipes page;  // as recipes_from_json finds them, for what is said when none
  std::vector<ReadRecipe> recipes;
};

// The recipes of a schema.org JSON document; `doc` is the text parsed
// already (nullptr when it is no JSON).
SchemaRecipes read_schema_json(std::string_view json, const JsonValue* doc,
                               const StopFn& stop = {});

}  // namespace savorin::recipe_io
