// savorin-db create, add-category and drop-table, as a user runs them; the
// results read back through mdbtools and the engine.

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/test_support.h"

namespace {

namespace ts = testing_support;

// The steps form one chain on a single file, so each relies on what the ones before it left there.
// A step added or moved changes what the later ones meet.
TEST(SavorinDbCatalog, CreateAddAndDropCategoriesWithMessagesAndExitCodes) {
  ts::TempDir dir;
  const std::string db = (dir / "Recipe.mdb").string();
  const std::string tool = ts::savorin_db().string();
  struct Step {
    std::vector<std::string> args;
    int exit_code;
    // An empty string is found in any text, so for a failing step "" accepts any message, as with
    // the wrong password. For a step that exits 0 the loop also demands an empty stderr.
    const char* err;  // part of stderr; "" for none
  };
  // "SOUPS" collides with the existing "Soups" and the message quotes the stored spelling, so
  // names compare without case. In the same way "soups" drops "Soups", and the last step then
  // finds nothing left to drop.
  const std::vector<Step> steps = {
      {{"create", db, "--password", "pw"}, 0, ""},
      {{"create", db}, 1, "already exists"},
      {{"create"}, 2, "usage"},
      {{"add-category", db, "Soups", "--password", "pw"}, 0, ""},
      {{"add-category", db, "Main Dishes ", "--password", "pw"}, 0, ""},
      {{"add-category", db, "SOUPS", "--password", "pw"},
       1,
       "A category named Soups already exists"},
      {{"add-category", db, " Soups", "--password", "pw"}, 1, "cannot start with a space"},
      {{"add-category", db, "Soups", "--password", "wrong"}, 1, ""},
      {{"add-category", db}, 2, "usage"},
      {{"drop-table", db, "soups", "--password", "pw"}, 0, ""},
      {{"drop-table", db, "Soups", "--password", "pw"}, 1, "no table named \"Soups\""},
  };
  for (const Step& s : steps) {
    std::vector<std::string> argv = {tool};
    argv.insert(argv.end(), s.args.begin(), s.args.end());
    auto r = ts::run(argv);
    EXPECT_EQ(r.exit_code, s.exit_code)
        << s.args[0] << " " << (s.args.size() > 2 ? s.args[2] : "") << ": " << r.err;
    EXPECT_NE(r.err.find(s.err), std::string::npos) << r.err;
    if (s.exit_code == 0) {
      EXPECT_EQ(r.err, "");
    }
  }
  auto tables = ts::run({tool, "tables", db, "--password", "pw"});
  EXPECT_EQ(tables.exit_code, 0);
  // The blank before the line break shows that the trailing space typed in add-category was kept
  // in the name.
  EXPECT_NE(tables.out.find("Main Dishes \n"), std::string::npos) << tables.out;
  EXPECT_EQ(tables.out.find("Soups"), std::string::npos) << tables.out;
  auto schema = ts::run({tool, "schema", db, "Main Dishes ", "--password", "pw"});
  EXPECT_EQ(schema.exit_code, 0) << schema.err;
  for (const char* field : {"Name", "Author", "Ingredients", "Instructions"}) {
    EXPECT_NE(schema.out.find(field), std::string::npos) << schema.out;
  }
  auto check = ts::run({tool, "check", db, "--password", "pw"});
  EXPECT_EQ(check.exit_code, 0) << check.out << check.err;
}

}  // namespace
