/*
 * Checks the text file and the web page written for printing, and the small functions that decide
 * whether to print, build the title and split text into lines. Each writing test calls
 * write_print_files on its own temporary folder and reads print.txt and print.htm back. The main
 * cases are compared byte for byte with stored files; the others look at overwriting, trailing
 * breaks, escaping, failures, links and permissions. No window or application object is needed.
 */
#include "ui/main/print_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <filesystem>
#include <stdexcept>

#include "tests/support/test_support.h"

namespace savorin {
namespace {

namespace fs = std::filesystem;
using testing_support::read_file;
using testing_support::TempDir;

const QString kSite = QStringLiteral("https://savorin.org/");

// The stored files are found through a source path set by the build, so the tests do not depend on
// the folder they are started in.
fs::path expected_dir() {
  return fs::path(SAVORIN_SOURCE_DIR) / "tests/ui/data/print";
}

QString q(const fs::path& p) {
  return QString::fromStdString(p.string());
}

// The label becomes part of the test's name, so GoogleTest needs it unique and made of letters,
// digits and underscores. Different inputs may name the same stem: pie, pie_crlf and pie_lone_cr
// must all produce the files of "pie".
struct FileCase {
  const char* label;
  PrintFields fields;
  const char* expected;  // stem of the files in tests/ui/data/print
};

class PrintFilesTest : public ::testing::TestWithParam<FileCase> {};

// Comparing whole files makes line ends and encoding part of the check, not only the visible text.
TEST_P(PrintFilesTest, WritesBothFilesByteForByte) {
  const FileCase& c = GetParam();
  TempDir dir;
  write_print_files(q(dir.path()), c.fields, kSite);
  const std::string stem = c.expected;
  EXPECT_EQ(read_file(dir / "print.txt"), read_file(expected_dir() / (stem + ".txt")));
  EXPECT_EQ(read_file(dir / "print.htm"), read_file(expected_dir() / (stem + ".htm")));
}

// The cases sharing a stem prove what makes no difference: outer spaces of a field, the kind of
// line break inside it, and an author that is empty or only spaces.
INSTANTIATE_TEST_SUITE_P(
    Recipes, PrintFilesTest,
    ::testing::Values(
        // Name of two spaces, Pie and one space; three ingredient lines as the text box holds them.
        FileCase{"pie", {"  Pie ", "Ann", "Flour\nSugar\nButter", "  Bake for 40 minutes."}, "pie"},
        FileCase{"pie_crlf",
                 {"  Pie ", " Ann", "Flour\r\nSugar\r\nButter ", "Bake for 40 minutes."},
                 "pie"},
        FileCase{
            "pie_lone_cr", {"Pie", "Ann", "Flour\rSugar\rButter", "Bake for 40 minutes."}, "pie"},
        FileCase{"empty_author", {"Toast", "", "Bread", "Toast it."}, "no_author"},
        FileCase{"spaces_only_author", {"Toast", "   ", "Bread", "Toast it."}, "no_author"},
        FileCase{
            "creme_brulee",
            {"Crème brûlée", "Françoise Côté", "4 jaunes d'œufs\n500 ml de crème\n100 g de sucre",
             "Cuire au bain-marie à 150 °C.\nCaraméliser le sucre."},
            "creme_brulee"},
        FileCase{"japanese",
                 {"親子丼", "山田 花子", "鶏もも肉 200g\n卵 3個\nご飯 2杯",
                  "鶏肉を煮る。\n卵でとじる。"},
                 "oyakodon"},
        FileCase{"markup_characters",
                 {"Dip & chips", "Bea <Chef>", "Salt & pepper\n< 1 tsp chili",
                  "Serve at > 20 °C\nStir until &nbsp; <b>melts</b>"},
                 "escaped"}),
    [](const auto& info) { return std::string(info.param.label); });

// The first print is longer than the second, so a file that was not cut to its new length would
// keep a tail of the old text.
TEST(PrintFiles, EveryPrintOverwritesBothFiles) {
  TempDir dir;
  write_print_files(q(dir.path()), {"Crème brûlée", "x", "a long list\nof things\nto buy", "y"},
                    kSite);
  write_print_files(q(dir.path()), {"Pie", "Ann", "Flour\nSugar\nButter", "Bake for 40 minutes."},
                    kSite);
  EXPECT_EQ(read_file(dir / "print.txt"), read_file(expected_dir() / "pie.txt"));
  EXPECT_EQ(read_file(dir / "print.htm"), read_file(expected_dir() / "pie.htm"));
}

// "Flour\n" counts as the two lines "Flour" and "", and two blank lines follow the ingredients,
// which makes four line ends before "Instructions:". "Bake\r\n" likewise ends with an empty line,
// and the page has one break tag for each of them.
TEST(PrintFiles, TrailingBreakInAFieldBecomesAnEmptyLine) {
  TempDir dir;
  write_print_files(q(dir.path()), {"Pie", "Ann", "Flour\n", "Bake\r\n"}, kSite);
  EXPECT_EQ(read_file(dir / "print.txt"),
            "Name: Pie\r\n\r\nAuthor: Ann\r\n\r\nIngredints:\r\nFlour\r\n\r\n\r\n\r\n"
            "Instructions:\r\nBake\r\n\r\n");
  const std::string page = read_file(dir / "print.htm");
  EXPECT_NE(page.find("Ingredints:<br>\r\nFlour<br>\r\n<br>\r\n<br>\r\n<br>\r\nInstructions:"),
            std::string::npos);
  EXPECT_NE(page.find("Bake<br>\r\n<br>\r\n</B></FONT></BODY>\r\n</HTML>\r\n"), std::string::npos);
}

// The address goes into the page's markup, so its ampersand and angle brackets must come out as
// entities.
TEST(PrintFiles, WebSiteAddressIsEscapedInThePage) {
  TempDir dir;
  write_print_files(q(dir.path()), {"Pie", "", "Flour", "Bake"},
                    QStringLiteral("https://example.org/?a=1&b=<2>"));
  EXPECT_NE(
      read_file(dir / "print.htm")
          .find("<B>Savorin (https://example.org/?a=1&amp;b=&lt;2&gt;)</B></U><br><br><B>\r\n"),
      std::string::npos);
}

// The function needs an existing folder and does not create one; the caller learns of it by an
// exception.
TEST(PrintFiles, FolderThatCannotBeWrittenThrowsAndWritesNothing) {
  TempDir dir;
  const QString missing = q(dir / "no such folder");
  EXPECT_THROW(write_print_files(missing, {"Pie", "", "Flour", "Bake"}, kSite), std::runtime_error);
  EXPECT_FALSE(fs::exists(dir / "no such folder"));
}

// A folder in the place of print.htm makes that file impossible to create. The text file comes
// first, so it is complete by the time the error is thrown.
TEST(PrintFiles, PageThatCannotBeCreatedThrowsAfterTheTextFile) {
  TempDir dir;
  fs::create_directory(dir / "print.htm");
  try {
    write_print_files(q(dir.path()), {"Pie", "Ann", "Flour\nSugar\nButter", "Bake for 40 minutes."},
                      kSite);
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    // Caught by hand and not with EXPECT_THROW, because the message has to name the file that
    // failed.
    EXPECT_NE(std::string(e.what()).find("print.htm"), std::string::npos) << e.what();
  }
  EXPECT_EQ(read_file(dir / "print.txt"), read_file(expected_dir() / "pie.txt"));
}

TEST(PrintFiles, LinksAtTheirNamesAreReplacedAndTheFilesAreTheUsersAlone) {
  TempDir dir;
  // With the mask at 0 nothing is taken from the mode of new files, so the owner-only permissions
  // checked below must come from the writer itself. The old mask is put back before the checks.
  const mode_t old = ::umask(0);
  for (const char* name : {"print.txt", "print.htm"}) {
    testing_support::write_file(dir / (std::string(name) + ".victim"), "keep me");
    // Writing through the link would change the file it points to; the link itself has to be
    // replaced by a regular file.
    fs::create_symlink(dir / (std::string(name) + ".victim"), dir / name);
  }
  write_print_files(q(dir.path()), PrintFields{"Pie", "Ann", "Flour", "Bake."}, kSite);
  ::umask(old);
  for (const char* name : {"print.txt", "print.htm"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(fs::is_symlink(dir / name));
    EXPECT_NE(read_file(dir / name).find("Pie"), std::string::npos);
    EXPECT_EQ(fs::status(dir / name).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(read_file(dir / (std::string(name) + ".victim")), "keep me");
  }
}

// An empty name wins over all else and means no recipe, even when every other field is filled. A
// name of spaces is a recipe with nothing to print, as are blank ingredients or instructions. The
// author never decides.
TEST(PrintChecks, DecideBeforeAnythingIsWritten) {
  struct Case {
    PrintFields fields;
    PrintCheck expected;
  };
  const Case cases[] = {
      {{"", "Ann", "Flour", "Bake"}, PrintCheck::kNoRecipe},
      {{"", "", "", ""}, PrintCheck::kNoRecipe},
      {{"  ", "Ann", "Flour", "Bake"}, PrintCheck::kNothingToPrint},
      {{"Pie", "Ann", "   ", "Bake"}, PrintCheck::kNothingToPrint},
      {{"Pie", "Ann", "Flour", "   "}, PrintCheck::kNothingToPrint},
      {{"Pie", "Ann", "Flour", ""}, PrintCheck::kNothingToPrint},
      {{"Pie", "", "Flour", "Bake"}, PrintCheck::kReady},
      {{"Pie", "   ", "Flour", "Bake"}, PrintCheck::kReady},
      // Only spaces are trimmed: a tab or a line break is content.
      {{"\tPie", "", "\n", "Bake"}, PrintCheck::kReady},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(check_print_fields(c.fields), c.expected)
        << c.fields.name.toStdString() << "|" << c.fields.ingredients.toStdString() << "|"
        << c.fields.instructions.toStdString();
  }
}

// Only the outer spaces go: "  Pie " becomes "Pie", and the spaces inside the brackets belong to
// the title.
TEST(PrintTitle, TrimmedNameInBrackets) {
  EXPECT_EQ(print_preview_title(QStringLiteral("  Pie ")), QStringLiteral("Print [ Pie ] Recipe"));
  EXPECT_EQ(print_preview_title(QStringLiteral("親子丼")),
            QStringLiteral("Print [ 親子丼 ] Recipe"));
}

// An end of line closes a line and does not open another, so "a\r\n" is one line and an empty text
// has none. In "\r\r\n" the first CR ends one empty line and the CR LF pair ends a second, which
// gives two.
TEST(TextLines, LineEndsAtCrLfOrLoneCr) {
  struct Case {
    QString text;
    QStringList lines;
  };
  const Case cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},
      {"a\r\nb", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"\r\n\r\n", {"", ""}},
      {"\r\r\n", {"", ""}},
      // A lone LF does not end a line.
      {"a\nb\r\nc", {"a\nb", "c"}},
      {"a\n\r\n", {"a\n"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(split_text_lines(c.text), c.lines) << c.text.toStdString();
  }
}

}  // namespace
}  // namespace savorin
