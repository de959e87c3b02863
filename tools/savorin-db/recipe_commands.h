#pragma once

// import-recipes, export-mealmaster, export-recipes: recipes in and out of a
// database.

#include "tools/savorin-db/commands.h"

namespace savorin_db {

int cmd_import_recipes(const Args& args);
int cmd_export_mealmaster(const Args& args);
int cmd_export_recipes(const Args& args);

}  // namespace savorin_db
