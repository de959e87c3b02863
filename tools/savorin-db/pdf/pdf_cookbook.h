#pragma once

// The book, a category or one recipe as a PDF cookbook: a contents page,
// then each recipe from a page of its own with its name, author,
// ingredients and instructions. Qt's PDF writer, drawn without a window.

#include <cstddef>
#include <string>

#include "store/jet/database.h"

namespace savorin_db {

// Recipes chosen as visit_recipes chooses them; returns how many were
// written. Throws jet::Error (kIoError when the file cannot be written).
std::size_t write_pdf_cookbook(jet::Database& db, const std::string& path,
                               const std::string& category, const std::string& name);

}  // namespace savorin_db
