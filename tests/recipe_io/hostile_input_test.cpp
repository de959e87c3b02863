// Inputs made to cost far more than their size: references that repeat or
// loop, long runs of '&' or '<', JSON of tiny values, characters no value
// may hold. Each must end soon with a bounded result or a clear refusal.
// The time bounds are generous guards against runaway work, not speed
// measurements.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "store/category_schema.h"
#include "store/jet/database.h"
#include "store/jet/error.h"
#include "store/recipe_io/html_text.h"
#include "store/recipe_io/json.h"
#include "store/recipe_io/recipe_import.h"
#include "store/recipe_io/recipe_page.h"
#include "store/recipe_io/recipe_source.h"
#include "tests/support/test_support.h"

namespace {

using namespace savorin::recipe_io;
using Clock = std::chrono::steady_clock;

constexpr auto kGuard = std::chrono::seconds(20);

// Runs f to its end and only then compares the time, so a slow call is reported, not cut short.
// The check is an EXPECT because a fatal ASSERT can only be used in a function returning void, and
// callers need the result.
template <typename F>
auto within_guard(F&& f) {
  const auto start = Clock::now();
  auto result = f();
  EXPECT_LT(Clock::now() - start, kGuard);
  return result;
}

// Reserves the whole length first, so building several megabytes does not keep regrowing the
// string.
std::string repeat(std::string_view piece, std::size_t times) {
  std::string out;
  out.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) out += piece;
  return out;
}

TEST(HostileInput, ReferencesAreFollowedOncePerWalk) {
  struct Case {
    const char* name;
    std::string json;
    std::string author, instructions;
  };
  // In the pair of sections, A is entered first and leads to B. B's reference back to A adds
  // nothing, as A is already being walked, so B gives only "Boil.", and "Stir." follows on the way
  // back out. The step numbers run on across both sections: 1 for Boil, 2 for Stir.
  const Case cases[] = {
      {"a section whose steps are itself, three times over",
       R"({"@context":"https://schema.org","@graph":[{"@type":"Recipe","name":"Loop",)"
       R"("recipeInstructions":{"@id":"#s"}},{"@id":"#s","@type":"HowToSection","name":"S",)"
       R"("itemListElement":[{"@id":"#s"},{"@id":"#s"},{"@id":"#s"}]}]})",
       "", "S"},
      {"two sections referring to each other",
       R"({"@graph":[{"@type":"Recipe","name":"Ping","recipeInstructions":[{"@id":"a"}]},)"
       R"({"@id":"a","@type":"HowToSection","name":"A","itemListElement":[{"@id":"b"},"Stir."]},)"
       R"({"@id":"b","@type":"HowToSection","name":"B","itemListElement":[{"@id":"a"},"Boil."]}]})",
       "", "A\r\n\r\nB\r\n1. Boil.\r\n2. Stir."},
      {"one step referred to twice gives it once",
       R"({"@graph":[{"@type":"Recipe","name":"Twice","recipeInstructions":[{"@id":"t"},{"@id":"t"}]},)"
       R"({"@id":"t","@type":"HowToStep","text":"Taste."}]})",
       "", "1. Taste."},
      {"an author referred to twice",
       R"({"@graph":[{"@type":"Recipe","name":"Who","author":[{"@id":"p"},{"@id":"p"}]},)"
       R"({"@id":"p","@type":"Person","name":"Ann"}]})",
       "Ann", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const PageRecipes got = within_guard([&] { return recipes_from_json(c.json); });
    // Fatal, because the next checks index recipes[0].
    ASSERT_EQ(got.recipes.size(), 1u);
    EXPECT_EQ(got.recipes[0].author, c.author);
    EXPECT_EQ(got.recipes[0].instructions, c.instructions);
    EXPECT_TRUE(got.refused.empty());
  }
}

TEST(HostileInput, MarkupScansAreLinear) {
  // Quadratic scans took minutes on these; a linear one takes milliseconds.
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"ampersands", std::string(4u << 20, '&')},
      {"unclosed tags", repeat("<b", 2u << 20)},
      {"unclosed tags before one close", repeat("<b ", 1u << 20) + ">"},
      {"references without their semicolon", repeat("&amp", 1u << 20)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the time is checked; the text returned is dropped.
    within_guard([&] { return html_to_text(c.text, true); });
  }
  // The bounded look-ahead still reads every reference it used to.
  EXPECT_EQ(html_to_text("Fish &amp; chips &#x2014; &frac12; &bogus; & so on &#8230;", false),
            "Fish & chips \u2014 \u00BD &bogus; & so on \u2026");
  // A '<' followed by a blank opens no tag and stays as text. The end of the paragraph becomes a
  // line break, while the bold tags leave nothing behind.
  EXPECT_EQ(html_to_text("<p>One</p><b>two</b> < three >", true), "One\r\ntwo < three >");
}

