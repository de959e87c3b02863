// The store's import: recipes of a source added to one category as one
// atomic change, names kept findable, values within their fields; checked
// through the engine, savorin-db check and mdbtools.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "store/category_schema.h"
#include "store/jet/database.h"
#include "store/jet/error.h"
#include "store/recipe_io/recipe_import.h"
#include "tests/recipe_io/mealmaster_test_text.h"
#include "tests/support/test_support.h"

namespace {

using recipe_io_test::recipe;
using savorin::recipe_io::import_recipes;
using savorin::recipe_io::ImportResult;
using testing_support::TempDir;

// Tests import_recipes directly against the database engine: a text is written to a file, opened
// as a source and imported into a category table, then both the returned ImportResult and the
// stored rows are checked. Rows are read through a newly opened database, so they show what
// reached the file and not what the importer's handle held. Tests that open a database themselves
// close it, by a block or by reset, before the file is read again. Row's optional fields keep a
// null apart from an empty text.
struct Row {
  std::optional<std::string> name, author, ingredients, instructions;
};

// Reads the first four fields by position, so it suits only tables laid out as name, author,
// ingredients, instructions.
std::vector<Row> rows(const std::string& db_path, const std::string& table) {
  auto db = jet::OpenDatabase(db_path);
  auto rs = db->OpenRecordset(table);
  std::vector<Row> out;
  // An empty table returns here, before MoveFirst, which needs a record to move to.
  if (rs->RecordCount() == 0) return out;
  for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
    out.push_back({rs->Fields(0).Value(), rs->Fields(1).Value(), rs->Fields(2).Value(),
                   rs->Fields(3).Value()});
  }
  return out;
}

// A null name shows up as "<null>", so a comparison can't mistake it for an empty one.
std::vector<std::string> names(const std::string& db_path, const std::string& table) {
  std::vector<std::string> out;
  for (const auto& r : rows(db_path, table)) out.push_back(r.name.value_or("<null>"));
  return out;
}

class RecipeImport : public ::testing::Test {
 protected:
  // The handle closes at the end of SetUp, so each test starts from a finished file with one empty
  // category, "Soups".
  void SetUp() override {
    path_ = (dir_ / "Recipe.mdb").string();
    jet::CreateDatabase(path_);
    auto db = jet::OpenDatabase(path_);
    db->TableDefs().Append(savorin::category_table_def(*db, "Soups"));
  }

  // The recipes of a MealMaster text written to a file and imported.
  ImportResult import_text(const std::string& text, const std::string& category = "Soups",
                           const savorin::recipe_io::ImportProgressFn& progress = {}) {
    // Each call overwrites the same file, which is fine because the source is used up before the
    // call returns.
    const auto file = dir_ / "in.mmf";
    testing_support::write_file(file, text);
    auto source = savorin::recipe_io::open_recipe_file(file.string());
    auto db = jet::OpenDatabase(path_);
    return import_recipes(*db, category, *source, progress);
  }

  // Lets the savorin-db program judge the file in a process of its own, and prints its findings if
  // it objects.
  void expect_check_passes() {
    auto r = testing_support::run_savorin_db({"check", path_});
    EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
  }

  TempDir dir_;
  std::string path_;
};

