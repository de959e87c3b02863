// Importing collections: folders and archives of other programs' exports
// through savorin-db import-recipes, the stored rows read back by mdbtools;
// trial runs, recipes already there, source categories; archives that are
// broken or hostile.

#include <gtest/gtest.h>

#include <filesystem>

#include "store/jet/error.h"
#include "store/recipe_io/archive.h"
#include "tests/recipe_io/archive_test_files.h"
#include "tests/recipe_io/mealmaster_test_text.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;
using recipe_io_test::Entries;
using recipe_io_test::gzip_bytes;
using recipe_io_test::zip_bytes;
using testing_support::RunResult;
using testing_support::TempDir;

// Gzipped JSON with a photo inside, which is what makes the import report photos it did not keep.
// The name and category are pasted in without escaping, so they must not contain quotes or
// backslashes.
std::string paprika(const std::string& name, const std::string& category) {
  return gzip_bytes(R"({"uid":"u","name":")" + name +
                    R"(","ingredients":"1 egg","directions":"Boil.",)" + R"("categories":[")" +
                    category + R"("],"photo_data":"AAAA"})");
}

// A schema.org recipe that only names its image; the photo itself is a separate file in the
// folder.
std::string nextcloud(const std::string& name) {
  return R"({"@context":"http://schema.org","@type":"Recipe","name":")" + name +
         R"(","recipeIngredient":["2 beets"],"recipeInstructions":["Grate."],"image":"full.jpg"})";
}

std::string tandoor(const std::string& name) {
  return R"({"name":")" + name + R"(","steps":[{"instruction":"Stir.","ingredients":[]}]})";
}

// Each test starts with a new database holding the one category Main. Everything goes through the
// command-line program, so exit codes and messages are tested together with the stored rows.
class CollectionImport : public ::testing::Test {
 protected:
  void SetUp() override {
    db_ = (dir_ / "Recipe.mdb").string();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
    // database that was not made.
    ASSERT_EQ(testing_support::run_savorin_db({"create", db_}).exit_code, 0);
    ASSERT_EQ(testing_support::run_savorin_db({"add-category", db_, "Main"}).exit_code, 0);
  }

