// Writing MealMaster: the layout MealMaster reads, and round trips: a
// recipe written and read back is the recipe (in its normal form); a file
// read, written and read again keeps every ingredient and direction.

#include <gtest/gtest.h>

#include <filesystem>

#include "store/recipe_io/mealmaster_reader.h"
#include "store/recipe_io/mealmaster_writer.h"
#include "store/recipe_io/text_codec.h"
#include "tests/support/test_support.h"

namespace {

using savorin::recipe_io::mealmaster_normal_form;
using savorin::recipe_io::mealmaster_text;
using savorin::recipe_io::read_mealmaster;
using savorin::recipe_io::Recipe;

// Pins down the MealMaster writer by comparing one recipe with its literal text and by giving the
// writer's text back to the reader. The round-trip tests share expect_same, which compares name,
// author, ingredients and instructions with EXPECT, so one run reports each field that differs. A
// hand-written recipe is compared with its mealmaster_normal_form, while a recipe that came from
// the reader is compared with itself. The tests share no state and may run in any order.
void expect_same(const Recipe& got, const Recipe& want) {
  EXPECT_EQ(got.name, want.name);
  EXPECT_EQ(got.author, want.author);
  EXPECT_EQ(got.ingredients, want.ingredients);
  EXPECT_EQ(got.instructions, want.instructions);
}

// Four kinds of conversion are fixed here: the Yield line moves from the ingredients to the
// header, the dashed SAUCE line becomes an MMMMM section line, a single line break in the
// directions becomes a leading colon, and the author becomes a From: line before the footer.
TEST(MealMasterWriter, WritesTheLayoutMealMasterReads) {
  Recipe r{"Almond Chicken", "Ann Lee",
           "Yield: 4 servings\r\n2 c Chicken breasts, boned and cut into cubes\r\n1 md Onion\r\n"
           "-----SAUCE-----\r\n1 1/2 tb Cornstarch\r\nSalt to taste",
           "Heat the oil in a wok. Add the chicken and stir fry until it is no longer pink, "
           "about five minutes.\r\nServe hot.\r\n\r\nGood with rice."};
  // The breaks follow from the column limits. Ingredient text starts in column 12, so "Chicken
  // breasts, boned and" (26 characters) ends in column 37 and " cut" would reach 41, past 39. The
  // first direction line is 75 wide, and " pink," would make it 81, past 77.
  const std::string want =
      "MMMMM----- Savorin v0.10 [Meal-Master Export Format]\r\n"
      "\r\n"
      "      Title: Almond Chicken\r\n"
      " Categories: Main Dishes\r\n"
      "      Yield: 4 servings\r\n"
      "\r\n"
      "      2 c  Chicken breasts, boned and\r\n"
      "           -cut into cubes\r\n"
      "      1 md Onion\r\n"
      "MMMMM---------------------------------SAUCE---------------------------------\r\n"
      "  1 1/2 tb Cornstarch\r\n"
      "           Salt to taste\r\n"
      "\r\n"
      "  Heat the oil in a wok. Add the chicken and stir fry until it is no longer\r\n"
      "  pink, about five minutes.\r\n"
      ":Serve hot.\r\n"
      "\r\n"
      "  Good with rice.\r\n"
      "\r\n"
      "  From: Ann Lee\r\n"
      "MMMMM\r\n"
      "\r\n";
  auto t = mealmaster_text(r, "Main Dishes");
  EXPECT_EQ(t.text, want);
  EXPECT_TRUE(t.exact);
}

// Takes the author last so that most cases can leave it out; Recipe itself has it second.
Recipe with_lines(const std::string& name, const std::string& ingredients,
                  const std::string& instructions, const std::string& author = "") {
  return Recipe{name, author, ingredients, instructions};
}

TEST(MealMasterWriter, EveryRecipeReadsBackAsItsNormalForm) {
  // At 100 characters this word exceeds both the ingredient and the direction limit and has no
  // space to break at.
  const std::string long_word(100, 'x');
  // Many cases hold text that also means something in the format, such as a bare MMMMM, a leading
  // colon or a From: line in the directions. The checks after the loop use cases[6] and cases[7],
  // so add new cases at the end.
  const Recipe cases[] = {
      with_lines("Plain", "1 c Flour\r\n2 Eggs", "Mix.\r\nBake."),
      with_lines("Line feeds only", "Servings: 4\n1 c Flour", "One.\n\nTwo."),
      with_lines("No servings line; ingredients of every shape",
                 "Servings:4\r\n-or-\r\n--- not a section ---\r\n1 c rations\r\n2  cups flour\r\n"
                 "Title: not a title\r\nCategories: none\r\n" +
                     long_word + "\r\n1 1/2 tb very finely chopped fresh flat-leaf parsley leaves",
                 "Mix."),
      with_lines("Sections where they can be and where they cannot",
                 "-----CRUST-----\r\n1 c Flour\r\n-----EMPTY-----\r\n-----FILLING-----\r\n1 Egg\r\n"
                 "-----LAST-----",
                 "-----TO SERVE-----\r\nSlice."),
      with_lines("Directions a reader would take for something else", "",
                 "  indented\r\n:colon first\r\nMMMMM\r\n----------\r\n1 1/2 tb sugar, then\r\n"
                 "From: not the author\r\n      2 c  Flour\r\n----- Meal-Master -----\r\n"
                 "Posted by nobody",
                 "The Author"),
      with_lines("Long paragraphs and words too long for a line", "",
                 std::string(300, 'a') + " end\r\n" +
                     "word word word word word word word word word word word word word word word "
                     "word word word word 1 1/2 tb sugar word word word word word word word word "
                     "From: x word word word :y word word word word MMMMM\r\n" +
                     long_word + " " + long_word),
      with_lines("Blank lines kept between, dropped at the ends; tabs become spaces",
                 "\r\n1 c\tFlour\r\n\r\n2 Eggs\r\n", "\r\n\r\nOne.\r\n\r\n\r\nTwo.\t\r\n\r\n"),
      with_lines(" Name\r\non two lines ", "", "", "  An\tauthor  "),
      with_lines("", "1 Egg", ""),
      with_lines("親子丼 and Crème brûlée", "200 g 鶏もも肉\r\n½ c crème fraîche",
                 "鶏肉を切る。\r\n\r\nServe at 60°C.", "Zoë Müller"),
      with_lines("Controls", "1 c Flour\x01\x7f", "Mix\x02.", "Bob\x1b"),
  };
  for (const Recipe& r : cases) {
    SCOPED_TRACE(r.name);
    auto t = mealmaster_text(r, "Tests");
    EXPECT_TRUE(t.exact);
    auto back = read_mealmaster(t.text);
    // Exactly one recipe must come back: a direction line "MMMMM" taken for the footer could end
    // the recipe early. The assertion also guards back[0].
    ASSERT_EQ(back.size(), 1u);
    expect_same(back[0].recipe, mealmaster_normal_form(r));
  }
  // The normal form: what the format cannot hold.
  auto n = mealmaster_normal_form(cases[6]);
  // The blank line between the two ingredients goes as well as those at the ends, and the tab
  // becomes a space.
  EXPECT_EQ(n.ingredients, "1 c Flour\r\n2 Eggs");
  // Directions differ from ingredients: both blank lines between the paragraphs stay, and only
  // those at the ends are dropped.
  EXPECT_EQ(n.instructions, "One.\r\n\r\n\r\nTwo.");
  EXPECT_EQ(mealmaster_normal_form(cases[7]).name, "Name on two lines");
  EXPECT_EQ(mealmaster_normal_form(cases[7]).author, "An author");
}

// In the plain layout ingredient text stays within column 39 and directions
// within 77, unless a word alone is longer.
TEST(MealMasterWriter, WrapsLongLinesAsTheFormatRequires) {
  std::string ingredients, instructions;
  for (int i = 0; i < 20; ++i) {
    // The text after the unit is over 50 characters, and columns 12 to 39 hold 28, so each
    // ingredient needs a continuation line.
    ingredients +=
        "1 c an ingredient with a rather long description number " + std::to_string(i) + "\r\n";
    instructions +=
        "A direction that runs on and on for quite a while before it stops, "
        "again and again, step " +
        std::to_string(i) + ".\r\n";
  }
  auto t = mealmaster_text(Recipe{"Long", "", ingredients, instructions}, "Tests");
  ASSERT_TRUE(t.exact);
  int ingredient_lines = 0;
  for (const auto& line : savorin::recipe_io::split_lines(t.text)) {
    const std::size_t w = savorin::recipe_io::char_count(line);
    // Skips the header line, which begins the same way as a section line.
    if (line.rfind("MMMMM-", 0) == 0) continue;
    EXPECT_LE(w, 77u) << line;
    // The two prefixes pick out an ingredient's first line and its continuation, whose dash stands
    // in column 12.
    if (line.rfind("      1 c  ", 0) == 0 || line.rfind("           -", 0) == 0) {
      EXPECT_LE(w, 39u) << line;
      ++ingredient_lines;
    }
  }
  // The 20 first lines alone would give exactly 20, so a higher count proves that continuation
  // lines were met and measured too.
  EXPECT_GT(ingredient_lines, 20);
}

TEST(MealMasterWriter, FilesReadWrittenAndReadAgainKeepEverything) {
  const auto data = std::filesystem::path(SAVORIN_SOURCE_DIR) / "tests/recipe_io/data";
  for (const char* file : {"two_column_cp437.mmf", "hyphens_cp1252.mmf", "anymeal_utf8.mmf"}) {
    SCOPED_TRACE(file);
    auto first = read_mealmaster(testing_support::read_file(data / file));
    // Without this a file that yields no recipes would pass, as the loops below would have nothing
    // to compare.
    ASSERT_FALSE(first.empty());
    std::string written;
    for (const auto& r : first) {
      // Only the first category is written; that loses nothing here, because expect_same doesn't
      // look at categories.
      auto t = mealmaster_text(r.recipe, r.categories.empty() ? "" : r.categories[0]);
      EXPECT_TRUE(t.exact) << r.recipe.name;
      // All recipes go into one text, so the reader must also find where each ends and the next
      // begins.
      written += t.text;
    }
    auto again = read_mealmaster(written);
    ASSERT_EQ(again.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) expect_same(again[i].recipe, first[i].recipe);
  }
}

}  // namespace
