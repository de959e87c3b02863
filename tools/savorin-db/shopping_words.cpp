#include "tools/savorin-db/shopping_words.h"

#include "store/language_choice.h"
#include "tools/savorin-db/language.h"

namespace savorin_db {

namespace {

// The words the list writes (savorin::plan::translated_words()), marked for
// the catalogue.
[[maybe_unused]] constexpr const char* kWords[] = {
    N_("teaspoon"),      N_("teaspoons"),
    N_("tablespoon"),    N_("tablespoons"),
    N_("fluid ounce"),   N_("fluid ounces"),
    N_("cup"),           N_("cups"),
    N_("pint"),          N_("pints"),
    N_("quart"),         N_("quarts"),
    N_("gallon"),        N_("gallons"),
    N_("ounce"),         N_("ounces"),
    N_("pound"),         N_("pounds"),
    N_("pinch"),         N_("pinches"),
    N_("dash"),          N_("dashes"),
    N_("drop"),          N_("drops"),
    N_("clove"),         N_("cloves"),
    N_("can"),           N_("cans"),
    N_("package"),       N_("packages"),
    N_("stick"),         N_("sticks"),
    N_("slice"),         N_("slices"),
    N_("bunch"),         N_("bunches"),
    N_("sprig"),         N_("sprigs"),
    N_("piece"),         N_("pieces"),
    N_("each"),          N_("small"),
    N_("smalls"),        N_("medium"),
    N_("mediums"),       N_("large"),
    N_("larges"),        N_("head"),
    N_("heads"),         N_("jar"),
    N_("jars"),          N_("bottle"),
    N_("bottles"),       N_("box"),
    N_("boxes"),         N_("bag"),
    N_("bags"),          N_("container"),
    N_("containers"),    N_("envelope"),
    N_("envelopes"),     N_("leaf"),
    N_("leafs"),         N_("handful"),
    N_("handfuls"),      N_("stalk"),
    N_("stalks"),        N_("cube"),
    N_("cubes"),         N_("sheet"),
    N_("sheets"),        N_("carton"),
    N_("cartons"),       N_("glass"),
    N_("inch"),          N_("inches"),
    N_("Produce"),       N_("Dairy"),
    N_("Meat and fish"), N_("Bakery"),
    N_("Pantry"),        N_("Spices"),
    N_("Frozen"),        N_("Other"),
    N_("%1, to taste"),  N_("%1 is no longer in %2"),
    N_("Own items"),     N_("Lines not understood"),
};

std::string translated(const std::string& english) {
  return i18n(english.c_str());
}

}  // namespace

savorin::plan::ListWords shopping_words() {
  // Each of savorin-db's languages writes 1,5 where English writes 1.5.
  return savorin::plan::translated_words(translated, i18n("1.5")[1]);
}

std::string missing_sentence(const std::string& name, const std::string& category) {
  return savorin::language::fill(i18n(savorin::plan::ListWords{}.missing.c_str()),
                                 {name, category});
}

}  // namespace savorin_db
