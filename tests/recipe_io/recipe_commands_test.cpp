// savorin-db import-recipes and export-mealmaster end to end: files of
// every kind and bad ones, the database checked by mdbtools and by
// savorin-db check, and round trips through MealMaster text.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>

#include "tests/recipe_io/mealmaster_test_text.h"
#include "tests/support/test_support.h"

namespace {

using recipe_io_test::recipe;
using testing_support::RunResult;
using testing_support::TempDir;

// Runs the savorin-db program as a user would and judges it by exit code, output and the database
// it leaves behind. The fixture makes a password-protected book with three empty categories; its
// helpers import a source into one of them and export a table as text. The tests build on that:
// importing sample files and sending the book through MealMaster text and back, exporting parts of
// it, refusing bad sources, and reading a huge file. An import has to come before the exports that
// look for its recipes.
RunResult db(const std::vector<std::string>& args) {
  return testing_support::run_savorin_db(args);
}

// Built on the source directory fixed at compile time, so the tests find their samples from any
// working directory.
std::filesystem::path data(const std::string& name) {
  return std::filesystem::path(SAVORIN_SOURCE_DIR) / "tests/recipe_io/data" / name;
}

// GoogleTest makes a new fixture object for each test, so each one starts with its own directory
// and an empty book. path_ is set in SetUp and has no value before it.
class RecipeCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = (dir_ / "Recipe.mdb").string();
    // A fatal failure in SetUp keeps the test body from running against a missing book.
    ASSERT_EQ(db({"create", path_, "--password", "pw"}).exit_code, 0);
    for (const char* c : {"Desserts", "Breads", "Again"}) {
      ASSERT_EQ(db({"add-category", path_, c, "--password", "pw"}).exit_code, 0);
    }
  }
  RunResult import(const std::string& category, const std::string& source) {
    return db({"import-recipes", path_, category, source, "--password", "pw"});
  }
  std::string exported(const std::string& table) {
    return db({"export", path_, table, "--password", "pw"}).out;
  }

  TempDir dir_;
  std::string path_;
};

TEST_F(RecipeCommands, ImportsEveryKindOfFileAndExportsItBack) {
  RunResult r = import("Desserts", data("two_column_cp437.mmf").string());
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "2 recipes added to Desserts.\n");
  r = import("Breads", data("hyphens_cp1252.mmf").string());
  // A skipped recipe does not make the import fail: two were added, so the exit code stays 0 and
  // the third is only reported.
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out,
            "2 recipes added to Breads.\n\n1 recipe skipped:\nline 31, \"Unfinished Stew\": the "
            "file ends before the recipe's closing \"-----\" line.\n");
  for (const char* f : {"anymeal_utf8.mmf", "page_graph.html", "recipes.json"}) {
    r = import("Breads", data(f).string());
    EXPECT_EQ(r.exit_code, 0) << f << r.err;
  }
  EXPECT_EQ(db({"check", path_, "--password", "pw"}).exit_code, 0);
  const std::string breads = exported("Breads");
  EXPECT_NE(breads.find("\"Weeknight Lemon Chicken & Rice \",\"Ana Ortiz \""), std::string::npos)
      << breads;
  if (testing_support::have_mdb_reader()) {
    const std::string json = testing_support::mdb_reader_json(path_, "pw", {"Desserts"});
    EXPECT_NE(json.find("\"Name\":\"Crème brûlée à l'orange \""), std::string::npos) << json;
    EXPECT_NE(json.find("\"Author\":\"Marthe Dubois, Lyon \""), std::string::npos) << json;
  }

  // The book as MealMaster, read into a category of its own, holds the same recipes.
  RunResult book = db({"export-mealmaster", path_, "--password", "pw"});
  ASSERT_EQ(book.exit_code, 0) << book.err;
  // Nothing may be written to the error stream, so a warning fails this even when the exit code is
  // 0.
  EXPECT_EQ(book.err, "");
  EXPECT_NE(book.out.find(" Categories: Desserts\r\n"), std::string::npos);
  EXPECT_NE(book.out.find(" Categories: Breads\r\n"), std::string::npos);
  testing_support::write_file(dir_ / "book.mmf", book.out);
  r = import("Again", (dir_ / "book.mmf").string());
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // Breads, then Desserts: the book's order; one header line.
  const std::string desserts = exported("Desserts");
  // The first export keeps its header line and the second is cut after its first line break, so
  // the two joined look like one table. The comparison is exact and covers order, accents and
  // spacing of each field.
  EXPECT_EQ(exported("Again"), exported("Breads") + desserts.substr(desserts.find('\n') + 1));
  if (testing_support::have_mdbtools()) {
    // mdbtools reads what the import wrote.
    const std::string csv = testing_support::mdb_export(path_, "Again");
    // These names have been through the database, the MealMaster text and a second import by now.
    EXPECT_NE(csv.find("親子丼 (Oyakodon) "), std::string::npos);
    EXPECT_NE(csv.find("Müsli for a crowd "), std::string::npos);
  }
}

