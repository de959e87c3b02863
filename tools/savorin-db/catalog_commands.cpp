/*
 * Makes a database file and adds or deletes single tables in it, checking the argument count
 * before the file is touched.
 */
#include "tools/savorin-db/catalog_commands.h"

#include "store/category_schema.h"
#include "store/jet/database.h"

namespace savorin_db {

namespace {

std::unique_ptr<jet::Database> open(const Args& args) {
  // positional[0] must exist, so callers run expect_arguments first.
  return jet::OpenDatabase(args.positional[0], false, false, connect_string(args));
}

}  // namespace

int cmd_create(const Args& args) {
  expect_arguments(args, 1, 1, "expected the file to create");
  // Without --password, option() returns an empty string and that is what is passed on.
  jet::CreateDatabase(args.positional[0], args.option("--password"));
  return 0;
}

// A category: the four recipe fields, text ones at the default size.
int cmd_add_category(const Args& args) {
  expect_arguments(args, 2, 2, "expected a database file and a name");
  auto db = open(args);
  db->TableDefs().Append(savorin::category_table_def(*db, args.positional[1]));
  db->Close();
  return 0;
}

int cmd_drop_table(const Args& args) {
  expect_arguments(args, 2, 2, "expected a database file and a table");
  auto db = open(args);
  db->TableDefs().Delete(args.positional[1]);
  db->Close();
  return 0;
}

}  // namespace savorin_db
