// export-mealmaster: the book, a category or one recipe as MealMaster text.

#include <iostream>

#include "store/jet/database.h"
#include "store/recipe_io/recipe_export.h"
#include "tools/savorin-db/recipe_commands.h"

namespace savorin_db {

// Both names are handed to the exporter whether given or not, so the command's three forms share
// one call. Notes do not change the exit code.
int cmd_export_mealmaster(const Args& args) {
  expect_arguments(args, 1, 3, "expected a database file");
  const std::string category = args.positional.size() > 1 ? args.positional[1] : "";
  const std::string name = args.positional.size() > 2 ? args.positional[2] : "";
  auto db = jet::OpenDatabase(args.positional[0], false, true, connect_string(args));
  savorin::recipe_io::ExportOptions options;
  options.cp437 = args.has("--cp437");
  auto result = savorin::recipe_io::export_mealmaster(*db, std::cout, category, name, options);
  // Sends out the recipes before any note, so the notes come last on a terminal. They go to
  // standard error, which keeps a redirected file free of them.
  std::cout.flush();
  for (const auto& r : result.inexact) {
    std::cerr << "savorin-db: " << i18n("note: %1 does not read back exactly as stored.", {r})
              << "\n";
  }
  // Zero prints nothing; otherwise the count also picks the singular or plural sentence.
  if (result.replaced) {
    std::cerr << "savorin-db: "
              << i18np("note: %1 character that code page 437 lacks was written as \"?\".",
                       "note: %1 characters that code page 437 lacks were written as \"?\".",
                       result.replaced)
              << "\n";
  }
  return 0;
}

}  // namespace savorin_db