TEST_F(RecipeCommands, ExportsACategoryOrOneRecipe) {
  ASSERT_EQ(import("Desserts", data("two_column_cp437.mmf").string()).exit_code, 0);
  RunResult one =
      db({"export-mealmaster", path_, "Desserts", "Müsli for a crowd", "--password", "pw"});
  ASSERT_EQ(one.exit_code, 0) << one.err;
  EXPECT_EQ(one.out.find("Title: Crème"), std::string::npos);
  EXPECT_NE(
      one.out.find("      Title: Müsli for a crowd\r\n Categories: Desserts\r\n   Servings: 12"),
      std::string::npos)
      << one.out;
  RunResult dos = db({"export-mealmaster", path_, "Desserts", "--cp437", "--password", "pw"});
  ASSERT_EQ(dos.exit_code, 0) << dos.err;
  // The bytes are CP437 for è, û, é and à. The literal is split after 82 because a hex escape
  // takes in all hex digits that follow, and the next letter is an e.
  EXPECT_NE(dos.out.find("Title: Cr\x8Ame br\x96l\x82"
                         "e \x85 l'orange"),
            std::string::npos);

  RunResult missing = db({"export-mealmaster", path_, "Desserts", "Pie", "--password", "pw"});
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_EQ(missing.err, "savorin-db: The category Desserts has no recipe named \"Pie\".\n");
  EXPECT_EQ(db({"export-mealmaster", path_, "Nope", "--password", "pw"}).exit_code, 1);
  // Missing arguments give 2, whereas a category or recipe that is not in the book gives 1.
  EXPECT_EQ(db({"export-mealmaster"}).exit_code, 2);
}

