#pragma once

// Exports to open formats, for other programs and phones:
// - jsonld: one JSON file, an array of schema.org Recipe objects (name,
//   author, recipeIngredient one per line, recipeInstructions, recipeCategory
//   = the category, recipeYield where the servings line gives it);
// - nextcloud: a folder with one subfolder per recipe holding recipe.json,
//   the same object, as Nextcloud Cookbook keeps its recipes.
// Each object names Savorin as its sdPublisher; reading such an object back
// takes the lines exactly as written (nextcloud_reader.h), so an export
// imported again gives the same recipes, field for field. recipeIngredient
// holds every line of the Ingredients field (the servings line too);
// recipeInstructions the Instructions' paragraphs.

#include <cstddef>
#include <string>

#include "store/jet/database.h"
#include "store/recipe_io/recipe.h"

namespace savorin::recipe_io {

inline constexpr char kPublisher[] = "Savorin";

enum class OpenFormat { kJsonLd, kNextcloud };

// The schema.org object of one recipe, as JSON text.
std::string recipe_json_ld(const Recipe& recipe, const std::string& category);

// The yield the servings line gives ("4" for "Servings: 4"), "" when the
// first ingredient line is none.
std::string yield_of(const std::string& ingredients);

// Writes the book, a category or one recipe (chosen as visit_recipes does)
// to `out`: a file for jsonld (replaced whole, written beside it first), a
// folder for nextcloud (made when missing; a recipe folder already there is
// replaced). Returns the number of recipes written. Throws jet::Error.
std::size_t export_open(jet::Database& db, OpenFormat format, const std::string& out,
                        const std::string& category = {}, const std::string& name = {});

}  // namespace savorin::recipe_io
