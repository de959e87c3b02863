// Recipe web pages: schema.org Recipe in JSON-LD as real pages carry it,
// and plain text from values with markup and character references.

#include <gtest/gtest.h>

#include <filesystem>

#include "store/recipe_io/html_text.h"
#include "store/recipe_io/recipe_page.h"
#include "tests/support/test_support.h"

namespace {

using savorin::recipe_io::recipes_from_html;
using savorin::recipe_io::recipes_from_json;

// Puts each entry in its own ld+json script element, in the order given and with its text
// untouched, so a case can hand over broken JSON or an HTML comment exactly as a page would carry
// it.
std::string page(const std::vector<std::string>& scripts) {
  std::string html = "<!doctype html><html><head><title>T</title>";
  for (const auto& s : scripts) html += "<script type=\"application/ld+json\">" + s + "</script>";
  return html + "</head><body><p>Hello</p></body></html>";
}

// Each case compares the whole list of names, so a missed recipe, an extra one or a change of
// order fails. In the case with several scripts, "{broken" sits between two readable ones, and "D"
// must still be found after it.
TEST(RecipePage, FindsRecipesWhereverPagesPutThem) {
  struct Case {
    const char* name;
    std::vector<std::string> scripts;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"a Recipe at the top", {R"({"@type":"Recipe","name":"A"})"}, {"A"}},
      {"in @graph, among other things",
       {R"({"@context":"https://schema.org","@graph":[{"@type":"WebSite","name":"S"},)"
        R"({"@type":"Recipe","name":"B"}]})"},
       {"B"}},
      {"a top-level array",
       {R"([{"@type":"Person","name":"P"},{"@type":"Recipe","name":"C"}])"},
       {"C"}},
      {"several scripts, one broken",
       {R"({"@type":"Organization"})", "{broken", R"({"@type":"Recipe","name":"D"})"},
       {"D"}},
      {"a type list and a schema prefix",
       {R"({"@type":["NewsArticle","Recipe"],"name":"E"})",
        R"({"@type":"http://schema.org/Recipe","name":"F"})"},
       {"E", "F"}},
      {"nested in a page's main entity",
       {R"({"@type":"WebPage","mainEntity":{"@type":"Recipe","name":"G"}})"},
       {"G"}},
      {"in a comment inside the script",
       {"<!--\n{\"@type\":\"Recipe\",\"name\":\"H\"}\n-->"},
       {"H"}},
      {"no recipe", {R"({"@type":"Article","name":"I"})"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto got = recipes_from_html(page(c.scripts));
    std::vector<std::string> names;
    for (const auto& r : got.recipes) names.push_back(r.name);
    EXPECT_EQ(names, c.names);
  }
  // Script elements of other types are never read as data.
  auto other = recipes_from_html(
      R"(<script>var x = {"@type":"Recipe","name":"no"};</script><script type="text/plain">{"@type":"Recipe"}</script>)");
  // Both script elements hold Recipe text, but neither is ld+json. The count of 0 shows that they
  // were passed over, not read and found to hold no recipe.
  EXPECT_TRUE(other.recipes.empty());
  EXPECT_EQ(other.scripts, 0);
}

// Runs JSON straight through the reader, without a page around it. The expected values are the
// final field text: lines joined with CRLF, steps numbered, and a field that the JSON lacks left
// as an empty string.
TEST(RecipePage, TheFourFields) {
  struct Case {
    const char* name;
    std::string json;
    std::string author, ingredients, instructions;
  };
  const Case cases[] = {
      {"text instructions, author as text",
       R"({"@type":"Recipe","name":"A","author":"Ann","recipeIngredient":["1 cup flour","2 eggs"],)"
       R"("recipeInstructions":"Mix the flour.\nAdd the eggs."})",
       "Ann", "1 cup flour\r\n2 eggs", "1. Mix the flour.\r\n2. Add the eggs."},
      {"HowToStep list, author object, a yield given twice",
       R"({"@type":"Recipe","name":"A","author":{"@type":"Person","name":"Bo"},"recipeYield":["4","4 servings"],)"
       R"("recipeIngredient":["x"],"recipeInstructions":[{"@type":"HowToStep","text":"One."},)"
       R"({"@type":"HowToStep","name":"Two short","text":"Two."}]})",
       "Bo", "Yield: 4 servings\r\nx", "1. One.\r\n2. Two."},
      {"HowToSection lists, authors as a list, numbering of their own taken off",
       R"({"@type":"Recipe","name":"A","author":[{"name":"Al"},"Cy",{"name":"Al"}],"recipeInstructions":[)"
       R"({"@type":"HowToSection","name":"Dough","itemListElement":[{"@type":"HowToStep","text":"1. Knead."}]},)"
       R"({"@type":"HowToSection","name":"Bake","itemListElement":[{"@type":"HowToStep","text":"Step 2: Bake."},)"
       R"({"@type":"HowToStep","text":"Cool."}]}]})",
       "Al, Cy", "", "Dough\r\n1. Knead.\r\n\r\nBake\r\n2. Bake.\r\n3. Cool."},
      {"markup and character references in values",
       R"({"@type":"Recipe","name":"Fish &amp; Chips &#8211; the &quot;real&quot; way","author":"Zo&euml;",)"
       R"("recipeIngredient":["2 <b>large</b> potatoes","&lt; 1 tsp salt","1&frac12; cups&nbsp;beer"],)"
       R"("recipeInstructions":"<ol><li>Cut the potatoes.</li><li>Fry &amp; serve.</li></ol>"})",
       "Zoë", "2 large potatoes\r\n< 1 tsp salt\r\n1½ cups beer",
       "1. Cut the potatoes.\r\n2. Fry & serve."},
      {"markup escaped once more, and an ingredient with a line break",
       R"({"@type":"Recipe","name":"A","recipeIngredient":"1 egg<br>2 cups milk",)"
       R"("recipeInstructions":"&lt;p&gt;Whisk.&lt;/p&gt;&lt;p&gt;Rest.&lt;/p&gt;"})",
       "", "1 egg\r\n2 cups milk", "1. Whisk.\r\n2. Rest."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto got = recipes_from_json(c.json);
    // ASSERT stops the test here when no recipe was found, since the checks below index element 0.
    ASSERT_EQ(got.recipes.size(), 1u);
    EXPECT_EQ(got.recipes[0].author, c.author);
    // A yield is the first line of the ingredients. When it is given twice, as "4" and "4
    // servings", one line remains: "Yield: 4 servings".
    EXPECT_EQ(got.recipes[0].ingredients, c.ingredients);
    // Numbers that the steps bring along are removed before new ones are given, and the count runs
    // on across sections. "1. Knead." stays step 1 under Dough, "Step 2: Bake." becomes "2. Bake."
    // under Bake, and "Cool." becomes step 3.
    EXPECT_EQ(got.recipes[0].instructions, c.instructions);
  }
  // Index 3 is the case with markup and character references, so a case inserted before it would
  // make this line check another recipe's name.
  EXPECT_EQ(recipes_from_json(cases[3].json).recipes[0].name, "Fish & Chips – the \"real\" way");
}

// The recipe comes before the person it refers to, so the "#ana" reference has to be resolved
// against the whole graph, not just the objects read so far.
TEST(RecipePage, AuthorsNamedByReference) {
  auto got =
      recipes_from_json(R"({"@graph":[{"@type":"Recipe","name":"R","author":{"@id":"#ana"}},)"
                        R"({"@type":"Person","@id":"#ana","name":"Ana Ortiz"}]})");
  ASSERT_EQ(got.recipes.size(), 1u);
  EXPECT_EQ(got.recipes[0].author, "Ana Ortiz");
}

TEST(RecipePage, SavedPageAndJsonFile) {
  const auto data = std::filesystem::path(SAVORIN_SOURCE_DIR) / "tests/recipe_io/data";
  auto html = recipes_from_html(
      savorin::recipe_io::page_text(testing_support::read_file(data / "page_graph.html")));
  // The page has two ld+json scripts but gives one recipe: scripts counts the elements read,
  // whether or not a recipe was in them.
  EXPECT_EQ(html.scripts, 2);
  ASSERT_EQ(html.recipes.size(), 1u);
  const auto& r = html.recipes[0];
  EXPECT_EQ(r.name, "Weeknight Lemon Chicken & Rice");
  EXPECT_EQ(r.author, "Ana Ortiz");
  EXPECT_EQ(r.ingredients,
            "Yield: 4 servings\r\n1 1/2 lb chicken thighs\r\n2 lemons, juiced\r\n"
            "1 cup long-grain rice\r\nSalt & pepper");
  // Sections are separated by a blank line, and numbering does not restart, so the rice step is
  // number 3.
  EXPECT_EQ(r.instructions,
            "For the chicken\r\n1. Season the chicken with salt & pepper.\r\n"
            "2. Brown it in a hot pan, 5 minutes a side.\r\n\r\nFor the rice\r\n"
            "3. Simmer the rice with the lemon juice for 18 minutes.");

  auto json = recipes_from_json(testing_support::read_file(data / "recipes.json"));
  ASSERT_EQ(json.recipes.size(), 2u);
  EXPECT_EQ(json.recipes[0].author, "Sam Lee, Kim Park");
  EXPECT_EQ(json.recipes[0].instructions,
            "1. Whisk everything together.\r\n2. Fry in a buttered pan until golden.");
  EXPECT_EQ(json.recipes[1].name, "Tea");
}

// Input that cannot be read is reported through unreadable and problem, not by an exception. The
// 100000 open brackets would exhaust the stack of a reader that recursed without a depth limit.
TEST(RecipePage, HostileJsonIsRefusedNotFollowed) {
  std::string deep(100000, '[');
  auto got = recipes_from_json(deep);
  EXPECT_TRUE(got.recipes.empty());
  EXPECT_EQ(got.unreadable, 1);
  EXPECT_NE(got.problem.find("nested too deeply"), std::string::npos) << got.problem;
  // This text ends inside a string value, so the recipe it began is not delivered in part; the
  // input counts as one unreadable piece.
  EXPECT_EQ(recipes_from_json("{\"@type\": \"Recipe\", \"name\": \"x").unreadable, 1);
  // Lenient where pages are sloppy: trailing commas.
  EXPECT_EQ(recipes_from_json(R"({"@type":"Recipe","name":"ok",})").recipes.size(), 1u);
}

TEST(RecipePage, PageBytesInEitherCharacterSet) {
  // The byte order mark is dropped and the rest kept as UTF-8. The literal is split because a hex
  // escape takes in every hex digit that follows: "\xBF" directly before "Caf" would swallow those
  // letters.
  EXPECT_EQ(savorin::recipe_io::page_text("\xEF\xBB\xBF"
                                          "Caf\xC3\xA9"),
            "Café");
  // E9 followed by a space is not valid UTF-8, so the bytes are read as Windows-1252, where E9 is
  // é and 93 and 94 are curly quotes.
  EXPECT_EQ(savorin::recipe_io::page_text("Caf\xE9 \x93ok\x94"), "Café “ok”");
}

TEST(HtmlText, PlainTextOfMarkup) {
  using savorin::recipe_io::html_to_text;
  // With false as the second argument, each run of white space, line breaks included, becomes one
  // space, and the ends are trimmed.
  EXPECT_EQ(html_to_text("  a <i>b</i>\n c  ", false), "a b c");
  // With true, paragraph ends and br elements become CRLF, but no break is left at the end of the
  // text.
  EXPECT_EQ(html_to_text("<p>a</p><p>b<br/>c</p>", true), "a\r\nb\r\nc");
  // A "<" followed by a space does not start a tag, so comparisons in plain text survive.
  EXPECT_EQ(html_to_text("2 < 3 and 5 > 4", false), "2 < 3 and 5 > 4");
  // Decimal 233 and hex E8 give é and è. An unknown name, and a reference without its semicolon,
  // stay as they were written.
  EXPECT_EQ(html_to_text("&#233;&#xE8;&unknown;&amp", false), "éè&unknown;&amp");
  // A comment disappears without leaving a space, so the letters around it join.
  EXPECT_EQ(html_to_text("a<!-- hidden -->b", false), "ab");
}

}  // namespace
