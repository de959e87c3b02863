// Reading other recipe programs' files: each kind as a small document
// written from its public description, told by its content (names that
// say nothing), read into the four fields with categories and what was
// left out; then hostile and broken documents.

#include <gtest/gtest.h>

#include "store/recipe_io/recipe_source.h"
#include "tests/recipe_io/archive_test_files.h"
#include "tests/support/test_support.h"

namespace {

using savorin::recipe_io::open_recipe_file;
using savorin::recipe_io::SourceItem;
using testing_support::TempDir;

// Writes small documents in the formats of other recipe programs, reads each through
// open_recipe_file and compares what comes out with the expected fields. The first test takes a
// table of such documents through read_all, which drains the source, and uses crlf to turn
// expected lines into the text of a field. As crlf puts breaks only between lines, a stray one at
// either end of a field fails the comparison. The second test feeds in XML that is hostile or
// broken and expects no item at all, just the message that nothing_found gives once next has
// returned false.
std::string crlf(const std::vector<std::string>& ls) {
  std::string out;
  for (std::size_t i = 0; i < ls.size(); ++i) out += (i ? "\r\n" : "") + ls[i];
  return out;
}

// Collects items until next returns false. An item can also be one marked as skipped, with a
// reason, so the size of the result alone does not say that a recipe was read.
std::vector<SourceItem> read_all(const std::filesystem::path& file) {
  auto source = open_recipe_file(file.string());
  std::vector<SourceItem> out;
  SourceItem item;
  while (source->next(item)) out.push_back(item);
  return out;
}

// One document and what reading it must give. In the expected lines an empty string stands for a
// blank line of the field; an empty list means an empty field, no categories or nothing left out.
struct KindCase {
  // Used only to name the case when a check fails.
  const char* kind;
  // Tandoor and Nextcloud both arrive as recipe.json, so only their differing content can tell
  // them apart. For Cooklang the name matters: the second such case has no title and must be
  // called Garlic Bread after its file.
  const char* file;  // the name it is written under
  // A std::string and not a pointer, because gzip data can contain zero bytes that would end a C
  // string early.
  std::string content;
  const char* name;
  // Where the recipe came from, if the document names no person. Paprika's source, Aunt May, wins
  // over its source_url; the Mealie and Tandoor cases offer just an address, so that is used;
  // RezKonv's comes from the QUELLE section, which must then not show up as an ingredient group.
  const char* author;
  // The yield comes first as a line of its own, then a line for each ingredient, with group titles
  // between hyphens. Blank lines are dropped, as between the eggs and the flour in the Paprika
  // text. Where Mealie's display is empty the line is built from its parts: 2, tablespoon, sugar
  // and fine give "2 tablespoon sugar fine". Tandoor's amount 200.0 is written as 200, while 1.5
  // stays. RezKonv's line starting with a hyphen continues the one before, giving "1 Ei
  // verquirlt".
  std::vector<std::string> ingredients;
  // In the three JSON schemas with separate steps, numbers run on through the recipe and skip the
  // headings: Mealie's second step holds two lines, Fry and Flip, which become 2 and 3 under
  // Cooking. Paprika's directions are plain text and keep their blank lines without numbers. Notes
  // follow at the end after a blank line. RezKonv's wrapped lines are joined within a paragraph.
  std::vector<std::string> instructions;
  // Tandoor's keywords become categories, while Mealie's tags and Nextcloud's keywords do not,
  // since those two have a category field of their own. MasterCook's text sets two categories on
  // one line, parted only by a run of spaces.
  std::vector<std::string> categories;
  // What the document held but the four fields cannot. Something empty is not reported: Paprika's
  // blank nutritional_info adds nothing, while its prep_time adds times. The lists are compared as
  // vectors, so their order counts too.
  std::vector<std::string> left_out;
};

TEST(OtherFormats, EachKindIsToldByContentAndReadIntoTheFourFields) {
  // The RecipeML case declares ISO-8859-1, in which bytes 93 and 94 are control characters. Read
  // as Windows-1252 they are the curly quotes expected in the name, and E9 is é in both encodings.
  const KindCase cases[] = {
      {"Paprika, one gzip-compressed recipe",
       "a.bin",
       recipe_io_test::gzip_bytes(
           R"({"uid":"A1","name":"Lemon Cake","source":"Aunt May","source_url":"https://x.example/",)"
           R"("servings":"8","ingredients":"2 eggs\n\n1 cup flour\n","directions":"Mix.\n\nBake 30 min.",)"
           R"("notes":"Keeps a week.","categories":["Cakes","Baking"],"rating":4,"photo_data":"/9j/4A==",)"
           R"("nutritional_info":"","prep_time":"10 min"})"),
       "Lemon Cake",
       "Aunt May",
       {"Servings: 8", "2 eggs", "1 cup flour"},
       {"Mix.", "", "Bake 30 min.", "", "Keeps a week."},
       {"Cakes", "Baking"},
       {"photos", "ratings", "times"}},
      {"Mealie, its own schema",
       "b.txt",
       R"({"name":"Pancakes","slug":"pancakes","orgURL":"https://m.example/p","recipeYield":"4 servings",)"
       R"("recipeIngredient":[{"title":"Batter","note":"","display":"1 cup flour","quantity":1},)"
       R"({"quantity":2,"unit":{"name":"tablespoon"},"food":{"name":"sugar"},"note":"fine","display":""}],)"
       R"("recipeInstructions":[{"title":"","text":"Whisk."},{"title":"Cooking","text":"Fry.\nFlip."}],)"
       R"("notes":[{"title":"Tip","text":"Rest the batter."}],"recipeCategory":[{"name":"Breakfast"}],)"
       R"("tags":[{"name":"quick"}],"image":"abc","rating":5,"nutrition":{"calories":"300"},"totalTime":"20m"})",
       "Pancakes",
       "https://m.example/p",
       {"Yield: 4 servings", "-----Batter-----", "1 cup flour", "2 tablespoon sugar fine"},
       {"1. Whisk.", "", "Cooking", "2. Fry.", "3. Flip.", "", "Tip", "Rest the batter."},
       {"Breakfast"},
       {"photos", "ratings", "nutrition facts", "times", "tags"}},
      {"Tandoor, recipe.json",
       "recipe.json",
       R"({"name":"Dal","source_url":"https://t.example/d","servings":4,"servings_text":"bowls",)"
       R"("keywords":[{"name":"Indian"},{"name":"Vegan"}],"working_time":10,"waiting_time":0,)"
       R"("steps":[{"name":"","instruction":"Rinse the lentils.","ingredients":[)"
       R"({"food":{"name":"red lentils"},"unit":{"name":"g"},"amount":200.0,"note":"","is_header":false,"no_amount":false},)"
       R"({"food":null,"unit":null,"amount":0,"note":"Tempering","is_header":true,"no_amount":true},)"
       R"({"food":{"name":"cumin"},"unit":{"name":"tsp"},"amount":1.5,"note":"whole","is_header":false,"no_amount":false}]},)"
       R"({"name":"Finish","instruction":"Simmer 20 minutes.","ingredients":[]}]})",
       "Dal",
       "https://t.example/d",
       {"Yield: 4 bowls", "200 g red lentils", "-----Tempering-----", "1.5 tsp cumin (whole)"},
       {"1. Rinse the lentils.", "", "Finish", "2. Simmer 20 minutes."},
       {"Indian", "Vegan"},
       {"tags", "times"}},
      {"Nextcloud Cookbook, schema.org recipe.json",
       "recipe.json",
       R"({"@context":"http://schema.org","@type":"Recipe","name":"Borscht","author":{"@type":"Person","name":"Olena"},)"
       R"("recipeYield":6,"recipeCategory":"Soups","keywords":"beet,soup","image":"full.jpg","prepTime":"PT20M",)"
       R"("recipeIngredient":["3 beets","1 l stock"],"recipeInstructions":[{"@type":"HowToStep","text":"Grate."},"Simmer."],)"
       R"("nutrition":{"@type":"NutritionInformation","calories":"210"}})",
       "Borscht",
       "Olena",
       {"Yield: 6", "3 beets", "1 l stock"},
       {"1. Grate.", "2. Simmer."},
       {"Soups"},
       {"photos", "nutrition facts", "times", "tags"}},
      {"Cooklang with metadata, comments, a section and marks",
       "leek soup.cook",
       ">> title: Leek Soup\n>> servings: 4\n>> source: Grandma\n>> image: soup.jpg\n\n"
       "= Soup\nMelt @butter{30%g} in a #large pot{} -- gently\nand add @leeks{2}.\n\n"
       "Simmer ~{20%minutes}, [- not longer -]then add @sea salt{} and @pepper.\n",
       "Leek Soup",
       "Grandma",
       {"Servings: 4", "-----Soup-----", "30 g butter", "2 leeks", "sea salt", "pepper"},
       {"Soup", "", "Melt butter in a large pot and add leeks.", "",
        "Simmer 20 minutes, then add sea salt and pepper."},
       {},
       {"photos"}},
      {"Cooklang with a front matter and no title: the file's name",
       "Garlic Bread.cook",
       "---\nservings: 2\ntags: [quick]\n---\nToast @bread{2%slices}(thick) with "
       "@garlic{1%clove}.\n",
       "Garlic Bread",
       "",
       {"Servings: 2", "2 slices bread, thick", "1 clove garlic"},
       {"Toast bread with garlic."},
       {},
       {"tags"}},
      {"MasterCook .mxp",
       "c.txt",
       "                     *  Exported from  MasterCook  *\n\n"
       "                              Apple Crisp\n\n"
       "Recipe By     : Jane Doe\n"
       "Serving Size  : 6     Preparation Time :0:45\n"
       "Categories    : Desserts                         Fruit\n\n"
       "  Amount  Measure       Ingredient -- Preparation Method\n"
       "--------  ------------  --------------------------------\n"
       "   4      large         apples -- sliced\n"
       "   1/2    cup           oats\n"
       "                        cinnamon\n\n"
       "Put the apples in a dish.\n\nTop with oats and bake.\n\n"
       "                   - - - - - - - - - - - - - - - - - - -\n\n"
       "Per Serving (excluding unknown items): 180 Calories\n"
       "NOTES : Serve warm.\n",
       "Apple Crisp",
       "Jane Doe",
       {"Servings: 6", "4 large apples -- sliced", "1/2 cup oats", "cinnamon"},
       {"Put the apples in a dish.", "", "Top with oats and bake.", "", "Serve warm."},
       {"Desserts", "Fruit"},
       {"times", "nutrition facts"}},
      {"MasterCook .mx2",
       "d.xml",
       "<?xml version=\"1.0\" standalone=\"yes\" encoding=\"ISO-8859-1\"?>\n"
       "<!DOCTYPE mx2 SYSTEM \"mx2.dtd\">\n"
       "<mx2 source=\"MasterCook\"><Summ><Nam>Plum Tart</Nam></Summ>"
       "<RcpE name=\"Plum Tart\" author=\"Karl\"><Serv qty=\"8\"/><PrpT elapsed=\"1:00\"/>"
       "<CatS><CatT>Baking</CatT></CatS>"
       "<IngR name=\"plums\" unit=\"pound\" qty=\"1\"><IPrp>halved</IPrp></IngR>"
       "<IngR name=\"sugar\" unit=\"cup\" qty=\"1/4\"/>"
       "<DirS><DirT>Lay out the "
       "plums.</DirT><DirT>Bake.</DirT></DirS><Nutr>...</Nutr></RcpE></mx2>",
       "Plum Tart",
       "Karl",
       {"Servings: 8", "1 pound plums -- halved", "1/4 cup sugar"},
       {"Lay out the plums.", "Bake."},
       {"Baking"},
       {"nutrition facts", "times"}},
      {"Gourmet .grmt",
       "e",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE gourmetDoc>\n<gourmetDoc><recipe "
       "id=\"3\">"
       "<title>Ratatouille</title><category>Vegetables</category><source>Provence book</source>"
       "<yields>4 servings</yields><rating>4/5 stars</rating><image format=\"jpeg\">AAAA</image>"
       "<ingredient-list><ingredient><amount>2</amount><unit></unit><item>zucchini</item></"
       "ingredient>"
       "<inggroup><groupname>Sauce</groupname><ingredient optional=\"yes\"><amount>1</amount>"
       "<unit>tbsp</unit><item>thyme</item></ingredient></inggroup></ingredient-list>"
       "<instructions>Chop.\n\nStew slowly.</instructions><modifications>Better the next "
       "day.</modifications>"
       "</recipe></gourmetDoc>",
       "Ratatouille",
       "Provence book",
       {"Yield: 4 servings", "2 zucchini", "-----Sauce-----", "1 tbsp thyme (optional)"},
       {"Chop.", "", "Stew slowly.", "", "Better the next day."},
       {"Vegetables"},
       {"photos", "ratings"}},
      {"RecipeML, declared ISO-8859-1 but with Windows quotes",
       "f.xml",
       "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<recipeml version=\"0.5\"><recipe><head>"
       "<title>Caf\xE9 \x93Special\x94</title><categories><cat>Drinks</cat></categories>"
       "<yield><qty>2</qty><unit>cups</unit></yield><source>Bistro</source></head><ingredients>"
       "<ing><amt><qty>2</qty><unit>tsp</unit></amt><item>coffee</item><prep>ground</prep></ing>"
       "<ing-div><title>Topping</title><ing><item>cream</item></ing></ing-div></ingredients>"
       "<directions><step>Brew.</step><step>Pour <b>slowly</b> "
       "now.</step></directions></recipe></recipeml>",
       "Café “Special”",
       "Bistro",
       {"Yield: 2 cups", "2 tsp coffee, ground", "-----Topping-----", "cream"},
       {"Brew.", "Pour slowly now."},
       {"Drinks"},
       {}},
      {"RezKonv",
       "g.txt",
       "==========REZKONV-Rezept - RezkonvSuite v1.4\n"
       "     Titel: Apfelkuchen\n"
       "Kategorien: Backen, Kuchen\n"
       "     Menge: 1 Springform\n\n"
       "============================== TEIG ==============================\n"
       "    200 g          Mehl\n"
       "      1            Ei\n"
       "                   -verquirlt\n"
       "============================== QUELLE ==============================\n"
       "                   Omas Kochbuch\n"
       "                   -- Erfasst *RK* 01.01.2000 von Max\n\n"
       "Mehl und Ei verr\xC3\xBChren und\nbacken.\n\nAbk\xC3\xBChlen lassen.\n\n=====\n",
       "Apfelkuchen",
       "Omas Kochbuch",
       {"Menge: 1 Springform", "-----TEIG-----", "200 g Mehl", "1 Ei verquirlt"},
       {"Mehl und Ei verrühren und backen.", "", "Abkühlen lassen."},
       {"Backen", "Kuchen"},
       {}},
  };
  TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    const auto file = dir / c.file;
    testing_support::write_file(file, c.content);
    auto items = read_all(file);
    // Stops the test on any other count, as items[0] is used next. In the .mx2 case the summary
    // names Plum Tart as well as the recipe element, and this must still give one item.
    ASSERT_EQ(items.size(), 1u);
    const SourceItem& got = items[0];
    EXPECT_FALSE(got.skipped) << got.reason;
    EXPECT_EQ(got.recipe.name, c.name);
    EXPECT_EQ(got.recipe.author, c.author);
    EXPECT_EQ(got.recipe.ingredients, crlf(c.ingredients));
    EXPECT_EQ(got.recipe.instructions, crlf(c.instructions));
    EXPECT_EQ(got.categories, c.categories);
    EXPECT_EQ(got.left_out, c.left_out);
    // Two cases share the name recipe.json, so each document is gone before the next is written.
    std::filesystem::remove(file);
  }
}