  // Main is always given as the target; whether the recipes end up there depends on the options in
  // `extra`.
  RunResult import(const fs::path& source, std::vector<std::string> extra = {}) {
    std::vector<std::string> args{"import-recipes", db_, "Main", source.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return testing_support::run_savorin_db(args);
  }

  // The stored names of a table, as mdbtools reads them (else the engine).
  std::string names(const std::string& table) {
    std::string csv = testing_support::have_mdbtools()
                          ? testing_support::mdb_export(db_, table)
                          : testing_support::run_savorin_db({"export", db_, table}).out;
    std::string out;
    // Skips the header row. From here on `at` is always the line end before the row to be read.
    std::size_t at = csv.find('\n');
    while (at != std::string::npos && at + 1 < csv.size()) {
      const std::size_t q = csv.find('"', at + 1);
      // The name is the first quoted text of the row and is cut at the first blank followed by a
      // quote, so a row beginning "Eggs " gives Eggs. If no such end is found, the loop stops with
      // the names it has.
      const std::size_t end = csv.find(" \"", q + 1);
      if (q == std::string::npos || end == std::string::npos) break;
      out += (out.empty() ? "" : "|") + csv.substr(q + 1, end - q - 1);
      // The next row starts after a line end that is not inside quotes.
      bool quoted = false;
      // Starts on the opening quote, so `quoted` turns true at once. A doubled quote inside a text
      // flips it twice and changes nothing.
      std::size_t i = q;
      for (; i < csv.size(); ++i) {
        if (csv[i] == '"') quoted = !quoted;
        if (csv[i] == '\n' && !quoted) break;
      }
      // Running off the end without finding a line end means this was the last row.
      at = i < csv.size() ? i : std::string::npos;
    }
    return out;
  }

  TempDir dir_;
  std::string db_;
};

TEST_F(CollectionImport, ExportsOfOtherProgramsComeInFromFoldersAndArchives) {
  // Shared by all the archives: each call of zip_bytes writes it anew and removes it, so the calls
  // may follow one another but must not overlap.
  const fs::path scratch = dir_ / "scratch.zip";
  const std::string cook = ">> title: Soup\n\nBoil @water{1%l}.\n";
  struct Case {
    const char* what;
    // Called inside the loop, so each source is built just before its import.
    std::function<fs::path()> make;
    // Joined with |, as names() returns them.
    const char* names;    // stored in Main, in order
    const char* message;  // a part of the report
  };
  const Case cases[] = {
      {"Paprika archive of gzip recipes",
       [&] {
         const auto p = dir_ / "export.paprikarecipes";
         testing_support::write_file(
             p, zip_bytes({{"Eggs.paprikarecipe", paprika("Eggs", "Breakfast")},
                           {"Tea.paprikarecipe", paprika("Tea", "Drinks")}},
                          scratch));
         return p;
       },
       "Eggs|Tea", "Photos of 2 recipes not kept."},
      {"Mealie export archive",
       [&] {
         const auto p = dir_ / "mealie.zip";
         testing_support::write_file(
             p,
             zip_bytes(
                 {{"recipes/pancakes/pancakes.json",
                   R"({"name":"Pancakes","slug":"pancakes","recipeIngredient":[{"display":"1 egg"}]})"},
                  {"recipes/pancakes/images/original.webp", "RIFF\0\0\0\0WEBPVP8 "}},
                 scratch));
         return p;
       },
       "Pancakes", "Not read: 1 photo file."},
      {"Tandoor export: archives of recipe.json and its image",
       [&] {
         const auto p = dir_ / "tandoor.zip";
         // The inner archives are finished as strings first and then become entries of the outer
         // one. The photo is counted although it lies inside an inner archive.
         const std::string one =
             zip_bytes({{"recipe.json", tandoor("Dal")}, {"image.jpg", "\xFF\xD8\xFF"}}, scratch);
         const std::string two = zip_bytes({{"recipe.json", tandoor("Rice")}}, scratch);
         testing_support::write_file(p, zip_bytes({{"1.zip", one}, {"2.zip", two}}, scratch));
         return p;
       },
       "Dal|Rice", "2 recipes added to Main.\n\nNot read: 1 photo file."},
      {"Nextcloud Cookbook folder, hidden files and photos aside",
       [&] {
         const auto p = dir_ / "Recipes";
         fs::create_directories(p / "Borscht");
         fs::create_directories(p / "Kvass");
         // The recipe put in here is valid, so its absence from the expected names shows that
         // hidden folders are passed over.
         fs::create_directories(p / ".trash");
         testing_support::write_file(p / "Borscht/recipe.json", nextcloud("Borscht"));
         testing_support::write_file(p / "Borscht/full.jpg", "\xFF\xD8\xFF");
         testing_support::write_file(p / "Kvass/recipe.json", nextcloud("Kvass"));
         testing_support::write_file(p / ".trash/recipe.json", nextcloud("Deleted"));
         return p;
       },
       "Borscht|Kvass", "Not read: 1 photo file."},
      {"a folder of MasterCook, Gourmet, RecipeML and RezKonv files",
       [&] {
         // The file names are numbered, so the expected order of the recipes is the order of the
         // files and not that of the titles.
         const auto p = dir_ / "old";
         fs::create_directories(p);
         testing_support::write_file(
             p / "1.mxp",
             "*  Exported from  MasterCook  *\n\n  Apple Crisp\n\nRecipe By     : Jane\n\n"
             "  Amount  Measure       Ingredient -- Preparation Method\n"
             "--------  ------------  --------------------------------\n"
             "   4      large         apples\n\nBake.\n");
         testing_support::write_file(
             p / "2.mx2",
             "<?xml version=\"1.0\" standalone=\"yes\" encoding=\"ISO-8859-1\"?>"
             "<mx2><RcpE name=\"Plum Tart\"><DirS><DirT>Bake.</DirT></DirS></RcpE></mx2>");
         testing_support::write_file(p / "3.grmt",
                                     "<gourmetDoc><recipe><title>Ratatouille</title>"
                                     "<instructions>Stew.</instructions></recipe></gourmetDoc>");
         testing_support::write_file(
             p / "4.xml",
             "<recipeml><recipe><head><title>Toast</title></head>"
             "<directions><step>Toast.</step></directions></recipe></recipeml>");
         testing_support::write_file(p / "5.rk",
                                     "==========REZKONV-Rezept - RezkonvSuite v1.4\n"
                                     "     Titel: Apfelkuchen\n\n    200 g          Mehl\n\n"
                                     "Backen.\n=====\n");
         return p;
       },
       "Apple Crisp|Plum Tart|Ratatouille|Toast|Apfelkuchen", "5 recipes added to Main."},
      {"a folder of mixed kinds with an archive inside an archive",
       [&] {
         const auto p = dir_ / "mixed";
         fs::create_directories(p / "deep");
         testing_support::write_file(p / "a.cook", cook);
         testing_support::write_file(p / "b.mmf", recipe_io_test::recipe("Stew", {"  Cook."}));
         // Plain text in which no recipe is found. It must be counted in the report without making
         // the import fail.
         testing_support::write_file(p / "readme.txt", "Just my notes.\n");
         const std::string inner = zip_bytes({{"Tart.json", nextcloud("Tart")}}, scratch);
         // Tart.json lies two archives deep, in inner.zip within c.zip. The files directly in the
         // folder come before those in deep, so Tart is last.
         testing_support::write_file(p / "deep/c.zip", zip_bytes({{"inner.zip", inner}}, scratch));
         return p;
       },
       "Soup|Stew|Tart", "Not read: 1 file without recipes."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Dropping the table and adding the category again empties Main. The names read back are then
    // those of this case alone.
    ASSERT_EQ(testing_support::run_savorin_db({"drop-table", db_, "Main"}).exit_code, 0);
    ASSERT_EQ(testing_support::run_savorin_db({"add-category", db_, "Main"}).exit_code, 0);
    RunResult r = import(c.make());
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
    EXPECT_EQ(names("Main"), c.names);
  }
  // One check at the end covers the database after all the imports and dropped tables.
  EXPECT_EQ(testing_support::run_savorin_db({"check", db_}).exit_code, 0);
}

TEST_F(CollectionImport, TrialRunsRecipesAlreadyThereAndSourceCategories) {
  const fs::path scratch = dir_ / "scratch.zip";
  const auto archive = dir_ / "export.paprikarecipes";
  // Eggs and Toast name the same category in different case. They must share one table, which
  // gives the 2 to Breakfast in the report.
  testing_support::write_file(archive, zip_bytes({{"1", paprika("Eggs", "Breakfast")},
                                                  {"2", paprika("Tea", "Drinks")},
                                                  {"3", paprika("Toast", "breakfast")}},
                                                 scratch));
  const std::string before = testing_support::read_file(db_);
  RunResult trial = import(archive, {"--dry-run", "--source-categories"});
  EXPECT_EQ(trial.exit_code, 0) << trial.err;
  // The whole file is compared byte for byte, so a trial may not even rewrite it with equal
  // content.
  EXPECT_EQ(testing_support::read_file(db_), before);
  EXPECT_FALSE(fs::exists(db_ + "-journal"));

  RunResult real = import(archive, {"--source-categories"});
  EXPECT_EQ(real.exit_code, 0) << real.err;
  EXPECT_EQ(real.out,
            "3 recipes added: 2 to Breakfast, 1 to Drinks.\n\nNew categories: Breakfast, "
            "Drinks.\n\nPhotos of 3 recipes not kept.\n");
  // The trial said the same, as what would happen.
  EXPECT_EQ(trial.out,
            "A trial run: nothing was stored.\n\n3 recipes would be added: 2 to "
            "Breakfast, 1 to Drinks.\n\nNew categories it would make: Breakfast, "
            "Drinks.\n\nPhotos of 3 recipes would not be kept.\n");
  // The category given on the command line gives way to those the recipes name.
  EXPECT_EQ(names("Breakfast"), "Eggs|Toast");
  EXPECT_EQ(names("Drinks"), "Tea");

  // Again: nothing new. A different recipe of a name already there is renamed.
  RunResult again = import(archive, {"--source-categories"});
  // When every recipe is already there, nothing is added and the program reports that as a
  // failure.
  EXPECT_EQ(again.exit_code, 1);
  EXPECT_NE(again.err.find("3 recipes already there, not added again:\nrecipe 1, \"Eggs\" is in "
                           "Breakfast."),
            std::string::npos)
      << again.err;
  const auto other = dir_ / "other.paprikarecipe";
  testing_support::write_file(
      other, gzip_bytes(R"({"name":"Eggs","ingredients":"2 eggs","directions":"Fry."})"));
  // This recipe names no category and goes to Main. The Eggs in Breakfast do not stand in its way,
  // as their content differs.
  RunResult renamed = import(other);
  EXPECT_EQ(renamed.exit_code, 0) << renamed.err;
  // With no category in the source, the option changes nothing: the recipe is still looked for in
  // Main, where the import before has just put it.
  RunResult into_breakfast = import(other, {"--source-categories"});
  EXPECT_NE(into_breakfast.err.find("already there"), std::string::npos) << into_breakfast.err;
  EXPECT_EQ(names("Main"), "Eggs");
  // Same name, but 3 eggs instead of 2. That counts as a different recipe, so it is stored beside
  // the first as Eggs (2).
  testing_support::write_file(
      other, gzip_bytes(R"({"name":"Eggs","ingredients":"3 eggs","directions":"Fry."})"));
  EXPECT_EQ(import(other).exit_code, 0);
  EXPECT_EQ(names("Main"), "Eggs|Eggs (2)");
  // The renamed one is found again under the source's name.
  EXPECT_NE(import(other).err.find("recipe 1, \"Eggs\" is in Main."), std::string::npos);
  // Unchanged: the import looked past the new name and compared the content, so no Eggs (3)
  // appears.
  EXPECT_EQ(names("Main"), "Eggs|Eggs (2)");

  EXPECT_EQ(testing_support::run_savorin_db({"check", db_}).exit_code, 0);
}

TEST_F(CollectionImport, BrokenOrHostileArchivesEndInAMessageWithNothingStored) {
  const fs::path scratch = dir_ / "scratch.zip";
  const std::string good = zip_bytes({{"a.json", nextcloud("Good")}}, scratch);
  std::string nested = zip_bytes({{"x.json", nextcloud("Deep")}}, scratch);
  // Each round wraps the last result in another archive. After twelve rounds the recipe lies well
  // below the limit of 8 levels.
  for (int i = 0; i < 12; ++i) nested = zip_bytes({{"n.zip", nested}}, scratch);
  struct Case {
    const char* what;
    std::string bytes;
    // Not every case is a failure: where one entry is good and two are refused, the good one is
    // imported and the exit code is 0.
    int exit_code;
    const char* message;
  };
  // A zip keeps its directory of entries at the end, so the first half of one has no directory.
  // The entries named outside the archive stand beside an ordinary one, to show that they are
  // refused one by one.
  const Case cases[] = {
      {"cut short", good.substr(0, good.size() / 2), 1, "is not a readable zip archive"},
      {"nested twelve deep", nested, 1, "nests archives deeper than 8 levels"},
      {"entries named outside the archive",
       zip_bytes({{"../evil.mmf", recipe_io_test::recipe("Evil", {"  x"})},
                  {"/abs.json", nextcloud("Abs")},
                  {"ok.json", nextcloud("Ok")}},
                 scratch),
       0, "Not read: 2 entries named outside the archive, refused."},
      {"an encrypted entry", zip_bytes({{"secret.json", nextcloud("Secret")}}, scratch, "pw"), 1,
       "is encrypted; Savorin reads only archives without a password"},
      {"a damaged gzip recipe",
       zip_bytes({{"r.paprikarecipe", "\x1f\x8b\x08\x00garbage"}}, scratch), 1,
       "r.paprikarecipe is cut short"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The archive gets a folder to itself, so that a file unpacked beside it would show in the
    // count below. Each case overwrites the one before.
    const auto file = dir_ / "in" / "x.zip";
    fs::create_directories(file.parent_path());
    testing_support::write_file(file, c.bytes);
    const std::string before = testing_support::read_file(db_);
    RunResult r = import(file);
    EXPECT_EQ(r.exit_code, c.exit_code) << r.out << r.err;
    // Both streams are searched, because a refusal is an error while entries skipped in a
    // successful import are part of the normal report.
    EXPECT_NE((r.out + r.err).find(c.message), std::string::npos) << r.out << r.err;
    // The case that succeeds does store a recipe, so the comparison holds only for the failures.
    if (c.exit_code) {
      EXPECT_EQ(testing_support::read_file(db_), before);
    }
    // Nothing is ever unpacked: the folder holds only the archive.
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()),
              1);
    // From the folder `in`, ../evil.mmf would land exactly here.
    EXPECT_FALSE(fs::exists(dir_ / "evil.mmf"));
  }
}

// A Cooklang file of 100 MB in one line (sparse: no disk is used) is refused
// by its size, before it is read.
TEST_F(CollectionImport, AHugeOneLineFileIsRefusedBeforeItIsRead) {
  const auto big = dir_ / "huge.cook";
  testing_support::write_file(big, "@salt{1%pinch} ");
  // Grows the file to 104,857,600 bytes, past the limit of 64 MB. The added part reads as zero
  // bytes, so there is no line end anywhere.
  fs::resize_file(big, 100u << 20);
  const std::string before = testing_support::read_file(db_);
  RunResult r = import(big);
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.err.find("huge.cook is larger than 64 MB"), std::string::npos) << r.err;
  EXPECT_EQ(testing_support::read_file(db_), before);
}

