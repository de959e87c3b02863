// savorin-db parse-ingredients and scale, as a user runs them.

#include <gtest/gtest.h>

#include "tests/support/test_support.h"

namespace {

namespace ts = testing_support;

// Runs savorin-db through ts::run_savorin_db and compares exit codes, output and errors with
// literal text. One test passes ingredient lines as input and expects them back as JSON objects or
// tab-separated columns. The other builds a small database in a temporary directory with create,
// add-category and import, in that order, then scales its recipes from a table of arguments.
TEST(IngredientCommands, ParseIngredientsPrintsOneJsonObjectPerLine) {
  auto r = ts::run_savorin_db({"parse-ingredients", "--json"},
                              "1 1/2 cups flour, sifted\r\n\n2-3 \"big\" eggs\n\xff junk\n");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out,
            "{\"text\":\"1 1/2 cups flour, sifted\",\"quantity\":1.5,\"quantity_max\":null,"
            "\"unit\":\"cup\",\"name\":\"flour\",\"preparation\":\"sifted\"}\n"
            "{\"text\":\"\",\"quantity\":null,\"quantity_max\":null,\"unit\":null,\"name\":\"\","
            "\"preparation\":\"\"}\n"
            "{\"text\":\"2-3 \\\"big\\\" eggs\",\"quantity\":2,\"quantity_max\":3,\"unit\":null,"
            "\"name\":\"\\\"big\\\" eggs\",\"preparation\":\"\"}\n"
            "{\"text\":\"\\ufffd junk\",\"quantity\":null,\"quantity_max\":null,\"unit\":null,"
            "\"name\":\"\\ufffd junk\",\"preparation\":\"\"}\n");
  auto plain = ts::run_savorin_db({"parse-ingredients"}, "250 g butter\n");
  EXPECT_EQ(plain.out, "250\t-\tgram\tbutter\t-\n");
}

TEST(IngredientCommands, ScaleFromTheRecipesServingsOrFrom) {
  ts::TempDir dir;
  const std::string db = (dir / "Recipe.mdb").string();
  ASSERT_EQ(ts::run_savorin_db({"create", db}).exit_code, 0);
  ASSERT_EQ(ts::run_savorin_db({"add-category", db, "Soups"}).exit_code, 0);
  // Line breaks inside quoted CSV fields belong to the field. Leek soup opens with a yield line
  // and Bread has none, so only Bread needs --from.
  ts::write_file(dir / "r.csv",
                 "Name,Author,Ingredients,Instructions\n"
                 "\"Leek soup\",\"Ann\",\"Yield: 4 servings\r\n2 cups stock\r\n1 1/2 lb leeks, "
                 "sliced\r\n1/0 cup junk\r\nsalt to taste\",\"Cook.\"\n"
                 "\"Bread\",\"Bo\",\"2 eggs\r\n500 g flour\",\"Mix.\"\n");
  ASSERT_EQ(ts::run_savorin_db({"import", db, "Soups", (dir / "r.csv").string()}).exit_code, 0);
  struct Case {
    std::vector<std::string> args;
    int exit_code;
    const char* out;
    const char* err;  // part of stderr
  };
  // The factor is the servings asked for over those the recipe has: 8 / 4 turns 1 1/2 lb into 3
  // lb. For Bread, 2 / 1 makes 1000 g of flour, shown as 8 cups. Malformed arguments exit with 2,
  // requests the stored recipes cannot satisfy with 1.
  const std::vector<Case> cases = {
      {{"Leek soup", "8"},
       0,
       "Yield: 8 servings\n4 cups stock\n3 lb leeks, sliced\n1/0 cup junk\nsalt to taste\n",
       ""},
      {{"Leek soup", "4"},
       0,
       "Yield: 4 servings\n2 cups stock\n1 1/2 lb leeks, sliced\n1/0 cup junk\nsalt to taste\n",
       ""},
      {{"Leek soup", "2", "--units", "metric"},
       0,
       "Yield: 2 servings\n235 ml stock\n340 g leeks, sliced\n1/0 cup junk\nsalt to taste\n",
       ""},
      {{"Bread", "2", "--from", "1", "--units=us"}, 0, "4 eggs\n8 cups flour\n", ""},
      {{"Bread", "2"}, 1, "", "--from N"},
      {{"Bread", "0", "--from", "1"}, 2, "", "SERVINGS"},
      {{"Bread", "inf", "--from", "1"}, 2, "", "SERVINGS"},
      {{"Bread", "2", "--from", "-1"}, 2, "", "--from"},
      {{"Bread", "2", "--from", "1", "--units", "kg"}, 2, "", "--units"},
      {{"Nope", "2"}, 1, "", "no recipe named \"Nope\""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> argv = {"scale", db, "Soups"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    auto r = ts::run_savorin_db(argv);
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    EXPECT_EQ(r.exit_code, c.exit_code) << r.err;
    EXPECT_EQ(r.out, c.out);
    // Searching for an empty string finds it at 0, so rows with an empty err accept whatever
    // stderr holds.
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
  }
}

}  // namespace