TEST(HostileInput, MemoryStaysWithinAFewTimesTheInput) {
  // Each value takes two bytes of text, so about 4 MiB of input holds 2,097,153 numbers.
  const std::string zeros = "[" + repeat("0,", 2u << 20) + "0]";
  const std::string many_empty = R"({"@type":"Recipe","name":"N","recipeIngredient":[)" +
                                 repeat(R"("",)", 1u << 20) + "\"\"]}";
  // One big instruction object, repeated into every one of many recipes.
  std::string shared = R"({"@graph":[{"@id":"big","@type":"HowToStep","text":")" +
                       std::string(256u << 10, 'x') + "\"}";
  // Each of these recipes costs a few dozen bytes of input but refers to 262,144 characters of
  // step text: 200 copies would come to 50 MiB, from an input under 300 KB.
  for (int i = 0; i < 200; ++i) {
    shared += R"(,{"@type":"Recipe","name":"R","recipeInstructions":{"@id":"big"}})";
  }
  shared += "]}";
  // zeros and many_empty are const and shared is not, so the cast gives the list the single
  // pointer type that its deduction needs.
  for (const std::string* json : {&zeros, &many_empty, static_cast<const std::string*>(&shared)}) {
    const PageRecipes got = within_guard([&] { return recipes_from_json(*json); });
    // The refusal covers the input as a whole: the well-formed recipes in it are not returned
    // either.
    EXPECT_TRUE(got.recipes.empty());
    EXPECT_NE(got.refused.find("far more room than its size"), std::string::npos);
  }

  // Real recipe data, terse and larger than the allowance every input
  // gets, is read.
  std::string book = "[";
  for (int i = 0; i < 20000; ++i) {
    book += std::string(i ? "," : "") + R"({"@type":"Recipe","name":"Pancakes )" +
            std::to_string(i) +
            R"(","recipeIngredient":["egg","milk","flour","salt","sugar","butter","oil"],)"
            R"("recipeInstructions":["Mix.","Fry."]})";
  }
  book += "]";
  // If the book fitted in the flat allowance, the checks below would not show that the budget
  // grows with the input. It is about 3 MB, at some 150 bytes a recipe.
  ASSERT_GT(book.size(), kWorkAllowance);
  const PageRecipes got = recipes_from_json(book);
  EXPECT_EQ(got.recipes.size(), 20000u);
  EXPECT_TRUE(got.refused.empty());
  EXPECT_LE(got.bytes, work_budget(book.size()));

  // A page refused for its cost says so, naming the page.
  try {
    page_source(zeros, "https://example.org/zeros");
    ADD_FAILURE() << "the page was read";
  } catch (const jet::Error& e) {
    // rfind from position 0 can match only at the very start, so this checks a prefix and leaves
    // the rest of the message free.
    EXPECT_EQ(std::string(e.what()).rfind("https://example.org/zeros holds recipe data", 0), 0u)
        << e.what();
  }
}