TEST_F(RecipeImport, AddsEveryRecipeInTheStoredFormWithNamesKeptApart) {
  {
    auto db = jet::OpenDatabase(path_);
    auto rs = db->OpenRecordset("Soups");
    rs->AddNew();
    // Stored with the trailing space, as the import stores names. "Leek Soup" from the file must
    // still count as taken.
    rs->Fields(0).SetValue("Leek Soup ");
    rs->Update();
  }
  // The first recipe becomes "(2)" because of the row above, the second "(3)". The nameless one
  // becomes "Untitled". The last brings the name "Leek Soup (2)" itself, which the first has just
  // taken, and so ends as "Leek Soup (2) (2)".
  const std::string text =
      recipe("Leek Soup", {"      2    Leeks", "", "  Simmer.", "", "  From: Ann"}) +
      recipe("Leek Soup", {"  Again."}) + recipe("", {"  Nameless."}) +
      recipe("Leek Soup (2)", {"  Taken by the import."});
  ImportResult result = import_text(text);
  EXPECT_EQ(result.added, 4u);
  EXPECT_TRUE(result.skipped.empty());
  EXPECT_EQ(names(path_, "Soups"),
            (std::vector<std::string>{"Leek Soup ", "Leek Soup (2) ", "Leek Soup (3) ", "Untitled ",
                                      "Leek Soup (2) (2) "}));
  // Three, not four: giving a nameless recipe the name "Untitled" doesn't count as a rename.
  ASSERT_EQ(result.renamed.size(), 3u);
  EXPECT_EQ(result.renamed[0].line, 1);
  EXPECT_EQ(result.renamed[0].text, "Leek Soup (2)");
  EXPECT_EQ(result.renamed[1].text, "Leek Soup (3)");
  // Row 0 is the one added by hand, so the first imported recipe is row 1.
  const Row first = rows(path_, "Soups")[1];
  EXPECT_EQ(first.author, "Ann ");
  // The servings line is stored as the first ingredient line, and the column padding around "2"
  // and "Leeks" shrinks to single spaces.
  EXPECT_EQ(first.ingredients, "Servings: 4\r\n2 Leeks ");
  EXPECT_EQ(first.instructions, "Simmer. ");
  expect_check_passes();
  if (testing_support::have_mdbtools()) {
    const std::string csv = testing_support::mdb_export(path_, "Soups");
    EXPECT_NE(csv.find("\"Leek Soup (2) \",\"Ann \",\"Servings: 4\r\n2 Leeks \",\"Simmer. \""),
              std::string::npos)
        << csv;
    EXPECT_NE(csv.find("\"Leek Soup (2) (2) \""), std::string::npos) << csv;
  }
  // The lines are where each recipe starts: the first has 6 lines before its body, 5 of body and a
  // footer, 12 in all, so the second starts at 13. The next two have 8 lines each, which puts the
  // fourth at 29.
  EXPECT_EQ(savorin::recipe_io::describe_import(result, "Soups"),
            "4 recipes added to Soups.\n\n3 recipes renamed, because the category holds the name "
            "already:\nline 1, \"Leek Soup\" is now \"Leek Soup (2)\".\nline 13, \"Leek Soup\" is "
            "now \"Leek Soup (3)\".\nline 29, \"Leek Soup (2)\" is now \"Leek Soup (2) (2)\".");
}

TEST_F(RecipeImport, NamesAndAuthorsLongerThanTheDefaultSizeAreCut) {
  // "Grandmother's " is 14 characters, so the loop stops at 22 copies, 308 characters, and "Soup"
  // makes 312, well over the 255 a field takes.
  const std::string words = [] {
    std::string s;
    while (s.size() < 300) s += "Grandmother's ";
    return s + "Soup";
  }();
  ImportResult result =
      import_text(recipe(words, {"  One.", "", "  From: " + words}) + recipe(words, {"  Two."}));
  EXPECT_EQ(result.added, 2u);
  // The name and the author of the first recipe and the name of the second.
  EXPECT_EQ(result.shortened.size(), 3u);
  auto stored = rows(path_, "Soups");
  ASSERT_EQ(stored.size(), 2u);
  // Cut at a word, then one space; the second keeps its suffix within 255.
  EXPECT_LE(stored[0].name->size(), 255u);
  EXPECT_TRUE(stored[0].name->ends_with(" Grandmother's ")) << *stored[0].name;
  EXPECT_LE(stored[0].author->size(), 255u);
  EXPECT_LE(stored[1].name->size(), 255u);
  // Both names are cut to the same text, so the second needs a suffix. Eighteen words with their
  // spaces are 252 characters and "(2) " would make 256, one too many, so the name has to give up
  // more text to make room.
  EXPECT_TRUE(stored[1].name->ends_with("Grandmother's (2) ")) << *stored[1].name;
  expect_check_passes();
}

