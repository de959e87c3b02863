#pragma once

#include <string>

#include "store/jet/database.h"

namespace savorin {

// The definition of a category table: "Name" and "Author" text at the
// engine's default size, "Ingredients" and "Instructions" memo, in that order,
// with no key or index. The name is used exactly as given.
jet::TableDef category_table_def(const jet::Database& db, const std::string& name);

}  // namespace savorin