TEST(HostileInput, AReadStopsWhenAsked) {
  const auto always = [] { return true; };
  const std::string one = R"({"@type":"Recipe","name":"A"})";
  // 131,072 strings stand ahead of the one recipe. They are passed over when the read is allowed
  // to finish, which is why the count below is 1.
  const std::string many = "[" + repeat(R"("a line of an ingredient list",)", 1u << 17) + one + "]";
  // Even a single tiny recipe has to ask at least once before it is returned.
  EXPECT_THROW(recipes_from_json(one, always), Stopped);
  EXPECT_THROW(parse_json(many, nullptr, nullptr, always), Stopped);
  EXPECT_THROW(page_source("<script type=\"application/ld+json\">" + one, "page", always), Stopped);
  // Without a stop, the same reads finish.
  EXPECT_EQ(recipes_from_json(many).recipes.size(), 1u);

  // Between MealMaster recipes lies text of any length, read as a stream:
  // the import stops there too, as cancelled, with nothing stored.
  testing_support::TempDir dir;
  const std::string db_path = (dir.path() / "Recipe.mdb").string();
  jet::CreateDatabase(db_path);
  auto db = jet::OpenDatabase(db_path);
  db->TableDefs().Append(savorin::category_table_def(*db, "Soups"));
  // 300,000 bytes without a recipe header, so the stop has to be noticed between recipes.
  testing_support::write_file(dir.path() / "junk.txt", repeat("no recipe here\n", 20000));
  auto source = open_recipe_file((dir.path() / "junk.txt").string(), always);
  // Unlike the direct reads above, the import does not let Stopped escape; it reports the stop in
  // its result.
  EXPECT_TRUE(import_recipes(*db, "Soups", *source).cancelled);
  EXPECT_EQ(db->OpenRecordset("Soups")->RecordCount(), 0);
}

TEST(HostileInput, NulIsRefusedOnEveryImportPath) {
  testing_support::TempDir dir;
  const std::string db_path = (dir.path() / "Recipe.mdb").string();
  jet::CreateDatabase(db_path);
  {
    // The inner scope drops this handle before the loop opens the same database again.
    auto db = jet::OpenDatabase(db_path);
    db->TableDefs().Append(savorin::category_table_def(*db, "Soups"));
  }
  // Both files spell the NUL as a JSON escape, so neither holds a raw zero byte; the character
  // appears only once the JSON is decoded.
  const struct {
    const char* name;
    std::string file, bytes;
  } cases[] = {
      {"JSON escape", "a.json",
       R"([{"@type":"Recipe","name":"Nul\u0000Name"},{"@type":"Recipe","name":"Good"}])"},
      {"page", "a.html",
       "<html><script type=\"application/ld+json\">{\"@type\":\"Recipe\",\"name\":\"Ok\","
       "\"recipeIngredient\":[\"a\\u0000b\"]}</script>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::write_file(dir.path() / c.file, c.bytes);
    auto source = open_recipe_file((dir.path() / c.file).string());
    auto db = jet::OpenDatabase(db_path);
    const ImportResult r = import_recipes(*db, "Soups", *source);
    ASSERT_EQ(r.skipped.size(), 1u);
    EXPECT_NE(r.skipped[0].text.find("NUL"), std::string::npos);
    // In the first case the NUL is in the name itself, so the name reported must not carry it
    // along.
    EXPECT_EQ(r.skipped[0].name.find('\0'), std::string::npos);
  }
  auto db = jet::OpenDatabase(db_path);
  auto rs = db->OpenRecordset("Soups");
  // Both imports went to the same table: one recipe from the first file, none from the second.
  ASSERT_EQ(rs->RecordCount(), 1);
  rs->MoveFirst();
  EXPECT_EQ(rs->Fields(0).Value().value_or(""), "Good ");
  // Other control characters are stored, as the CSV path stores them.
  EXPECT_TRUE(refused_characters("tab\there\x01\x1F\x7F").empty());
  // The length is given because a string built from the bare literal would end at the NUL and hold
  // just "a".
  EXPECT_FALSE(refused_characters(std::string("a\0b", 3)).empty());
}

}  // namespace