TEST_F(RecipeImport, AFieldSmallerThanTheDefaultIsTheFilesRule) {
  {
    auto db = jet::OpenDatabase(path_);
    jet::TableDef def = db->CreateTableDef("Narrow");
    // A limit of 10 set by the table itself is enforced by skipping the recipe, whereas the names
    // over 255 in the test above are cut and kept.
    def.Fields().Append(def.CreateField("Name", jet::ColumnType::kText, 10));
    def.Fields().Append(def.CreateField("Author", jet::ColumnType::kText, 10));
    def.Fields().Append(def.CreateField("Ingredients", jet::ColumnType::kMemo));
    def.Fields().Append(def.CreateField("Instructions", jet::ColumnType::kMemo));
    db->TableDefs().Append(def);
  }
  ImportResult result = import_text(
      recipe("Short", {"  Fine."}) + recipe("A name far too long", {"  No."}), "Narrow");
  EXPECT_EQ(result.added, 1u);
  ASSERT_EQ(result.skipped.size(), 1u);
  EXPECT_EQ(result.skipped[0].line, 9);
  EXPECT_EQ(result.skipped[0].name, "A name far too long");
  EXPECT_EQ(result.skipped[0].text, "Name is at most 10 characters long.");
  EXPECT_EQ(names(path_, "Narrow"), std::vector<std::string>{"Short "});
}

TEST_F(RecipeImport, AnAccess97FileTakesWhatCodePage1252Holds) {
  // Works on a copy in the temporary folder, as the import changes the file.
  const auto jet3 = testing_support::copy_corpus("testV1997.mdb", dir_.path()).string();
  {
    auto db = jet::OpenDatabase(jet3);
    db->TableDefs().Append(savorin::category_table_def(*db, "Recipes"));
  }
  const auto file = dir_ / "in.mmf";
  // Code page 1252 has è, û and é but no Japanese characters, so one recipe fits the file and the
  // other must be skipped without stopping the import.
  testing_support::write_file(
      file, recipe("Crème brûlée", {"  Burn the sugar."}) + recipe("親子丼", {"  Simmer."}));
  auto source = savorin::recipe_io::open_recipe_file(file.string());
  auto db = jet::OpenDatabase(jet3);
  ImportResult result = import_recipes(*db, "Recipes", *source);
  // Closes the database before names opens the same file again.
  db.reset();
  EXPECT_EQ(result.added, 1u);
  ASSERT_EQ(result.skipped.size(), 1u);
  EXPECT_NE(result.skipped[0].text.find("code page 1252"), std::string::npos)
      << result.skipped[0].text;
  EXPECT_EQ(names(jet3, "Recipes"), std::vector<std::string>{"Crème brûlée "});
  if (testing_support::have_mdbtools()) {
    EXPECT_NE(testing_support::mdb_export(jet3, "Recipes").find("Crème brûlée "),
              std::string::npos);
  }
}

// A source that fails after giving two recipes.
class FailingSource final : public savorin::recipe_io::RecipeSource {
 public:
  // Gives R1 and R2 and throws on the third call, so the failure comes when the import already has
  // recipes in hand.
  bool next(savorin::recipe_io::SourceItem& item) override {
    if (given_ == 2) throw jet::Error(jet::ErrorCode::kIoError, "The disk went away.");
    // Clears what the caller's item still holds from the call before.
    item = {};
    item.recipe.name = "R" + std::to_string(++given_);
    return true;
  }
  // Counts recipes in place of bytes: the total of 3 promises one more than is ever given.
  std::uint64_t bytes_read() const override { return given_; }
  std::uint64_t bytes_total() const override { return 3; }
  std::string nothing_found() const override { return "none"; }

 private:
  int given_ = 0;
};

