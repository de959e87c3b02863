#pragma once

// The book, a category or one recipe as a PDF cookbook: a contents page,
// then each recipe from a page of its own with its name, author,
// ingredients and instructions. Qt's PDF writer, drawn without a window.

#include <cstddef>
#include <functional>
#include <string>

#include "store/jet/database.h"
#include "store/recipe_io/recipe.h"

namespace savorin_db {

// Calls `each` with every recipe of the cookbook and its category, in
// order, until `each` returns false; called twice (the contents need the
// page numbers first).
using CookbookEach = std::function<bool(const savorin::recipe_io::Recipe&, const std::string&)>;
using CookbookWalk = std::function<void(const CookbookEach& each)>;

// Returns how many recipes were written. Throws jet::Error (kIoError when
// the file cannot be written) and whatever `walk` throws.
std::size_t write_pdf_cookbook(const CookbookWalk& walk, const std::string& path);

// The recipes chosen as visit_recipes chooses them.
std::size_t write_pdf_cookbook(jet::Database& db, const std::string& path,
                               const std::string& category, const std::string& name);

}  // namespace savorin_db
