// Exports to open formats: what is written (schema.org fields, Nextcloud's
// folder layout) and the round trip: an export imported again into an
// empty book gives the same recipes, field for field, in the same
// categories.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "store/category_schema.h"
#include "store/jet/database.h"
#include "store/recipe_bas.h"
#include "store/recipe_io/json.h"
#include "store/recipe_io/open_export.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;
using savorin::recipe_io::Recipe;
using testing_support::TempDir;

// Keeps a small fixed book of recipes and checks three kinds of export made from it. Each test
// seeds a new database in its own temporary directory, runs the savorin-db program on it and reads
// back what was written: the recipes after an import into an empty book, the JSON and folder
// names, or the text of the PDF pages. Seeding has to come before the first command. The counts
// and page numbers expected in the tests follow from the fixed book, so a recipe added there
// changes them.
struct Stored {
  std::string category;
  Recipe recipe;
};

// Each entry carries something an export could lose: quotes and a backslash, doubled blank lines,
// an empty author or empty instructions, a leading blank line, a tab, text beyond ASCII. The two
// Miso names are different recipes but become the same folder name once slash, colon and quotes
// turn into underscores.
const Stored kBook[] = {
    {"Soups",
     {"Leek Soup", "Ann \"the cook\" Lee",
      "Servings: 4\r\n2 Leeks\r\n-----TO SERVE-----\r\n1 c Cream",
      "Simmer.\r\n\r\nBlend; add a \\ of cream.\r\n\r\n\r\nServe hot."}},
    {"Soups", {"Leek Broth", "", "Yield: 2 bowls\r\n1 Leek", ""}},
    {"Soups", {"Miso/Dashi: a \"quick\" one", "", "", "Stir.\r\n\r\n"}},
    {"Soups", {"Miso_Dashi_ a _quick_ one", "", "1 Miso", "Whisk."}},
    {"Desserts",
     {"Crème brûlée 🍮", "Chef Ω", "\r\n5 Egg yolks\r\n\r\nSugar", "\tBake\r\n  slowly."}},
};

void seed(const std::string& path) {
  jet::CreateDatabase(path);
  auto db = jet::OpenDatabase(path);
  for (const char* c : {"Soups", "Desserts"})
    db->TableDefs().Append(savorin::category_table_def(*db, c));
  for (const auto& s : kBook) {
    auto rs = db->OpenRecordset(s.category);
    rs->AddNew();
    const Recipe& r = s.recipe;
    // Fields are set by index below, so this order must match the first four columns of the
    // category table.
    const std::string values[] = {r.name, r.author, r.ingredients, r.instructions};
    for (int f = 0; f < 4; ++f) rs->Fields(f).SetValue(savorin::stored_form(values[f]));
    rs->Update();
  }
}

// A table's rows, sorted: a folder of recipes comes back in its own order.
std::vector<std::vector<std::string>> rows(const std::string& path, const std::string& table) {
  auto db = jet::OpenDatabase(path);
  auto rs = db->OpenRecordset(table);
  std::vector<std::vector<std::string>> out;
  // An empty table returns here, before MoveFirst is asked for a record that is not there.
  if (rs->RecordCount() == 0) return out;
  for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
    out.push_back({});
    // A null field gets a marker text, so it cannot compare equal to an empty string.
    for (int f = 0; f < 4; ++f) out.back().push_back(rs->Fields(f).Value().value_or("<null>"));
  }
  std::sort(out.begin(), out.end());
  return out;
}

