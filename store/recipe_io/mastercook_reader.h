#pragma once

// MasterCook's exports: .mxp text ("*  Exported from  MasterCook  *" before
// each recipe, then its title, "Recipe By", "Serving Size", "Categories",
// the Amount/Measure/Ingredient table, the directions up to a "- - - -"
// line, nutrition and notes after it) and .mx2 XML (<mx2><RcpE name=...>).
// Fields:
//   Name          the title;
//   Author        Recipe By (.mx2: the author attribute), else the source;
//   Ingredients   the servings line, then amount, measure and ingredient
//                 ("-- preparation" as MasterCook writes it);
//   Instructions  the directions, then the notes after a blank line.
// Nutrition, times and ratings are left out.

#include <string_view>
#include <vector>

#include "store/recipe_io/recipe.h"
#include "store/recipe_io/xml_tree.h"

namespace savorin::recipe_io {

bool looks_like_mxp(std::string_view text);
std::vector<ReadRecipe> read_mxp(std::string_view text);

bool is_mx2(const XmlNode& root);
std::vector<ReadRecipe> read_mx2(const XmlNode& root);

}  // namespace savorin::recipe_io
