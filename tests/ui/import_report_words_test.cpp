// The import's report and the operating system's reasons in the user's
// language: every text the report asks for is in every translation, and a
// real refusal of the disk reads in German with its path as given.

#include "ui/main/import_report_words.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTranslator>
#include <filesystem>
#include <set>
#include <string>

#include "store/category_schema.h"
#include "store/jet/database.h"
#include "store/jet/error.h"
#include "store/jet/file.h"
#include "store/recipe_io/recipe_import.h"
#include "store/recipe_io/recipe_source.h"
#include "tests/support/test_support.h"
#include "tests/ui/qt_test_env.h"
#include "ui/main/language.h"
#include "ui/main/messages.h"

namespace savorin {
namespace {

// Two kinds of check run here on the text a user reads after an import. The first two tests gather
// the English texts that reports and refusals are built from, then look each one up directly in
// the four built translation files. The GermanWords tests go the other way: they install German in
// the application and compare whole messages. Both rest on jet::Sentence, which keeps a pattern
// apart from its values, so that the pattern can be looked up while names and paths pass through
// unchanged.
const QStringList kBuilt{QStringLiteral(SAVORIN_APP_DIR "/translations")};

// A report with every part, in its forms for one and for more.
std::vector<recipe_io::ImportResult> every_kind_of_report() {
  // Lists whose wording depends on a count get two entries or more here, so that the report asks
  // for its plural texts.
  recipe_io::ImportResult many;
  many.added = 3;
  many.added_to = {{"Soups", 2}, {"Cakes", 1}};
  many.categories_made = {"Cakes"};
  const jet::Sentence too_long{"%1 is at most %2 characters long.", {"Name", "10"}};
  // The first number is the line in the source and the second the recipe's place in it. A line of
  // 0 makes the report name the recipe by its place instead. Entries with an empty name bring out
  // the wording that has no name to show.
  many.skipped = {{3, 1, "Leek", "it holds a NUL character (byte 0), which a value cannot hold."},
                  {0, 2, "", "the recipe is longer than 4 MB, far beyond any real recipe"},
                  {9, 3, "Kale", "the file ends before the recipe's closing \"MMMMM\" line"},
                  {12, 4, "", "the file ends before the recipe's closing \"-----\" line"},
                  {14, 5, "Rye", "the recipe holds binary data, not text"},
                  {20, 6, "Pie", jet::filled(too_long.pattern, too_long.values), too_long}};
  many.already_there = {{1, 1, "A", "Soups"}, {2, 2, "B", "Soups"}};
  many.renamed = {{1, 1, "A", "A (2)"}, {2, 2, "B", "B (2)"}};
  many.shortened = {{1, 1, "A", "Name"}, {2, 2, "B", "Author"}};
  many.left_out = {
      {"photos", 2}, {"ratings", 2}, {"nutrition facts", 2}, {"times", 2}, {"tags", 2}};
  many.unread_files = {{"photo files", 2},
                       {"files of other kinds", 2},
                       {"files without recipes", 2},
                       {"entries named outside the archive, refused", 2}};
  // Copied only once many is complete. Shrinking each list to its first entry and each count to 1
  // turns the same report into its singular forms; the other reasons for skipping are still
  // covered by many.
  recipe_io::ImportResult one = many;
  one.added = 1;
  one.added_to = {{"Soups", 1}};
  one.skipped.resize(1);
  one.already_there.resize(1);
  one.renamed.resize(1);
  one.shortened.resize(1);
  for (auto& [kind, n] : one.left_out) n = 1;
  for (auto& [kind, n] : one.unread_files) n = 1;
  recipe_io::ImportResult none;
  recipe_io::ImportResult cancelled;
  cancelled.cancelled = true;
  std::vector<recipe_io::ImportResult> out{many, one, none, cancelled};
  // The braces copy the three reports, so setting dry_run on r leaves those already in out as they
  // were. The result is seven reports: four real ones and three dry runs.
  for (auto r : {many, one, none}) {
    r.dry_run = true;
    out.push_back(r);
  }
  return out;
}

TEST(ImportReportWords, EveryTextTheReportAsksForIsInEveryTranslation) {
  std::set<std::string> asked;
  for (const auto& result : every_kind_of_report()) {
    const std::string english = recipe_io::describe_import(result, "Soups", 5);
    const std::string worded =
        recipe_io::describe_import(result, "Soups", 5, [&](const std::string& text) {
          // Handing the text back unchanged lets the callback record what is asked for without
          // altering the report. The set keeps one copy of a text that several reports share.
          asked.insert(text);
          return text;
        });
    EXPECT_EQ(worded, english);  // the same report when nothing is translated
  }
  // Guards the loops below, which would pass without checking anything if the callback were no
  // longer called.
  EXPECT_GE(asked.size(), 50u);
  for (const char* language : {"de", "fr", "es", "it"}) {
    QTranslator translator;
    ASSERT_TRUE(translator.load(QStringLiteral("savorin_") + language, kBuilt[0]));
    for (const std::string& text : asked) {
      // QTranslator gives an empty string for a text it does not hold. A text may belong to the
      // report's own context or to the engine's, since reasons for skipping a recipe can come from
      // either, so one hit is enough.
      const bool own = !translator.translate("savorin::import_report", text.c_str()).isEmpty();
      const bool engine = !translator.translate("savorin::engine", text.c_str()).isEmpty();
      EXPECT_TRUE(own || engine) << language << ": " << text;
    }
  }
}

// Why a source gave no recipe, from real sources: each sentence, and what
// follows it, is in every translation.
TEST(ImportReportWords, WhyASourceGaveNoRecipeIsInEveryTranslation) {
  const testing_support::TempDir dir;
  const std::string book = (dir / "Book.mdb").string();
  jet::CreateDatabase(book);
  auto db = jet::OpenDatabase(book);
  // Gives the import a proper category to write to, so that the sources below are refused for what
  // they hold.
  db->TableDefs().Append(category_table_def(*db, "Soups"));
  const struct {
    const char* name;
    std::string bytes;
  } sources[] = {
      {"empty.mmf", ""},
      {"binary.mmf", std::string("\x01\x02\x00\x03\x04\x05", 6) + std::string(64, '\x07')},
      {"wide.txt",
       "\xFF\xFE"
       "a\0b\0"},
      {"page.html", "<html><body>No recipe.</body></html>"},
      {"notes.txt", "Just a shopping note.\n"},
      {"other.xml", "<?xml version=\"1.0\"?><catalog><book/></catalog>"},
      {"empty", ""},  // a folder
  };
  std::vector<jet::Sentence> said;
  for (const auto& s : sources) {
    SCOPED_TRACE(s.name);
    const std::string path = (dir / s.name).string();
    // Compared as a std::string because name is a bare pointer. The whole name must match, so
    // empty.mmf is still written as a file.
    if (std::string(s.name) == "empty") {
      std::filesystem::create_directory(path);
    } else {
      testing_support::write_file(path, s.bytes);
    }
    // Opening and importing share one try, since a source may be refused at either step.
    try {
      auto source = recipe_io::open_recipe_file(path);
      recipe_io::import_recipes(*db, "Soups", *source);
      ADD_FAILURE() << "imported";
    } catch (const jet::Error& e) {
      said.push_back(e.sentence());
    }
  }
  // Now the destination is at fault: a system table, then an ordinary table that is no category.
  for (const char* table : {"MSysObjects", "Notes"}) {
    if (std::string(table) == "Notes") {
      // Made only on its own turn, with a Name column and none of the others a category has.
      jet::TableDef notes = db->CreateTableDef("Notes");
      notes.Fields().Append(notes.CreateField("Name", jet::ColumnType::kText));
      db->TableDefs().Append(notes);
    }
    // Opened outside the try, so that a failure to open ends the test and is not counted as a
    // refusal of the table.
    auto source = recipe_io::open_recipe_file((dir / "notes.txt").string());
    try {
      recipe_io::import_recipes(*db, table, *source);
      ADD_FAILURE() << table;
    } catch (const jet::Error& e) {
      said.push_back(e.sentence());
    }
  }
  for (const char* language : {"de", "fr", "es", "it"}) {
    QTranslator translator;
    ASSERT_TRUE(translator.load(QStringLiteral("savorin_") + language, kBuilt[0]));
    for (const jet::Sentence& s : said) {
      // The sentence and what follows it are looked up separately. A bare "%1" is only a value's
      // place and has nothing to translate.
      for (const std::string& text : {s.pattern, s.then}) {
        if (text.empty() || text == "%1") continue;
        EXPECT_FALSE(translator.translate("savorin::import_report", text.c_str()).isEmpty() &&
                     translator.translate("savorin::engine", text.c_str()).isEmpty())
            << language << ": " << text;
      }
    }
  }
  // Seven sources and two tables, each refused once. A smaller count means that something was
  // imported.
  EXPECT_EQ(said.size(), 9u);
}

// Installs German for each test and takes it out afterwards, because the translator belongs to the
// application that all tests share.
class GermanWords : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(language::install(*qApp, QStringLiteral("de"), kBuilt)); }
  void TearDown() override { language::install(*qApp, QString()); }
};

