// The search's matching rules as tables: which recipes typed text finds, the
// words it is read as, and what is highlighted. Each match case is checked
// two ways: reading the texts word by word, and through the index.

#include "store/search/text_fold.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "store/search/recipe_index.h"

namespace savorin::search {
namespace {

// The fields and the typed text are C strings that get turned into string views and strings, so a
// field left out is written "" and not null. rule only labels a failure.
struct MatchCase {
  const char* rule;
  std::array<const char*, 4> fields;  // name, author, ingredients, instructions
  const char* typed;
  bool found;
};

// Each typed word has to start some word of the recipe, and each may do so in another field. A
// word may also start after an apostrophe or hyphen, but not after the slash in "1/2".
// "all-purpose" typed is the single word "allpurpose", so the stored "all purpose", two words, is
// not found. The "Zucker" literal is split in two because the c after \xad would otherwise be read
// as another hex digit.
const MatchCase kMatchCases[] = {
    {"words in any order", {"Tomato Basil Soup", "", "", ""}, "soup tomato", true},
    {"prefixes of words", {"Tomato Basil Soup", "", "", ""}, "tom ba", true},
    {"inside a word is not a start", {"Tomato Basil Soup", "", "", ""}, "mato", false},
    {"every word is needed", {"Tomato Basil Soup", "", "", ""}, "tomato cream", false},
    {"one word in each field",
     {"Onion Soup", "Mary Smith", "2 onions", "Simmer gently"},
     "simmer smith onions soup",
     true},
    {"a word does not run across fields", {"Tomato", "Soup", "", ""}, "tomatosoup", false},
    {"typed in capitals", {"tomato soup", "", "", ""}, "TOMATO", true},
    {"stored in capitals", {"TOMATO SOUP", "", "", ""}, "tomato", true},
    {"accents typed, none stored", {"Creme brulee", "", "", ""}, "crème brûlée", true},
    {"accents stored, none typed", {"Crème Brûlée", "", "", ""}, "creme brulee", true},
    {"é è ê all fold to e", {"été, fête, père", "", "", ""}, "ete fete pere", true},
    {"accent on another letter", {"Crème", "", "", ""}, "cramé", false},
    {"a combining accent", {"Cre\xcc\x80me", "", "", ""}, "crème", true},
    {"ß typed as ss", {"Straße", "", "", ""}, "strasse", true},
    {"ß in a prefix", {"Straße", "", "", ""}, "stras", true},
    {"ß typed, ss stored", {"STRASSE", "", "", ""}, "straß", true},
    {"letters without a decomposition",
     {"Smørrebrød", "Łukasz", "Œufs, Æbleskiver", "þorramatur, Đorđe"},
     "smorrebrod lukasz oeufs aebleskiver thorramatur dorde",
     true},
    {"Latin Extended-A",
     {"Ğözleme, Şiş, Čevapčići, Żurek", "", "", ""},
     "gozleme sis cevapcici zurek",
     true},
    {"Greek case, accents and final sigma", {"ΦΑΚΈΣ ΣΟΎΠΑ", "", "", ""}, "φακες σουπα", true},
    {"Cyrillic case", {"Борщ, Ёлка", "", "", ""}, "БОРЩ елк", true},
    {"full-width letters", {"ＴＯＦＵ", "", "", ""}, "tofu", true},
    {"punctuation around words", {"", "", "salt, (pepper); oil.", ""}, "pepper oil salt", true},
    {"apostrophe joins", {"Grandma's Pie", "", "", ""}, "grandmas", true},
    {"apostrophe typed", {"Grandma’s Pie", "", "", ""}, "grandma's", true},
    {"a word starts after an apostrophe", {"Soupe à l'oignon", "", "", ""}, "oignon", true},
    {"hyphen joins", {"", "", "all-purpose flour", ""}, "allpurpose", true},
    {"a word starts after a hyphen", {"", "", "all-purpose flour", ""}, "purpose", true},
    {"hyphenated typed, spaced stored", {"", "", "all purpose flour", ""}, "all-purpose", false},
    {"doubled hyphen separates", {"salt--pepper", "", "", ""}, "saltpepper", false},
    {"a fraction is one word", {"", "", "1/2 cup milk", ""}, "1/2 cup", true},
    {"inside a fraction is not a start", {"", "", "1/2 cup milk", ""}, "2", false},
    {"a decimal is one word", {"", "", "1.5 kg flour", ""}, "1.5", true},
    {"digits and letters apart", {"", "", "", "Bake at 180°C"}, "180 c", true},
    {"soft hyphen ignored",
     {"Zu\xc2\xad"
      "cker",
      "", "", ""},
     "zucker",
     true},
    {"each ideograph is a word", {"親子丼", "", "", ""}, "丼 親", true},
    {"an ideograph not there", {"親子丼", "", "", ""}, "鶏", false},
    {"invalid UTF-8 separates", {"bad\xffword", "", "", ""}, "word", true},
    {"no match", {"Tomato Basil Soup", "Mary", "tomatoes", "simmer"}, "xyz", false},
    {"empty input finds everything", {"Tomato Soup", "", "", ""}, "", true},
    {"only punctuation finds everything", {"Tomato Soup", "", "", ""}, " -- , !", true},
};

TEST(SearchRules, TypedTextFindsTheRecipesTheRulesSay) {
  for (const MatchCase& c : kMatchCases) {
    const std::vector<std::string> words = query_words(c.typed);
    std::vector<std::string_view> texts(c.fields.begin(), c.fields.end());
    EXPECT_EQ(texts_match(texts, words), c.found) << c.rule;

    // The index is built in memory from this one recipe, so the answer is either one number or
    // none.
    auto index = RecipeIndex::from_recipes(
        {{"Category", {{c.fields[0], c.fields[1], c.fields[2], c.fields[3]}}}});
    EXPECT_EQ(index->find(words).size(), c.found ? 1u : 0u) << c.rule << " (index)";
  }
}

// The words come in the order first typed, and doubles are dropped after folding, which is why
// "salt salt SALT" gives one. A slash, colon or comma with a digit on both sides stays in the
// word: "1/2" is whole, while "1/ 2." gives "1" and "2". Quotes and hyphens at the edge of a word
// are dropped.
TEST(SearchRules, TypedTextIsReadAsFoldedWordsEachOnce) {
  const struct {
    const char* typed;
    std::vector<std::string> words;
  } cases[] = {
      {"  Crème  BRÛLÉE ", {"creme", "brulee"}},
      {"salt salt SALT", {"salt"}},
      {"Grandma's all-purpose", {"grandmas", "allpurpose"}},
      {"1/2 10:30 1,5", {"1/2", "10:30", "1,5"}},
      {"1/ 2.", {"1", "2"}},
      {"'quoted' -dash-", {"quoted", "dash"}},
      {"ΣΟΦΊΑ straße", {"σοφια", "strasse"}},
      {"", {}},
      {"?!- ,", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(query_words(c.typed), c.words) << c.typed;
}

// The ranges point into the text as stored, though matching is done on folded words, so they have
// to cover whole characters. "stras" ends in the middle of ß, which folds to "ss", and the whole ß
// is covered; "allp" covers "all-p" with its hyphen; a combining accent goes with its letter.
TEST(SearchRules, HighlightsCoverWhatEachTypedWordMatched) {
  const struct {
    const char* text;
    const char* typed;
    // The pieces in text order. "tom tomato" on "tomatoes" gives one piece, the longer "tomato",
    // so overlapping matches are shown once.
    std::vector<std::string> highlighted;
  } cases[] = {
      {"Crème brûlée", "creme bru", {"Crème", "brû"}},
      {"Tomato and tomatoes", "tomato", {"Tomato", "tomato"}},
      {"tomatoes", "tom tomato", {"tomato"}},
      {"Grandma's pie", "grandma", {"Grandma"}},
      {"Grandma's pie", "grandmas", {"Grandma's"}},
      {"all-purpose", "purp", {"purp"}},
      {"all-purpose", "allp", {"all-p"}},
      {"Straße", "stras", {"Straß"}},
      {"e\xcc\x81te\xcc\x81", "ete", {"e\xcc\x81te\xcc\x81"}},
      {"1/2 cup", "1/2", {"1/2"}},
      {"soup", "x", {}},
      {"soup", "", {}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> got;
    const std::string_view text = c.text;
    // begin and end count bytes, with end one past the last: in "Crème brûlée" the first piece
    // runs from 0 to 6, since è takes two bytes.
    for (TextRange r : highlight_ranges(text, query_words(c.typed)))
      got.emplace_back(text.substr(r.begin, r.end - r.begin));
    EXPECT_EQ(got, c.highlighted) << c.text << " / " << c.typed;
  }
}

// from_recipes keeps the order it is given, so "Breads" stays last. Recipes are numbered from 0
// across categories and "Empty" takes no number: Onion Soup is 0, Leek Soup 1, Onion Bread 2 and
// Rye 3.
TEST(SearchRules, IndexKeepsTheTreeOrderAndNames) {
  auto index = RecipeIndex::from_recipes({
      {"Soups", {{"  Onion Soup ", "", "onions", ""}, {"Leek Soup ", "", "leeks, onion", ""}}},
      {"Empty", {}},
      {"Breads", {{"Onion Bread ", "", "", ""}, {"Rye", "", "", ""}}},
  });
  ASSERT_EQ(index->recipe_count(), 4u);
  const std::vector<std::uint32_t> found = index->find(query_words("onion"));
  std::vector<std::string> shown;
  for (std::uint32_t r : found)
    shown.push_back(index->category_name(index->category_of(r)) + "/" +
                    std::string(index->recipe_name(r)));
  EXPECT_EQ(shown, (std::vector<std::string>{"Soups/Onion Soup", "Soups/Leek Soup",
                                             "Breads/Onion Bread"}));
  EXPECT_EQ(index->find({}).size(), 4u);

  // A cache carried from keystroke to keystroke gives the same answers.
  FindCache cache;
  // "onion b" leaves only Onion Bread, and the later "on" needs three recipes again, so a cache
  // that only narrowed its last answer would fail here. "leek" and "xyz" share no start with what
  // came before.
  for (const char* typed : {"o", "on", "oni", "onion b", "onion br", "on", "leek", "xyz"})
    EXPECT_EQ(index->find(query_words(typed), &cache), index->find(query_words(typed))) << typed;
}

}  // namespace
}  // namespace savorin::search
