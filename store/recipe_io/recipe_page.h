#pragma once

// Recipes of web pages: the schema.org Recipe objects a page carries as
// JSON-LD (in the page's <script type="application/ld+json"> elements, or
// as a JSON document of its own), as the store's four fields:
//   Name          name (or headline);
//   Author        author as text, as an object's name, or a list of them
//                 joined with ", " (references by @id followed, each
//                 once: a repeat or a cycle adds nothing);
//   Ingredients   "Yield: ..." when recipeYield is given, then
//                 recipeIngredient one per line;
//   Instructions  recipeInstructions as numbered steps ("1. ..."), whether
//                 text, HowToStep or HowToSection lists (a section's name
//                 on a line of its own before its steps).
// Markup and character references inside values become plain text. Objects
// are found wherever they sit: at the top, in a top-level array, in @graph
// or nested in other objects.

#include <string>
#include <string_view>
#include <vector>

#include "store/recipe_io/recipe.h"
#include "store/recipe_io/work_limits.h"

namespace savorin::recipe_io {

struct PageRecipes {
  std::vector<Recipe> recipes;
  int scripts = 0;      // JSON-LD blocks found
  int unreadable = 0;   // of them, not JSON
  std::string problem;  // why the first unreadable one is not JSON
  // Set (and no recipes kept) when the data would cost far more than the
  // input's work_budget(): why, as the end of a sentence naming the input.
  std::string refused;
  std::size_t bytes = 0;  // what the recipes kept take
};

// Page bytes as UTF-8: as they are when valid UTF-8, else read as code page
// 1252 (which covers ISO 8859-1).
std::string page_text(std::string_view bytes);

// Both throw Stopped when `stop` says so.
PageRecipes recipes_from_html(std::string_view html, const StopFn& stop = {});
PageRecipes recipes_from_json(std::string_view json, const StopFn& stop = {});

}  // namespace savorin::recipe_io
