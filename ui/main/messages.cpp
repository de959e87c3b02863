/*
 * Builds the texts shown for failed commands, damaged or read-only databases, vanished recipes and
 * unsaved drafts. An English source text is first looked up in the user's language, then fill puts
 * names, folders and engine texts into its numbered places, so changing a source string also
 * changes its lookup key. failure picks its text by the engine's error code and by what the
 * command was doing, and small helpers turn the engine's wording into whole sentences. Nothing
 * here shows a box or keeps state.
 */
#include "ui/main/messages.h"

#include "store/jet/error.h"
#include "ui/main/language.h"

namespace savorin::messages {

namespace {

// The texts are whole sentences with %1 where a name or the engine's text
// goes, so that a translation can order them.
using language::fill;
using language::tx;

// The engine's texts are sentences, some without their full stop.
std::string english_sentence(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  // The trailing spaces have to go first, or the character tested would be a blank: "Disk full "
  // becomes "Disk full.", while an empty text stays empty instead of turning into a lone full
  // stop.
  if (!text.empty() && text.back() != '.' && text.back() != '?' && text.back() != '!') text += '.';
  return text;
}

// Punctuates before the lookup, so a failure saying "Disk full" is looked up as "Disk full." with
// its stop.
std::string sentence(const std::string& text) {
  return engine(english_sentence(text));
}

// The engine's text in the user's language: one naming values by its
// pattern, the values as the engine gave them.
std::string sentence(const std::exception& failure) {
  // The pointer form of dynamic_cast gives null for an exception that is not the engine's; that,
  // or an error without a pattern, falls back to what(). With a pattern the order is reversed:
  // translation first, then the full stop.
  const auto* error = dynamic_cast<const jet::Error*>(&failure);
  if (!error || error->sentence().pattern.empty()) return sentence(std::string(failure.what()));
  return english_sentence(
      jet::translated(error->sentence(), [](const std::string& text) { return engine(text); }));
}

std::string quoted(const std::string& name) {
  return "\"" + name + "\"";
}

// The macro only marks the text for translation and leaves it in English, so it has to pass
// through text() before it is shown.
constexpr char kTypedTextKept[] =
    QT_TRANSLATE_NOOP("savorin::messages", "What you typed is still in the fields.");

// Some of the engine's texts end with what to do already; such a text gets
// no second piece of advice.
bool gives_advice(const std::string& what) {
  // These are case-sensitive substring tests, which is why "try again" is listed in both
  // spellings. When the engine's wording changes, the fragments have to be checked against it, or
  // a message may carry two pieces of advice or none.
  for (const char* advice : {"try again", "Try again", "Free some", "Remove it", "Save it",
                             "in Access", "instead", "restore a backup", "Close it"}) {
    if (what.find(advice) != std::string::npos) return true;
  }
  return false;
}

// The engine's text, then `advice` on a line of its own unless the text gives some.
std::string with_advice(const std::exception& failure, const std::string& advice) {
  const std::string told = sentence(failure);
  // The fragments are English, so the test runs on what() and not on told, which may be
  // translated. "The disk is full. Free some space." is returned alone, while "The disk is full."
  // gets the advice below it.
  return gives_advice(english_sentence(failure.what())) ? told : told + "\r\n" + advice;
}

// After a save the typed text can still be stored in another category, so that ending differs from
// the one for commands that only show or change recipes.
std::string not_a_recipe_table(const Context& c) {
  if (c.doing == Doing::kSaving)
    return fill(tx("savorin::messages",
                   "The category %1 is not a table of recipes: it has fewer than the four fields a "
                   "recipe needs (Name, Author, Ingredients, Instructions), so nothing was saved "
                   "there.\r\nWhat you typed is still in the fields. Choose another category, then "
                   "save again."),
                {quoted(c.category)});
  return fill(tx("savorin::messages",
                 "The category %1 is not a table of recipes: it has fewer than the four fields a "
                 "recipe needs (Name, Author, Ingredients, Instructions), so its recipes cannot be "
                 "shown or changed here.\r\nChoose a recipe of another category."),
              {quoted(c.category)});
}

}  // namespace

std::string text(const char* source) {
  return language::tx("savorin::messages", source);
}

std::string engine(const std::string& what) {
  return language::tx("savorin::engine", what.c_str());
}

// A const array at namespace scope is private to its source file by default; the extern
// declaration in the header is what lets other files link to it.
const char kEmptyName[] = QT_TRANSLATE_NOOP(
    "savorin::messages",
    "The recipe has no name, so it was not saved.\r\nType a name in Recipe Name:, then save "
    "again.");

const char kNoRecipeToChange[] = QT_TRANSLATE_NOOP(
    "savorin::messages",
    "No recipe is chosen in the tree to change, so nothing was saved. What you typed is still "
    "in the fields.\r\nTo change a stored recipe, click it in the tree, press Edit, change it "
    "and press Save Edited.");

// Works from the special to the general: a printing failure from outside the engine, then the
// engine's error codes, then a text for whatever is left. A case that breaks out of the switch, or
// a code without a case, ends in that last text, so each failure gets a message.
std::string failure(const std::exception& failure, const Context& c) {
  const std::string what = failure.what();
  const bool saving = c.doing == Doing::kSaving;
  // Starts with a blank because the patterns place it straight after a full stop, as in
  // "completed.%2"; for commands other than saving it is empty and leaves no gap.
  const std::string kept = saving ? " " + text(kTypedTextKept) : std::string();
  const auto* error = dynamic_cast<const jet::Error*>(&failure);
  // For an exception that is not the engine's this code is only a filler: the switch runs only
  // when error is set, so the kInvalidArgument case is not reached with it.
  const auto code = error ? error->code() : jet::ErrorCode::kInvalidArgument;
  // An engine error while printing goes on to the switch instead, where the advice concerns the
  // database and not the output folder.
  if (!error && c.doing == Doing::kPrinting) {
    return fill(tx("savorin::messages",
                   "The recipe was not printed: %1\r\nCheck that you may write to that folder and "
                   "that the disk is not full, then press Print again."),
                {sentence(failure)});
  }
  using jet::ErrorCode;
  if (error) {
    switch (code) {
      case ErrorCode::kFileMissing:
        return fill(tx("savorin::messages",
                       "The recipe database Recipe.mdb could not be found in %1.\r\nPut your "
                       "Recipe.mdb in that folder (a new installation brings a starter one), then "
                       "try again."),
                    {c.db_folder});
      case ErrorCode::kWrongPassword:
        return fill(tx("savorin::messages",
                       "Recipe.mdb in %1 could not be opened because the password is wrong.\r\nSet "
                       "the right one as dbPassword in Savorin.ini, then try again."),
                    {c.db_folder});
      case ErrorCode::kUnsupportedVersion:
      case ErrorCode::kNotADatabase:
        return fill(tx("savorin::messages", "Recipe.mdb in %1 cannot be opened. %2"),
                    {c.db_folder, with_advice(failure, tx("savorin::messages",
                                                          "Put a recipe database made by Access 97 "
                                                          "to 2003 or by Savorin in its place."))});
      case ErrorCode::kDamaged:
        // The engine's text says where; savorin-db check says it all.
        return fill(tx("savorin::messages",
                       "Recipe.mdb in %1 is damaged, so the command was not completed.%2\r\nRun "
                       "\"savorin-db check\" on it to list what is damaged, and restore it from a "
                       "backup copy if you have one."),
                    {c.db_folder, kept});
      case ErrorCode::kLocked:
        return fill(
            tx("savorin::messages",
               "Recipe.mdb is in use by another program, so the command was not "
               "completed.%1\r\nWait a moment, or close the other program, then try again."),
            {kept});
      case ErrorCode::kNoSuchTable:
        // Only a command that worked on a named category gets this text. kOther is kept out even
        // when a category is set, and gets the engine's sentence below.
        if (!c.category.empty() && c.doing != Doing::kOther) {
          return fill(tx("savorin::messages",
                         "The category %1 is not in Recipe.mdb: it may have been deleted "
                         "already.%2\r\nChoose a category the tree shows, then try again."),
                      {quoted(c.category),
                       saving ? kept : " " + tx("savorin::messages", "Nothing was changed.")});
        }
        return fill(tx("savorin::messages",
                       "%1 The category may have been deleted.\r\nChoose a category or a recipe in "
                       "the tree, then try again."),
                    {sentence(failure)});
      case ErrorCode::kValueTooLong:
        return fill(tx("savorin::messages",
                       "%1 Nothing was saved.%2\r\nShorten the text, then save again."),
                    {sentence(failure), kept});
      // c.doing is not looked at here: the text speaks of creating a category, so another kind of
      // command that can raise these codes would need a text of its own.
      case ErrorCode::kInvalidName:
      case ErrorCode::kNameTaken:
        return fill(tx("savorin::messages",
                       "%1 No category was created.\r\nPress Add Category and enter another name."),
                    {sentence(failure)});
      // The reminder goes on a new line here, so it is taken without the leading blank that kept
      // carries.
      case ErrorCode::kReadOnly:
        return read_only(c.db_folder) + (saving ? "\r\n" + text(kTypedTextKept) : std::string());
      case ErrorCode::kIoError:
        return fill(tx("savorin::messages", "Savorin could not use Recipe.mdb in %1.%2 %3"),
                    {c.db_folder, kept,
                     with_advice(failure, tx("savorin::messages",
                                             "Check that the disk is not full and still attached, "
                                             "then try again."))});
      // Only the engine's wording sets a missing field apart from other invalid arguments, so this
      // test depends on that English phrase staying the same. Anything else breaks out to the
      // general text.
      case ErrorCode::kInvalidArgument:
        // A table of fewer fields than a recipe's: its field 2 or 3 is missing.
        if (!c.category.empty() && what.find("has no field at position") != std::string::npos)
          return not_a_recipe_table(c);
        break;
      case ErrorCode::kUnsupported:
        return fill(tx("savorin::messages", "Savorin cannot make this change to Recipe.mdb.%1 %2"),
                    {kept, with_advice(failure, tx("savorin::messages",
                                                   "Make the change in Access, or choose another "
                                                   "category."))});
      default:
        break;
    }
  }
  // A foreign exception saying "Bad value" during a save gives "The command could not be
  // completed. What you typed is still in the fields. Bad value." and, on the next line, "Please
  // try again."
  return fill(tx("savorin::messages", "The command could not be completed.%1 %2"),
              {kept, with_advice(failure, tx("savorin::messages", "Please try again."))});
}

std::string read_only(const std::string& db_folder) {
  return fill(tx("savorin::messages",
                 "Recipe.mdb in %1 can only be read: you may not change the file or its folder, so "
                 "nothing was changed.\r\nTo add, change or delete recipes, ask the owner of that "
                 "folder for permission to write to it and to Recipe.mdb, then try again."),
              {db_folder});
}

// The flag must tell what was really tried, since the second text says outright that the default
// password was used.
std::string wrong_password(const std::string& settings_folder, bool settings_has_password) {
  if (settings_has_password) {
    return fill(tx("savorin::messages",
                   "Recipe.mdb could not be opened because the password is wrong.\r\nThe password "
                   "is the dbPassword setting in Savorin.ini in %1."),
                {settings_folder});
  }
  return fill(tx("savorin::messages",
                 "Recipe.mdb could not be opened because the password is wrong: Savorin.ini in %1 "
                 "sets no dbPassword, so Savorin tried its default password."),
              {settings_folder});
}

namespace {

// Begins with a line break, so that it can be appended straight to a finished sentence.
constexpr const char* kDamageAdvice = QT_TRANSLATE_NOOP(
    "savorin::messages",
    "\r\nTo keep what can be read, close Savorin and save it into a new file with "
    "\"savorin-db recover Recipe.mdb Recovered.mdb\", then put Recovered.mdb in the place of "
    "Recipe.mdb; or restore Recipe.mdb from a backup copy if you have one. \"savorin-db check\" "
    "lists every problem.");

}  // namespace

std::string damaged(const std::string& db_folder, const std::vector<std::string>& categories) {
  // Stays empty when no category is given, which later selects the text about the file as a whole.
  std::string names;
  if (!categories.empty()) {
    constexpr std::size_t kListed = 8;
    for (std::size_t i = 0; i < categories.size() && i < kListed; ++i)
      names += (i ? ", " : "") + categories[i];
    // With ten categories the first eight are joined by commas and "and 2 more" follows; with
    // exactly eight nothing is added. The test also keeps the unsigned subtraction from wrapping.
    if (categories.size() > kListed)
      names = fill(tx("savorin::messages", "%1 and %2 more"),
                   {names, std::to_string(categories.size() - kListed)});
  }
  const std::string what =
      names.empty()
          ? fill(tx("savorin::messages",
                    "Savorin could read only part of Recipe.mdb in %1: the file seems to be "
                    "damaged."),
                 {db_folder})
          : fill(tx("savorin::messages",
                    "Savorin could read only part of Recipe.mdb in %1: the file seems to be "
                    "damaged. These categories are shown without some or all of their recipes: "
                    "%2."),
                 {db_folder, names});
  return what +
         tx("savorin::messages",
            "\r\nSavorin leaves the file as it is and opens it for reading only, so that nothing "
            "is built on the damage.") +
         text(kDamageAdvice);
}

std::string damaged_read_only(const std::string& db_folder) {
  return fill(tx("savorin::messages",
                 "Recipe.mdb in %1 is damaged, so Savorin opened it for reading only and nothing "
                 "was changed."),
              {db_folder}) +
         text(kDamageAdvice);
}

// The text says that the tree now shows what Recipe.mdb holds, so the caller has to refill the
// tree before the box appears. The same goes for category_vanished.
std::string recipe_vanished(const std::string& category, const std::string& recipe) {
  return fill(tx("savorin::messages",
                 "The recipe %1 is no longer in the category %2: another program may have deleted "
                 "or renamed it.\r\nThe tree now shows the recipes Recipe.mdb holds; choose one of "
                 "them."),
              {quoted(recipe), quoted(category)});
}

std::string category_vanished(const std::string& category) {
  return fill(tx("savorin::messages",
                 "The category %1 is no longer in Recipe.mdb: another program may have deleted "
                 "it.\r\nThe tree now shows the categories Recipe.mdb holds; choose one of them."),
              {quoted(category)});
}

// %2 stands twice in the pattern, and both places take the one category value.
std::string edited_recipe_vanished(const std::string& category, const std::string& recipe) {
  return fill(
      tx("savorin::messages",
         "The recipe %1 is no longer in the category %2: another program may have deleted "
         "or renamed it, so nothing was saved. What you typed is still in the fields.\r\nDo "
         "you want to add it to %2 as a new recipe?"),
      {quoted(recipe), quoted(category)});
}

// An empty name needs a text of its own, since quoted would leave a bare pair of quotes in the
// sentence.
std::string restore_draft(const std::string& name) {
  if (name.empty())
    return tx("savorin::messages",
              "Savorin was closed while you were writing a recipe, before it was saved.\r\nDo "
              "you want to restore the recipe you were writing?");
  return fill(
      tx("savorin::messages",
         "Savorin was closed while you were writing the recipe %1, before it was saved.\r\nDo "
         "you want to restore the recipe you were writing?"),
      {quoted(name)});
}

std::string no_opener(const std::string& what) {
  return fill(tx("savorin::messages",
                 "Savorin found no program to open %1 with.\r\nInstall xdg-utils and a web browser "
                 "(for example: sudo apt install xdg-utils firefox-esr), then try again."),
              {what});
}

}  // namespace savorin::messages