TEST_F(GermanWords, TheReportIsGermanWithTheNamesAsGiven) {
  recipe_io::ImportResult result;
  result.added = 2;
  // The names hold %1 and %2 on purpose: a value filled in must not be searched for markers again.
  result.added_to = {{"Suppen", 1}, {"50%2 Kuchen", 1}};
  const jet::Sentence too_long{"%1 is at most %2 characters long.", {"Name", "10"}};
  result.skipped = {{0, 4, "Lauch %1", jet::filled(too_long.pattern, too_long.values), too_long}};
  result.renamed = {{7, 1, "Eintopf", "Eintopf (2)"}};
  result.left_out = {{"photos", 2}};
  EXPECT_EQ(recipe_io::describe_import(result, "Suppen", 20, import_report::translate),
            "2 Rezepte hinzugefügt: 1 in Suppen, 1 in 50%2 Kuchen.\n\n"
            "1 Rezept übersprungen:\nRezept 4, \"Lauch %1\": Name darf höchstens 10 Zeichen lang "
            "sein.\n\n"
            "1 Rezept umbenannt, weil die Kategorie den Namen schon hat:\n"
            "Zeile 7, \"Eintopf\" heißt jetzt \"Eintopf (2)\".\n\n"
            "Fotos von 2 Rezepten nicht übernommen.");
}

