#pragma once

// Writes recipes as MealMaster text in the "MMMMM" variant MealMaster itself
// reads: a header, Title, Categories (the one category given), the servings
// line, one-column ingredients (amount, unit code and text in their columns,
// text past column 39 continued on "-" lines), sections, directions wrapped
// to the format's 75 columns, the author as a "From:" line, and "MMMMM".
//
// Every recipe written reads back (mealmaster_reader.h) as its normal form:
// the recipe itself, less what the format cannot hold (see below). The
// writer checks each recipe by reading it back and, where the plain layout
// would read differently, falls back to safer ones.

#include <string>
#include <string_view>

#include "store/recipe_io/recipe.h"

namespace savorin::recipe_io {

// What a recipe reads back as after writing: Name and Author on one line,
// trimmed; ingredient lines trimmed, blank ones left out; instruction lines
// without trailing blanks and without blank lines before the first or after
// the last; tabs as one space; control characters left out; malformed UTF-8
// as U+FFFD.
Recipe mealmaster_normal_form(const Recipe& recipe);

struct MealMasterText {
  std::string text;   // UTF-8, lines ending in CR LF, a blank line after the footer
  bool exact = true;  // reads back as mealmaster_normal_form(recipe)
};

MealMasterText mealmaster_text(const Recipe& recipe, std::string_view category);

}  // namespace savorin::recipe_io
