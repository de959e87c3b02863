#pragma once

// schema.org Recipe JSON as Nextcloud Cookbook keeps it (one recipe.json per
// recipe folder) and as other programs export it: the four fields as recipe
// pages give them (recipe_page.h), plus the categories (recipeCategory) and
// what is left out (image, nutrition, aggregateRating, times, keywords).
// A recipe Savorin exported (open_export.h) is read exactly as written.

#include <string_view>
#include <vector>

#include "store/recipe_io/recipe.h"

namespace savorin::recipe_io {

// The recipes of a schema.org JSON document; empty when it holds none.
std::vector<ReadRecipe> read_schema_json(std::string_view json);

}  // namespace savorin::recipe_io
