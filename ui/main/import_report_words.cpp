/*
 * Turns an English sentence of the import's report into the loaded language by asking two
 * catalogues in turn. The table of marked texts has no effect at run time: it gives lupdate the
 * literals to collect, because translate() receives its text as a variable, which lupdate cannot
 * read. translate() asks the report's own context first and passes a text unknown there on to
 * messages::engine(). Both sides meet through the exact English wording, so a sentence changed
 * where it is produced must be changed in the table too, down to its full stop. Nothing is stored
 * between calls.
 */
#include "ui/main/import_report_words.h"

#include <QCoreApplication>

#include "ui/main/language.h"
#include "ui/main/messages.h"

namespace savorin::import_report {

namespace {

// The context for lookups at run time. It has to equal the literal context repeated in the marked
// texts below, because Qt finds an entry by context and source text together. The literal is
// written out there since lupdate reads the source code without evaluating constants. If the two
// drift apart, the catalogue still fills up with entries, but translate() misses them and the text
// goes on to the engine's lookup.
constexpr const char* kContext = "savorin::import_report";

// The texts of recipe_io::describe_import() and of the import's failures, marked for translation
// here for the window and savorin-db alike (its catalogue takes them from this file). A count's
// sentence comes in two: for one, and for more.
[[maybe_unused]] constexpr const char* kTexts[] = {
    QT_TRANSLATE_NOOP("savorin::import_report",
                      "The import was cancelled; nothing was added to %1."),
    QT_TRANSLATE_NOOP("savorin::import_report", "A trial run: nothing was stored."),
    QT_TRANSLATE_NOOP("savorin::import_report", "No recipe would be added to %1."),
    QT_TRANSLATE_NOOP("savorin::import_report", "No recipe was added to %1."),
    QT_TRANSLATE_NOOP("savorin::import_report", "1 recipe would be added to %2."),
    QT_TRANSLATE_NOOP("savorin::import_report", "%1 recipes would be added to %2."),
    QT_TRANSLATE_NOOP("savorin::import_report", "1 recipe added to %2."),
    QT_TRANSLATE_NOOP("savorin::import_report", "%1 recipes added to %2."),
    // Recipes filed into several categories: "2 to Soups, 1 to Cakes".
    QT_TRANSLATE_NOOP("savorin::import_report", "%1 to %2"),
    QT_TRANSLATE_NOOP("savorin::import_report", "1 recipe would be added: %2."),
    QT_TRANSLATE_NOOP("savorin::import_report", "%1 recipes would be added: %2."),
    QT_TRANSLATE_NOOP("savorin::import_report", "1 recipe added: %2."),
    QT_TRANSLATE_NOOP("savorin::import_report", "%1 recipes added: %2."),
    QT_TRANSLATE_NOOP("savorin::import_report", "New categories it would make: %1."),
    QT_TRANSLATE_NOOP("savorin::import_report", "New categories: %1."),
    // Where a recipe is in its source: a line of a text file, or its place.
    QT_TRANSLATE_NOOP("savorin::import_report", "line %1"),
    QT_TRANSLATE_NOOP("savorin::import_report", "line %1, \"%2\""),
    QT_TRANSLATE_NOOP("savorin::import_report", "recipe %1"),
    QT_TRANSLATE_NOOP("savorin::import_report", "recipe %1, \"%2\""),
    QT_TRANSLATE_NOOP("savorin::import_report", "1 recipe skipped:"),
    QT_TRANSLATE_NOOP("savorin::import_report", "%1 recipes skipped:"),
    // A skipped recipe: where, then why.
    QT_TRANSLATE_NOOP("savorin::import_report", "%1: %2"),
    QT_TRANSLATE_NOOP("savorin::import_report", "1 recipe already there, not added again:"),
    QT_TRANSLATE_NOOP("savorin::import_report", "%1 recipes already there, not added again:"),
    QT_TRANSLATE_NOOP("savorin::import_report", "%1 is in %2."),
    QT_TRANSLATE_NOOP("savorin::import_report",
                      "1 recipe renamed, because the category holds the name already:"),
    QT_TRANSLATE_NOOP("savorin::import_report",
                      "%1 recipes renamed, because the category holds the name already:"),
    QT_TRANSLATE_NOOP("savorin::import_report", "%1 is now \"%2\"."),
    QT_TRANSLATE_NOOP("savorin::import_report", "1 value cut to fit their fields:"),
    QT_TRANSLATE_NOOP("savorin::import_report", "%1 values cut to fit their fields:"),
    // A value cut: where, then the field's name.
    QT_TRANSLATE_NOOP("savorin::import_report", "%1: %2."),
    QT_TRANSLATE_NOOP("savorin::import_report", "... and %1 more."),
    // %2 is a kind of data below, %1 the number of recipes that held it.
    QT_TRANSLATE_NOOP("savorin::import_report", "%2 of 1 recipe would not be kept."),
    QT_TRANSLATE_NOOP("savorin::import_report", "%2 of %1 recipes would not be kept."),
    QT_TRANSLATE_NOOP("savorin::import_report", "%2 of 1 recipe not kept."),
    QT_TRANSLATE_NOOP("savorin::import_report", "%2 of %1 recipes not kept."),
    QT_TRANSLATE_NOOP("savorin::import_report", "photos"),
    QT_TRANSLATE_NOOP("savorin::import_report", "ratings"),
    QT_TRANSLATE_NOOP("savorin::import_report", "nutrition facts"),
    QT_TRANSLATE_NOOP("savorin::import_report", "times"),
    QT_TRANSLATE_NOOP("savorin::import_report", "tags"),
    QT_TRANSLATE_NOOP("savorin::import_report", "Not read: %1."),
    QT_TRANSLATE_NOOP("savorin::import_report", "1 photo file"),
    QT_TRANSLATE_NOOP("savorin::import_report", "%1 photo files"),
    QT_TRANSLATE_NOOP("savorin::import_report", "1 file of other kinds"),
    QT_TRANSLATE_NOOP("savorin::import_report", "%1 files of other kinds"),
    QT_TRANSLATE_NOOP("savorin::import_report", "1 file without recipes"),
    QT_TRANSLATE_NOOP("savorin::import_report", "%1 files without recipes"),
    QT_TRANSLATE_NOOP("savorin::import_report", "1 entry named outside the archive, refused"),
    QT_TRANSLATE_NOOP("savorin::import_report", "%1 entries named outside the archive, refused"),
    // Why a recipe was skipped, as the readers say it.
    QT_TRANSLATE_NOOP("savorin::import_report",
                      "it holds a NUL character (byte 0), which a value cannot hold."),
    QT_TRANSLATE_NOOP("savorin::import_report",
                      "the recipe is longer than 4 MB, far beyond any real recipe"),
    QT_TRANSLATE_NOOP("savorin::import_report",
                      "the file ends before the recipe's closing \"MMMMM\" line"),
    QT_TRANSLATE_NOOP("savorin::import_report",
                      "the file ends before the recipe's closing \"-----\" line"),
    QT_TRANSLATE_NOOP("savorin::import_report", "the recipe holds binary data, not text"),
    // Why a source gave no recipe at all (%1 its name), and what to import instead.
    QT_TRANSLATE_NOOP("savorin::import_report", "%1 is empty."),
    QT_TRANSLATE_NOOP("savorin::import_report", "%1 is not a text file but binary data."),
    QT_TRANSLATE_NOOP("savorin::import_report",
                      "%1 is UTF-16 text, which Savorin does not read; save it as UTF-8 and "
                      "import it again."),
    QT_TRANSLATE_NOOP("savorin::import_report",
                      "%1 holds no MealMaster recipe: no line starts with \"MMMMM-----\" or "
                      "\"-----\" and names Meal-Master."),
    QT_TRANSLATE_NOOP("savorin::import_report",
                      "%1 holds no recipe that Savorin can read, so there is nothing to import."),
    QT_TRANSLATE_NOOP("savorin::import_report",
                      "%1 holds recipe data that is not valid JSON (%2), so there is nothing to "
                      "import."),
    QT_TRANSLATE_NOOP("savorin::import_report",
                      "%1 holds no recipe that Savorin can read (what it describes is something "
                      "else), so there is nothing to import."),
    QT_TRANSLATE_NOOP("savorin::import_report",
                      "%1 cannot be read as recipes: %2. Nothing was imported."),
    QT_TRANSLATE_NOOP("savorin::import_report",
                      "%1 is XML of a kind Savorin does not read (its root element is <%2>)."),
    QT_TRANSLATE_NOOP("savorin::import_report",
                      "%1 holds no recipe, so there is nothing to import."),
    QT_TRANSLATE_NOOP("savorin::import_report",
                      "%1 holds no MasterCook recipe, so there is nothing to import."),
    QT_TRANSLATE_NOOP("savorin::import_report",
                      "%1 holds no RezKonv recipe, so there is nothing to import."),
    QT_TRANSLATE_NOOP("savorin::import_report", "%1 holds no recipe files."),
    QT_TRANSLATE_NOOP("savorin::import_report",
                      "Savorin imports MealMaster files, recipe web pages (saved or by their "
                      "address), JSON recipe data (schema.org, Nextcloud Cookbook, Mealie, "
                      "Tandoor), Paprika, Cooklang, MasterCook (.mxp, .mx2), Gourmet, RecipeML and "
                      "RezKonv files, and folders and zip archives of them."),
    QT_TRANSLATE_NOOP("savorin::import_report",
                      "Savorin imports MealMaster files, recipe web pages, JSON recipe data "
                      "(schema.org, Nextcloud Cookbook, Mealie, Tandoor), Paprika, Cooklang, "
                      "MasterCook, Gourmet, RecipeML and RezKonv files."),
    QT_TRANSLATE_NOOP("savorin::import_report",
                      "The table %1 is not a recipe category: its first four fields are not text."),
    QT_TRANSLATE_NOOP("savorin::import_report",
                      "%1 is a system table of the database, not a category."),
    // A bound of a folder or archive passed, which ends the import.
    QT_TRANSLATE_NOOP("savorin::import_report", "%1 nests archives deeper than %2 levels."),
    QT_TRANSLATE_NOOP("savorin::import_report", "%1 nests compressed files deeper than %2 levels."),
    QT_TRANSLATE_NOOP("savorin::import_report", "%1 holds more than %2 files."),
    QT_TRANSLATE_NOOP("savorin::import_report",
                      "%1 inflates to more than %2 MB in all, far beyond any collection of "
                      "recipes."),
};

}  // namespace

// Works on a pattern whose placeholders are still in place, and returns it the same way, so the
// numbers and names must be put in afterwards. "%1 recipes added to %2." is in the catalogue; the
// finished "3 recipes added to Soups." is not and would count as unknown. A translation may put %2
// before %1, as some of the English texts do, so the values have to be filled in by their number
// and not by their position in the sentence.
std::string translate(const std::string& english) {
  // Depends on the translators installed at the moment of the call: before language::install() has
  // loaded one, or when English is spoken, no entry is found here. Qt reports that case by handing
  // the source text back, not by an empty string or an error, which is why the next line compares
  // the result with the English.
  const std::string own = language::tx(kContext, english.c_str());
  // An entry whose translation is spelled exactly like the English cannot be told from a missing
  // one. A short word such as "tags", kept unchanged by some language, therefore goes on to the
  // engine's lookup as well, and what that returns is the answer. A translation that differs in as
  // little as one character is returned here.
  if (own != english) return own;
  // The second lookup serves the reasons for a skipped recipe that are worded by the engine and
  // not listed in the table. It comes last so that the report's own wording wins where both
  // catalogues know the same sentence. Its result is returned without another check, so a text
  // unknown to both comes back as messages::engine() leaves it.
  return messages::engine(english);
}

}  // namespace savorin::import_report