// Documents that must end in a clear message, never in entities expanded,
// a file fetched, or memory and time unbounded.
TEST(OtherFormats, HostileOrBrokenDocumentsAreRefusedWithAMessage) {
  std::string laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [<!ENTITY lol \"lol\">";
  // Each entity is ten references to the one before it, so lol1 stands for 10 copies of lol and
  // lol9 for 10 to the 9th, about 3 GB of text from a document of under a kilobyte or so.
  for (int i = 1; i < 10; ++i) {
    laughs += "<!ENTITY lol" + std::to_string(i) + " \"";
    // For i = 1 the suffix is empty and the reference is to lol itself; for i = 2 it is to lol1,
    // and so on.
    for (int j = 0; j < 10; ++j) laughs += "&lol" + (i > 1 ? std::to_string(i - 1) : "") + ";";
    laughs += "\">";
  }
  // The title refers to lol9, so a reader that expands entities would have to build the whole text
  // to get the recipe's name.
  laughs += "]>\n<recipeml><recipe><head><title>&lol9;</title></head></recipe></recipeml>";
  const std::pair<const char*, std::string> cases[] = {
      {"billion laughs", laughs},
      {"an external entity",
       "<?xml version=\"1.0\"?>\n<!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\n"
       "<recipeml><recipe><head><title>&x;</title></head></recipe></recipeml>"},
      {"XML cut short", "<?xml version=\"1.0\"?>\n<gourmetDoc><recipe><title>Half"},
      {"XML nested without end", "<?xml version=\"1.0\"?>\n<recipeml>" +
                                     [] {
                                       std::string s;
                                       // Opens 5000 elements and closes none, so the reader meets
                                       // great depth as well as a missing end.
                                       for (int i = 0; i < 5000; ++i) s += "<ing-div>";
                                       return s;
                                     }()},
  };
  TempDir dir;
  for (const auto& [what, text] : cases) {
    SCOPED_TRACE(what);
    const auto file = dir / "in.xml";
    testing_support::write_file(file, text);
    auto source = open_recipe_file(file.string());
    SourceItem item;
    // Not even a skipped item may come out: the document as a whole is refused, including the cut
    // one whose title had already begun.
    EXPECT_FALSE(source->next(item));
    const std::string why = source->nothing_found();
    EXPECT_NE(why.find("cannot be read as recipes"), std::string::npos) << why;
    // The message must not repeat the path that the external entity points to.
    EXPECT_EQ(why.find("etc/passwd"), std::string::npos) << why;
  }
}

}  // namespace
