/*
 * Turns the recipe visitor into the walk that the cookbook writer runs twice, with the same
 * database, category and name each time.
 */
#include "store/recipe_io/recipe_export.h"
#include "tools/savorin-db/pdf/pdf_cookbook.h"

namespace savorin_db {

std::size_t write_pdf_cookbook(jet::Database& db, const std::string& path,
                               const std::string& category, const std::string& name) {
  return write_pdf_cookbook(
      [&](const CookbookEach& each) {
        savorin::recipe_io::visit_recipes(db, category, name, each);
      },
      path);
}

}  // namespace savorin_db
