// Reading MealMaster files: the line rules as tables of small recipes, the
// file-level rules (variants, footers, many recipes, what is skipped), and
// character sets, against files of both variants written for these tests.

#include <gtest/gtest.h>

#include <sstream>

#include "store/jet/value_text.h"
#include "store/recipe_io/mealmaster_reader.h"
#include "tests/recipe_io/mealmaster_test_text.h"
#include "tests/support/test_support.h"

namespace {

using recipe_io_test::cell;
using recipe_io_test::lines;
using recipe_io_test::recipe;
using recipe_io_test::two;
using savorin::recipe_io::MealMasterReader;
using savorin::recipe_io::read_mealmaster;

// Puts a CR LF between lines and none after the last, as the reader's fields have it. An empty
// element thus stands for a blank line: {"Mix.", "", "Beat."} gives "Mix.\r\n\r\nBeat.".
std::string crlf(const std::vector<std::string>& ls) {
  std::string out;
  for (std::size_t i = 0; i < ls.size(); ++i) out += (i ? "\r\n" : "") + ls[i];
  return out;
}

// For text that must hold exactly one recipe. Another count is recorded as a failure without
// stopping, since the function returns a value; when there is none, an empty recipe keeps it from
// indexing an empty vector.
savorin::recipe_io::Recipe only(const std::string& text) {
  auto got = read_mealmaster(text);
  EXPECT_EQ(got.size(), 1u) << text;
  return got.empty() ? savorin::recipe_io::Recipe{} : got[0].recipe;
}

// ingredients and instructions are the expected lines, joined by crlf before comparing. An author
// left out of a case is expected to be empty, so a direction wrongly taken for an author line
// shows up.
struct BodyCase {
  const char* name;
  std::vector<std::string> body;
  std::vector<std::string> ingredients;
  std::vector<std::string> instructions;
  const char* author = "";
};

// What follows a section heading decides where it goes. Ingredients, another heading or the end of
// the recipe leave it with the ingredients, as with CAKE and GARNISH; directions take it with
// them, as with TO SERVE. Text in column 12 depends on its surroundings too: Salt is an ingredient
// under FROSTING, but a direction straight after "Mix."
TEST(MealMasterReader, BodyLines) {
  // Eleven blanks put the next character in column 12, where ingredient text starts. In "      1 c
  // Flour" the amount ends in column 7, the unit starts in column 9 and the F stands in column 12.
  const std::string col12(11, ' ');
  // In two columns a continuation belongs to the last ingredient of its own column: "-fine" stands
  // beside B but completes "C, cut". The hyphen gives way to one blank, and a hyphen alone adds
  // nothing. Among directions, a colon in front starts a new line and keeps what follows it,
  // blanks included. The tab after "      1 c" fills columns 10 to 16, so Flour starts in column
  // 17 and is still the ingredient's text.
  const BodyCase cases[] = {
      {"one column: amount, unit, text; text alone; no unit",
       {cell("1", "c", "Flour"), cell("1 1/2", "tb", "Sugar"), cell("", "", "Salt to taste"),
        cell("2", "", "Eggs"), cell("1", "TB", "Butter")},
       {"1 c Flour", "1 1/2 tb Sugar", "Salt to taste", "2 Eggs", "1 TB Butter"},
       {}},
      {"a hyphen in column 12 continues the ingredient above",
       {cell("2", "c", "Chicken, boned and"), col12 + "-cubed", col12 + "-", cell("1", "", "Egg")},
       {"2 c Chicken, boned and cubed", "1 Egg"},
       {}},
      {"two columns read down the first, then down the second",
       {two(cell("1", "c", "A"), cell("3", "ts", "C, cut")),
        two(cell("2", "c", "B"), col12 + "-fine"), two("", cell("4", "", "D"))},
       {"1 c A", "2 c B", "3 ts C, cut fine", "4 D"},
       {}},
      {"two columns: full amounts, text to column 39, continuations in either column",
       {two(cell("1 1/2", "c", "Flour, sifted with the 1/2"), cell("1 1/2", "tb", "Sugar")),
        two(col12 + "-ts salt", col12 + "-or honey"), two(cell("", "", "Water"), col12 + "-")},
       {"1 1/2 c Flour, sifted with the 1/2 ts salt", "Water", "1 1/2 tb Sugar or honey"},
       {}},
      {"two columns one narrower, as some programs write them",
       {two(cell("1", "c", "A"), cell("3", "ts", "C, cut"), 40),
        two(cell("2", "c", "B"), col12 + "-fine", 40), two("", cell("4", "", "D"), 40)},
       {"1 c A", "2 c B", "3 ts C, cut fine", "4 D"},
       {}},
      {"blanks inside the amount are alignment",
       {" 1  1/2 c  Flour", "   1-2  lg Eggs"},
       {"1 1/2 c Flour", "1-2 lg Eggs"},
       {}},
      {"sections are heading lines of the ingredients",
       {cell("1", "c", "Flour"), "MMMMM-----------------SAUCE-----------------",
        cell("1", "c", "Milk"), "", "-----TOPPING-----", cell("2", "tb", "Sugar")},
       {"1 c Flour", "-----SAUCE-----", "1 c Milk", "-----TOPPING-----", "2 tb Sugar"},
       {}},
      {"a line whose unit is no unit code is a direction",
       {cell("2", "xx", "Eggs")},
       {},
       {"2 xx Eggs"}},
      {"wrapped direction lines join; blank lines keep paragraphs as they are",
       {cell("1", "c", "Flour"), "", "  Heat the oil", "  and add onions.", "", "  Two.", "", "",
        "  Three.", ""},
       {"1 c Flour"},
       {"Heat the oil and add onions.", "", "Two.", "", "", "Three."}},
      {"a colon starts a new line; what follows it is kept",
       {"  Mix.", ":Bake.", "  Then cool.", ":  - indented", ":"},
       {},
       {"Mix.", "Bake. Then cool.", "  - indented", ""}},
      {"the first author line becomes the author; later ones stay",
       {"  Mix.", "", "  From: Ann Lee", "  From: Bob", "  From the oven, serve."},
       {},
       {"Mix.", "", "From: Bob From the oven, serve."},
       "Ann Lee"},
      {"ingredients among the directions join the ingredients",
       {cell("1", "c", "Flour"), "", "  Mix well.", "", "MMMMM-----FROSTING-----",
        cell("1", "c", "Sugar"), col12 + "Salt", "", "  Beat."},
       {"1 c Flour", "-----FROSTING-----", "1 c Sugar", "Salt"},
       {"Mix well.", "", "Beat."}},
      {"a heading with no ingredients under it stays a heading of the ingredients",
       {"MMMMM-----CAKE-----", "MMMMM-----BATTER-----", cell("1", "c", "Flour"),
        "MMMMM-----GARNISH-----"},
       {"-----CAKE-----", "-----BATTER-----", "1 c Flour", "-----GARNISH-----"},
       {}},
      {"a section that directions follow stays with the directions",
       {cell("1", "c", "Flour"), "", "-----TO SERVE-----", "  Slice thinly."},
       {"1 c Flour"},
       {"-----TO SERVE-----", "Slice thinly."}},
      {"text in column 12 among directions is a direction",
       {"  Mix.", col12 + "Salt to taste."},
       {},
       {"Mix. Salt to taste."}},
      {"tabs reach the next 8-column stop",
       {"      1 c\tFlour", "\t  Mix."},
       {"1 c Flour"},
       {"Mix."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A servings line would come out as the first line of the ingredients, and no case in the
    // table expects one.
    auto r = only(recipe("T", c.body, ""));
    EXPECT_EQ(r.ingredients, crlf(c.ingredients));
    EXPECT_EQ(r.instructions, crlf(c.instructions));
    EXPECT_EQ(r.author, c.author);
  }
}

TEST(MealMasterReader, AuthorLines) {
  const std::pair<const char*, const char*> cases[] = {
      {"  From: Ann Lee", "Ann Lee"},
      {"  Posted by Bob Smith", "Bob Smith"},
      {"  Posted by: Bob", "Bob"},
      {"  Source: Good Food, 1994", "Good Food, 1994"},
      {"  Recipe By     : Jane Doe", "Jane Doe"},
      {"  Author: X", "X"},
      {"  FROM: Shouting Cook", "Shouting Cook"},
  };
  for (const auto& [line, author] : cases) {
    auto r = only(recipe("T", {"  Mix.", "", line}, ""));
    EXPECT_EQ(r.author, author) << line;
    // The author line is taken out, and the blank line before it goes too, since it would now end
    // the directions.
    EXPECT_EQ(r.instructions, "Mix.") << line;
  }
  // A label word alone is not enough: From and Source need their colon, while "Posted by" can do
  // without one but must end as a word, which "byline" does not.
  for (const char* text : {"  From the oven, serve.", "  Posted byline", "  Source of heat"}) {
    EXPECT_EQ(only(recipe("T", {text}, "")).author, "") << text;
  }
}

TEST(MealMasterReader, HeaderFields) {
  struct Case {
    const char* name;
    std::vector<std::string> head;
    const char* title;
    std::vector<std::string> categories;
    const char* first_ingredient;
  };
  // Categories are split at commas if there are any, so "Main dishes" stays whole, and at blanks
  // otherwise, so "Soups Italian" gives two. A servings or yield line becomes the first line of
  // the ingredients, with its label as written and its blanks reduced to one. Without such a line
  // the water added below comes first.
  const Case cases[] = {
      {"comma-separated categories, a yield",
       {"      Title: Soup", " Categories: Soups, Main dishes", "      Yield: 2 quarts"},
       "Soup",
       {"Soups", "Main dishes"},
       "Yield: 2 quarts"},
      {"space-separated categories, servings as written",
       {"     Title: Soup", "Categories: Soups Italian", "  SERVINGS:  6"},
       "Soup",
       {"Soups", "Italian"},
       "SERVINGS: 6"},
      {"no servings line; blank lines between the fields",
       {"      Title: Soup", "", " Categories: Soups"},
       "Soup",
       {"Soups"},
       "1 c Water"},
      {"the writer's stand-in for no servings is left out",
       {"      Title: Soup", "   Servings: 1 (not given)"},
       "Soup",
       {},
       "1 c Water"},
      {"no title", {" Categories: Soups", "   Servings: 2"}, "", {"Soups"}, "Servings: 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> all{"MMMMM----- Recipe via Meal-Master (tm) v8.05", ""};
    all.insert(all.end(), c.head.begin(), c.head.end());
    for (const char* l : {"", "      1 c  Water", "MMMMM"}) all.emplace_back(l);
    auto got = read_mealmaster(lines(all));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].recipe.name, c.title);
    EXPECT_EQ(got[0].categories, c.categories);
    // Takes the text up to the first line break. With a single line find returns npos, and substr
    // then gives the whole string.
    EXPECT_EQ(got[0].recipe.ingredients.substr(0, got[0].recipe.ingredients.find('\r')),
              c.first_ingredient);
  }
}

struct Read {
  std::vector<MealMasterReader::Item> items;
  bool saw_header = false;
};

// Drives the reader to its end and keeps skipped recipes among the items, in file order. The one
// item variable is filled again by each call, so it is copied out before the next.
Read read_all(const std::string& text) {
  std::istringstream in(text);
  MealMasterReader reader(in);
  Read r;
  MealMasterReader::Item item;
  while (reader.next(item)) r.items.push_back(item);
  r.saw_header = reader.saw_header();
  return r;
}

TEST(MealMasterReader, HeadersOfBothVariantsAndOtherPrograms) {
  const char* headers[] = {
      "MMMMM----- Recipe via Meal-Master (tm) v8.05",
      "---------- Recipe via Meal-Master (tm) v8.02",
      "----- Recipe via Meal-Master (tm) v7.07",
      "---------- Recipe Extracted from Meal-Master (tm) Database --------------",
      "MMMMM----- Now You're Cooking! v5.65 [Meal-Master Export Format]",
      "----- Now You're Cooking! v4.02 [Meal Master Export Format]",
      "MMMMM----------------Meal-Master recipe exported by AnyMeal-----------------",
  };
  for (const char* h : headers) {
    // The footer has to match the header's variant, but not its length: five hyphens also close a
    // recipe whose header began with ten.
    const bool mmmmm = std::string(h).rfind("MMMMM", 0) == 0;
    const std::string text = lines({"junk before", h, "      Title: Pie", "", "      1 c  Flour",
                                    "", "  Bake.", mmmmm ? "MMMMM" : "-----", "junk after"});
    auto got = read_mealmaster(text);
    ASSERT_EQ(got.size(), 1u) << h;
    EXPECT_EQ(got[0].recipe.name, "Pie") << h;
    EXPECT_EQ(got[0].recipe.instructions, "Bake.") << h;
  }
}

TEST(MealMasterReader, FootersEndTheirOwnVariant) {
  // A line of hyphens ends a hyphen recipe but is text in an MMMMM one.
  auto mmmmm = only(lines({"MMMMM----- Meal-Master", "      Title: A", "", "  One.", "",
                           "  ----------", "", "  Two.", "MMMMM"}));
  EXPECT_EQ(mmmmm.instructions, "One.\r\n\r\n----------\r\n\r\nTwo.");
  auto hyphens =
      read_mealmaster(lines({"----- Meal-Master", "      Title: A", "", "  One.", "----------",
                             "  Outside.", "----- Meal-Master", "      Title: B", "-----"}));
  // Ten hyphens close the first recipe and five the second. "Outside." falls between the two and
  // belongs to neither, and B counts as a recipe though it has no body.
  ASSERT_EQ(hyphens.size(), 2u);
  EXPECT_EQ(hyphens[0].recipe.instructions, "One.");
  EXPECT_EQ(hyphens[1].recipe.name, "B");
}

TEST(MealMasterReader, ManyRecipesWithLineNumbersAndWhatIsSkipped) {
  std::string text = "A letter before the recipes.\r\n\r\n";
  text += recipe("First", {"      1 c  Flour"});
  text += "Between the recipes.\n";
  // No footer, but the next header ends it.
  text += lines({"MMMMM----- Meal-Master", "      Title: Second", "", "  Stir."});
  text += recipe("Third", {"  Pour."});
  // Binary junk between recipes is ignored; inside one, the recipe is skipped.
  text += std::string("\x01\x02\x00\xff\x7f", 5) + "\n";
  // The title and footer are in order here, so only the 400 control bytes between them give a
  // reason to skip the recipe.
  text += "MMMMM----- Meal-Master\n      Title: Junk\n" + std::string(400, '\x01') + "\nMMMMM\n";
  // Cut short: the file ends inside the recipe.
  text += lines({"MMMMM----- Meal-Master", "      Title: Last", "", "      1 c  Sug"});
  Read r = read_all(text);
  ASSERT_EQ(r.items.size(), 5u);
  const std::int64_t lines_at[] = {3, 12, 16, 25, 29};
  const char* names[] = {"First", "Second", "Third", "Junk", "Last"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(r.items[i].line, lines_at[i]) << names[i];
    const bool skipped = r.items[i].kind == MealMasterReader::Item::Kind::kSkipped;
    EXPECT_EQ(skipped, i >= 3) << names[i];
    EXPECT_EQ(skipped ? r.items[i].title : r.items[i].recipe.recipe.name, names[i]);
  }
  EXPECT_EQ(r.items[1].recipe.recipe.instructions, "Stir.");
  EXPECT_EQ(r.items[3].reason, "the recipe holds binary data, not text");
  EXPECT_EQ(r.items[4].reason, "the file ends before the recipe's closing \"MMMMM\" line");

  // A title and both kinds of footer make no recipe without a header. saw_header tells such a text
  // from a MealMaster file whose recipes were all skipped.
  Read none = read_all("Title: not a MealMaster file\nMMMMM\n----------\n");
  EXPECT_TRUE(none.items.empty());
  EXPECT_FALSE(none.saw_header);
}

TEST(MealMasterReader, LineEndsOfEveryKind) {
  const std::vector<std::string> ls{"MMMMM----- Meal-Master",
                                    "      Title: Pie",
                                    "",
                                    "      1 c  Flour",
                                    "",
                                    "  Bake",
                                    "  well.",
                                    "MMMMM"};
  for (const char* end : {"\n", "\r\n", "\r"}) {
    auto r = only(lines(ls, end));
    EXPECT_EQ(r.ingredients, "1 c Flour");
    EXPECT_EQ(r.instructions, "Bake well.");
  }
  // A CR LF split across two reads of the stream is one line end.
  std::string text(256 * 1024 - 1, 'x');
  // 262,143 letters come first, so the CR is byte 262,144, the last of a 256 KiB block, and the LF
  // opens the next.
  text += "\r\nnext\r\n";
  std::istringstream in(text);
  savorin::recipe_io::LineReader reader(in);
  std::string line;
  bool clipped;
  // With a limit of 16 the long line is cut and the rest of it dropped, so the next call starts at
  // the following line and not among the x's.
  ASSERT_TRUE(reader.next(line, 16, clipped));
  EXPECT_TRUE(clipped);
  ASSERT_TRUE(reader.next(line, 16, clipped));
  EXPECT_EQ(line, "next");
  // Were the CR and the LF counted apart, this would be 3.
  EXPECT_EQ(reader.line_number(), 2);
  EXPECT_FALSE(reader.next(line, 16, clipped));
}

TEST(MealMasterReader, ARecipeBeyondTheBoundIsSkippedAndTheNextRead) {
  std::string text = "MMMMM----- Meal-Master\n      Title: Huge\n";
  // 1,003 bytes a line, so the text passes the bound by no more than that before the footer is
  // added.
  const std::string line = "  " + std::string(1000, 'w') + "\n";
  while (text.size() <= savorin::recipe_io::kMaxRecipeBytes) text += line;
  // The footer must still be recognised after the recipe has been given up, or Small would be
  // swallowed with it.
  text += "MMMMM\n" + recipe("Small", {"  Fine."});
  Read r = read_all(text);
  ASSERT_EQ(r.items.size(), 2u);
  EXPECT_EQ(r.items[0].kind, MealMasterReader::Item::Kind::kSkipped);
  EXPECT_EQ(r.items[0].title, "Huge");
  EXPECT_EQ(r.items[1].recipe.recipe.name, "Small");
}

// Each word as code page 437, 1252 and UTF-8 bytes reads back as itself.
TEST(MealMasterReader, TellsTheCharacterSetOfEachRecipe) {
  struct Word {
    std::string utf8;
    std::string cp437;  // empty where 437 lacks a character
  };
  // The same byte can mean different things: 0x82 is é in code page 437 but a low quotation mark
  // in 1252, so the bytes alone do not name their character set. Some literals are split because a
  // hex escape takes every hex digit after it: "\x82e" would be one escape, not é and an e.
  const Word words[] = {
      {"Crème brûlée",
       "Cr\x8Ame br\x96l\x82"
       "e"},
      {"Jalapeño peppers", "Jalape\xA4o peppers"},
      {"Bake at 350°F",
       "Bake at 350\xF8"
       "F"},
      {"Add ½ cup", "Add \xAB cup"},
      {"Müsli für Kinder", "M\x81sli f\x81r Kinder"},
      {"Smörgåsbord", "Sm\x94rg\x86sbord"},
      {"Ça va, garçon",
       "\x80"
       "a va, gar\x87on"},
      {"Pâté maison", "P\x83t\x82 maison"},
      {"It’s done", ""},
      {"Crêpes Suzette", "Cr\x88pes Suzette"},
  };
  for (const Word& w : words) {
    const std::vector<std::uint8_t> cp1252 = jet::cp1252_from_utf8(w.utf8);
    std::vector<std::string> encodings{w.utf8, std::string(cp1252.begin(), cp1252.end())};
    // The curly apostrophe of "It’s done" is not in code page 437, so that text is tried in two
    // encodings, the others in three.
    if (!w.cp437.empty()) encodings.push_back(w.cp437);
    for (const auto& bytes : encodings) {
      // The word goes into both the title and a direction, so both have to be decoded alike.
      auto r = only(recipe(bytes, {"  " + bytes + "."}));
      EXPECT_EQ(r.name, w.utf8) << w.utf8;
      EXPECT_EQ(r.instructions, w.utf8 + ".") << w.utf8;
    }
  }
}

// Files written in each variant and character set by another program's
// rules (Python's codecs), read as a user would see them.
TEST(MealMasterReader, FilesOfBothVariants) {
  const auto data = std::filesystem::path(SAVORIN_SOURCE_DIR) / "tests/recipe_io/data";
  auto cp437 = read_all(testing_support::read_file(data / "two_column_cp437.mmf"));
  ASSERT_EQ(cp437.items.size(), 2u);
  const auto& creme = cp437.items[0].recipe.recipe;
  EXPECT_EQ(creme.name, "Crème brûlée à l'orange");
  EXPECT_EQ(creme.author, "Marthe Dubois, Lyon");
  EXPECT_EQ(creme.ingredients, crlf({"Yield: 6 servings", "2 c Heavy cream", "5 lg Egg yolks",
                                     "1/2 c Sugar", "1 ts Orange zest, finely grated",
                                     "Pinch of salt", "-----TOPPING-----", "3 tb Demerara sugar"}));
  EXPECT_EQ(creme.instructions,
            crlf({"Heat the oven to 160°C. Warm the cream with the zest until it steams; whisk "
                  "the yolks with the sugar and pour the cream over them.",
                  "", "Bake in a water bath for 35 minutes, chill, then burn the sugar on top.",
                  "Serve the same day."}));
  EXPECT_EQ(cp437.items[0].recipe.categories, (std::vector<std::string>{"Desserts", "French"}));
  EXPECT_EQ(cp437.items[1].recipe.recipe.ingredients,
            crlf({"Servings: 12", "1 kg Rolled oats",
                  "250 g Hazelnuts, toasted and roughly chopped into halves or quarters",
                  "Dried fruit to taste"}));

  auto cp1252 = read_all(testing_support::read_file(data / "hyphens_cp1252.mmf"));
  ASSERT_EQ(cp1252.items.size(), 3u);
  const auto& bread = cp1252.items[0].recipe.recipe;
  EXPECT_EQ(bread.name, "Jalapeño Cornbread");
  // In code page 1252 this apostrophe is the byte 0x92, which 437 would show as Æ, so a wrong
  // guess about the character set fails here.
  EXPECT_EQ(bread.author, "Jane O’Neil");
  EXPECT_EQ(bread.instructions,
            "Stir together; bake 25 minutes at 400°F in a buttered pan. It’s best warm.");
  EXPECT_EQ(cp1252.items[0].recipe.categories, (std::vector<std::string>{"Breads", "Mexican"}));
  EXPECT_EQ(cp1252.items[1].recipe.recipe.name, "Café au lait");
  // The unfinished recipe is reported, not dropped: it keeps its title and the line it starts at.
  EXPECT_EQ(cp1252.items[2].kind, MealMasterReader::Item::Kind::kSkipped);
  EXPECT_EQ(cp1252.items[2].title, "Unfinished Stew");
  EXPECT_EQ(cp1252.items[2].line, 31);

  // The Japanese characters of the title are in neither code page 437 nor 1252, so the name comes
  // out right only if the file is read as UTF-8.
  auto utf8 = only(testing_support::read_file(data / "anymeal_utf8.mmf"));
  EXPECT_EQ(utf8.name, "親子丼 (Oyakodon)");
  EXPECT_EQ(utf8.author, "Mrs. Sato");
  EXPECT_EQ(utf8.ingredients, crlf({"Servings: 2", "200 g Chicken thigh", "3 Eggs",
                                    "1/2 Onion, sliced", "2 c Cooked rice"}));
}

}  // namespace
