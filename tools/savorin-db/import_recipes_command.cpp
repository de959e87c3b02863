// import-recipes: the recipes of a file, folder or archive of any kind the
// import reads (or a page fetched by its address) added to one category, or
// with --source-categories to the categories they had; --dry-run reports
// the same without storing anything.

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
  throw jet::Error(
      jet::ErrorCode::kUnsupported,
      i18n("This savorin-db was built without Qt Network and cannot fetch %1.", {source}));
#endif
}

}  // namespace

int cmd_import_recipes(const Args& args) {
  expect_arguments(args, 3, 3, "expected a database file, a category and a recipe file or address");
  const std::string& category = args.positional[1];
  // The source first: a fetch may take seconds, and the file stays unlocked meanwhile.
  auto source = open_source(args.positional[2]);
  savorin::recipe_io::ImportOptions options;
  options.dry_run = args.has("--dry-run");
  options.source_categories = args.has("--source-categories");
  // A trial run opens the book for reading only, so it stays as it was.
  auto db = jet::OpenDatabase(args.positional[0], false, options.dry_run, connect_string(args));
  auto result = savorin::recipe_io::import_recipes(*db, category, *source, {}, options);
  const std::string message = savorin::recipe_io::describe_import(
      result, category, 1000,
      [](const std::string& text) { return std::string(i18n(text.c_str())); });
  if (result.added == 0 && !result.dry_run) {
    std::cerr << "savorin-db: " << message << "\n";
    return 1;
  }
  std::cout << message << "\n";
  return 0;
}

}  // namespace savorin_db
