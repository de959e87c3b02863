#pragma once

// The store's MealMaster export: the whole book, one category, or one
// recipe (found as the store finds one: the first whose trimmed name equals
// the trimmed name asked for), each recipe under its category's name.

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "store/jet/database.h"
#include "store/recipe_io/recipe.h"

namespace savorin::recipe_io {

struct ExportOptions {
  // Code page 437, MealMaster's own, instead of UTF-8; a character it lacks
  // is written as '?'.
  bool cp437 = false;
  // Called after each recipe with the count written; returning false stops
  // the export (the result says it was cancelled).
  std::function<bool(std::size_t written)> progress;
};

struct ExportResult {
  std::size_t recipes = 0;
  std::size_t replaced = 0;          // characters written as '?' (cp437)
  std::vector<std::string> inexact;  // recipes that read back otherwise
  bool cancelled = false;
};

// Calls `visit` with each recipe of the book, a category or the one recipe
// named, as read (values trimmed), under its category's name; `visit`
// returning false stops the walk (and the function returns false). Throws
// as export_mealmaster does.
using RecipeVisitor = std::function<bool(const Recipe& recipe, const std::string& category)>;
bool visit_recipes(jet::Database& db, const std::string& category, const std::string& name,
                   const RecipeVisitor& visit);

// An empty `category` exports every category; an empty `name` every recipe
// of the category. Throws jet::Error: kNoSuchTable, kInvalidArgument when
// no recipe has that name or the table is a system table, and what reading
// the database or writing `out` throws (kIoError).
ExportResult export_mealmaster(jet::Database& db, std::ostream& out,
                               const std::string& category = {}, const std::string& name = {},
                               const ExportOptions& options = {});

}  // namespace savorin::recipe_io