TEST_F(RecipeCommands, RefusesWhatIsNoRecipeSourceAndStoresNothing) {
  const std::string before = testing_support::read_file(path_);
  // The length 10 is given because the data contains zero bytes, at which a plain C string would
  // end. The split after 7f keeps the E from being read as part of the escape.
  testing_support::write_file(dir_ / "binary.mmf", std::string("\x7f"
                                                               "ELF\x02\x01\x01\0\0\0",
                                                               10));
  testing_support::write_file(dir_ / "list.csv", "Name,Author\nPie,Ann\n");
  testing_support::write_file(dir_ / "empty.txt", "");
  testing_support::write_file(dir_ / "utf16.txt", "\xFF\xFET\0i\0");
  testing_support::write_file(dir_ / "cut.mmf",
                              "MMMMM----- Meal-Master\n      Title: Cut\n\n  Mix");
  testing_support::write_file(dir_ / "page.html", "<html><body>No data here</body></html>");
  testing_support::write_file(
      dir_ / "article.html",
      "<script type=\"application/ld+json\">{\"@type\":\"Article\",\"name\":\"News\"}"
      "</script>");
  std::filesystem::create_directory(dir_ / "nothing");
  testing_support::write_file(dir_ / "riff.txt", "RIFF");  // a photo's first bytes, cut short
  struct Case {
    std::string source;
    std::string message;
  };
  const std::string d = dir_.path().string();
  // Each message is the beginning of the expected error, so some stop in mid-sentence. The cut
  // recipe is a source whose only recipe is skipped; with nothing added, that counts as failure.
  const Case cases[] = {
      {d + "/binary.mmf", d + "/binary.mmf is not a text file but binary data."},
      {d + "/list.csv", d + "/list.csv holds no MealMaster recipe"},
      {d + "/empty.txt", d + "/empty.txt is empty."},
      {d + "/utf16.txt", d + "/utf16.txt is UTF-16 text"},
      {d + "/cut.mmf",
       "No recipe was added to Desserts.\n\n1 recipe skipped:\nline 1, \"Cut\": the "
       "file ends before the recipe's closing \"MMMMM\" line."},
      {d + "/page.html",
       d + "/page.html holds no recipe that Savorin can read, so there is nothing to import."},
      {d + "/article.html", d + "/article.html holds no recipe that Savorin can read (what it "
                                "describes is something else)"},
      {d + "/none.mmf", d + "/none.mmf does not exist."},
      {d + "/nothing", d + "/nothing holds no recipe files."},
      {d + "/riff.txt", d + "/riff.txt holds no MealMaster recipe"},
      {"file:///etc/passwd", "file:///etc/passwd is not a web address Savorin fetches"},
      {"ftp://example.org/x", "ftp://example.org/x is not a web address Savorin fetches"},
  };
  for (const auto& c : cases) {
    RunResult r = import("Desserts", c.source);
    EXPECT_EQ(r.exit_code, 1) << c.source;
    EXPECT_EQ(r.err.rfind("savorin-db: " + c.message, 0), 0u) << r.err;
  }
  // Compares the whole file byte by byte, so a refused import may not leave even an unused page or
  // a changed header.
  EXPECT_EQ(testing_support::read_file(path_), before);
  EXPECT_EQ(import("Desserts", "").exit_code, 1);
  EXPECT_EQ(db({"import-recipes", path_, "Desserts"}).exit_code, 2);
}

// A 1 GB file: a recipe, one that runs into a gigabyte of zeros, and one at
// the very end. Read through in bounded memory; the middle one skipped.
TEST_F(RecipeCommands, AGigabyteFileIsReadInBoundedMemory) {
  const auto big = dir_ / "big.mmf";
  std::string head = recipe("Before", {"  Mix."});
  while (head.size() < 70000) head += "Filler between the recipes, not part of any.\n";
  head += "MMMMM----- Meal-Master\n      Title: Endless\n\n  It goes on";
  // The leading line break ends the run of zeros, so that the last recipe's header starts a line.
  const std::string tail = "\n" + recipe("After", {"  Done."});
  {
    const int fd = ::open(big.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, head.data(), head.size()), static_cast<ssize_t>(head.size()));
    // The cast comes before the shift, so it is done in off_t: 1073741824 bytes.
    const off_t end = off_t(1) << 30;
    // Writing past the end leaves a gap that reads as zeros, so the gigabyte need not be written
    // out.
    ASSERT_EQ(::pwrite(fd, tail.data(), tail.size(), end), static_cast<ssize_t>(tail.size()));
    ::close(fd);
  }
  RunResult r = import("Desserts", big.string());
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out,
            "2 recipes added to Desserts.\n\n1 recipe skipped:\nline 1563, \"Endless\": "
            "the recipe is longer than 4 MB, far beyond any real recipe.\n");
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  // Linux gives ru_maxrss in kB, so the limit is 64 MB, a sixteenth of the file. The figure is the
  // largest of all children waited for so far, which includes the commands run in SetUp.
  EXPECT_LT(usage.ru_maxrss, 64 * 1024) << "kB at most in any child";
}

}  // namespace