// /dev/full refuses every write as a full disk does.
TEST_F(GermanWords, AFullDiskIsSaidInGermanInsideTheWindowsMessage) {
  // Opening the device succeeds; only the write below fails.
  auto full = jet::Env::posix().open("/dev/full", jet::OpenMode::kReadWrite);
  try {
    full->write_at(0, "x", 1);
    FAIL() << "the write went through";
  } catch (const jet::Error& e) {
    // The error's own text stays English while German is installed; translation happens in
    // messages::failure.
    EXPECT_EQ(std::string(e.what()),
              "Could not write to /dev/full: the disk is full. Free some space and try again.");
    // Only the engine's part is looked for, since the window's message puts words of its own
    // around it.
    const std::string told = messages::failure(e, {messages::Doing::kOther, "/book", ""});
    EXPECT_NE(told.find("In /dev/full ließ sich nicht schreiben: Der Datenträger ist voll. "
                        "Schaffen Sie Platz und versuchen Sie es noch einmal."),
              std::string::npos)
        << told;
  }
}

// An import that fails keeps the engine's sentence, so that it is translated
// whole with its name as given, then says that nothing was imported.
TEST_F(GermanWords, AFailedImportSaysWhyAndThatNothingWasImportedInGerman) {
  const testing_support::TempDir dir;
  const std::string book = (dir / "Book.mdb").string();
  jet::CreateDatabase(book);
  // A well-formed recipe, so that the missing category is the only reason left to refuse the
  // import.
  testing_support::write_file(dir / "a.mmf",
                              "MMMMM----- Recipe via Meal-Master (tm) v8.05\n\n"
                              "      Title: Lauch\n\n      1 c  Wasser\n\nMMMMM\n");
  auto db = jet::OpenDatabase(book);
  auto source = recipe_io::open_recipe_file((dir / "a.mmf").string());
  try {
    recipe_io::import_recipes(*db, "Eintöpfe", *source);
    FAIL() << "a missing category took the recipes";
  } catch (const jet::Error& e) {
    EXPECT_EQ(std::string(e.what()),
              "The database has no table named \"Eintöpfe\". Nothing was imported.");
    // Three parts in order: the engine's sentence, the import's addition that nothing was
    // imported, and the window's advice.
    EXPECT_EQ(messages::failure(e, {messages::Doing::kOther, "/book", ""}),
              "Die Datenbank hat keine Tabelle namens \"Eintöpfe\". Es wurde nichts importiert. "
              "Die Kategorie wurde vielleicht gelöscht.\r\nWählen Sie im Baum eine Kategorie oder "
              "ein Rezept und versuchen Sie es dann noch einmal.");
  }
}

}  // namespace
}  // namespace savorin
