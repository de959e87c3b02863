#pragma once

// RezKonv, the German MealMaster-style format: a recipe runs from a line
// of "=" naming REZKONV to a line "=====" alone; "Titel:", "Kategorien:"
// and "Menge:" follow the header; an ingredient line holds an amount in
// columns 1-7, a unit in 9-18 and text from 20 (a "-" there continues the
// ingredient above); a line of "=" around a name is a section, and the
// section "QUELLE" names the source. Fields:
//   Name          Titel;
//   Author        the QUELLE section's first line;
//   Ingredients   "Menge: ..." first, then one ingredient per line,
//                 sections as heading lines;
//   Instructions  the rest, paragraphs as in the file.

#include <string_view>
#include <vector>

#include "store/recipe_io/recipe.h"

namespace savorin::recipe_io {

bool looks_like_rezkonv(std::string_view text);
std::vector<ReadRecipe> read_rezkonv(std::string_view text);

}  // namespace savorin::recipe_io