// An entry or gzip stream inflating past its bound stops there, whatever
// the archive claims.
TEST(Archive, InflatingPastTheBoundStops) {
  TempDir dir;
  // 4 MB of zeros pack down to a few kilobytes, so a small archive stands for much more data.
  const std::string zeros(4u << 20, '\0');
  auto archive = savorin::recipe_io::ZipArchive::open_bytes(
      zip_bytes({{"z", zeros}}, dir / "s.zip"), "bomb.zip");
  // The bound is inclusive: data of exactly that size is still read in full.
  EXPECT_EQ(archive->read(0, zeros.size()).size(), zeros.size());
  try {
    // The same entry with a bound of 1 MB, a quarter of what it holds. The read must throw and not
    // return the first megabyte.
    archive->read(0, 1u << 20);
    ADD_FAILURE() << "read past the bound";
  } catch (const jet::Error& e) {
    EXPECT_NE(std::string(e.what()).find("inflates to more than 1 MB"), std::string::npos)
        << e.what();
  }
  const std::string gz = gzip_bytes(zeros);
  EXPECT_EQ(savorin::recipe_io::gunzip(gz, zeros.size(), "z.gz"), zeros);
  EXPECT_THROW(savorin::recipe_io::gunzip(gz, 1u << 20, "z.gz"), jet::Error);
  // Here the bound is large enough but the stream breaks off halfway. Missing data is an error
  // too, so the caller never gets half a file as if it were whole.
  EXPECT_THROW(savorin::recipe_io::gunzip(gz.substr(0, gz.size() / 2), zeros.size(), "z.gz"),
               jet::Error);
}

TEST(Archive, EntryNamesThatLeaveTheArchiveAreUnsafe) {
  // A part of the path counts as a step up only if it is exactly two dots, so ..a/b is accepted.
  // Backslashes separate parts as well, and a\..\x is refused although it would stay inside.
  // Absolute paths, drive letters and the empty name are refused too.
  const std::pair<const char*, bool> cases[] = {
      {"a/b.json", true},     {"..a/b", true}, {"../x", false},     {"a/../../x", false},
      {"/etc/passwd", false}, {"C:/x", false}, {"a\\..\\x", false}, {"", false},
  };
  for (const auto& [name, safe] : cases) {
    EXPECT_EQ(savorin::recipe_io::is_safe_entry_name(name), safe) << name;
  }
}

}  // namespace
