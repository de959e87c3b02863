#pragma once

// XML recipe files of other programs (MasterCook's .mx2 is in
// mastercook_reader.h):
// - Gourmet's .grmt (<gourmetDoc><recipe>): title; source as the author;
//   the yield, then <ingredient-list> with <inggroup> names as heading
//   lines; <instructions>, then <modifications> after a blank line.
// - RecipeML (<recipeml>, recipes anywhere inside): head/title;
//   head/source as the author; the yield, then <ing> (amount, unit, item,
//   prep) with <ing-div> titles as heading lines; <directions> with one
//   <step> per line.
// Images, ratings, times and nutrition are left out.

#include <vector>

#include "store/recipe_io/recipe.h"
#include "store/recipe_io/xml_tree.h"

namespace savorin::recipe_io {

bool is_gourmet(const XmlNode& root);
std::vector<ReadRecipe> read_gourmet(const XmlNode& root);

bool is_recipeml(const XmlNode& root);
std::vector<ReadRecipe> read_recipeml(const XmlNode& root);

}  // namespace savorin::recipe_io