TEST_F(RecipeImport, ACancelOrAFailureStoresNothing) {
  const std::string before = testing_support::read_file(path_);
  std::string text;
  for (int i = 0; i < 5; ++i) text += recipe("R" + std::to_string(i), {"  Go."});
  std::vector<savorin::recipe_io::ImportProgress> seen;
  // Returning false asks the import to stop. The calls come with 1, 2 and 3 recipes, and the third
  // is refused, hence the three entries in seen.
  ImportResult cancelled = import_text(text, "Soups", [&](const auto& p) {
    seen.push_back(p);
    return p.recipes < 3;
  });
  EXPECT_TRUE(cancelled.cancelled);
  // Three recipes had been read by then, but added counts what was stored, and a cancelled import
  // stores nothing.
  EXPECT_EQ(cancelled.added, 0u);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_LT(seen[0].bytes_read, seen[2].bytes_read);
  EXPECT_EQ(seen[2].bytes_total, text.size());
  EXPECT_EQ(testing_support::read_file(path_), before);

  FailingSource failing;
  auto db = jet::OpenDatabase(path_);
  try {
    import_recipes(*db, "Soups", failing);
    // Reached only if nothing was thrown. ADD_FAILURE records the failure without throwing, so the
    // catch below can't swallow it.
    ADD_FAILURE() << "no failure";
  } catch (const jet::Error& e) {
    EXPECT_EQ(e.code(), jet::ErrorCode::kIoError);
    // The source's own message and error code come through, with the sentence added that tells the
    // user the database is unchanged.
    EXPECT_STREQ(e.what(), "The disk went away. Nothing was imported.");
  }
  // The database is closed first, so that the bytes compared are those of the file at rest.
  db.reset();
  EXPECT_EQ(testing_support::read_file(path_), before);
  EXPECT_TRUE(names(path_, "Soups").empty());
}

TEST_F(RecipeImport, SourcesWithoutRecipesAndTablesThatAreNoCategories) {
  const std::string before = testing_support::read_file(path_);
  try {
    // Text without any recipe throws, unlike the cut recipe below, which gives a normal result
    // with an entry in skipped.
    import_text("Dear all,\nno recipes today.\n");
    ADD_FAILURE() << "no failure";
  } catch (const jet::Error& e) {
    EXPECT_EQ(e.code(), jet::ErrorCode::kInvalidArgument);
    EXPECT_NE(std::string(e.what()).find("holds no MealMaster recipe"), std::string::npos);
  }
  // Every recipe skipped: nothing is stored, the result says why.
  ImportResult skipped = import_text("MMMMM----- Meal-Master\n      Title: Cut\n\n      1 c  Fl");
  EXPECT_EQ(skipped.added, 0u);
  ASSERT_EQ(skipped.skipped.size(), 1u);
  EXPECT_EQ(savorin::recipe_io::describe_import(skipped, "Soups"),
            "No recipe was added to Soups.\n\n1 recipe skipped:\nline 1, \"Cut\": the file ends "
            "before the recipe's closing \"MMMMM\" line.");
  // Must come before "Two Fields" is added further down, since that changes the file.
  EXPECT_EQ(testing_support::read_file(path_), before);

  const std::string one = recipe("A", {"  B."});
  // MSysObjects is the engine's own catalogue table; it exists, but recipes must not go into it.
  EXPECT_THROW(import_text(one, "MSysObjects"), jet::Error);
  try {
    import_text(one, "No Such");
    ADD_FAILURE() << "no failure";
  } catch (const jet::Error& e) {
    EXPECT_EQ(e.code(), jet::ErrorCode::kNoSuchTable);
  }
  {
    // The block closes this handle before import_text opens the file for itself.
    auto db = jet::OpenDatabase(path_);
    jet::TableDef def = db->CreateTableDef("Two Fields");
    // A table with a Name field but without the other recipe fields: having a name column isn't
    // enough to be a category.
    def.Fields().Append(def.CreateField("Name", jet::ColumnType::kText));
    def.Fields().Append(def.CreateField("Notes", jet::ColumnType::kMemo));
    db->TableDefs().Append(def);
  }
  try {
    import_text(one, "Two Fields");
    ADD_FAILURE() << "no failure";
  } catch (const jet::Error& e) {
    EXPECT_NE(std::string(e.what()).find("not a recipe category"), std::string::npos);
  }
}

}  // namespace
