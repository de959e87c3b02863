/*
 * Looks up the shopping list's fixed words in the user's language. The English text is itself the
 * key: kWords marks each text for the translation catalogue, and word() later asks for the same
 * text under the same context. translated() hands word() to the plan code as a callback and gets
 * back a filled plan::ListWords, while aisle() and missing() translate one heading or one sentence
 * at a time. Nothing is cached here, so each call looks its words up afresh.
 */
#include "ui/main/shopping_list_words.h"

#include <QCoreApplication>

#include "store/language_choice.h"
#include "store/plan/shopping_list.h"
#include "ui/main/language.h"

namespace savorin::shopping_words {

namespace {

// Must equal the context written out in each kWords entry. The extraction tool reads string
// literals from the source, so the entries cannot use this constant, and a change on one side
// alone would leave lookups asking under a context that holds none of these words.
constexpr const char* kContext = "savorin::list_words";

// The words the list writes, marked for translation: plan::unit_word()'s
// units (a metric symbol is the same in every language), the aisles'
// headings (plan::aisle_heading()) and the list's own phrases. savorin-db's
// catalogue takes them from here too (scripts/update-savorin-db-messages.sh).
[[maybe_unused]] constexpr const char* kWords[] = {
    QT_TRANSLATE_NOOP("savorin::list_words", "teaspoon"),
    QT_TRANSLATE_NOOP("savorin::list_words", "teaspoons"),
    QT_TRANSLATE_NOOP("savorin::list_words", "tablespoon"),
    QT_TRANSLATE_NOOP("savorin::list_words", "tablespoons"),
    QT_TRANSLATE_NOOP("savorin::list_words", "fluid ounce"),
    QT_TRANSLATE_NOOP("savorin::list_words", "fluid ounces"),
    QT_TRANSLATE_NOOP("savorin::list_words", "cup"),
    QT_TRANSLATE_NOOP("savorin::list_words", "cups"),
    QT_TRANSLATE_NOOP("savorin::list_words", "pint"),
    QT_TRANSLATE_NOOP("savorin::list_words", "pints"),
    QT_TRANSLATE_NOOP("savorin::list_words", "quart"),
    QT_TRANSLATE_NOOP("savorin::list_words", "quarts"),
    QT_TRANSLATE_NOOP("savorin::list_words", "gallon"),
    QT_TRANSLATE_NOOP("savorin::list_words", "gallons"),
    QT_TRANSLATE_NOOP("savorin::list_words", "ounce"),
    QT_TRANSLATE_NOOP("savorin::list_words", "ounces"),
    QT_TRANSLATE_NOOP("savorin::list_words", "pound"),
    QT_TRANSLATE_NOOP("savorin::list_words", "pounds"),
    QT_TRANSLATE_NOOP("savorin::list_words", "pinch"),
    QT_TRANSLATE_NOOP("savorin::list_words", "pinches"),
    QT_TRANSLATE_NOOP("savorin::list_words", "dash"),
    QT_TRANSLATE_NOOP("savorin::list_words", "dashes"),
    QT_TRANSLATE_NOOP("savorin::list_words", "drop"),
    QT_TRANSLATE_NOOP("savorin::list_words", "drops"),
    QT_TRANSLATE_NOOP("savorin::list_words", "clove"),
    QT_TRANSLATE_NOOP("savorin::list_words", "cloves"),
    QT_TRANSLATE_NOOP("savorin::list_words", "can"),
    QT_TRANSLATE_NOOP("savorin::list_words", "cans"),
    QT_TRANSLATE_NOOP("savorin::list_words", "package"),
    QT_TRANSLATE_NOOP("savorin::list_words", "packages"),
    QT_TRANSLATE_NOOP("savorin::list_words", "stick"),
    QT_TRANSLATE_NOOP("savorin::list_words", "sticks"),
    QT_TRANSLATE_NOOP("savorin::list_words", "slice"),
    QT_TRANSLATE_NOOP("savorin::list_words", "slices"),
    QT_TRANSLATE_NOOP("savorin::list_words", "bunch"),
    QT_TRANSLATE_NOOP("savorin::list_words", "bunches"),
    QT_TRANSLATE_NOOP("savorin::list_words", "sprig"),
    QT_TRANSLATE_NOOP("savorin::list_words", "sprigs"),
    QT_TRANSLATE_NOOP("savorin::list_words", "piece"),
    QT_TRANSLATE_NOOP("savorin::list_words", "pieces"),
    QT_TRANSLATE_NOOP("savorin::list_words", "each"),
    QT_TRANSLATE_NOOP("savorin::list_words", "small"),
    QT_TRANSLATE_NOOP("savorin::list_words", "smalls"),
    QT_TRANSLATE_NOOP("savorin::list_words", "medium"),
    QT_TRANSLATE_NOOP("savorin::list_words", "mediums"),
    QT_TRANSLATE_NOOP("savorin::list_words", "large"),
    QT_TRANSLATE_NOOP("savorin::list_words", "larges"),
    QT_TRANSLATE_NOOP("savorin::list_words", "head"),
    QT_TRANSLATE_NOOP("savorin::list_words", "heads"),
    QT_TRANSLATE_NOOP("savorin::list_words", "jar"),
    QT_TRANSLATE_NOOP("savorin::list_words", "jars"),
    QT_TRANSLATE_NOOP("savorin::list_words", "bottle"),
    QT_TRANSLATE_NOOP("savorin::list_words", "bottles"),
    QT_TRANSLATE_NOOP("savorin::list_words", "box"),
    QT_TRANSLATE_NOOP("savorin::list_words", "boxes"),
    QT_TRANSLATE_NOOP("savorin::list_words", "bag"),
    QT_TRANSLATE_NOOP("savorin::list_words", "bags"),
    QT_TRANSLATE_NOOP("savorin::list_words", "container"),
    QT_TRANSLATE_NOOP("savorin::list_words", "containers"),
    QT_TRANSLATE_NOOP("savorin::list_words", "envelope"),
    QT_TRANSLATE_NOOP("savorin::list_words", "envelopes"),
    QT_TRANSLATE_NOOP("savorin::list_words", "leaf"),
    QT_TRANSLATE_NOOP("savorin::list_words", "leafs"),
    QT_TRANSLATE_NOOP("savorin::list_words", "handful"),
    QT_TRANSLATE_NOOP("savorin::list_words", "handfuls"),
    QT_TRANSLATE_NOOP("savorin::list_words", "stalk"),
    QT_TRANSLATE_NOOP("savorin::list_words", "stalks"),
    QT_TRANSLATE_NOOP("savorin::list_words", "cube"),
    QT_TRANSLATE_NOOP("savorin::list_words", "cubes"),
    QT_TRANSLATE_NOOP("savorin::list_words", "sheet"),
    QT_TRANSLATE_NOOP("savorin::list_words", "sheets"),
    QT_TRANSLATE_NOOP("savorin::list_words", "carton"),
    QT_TRANSLATE_NOOP("savorin::list_words", "cartons"),
    QT_TRANSLATE_NOOP("savorin::list_words", "glass"),
    QT_TRANSLATE_NOOP("savorin::list_words", "inch"),
    QT_TRANSLATE_NOOP("savorin::list_words", "inches"),
    QT_TRANSLATE_NOOP("savorin::list_words", "Produce"),
    QT_TRANSLATE_NOOP("savorin::list_words", "Dairy"),
    QT_TRANSLATE_NOOP("savorin::list_words", "Meat and fish"),
    QT_TRANSLATE_NOOP("savorin::list_words", "Bakery"),
    QT_TRANSLATE_NOOP("savorin::list_words", "Pantry"),
    QT_TRANSLATE_NOOP("savorin::list_words", "Spices"),
    QT_TRANSLATE_NOOP("savorin::list_words", "Frozen"),
    QT_TRANSLATE_NOOP("savorin::list_words", "Other"),
    QT_TRANSLATE_NOOP("savorin::list_words", "%1, to taste"),
    QT_TRANSLATE_NOOP("savorin::list_words", "%1 is no longer in %2"),
};

// Takes text known only at run time, which the extraction tool cannot see; that is why kWords has
// to list it. The match is on the exact text, so "cup" and "cups" are two separate entries, and a
// new unit or a reworded heading in the plan code needs its own entry in kWords.
std::string word(const std::string& english) {
  return language::tx(kContext, english.c_str());
}

}  // namespace

// Builds the whole set in one go: the plan code fills it by way of word(), then two headings are
// replaced with the window's. The result belongs to the caller and does not follow a later change
// of language.
plan::ListWords translated() {
  const QString point = language::numbers().decimalPoint();
  // The plan code takes the decimal mark as a single char, so only a comma is passed on as such.
  // Any other mark the locale may have, including one outside ASCII, becomes a point: 1.5 can come
  // out as "1,5" or "1.5", with no third form.
  plan::ListWords words = plan::translated_words(word, point == QStringLiteral(",") ? ',' : '.');
  // The window's own headings, in its own words.
  words.own_items = language::tx("savorin::ShoppingListWindow", "Own items");
  // Both headings are looked up under the window's context, since kWords does not hold them. They
  // are set after translated_words() so that they replace whatever it put in these fields.
  words.not_understood = language::tx("savorin::ShoppingListWindow", "Lines not understood");
  return words;
}

// The name is first turned into its English heading and only then translated, because the
// catalogue is keyed by headings such as "Produce" and not by the names passed in.
QString aisle(const char* name) {
  return QString::fromStdString(word(plan::aisle_heading(name)));
}

std::string missing(const std::string& name, const std::string& category) {
  // The English sentence is the default value of ListWords::missing, so that default and its
  // kWords entry must stay the same text. The name is passed first, for %1, and the category
  // second, for %2; as the places are numbered, a translation may swap them. Both are put in after
  // the lookup and so stay as the user typed them.
  return language::fill(word(plan::ListWords{}.missing), {name, category});
}

}  // namespace savorin::shopping_words