TEST(OpenExport, AnExportImportedAgainGivesTheSameRecipes) {
  TempDir dir;
  const std::string book = (dir / "Recipe.mdb").string();
  seed(book);
  for (const char* format : {"jsonld", "nextcloud"}) {
    SCOPED_TRACE(format);
    const std::string out = (dir / (std::string(format) + "-out")).string();
    auto r = testing_support::run_savorin_db({"export-recipes", book, format, out});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out, "5 recipes written to " + out + ".\n");
    const std::string copy = (dir / (std::string(format) + ".mdb")).string();
    jet::CreateDatabase(copy);
    {
      // The copy starts with Inbox alone, so Soups and Desserts can only come from the import.
      auto db = jet::OpenDatabase(copy);
      db->TableDefs().Append(savorin::category_table_def(*db, "Inbox"));
    }
    r = testing_support::run_savorin_db(
        {"import-recipes", copy, "Inbox", out, "--source-categories"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    for (const char* table : {"Soups", "Desserts"}) {
      EXPECT_EQ(rows(copy, table), rows(book, table)) << table;
    }
    // Inbox is the category named on the command line. With --source-categories each recipe goes
    // to the category its export names, so nothing may land here.
    EXPECT_TRUE(rows(copy, "Inbox").empty());
  }
}

TEST(OpenExport, WritesSchemaOrgFieldsAndOneFolderPerRecipe) {
  TempDir dir;
  const std::string book = (dir / "Recipe.mdb").string();
  seed(book);
  const std::string json = (dir / "soups.json").string();
  ASSERT_EQ(testing_support::run_savorin_db(
                {"export-recipes", book, "jsonld", json, "Soups", "Leek Soup"})
                .exit_code,
            0);
  auto doc = savorin::recipe_io::parse_json(testing_support::read_file(json));
  ASSERT_TRUE(doc && doc->is_array() && doc->items.size() == 1u);
  const auto& r = doc->items[0];
  EXPECT_EQ(r.member("@type")->text, "Recipe");
  EXPECT_EQ(r.member("name")->text, "Leek Soup");
  EXPECT_EQ(r.member("author")->member("name")->text, "Ann \"the cook\" Lee");
  EXPECT_EQ(r.member("recipeCategory")->text, "Soups");
  EXPECT_EQ(r.member("recipeYield")->text, "4");
  // All four ingredient lines are exported, the servings line and the section heading included,
  // which puts 2 Leeks at index 1.
  ASSERT_EQ(r.member("recipeIngredient")->items.size(), 4u);
  EXPECT_EQ(r.member("recipeIngredient")->items[1].text, "2 Leeks");
  // The text splits at blank lines into Simmer, Blend and Serve hot; the doubled blank line before
  // the last adds no empty step.
  EXPECT_EQ(r.member("recipeInstructions")->items.size(), 3u);

  const fs::path nc = dir / "nc";
  ASSERT_EQ(
      testing_support::run_savorin_db({"export-recipes", book, "nextcloud", nc.string(), "Soups"})
          .exit_code,
      0);
  std::vector<std::string> folders;
  for (const auto& e : fs::directory_iterator(nc)) {
    folders.push_back(e.path().filename().string());
    EXPECT_TRUE(fs::is_regular_file(e.path() / "recipe.json")) << e.path();
  }
  std::sort(folders.begin(), folders.end());
  EXPECT_EQ(folders,
            (std::vector<std::string>{"Leek Broth", "Leek Soup", "Miso_Dashi_ a _quick_ one",
                                      "Miso_Dashi_ a _quick_ one (2)"}));

  // An unknown format is a usage error, 2; a well-formed command naming a recipe the category
  // lacks gives 1.
  EXPECT_EQ(testing_support::run_savorin_db({"export-recipes", book, "yaml", json}).exit_code, 2);
  EXPECT_EQ(
      testing_support::run_savorin_db({"export-recipes", book, "jsonld", json, "Soups", "Nope"})
          .exit_code,
      1);
}

// The cookbook: a contents page giving each recipe's first page, then every
// recipe from a page of its own, as poppler reads the PDF.
TEST(OpenExport, PdfCookbookHasContentsAndAPagePerRecipe) {
  if (testing_support::run({"pdftotext", "-v"}).exit_code != 0) GTEST_SKIP() << "no pdftotext";
  TempDir dir;
  const std::string book = (dir / "Recipe.mdb").string();
  seed(book);
  const std::string pdf = (dir / "book.pdf").string();
  auto r = testing_support::run_savorin_db({"export-recipes", book, "pdf", pdf, "Soups"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "4 recipes written to " + pdf + ".\n");
  std::vector<std::string> pages;
  // Asks for one page more than expected: the contents page and 4 soups make 5, and the failure on
  // page 6 ends the loop.
  for (int page = 1; page <= 6; ++page) {
    auto text = testing_support::run(
        {"pdftotext", "-f", std::to_string(page), "-l", std::to_string(page), "-layout", pdf, "-"});
    if (text.exit_code != 0) break;
    pages.push_back(text.out);
  }
  ASSERT_EQ(pages.size(), 5u);
  EXPECT_NE(pages[0].find("Contents"), std::string::npos);
  EXPECT_NE(pages[0].find("Leek Broth"), std::string::npos) << pages[0];
  // Leek Broth is the second soup in the book, so it starts on page 3, after the contents and Leek
  // Soup.
  EXPECT_NE(pages[0].find("3"), std::string::npos);
  EXPECT_EQ(pages[1].find("Leek Soup"), 0u) << pages[1];
  EXPECT_NE(pages[1].find("Ann \"the cook\" Lee"), std::string::npos);
  EXPECT_NE(pages[1].find("2 Leeks"), std::string::npos);
  EXPECT_NE(pages[1].find("Serve hot."), std::string::npos);
  EXPECT_EQ(pages[2].find("Leek Broth"), 0u) << pages[2];
}

}  // namespace
