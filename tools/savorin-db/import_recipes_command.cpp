// import-recipes: the recipes of a MealMaster file, a recipe page (saved, or
// fetched by its address) or JSON recipe data added to one category.

#include <iostream>
#include <memory>

#include "store/jet/database.h"
#include "store/jet/error.h"
#include "store/recipe_io/recipe_import.h"
#include "store/recipe_io/recipe_source.h"
#include "tools/savorin-db/recipe_commands.h"
#ifdef SAVORIN_HAVE_FETCH
#include "net/fetch_module.h"
#endif

namespace savorin_db {

namespace {

std::unique_ptr<savorin::recipe_io::RecipeSource> open_source(const std::string& source) {
  if (!savorin::recipe_io::looks_like_address(source))
    return savorin::recipe_io::open_recipe_file(source);
#ifdef SAVORIN_HAVE_FETCH
  savorin::net::FetchedPage page = savorin::net::fetch_page_through_module(source);
  return savorin::recipe_io::page_source(page.bytes, source);
#else
  throw jet::Error(jet::ErrorCode::kUnsupported,
                   "This savorin-db was built without Qt Network and cannot fetch " + source + ".");
#endif
}

}  // namespace

int cmd_import_recipes(const Args& args) {
  if (args.positional.size() != 3) {
    throw UsageError{"expected a database file, a category and a recipe file or address"};
  }
  const std::string& category = args.positional[1];
  // The source first: a fetch may take seconds, and the file stays unlocked meanwhile.
  auto source = open_source(args.positional[2]);
  auto db = jet::OpenDatabase(args.positional[0], false, false, connect_string(args));
  auto result = savorin::recipe_io::import_recipes(*db, category, *source);
  const std::string message = savorin::recipe_io::describe_import(result, category, 1000);
  if (result.added == 0) {
    std::cerr << "savorin-db: " << message << "\n";
    return 1;
  }
  std::cout << message << "\n";
  return 0;
}

}  // namespace savorin_db
