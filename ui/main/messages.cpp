#include "ui/main/messages.h"

#include "store/jet/error.h"

namespace savorin::messages {

namespace {

// The engine's texts are sentences, some without their full stop.
std::string sentence(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  if (!text.empty() && text.back() != '.' && text.back() != '?' && text.back() != '!') text += '.';
  return text;
}

std::string quoted(const std::string& name) {
  return "\"" + name + "\"";
}

constexpr char kTypedTextKept[] = "What you typed is still in the fields.";

// Some of the engine's texts end with what to do already; such a text gets
// no second piece of advice.
bool gives_advice(const std::string& what) {
  for (const char* advice : {"try again", "Try again", "Free some", "Remove it", "Save it",
                             "in Access", "instead", "restore a backup", "Close it"}) {
    if (what.find(advice) != std::string::npos) return true;
  }
  return false;
}

// The engine's text, then `advice` on a line of its own unless the text gives some.
std::string with_advice(const std::string& what, const std::string& advice) {
  const std::string text = sentence(what);
  return gives_advice(text) ? text : text + "\r\n" + advice;
}

std::string not_a_recipe_table(const Context& c) {
  const std::string what = "The category " + quoted(c.category) +
                           " is not a table of recipes: it has fewer than the four fields a "
                           "recipe needs (Name, Author, Ingredients, Instructions)";
  if (c.doing == Doing::kSaving)
    return what + ", so nothing was saved there.\r\n" + kTypedTextKept +
           " Choose another category, then save again.";
  return what +
         ", so its recipes cannot be shown or changed here.\r\nChoose a recipe of another "
         "category.";
}

}  // namespace

const char kEmptyName[] =
    "The recipe has no name, so it was not saved.\r\nType a name in Recipe Name:, then save "
    "again.";

const char kNoRecipeToChange[] =
    "No recipe is chosen in the tree to change, so nothing was saved. What you typed is still "
    "in the fields.\r\nTo change a stored recipe, click it in the tree, press Edit, change it "
    "and press Save Edited.";

std::string failure(const std::exception& failure, const Context& c) {
  const std::string what = failure.what();
  const bool saving = c.doing == Doing::kSaving;
  const std::string kept = saving ? " " + std::string(kTypedTextKept) : std::string();
  const auto* error = dynamic_cast<const jet::Error*>(&failure);
  const auto code = error ? error->code() : jet::ErrorCode::kInvalidArgument;
  if (!error && c.doing == Doing::kPrinting) {
    return "The recipe was not printed: " + sentence(what) +
           "\r\nCheck that you may write to that folder and that the disk is not full, then "
           "press Print again.";
  }
  using jet::ErrorCode;
  if (error) {
    switch (code) {
      case ErrorCode::kFileMissing:
        return "The recipe database Recipe.mdb could not be found in " + c.db_folder +
               ".\r\nPut your Recipe.mdb in that folder (a new installation brings a starter "
               "one), then try again.";
      case ErrorCode::kWrongPassword:
        return "Recipe.mdb in " + c.db_folder +
               " could not be opened because the password is wrong.\r\nSet the right one as "
               "dbPassword in Savorin.ini, then try again.";
      case ErrorCode::kUnsupportedVersion:
      case ErrorCode::kNotADatabase:
        return "Recipe.mdb in " + c.db_folder + " cannot be opened. " +
               with_advice(what,
                           "Put a recipe database made by Access 97 to 2003 or by Savorin "
                           "in its place.");
      case ErrorCode::kDamaged:
        // The engine's text says where; savorin-db check says it all.
        return "Recipe.mdb in " + c.db_folder + " is damaged, so the command was not completed." +
               kept +
               "\r\nRun \"savorin-db check\" on it to list what is damaged, and restore it from a "
               "backup copy if you have one.";
      case ErrorCode::kLocked:
        return "Recipe.mdb is in use by another program, so the command was not completed." + kept +
               "\r\nWait a moment, or close the other program, then try again.";
      case ErrorCode::kNoSuchTable:
        if (!c.category.empty() && c.doing != Doing::kOther) {
          return "The category " + quoted(c.category) +
                 " is not in Recipe.mdb: it may have been deleted already." +
                 (saving ? kept : std::string(" Nothing was changed.")) +
                 "\r\nChoose a category the tree shows, then try again.";
        }
        return sentence(what) +
               " The category may have been deleted.\r\nChoose a category or a recipe in the "
               "tree, then try again.";
      case ErrorCode::kValueTooLong:
        return sentence(what) + " Nothing was saved." + kept +
               "\r\nShorten the text, then save again.";
      case ErrorCode::kInvalidName:
      case ErrorCode::kNameTaken:
        return sentence(what) +
               " No category was created.\r\nPress Add Category and enter another name.";
      case ErrorCode::kReadOnly:
        return read_only(c.db_folder) +
               (saving ? "\r\n" + std::string(kTypedTextKept) : std::string());
      case ErrorCode::kIoError:
        return "Savorin could not use Recipe.mdb in " + c.db_folder + "." + kept + " " +
               with_advice(what,
                           "Check that the disk is not full and still attached, then try "
                           "again.");
      case ErrorCode::kInvalidArgument:
        // A table of fewer fields than a recipe's: its field 2 or 3 is missing.
        if (!c.category.empty() && what.find("has no field at position") != std::string::npos)
          return not_a_recipe_table(c);
        break;
      case ErrorCode::kUnsupported:
        return "Savorin cannot make this change to Recipe.mdb." + kept + " " +
               with_advice(what, "Make the change in Access, or choose another category.");
      default:
        break;
    }
  }
  return "The command could not be completed." + kept + " " +
         with_advice(what, "Please try again.");
}

std::string read_only(const std::string& db_folder) {
  return "Recipe.mdb in " + db_folder +
         " can only be read: you may not change the file or its folder, so nothing was "
         "changed.\r\nTo add, change or delete recipes, ask the owner of that folder for "
         "permission to write to it and to Recipe.mdb, then try again.";
}

std::string wrong_password(const std::string& settings_folder, bool settings_has_password) {
  if (settings_has_password) {
    return "Recipe.mdb could not be opened because the password is wrong.\r\nThe password is "
           "the dbPassword setting in Savorin.ini in " +
           settings_folder + ".";
  }
  return "Recipe.mdb could not be opened because the password is wrong: Savorin.ini in " +
         settings_folder + " sets no dbPassword, so Savorin tried its default password.";
}

namespace {

constexpr const char* kDamageAdvice =
    "\r\nTo keep what can be read, close Savorin and save it into a new file with "
    "\"savorin-db recover Recipe.mdb Recovered.mdb\", then put Recovered.mdb in the place of "
    "Recipe.mdb; or restore Recipe.mdb from a backup copy if you have one. \"savorin-db check\" "
    "lists every problem.";

}  // namespace

std::string damaged(const std::string& db_folder, const std::vector<std::string>& categories) {
  std::string text = "Savorin could read only part of Recipe.mdb in " + db_folder +
                     ": the file seems to be damaged.";
  if (!categories.empty()) {
    text += " These categories are shown without some or all of their recipes:";
    constexpr std::size_t kListed = 8;
    for (std::size_t i = 0; i < categories.size() && i < kListed; ++i)
      text += (i ? ", " : " ") + categories[i];
    if (categories.size() > kListed)
      text += " and " + std::to_string(categories.size() - kListed) + " more";
    text += ".";
  }
  text +=
      "\r\nSavorin leaves the file as it is and opens it for reading only, so that nothing is "
      "built on the damage.";
  return text + kDamageAdvice;
}

std::string damaged_read_only(const std::string& db_folder) {
  return "Recipe.mdb in " + db_folder +
         " is damaged, so Savorin opened it for reading only and nothing was changed." +
         kDamageAdvice;
}

std::string recipe_vanished(const std::string& category, const std::string& recipe) {
  return "The recipe " + quoted(recipe) + " is no longer in the category " + quoted(category) +
         ": another program may have deleted or renamed it.\r\nThe tree now shows the recipes "
         "Recipe.mdb holds; choose one of them.";
}

std::string category_vanished(const std::string& category) {
  return "The category " + quoted(category) +
         " is no longer in Recipe.mdb: another program may have deleted it.\r\nThe tree now "
         "shows the categories Recipe.mdb holds; choose one of them.";
}

std::string edited_recipe_vanished(const std::string& category, const std::string& recipe) {
  return "The recipe " + quoted(recipe) + " is no longer in the category " + quoted(category) +
         ": another program may have deleted or renamed it, so nothing was saved. What you "
         "typed is still in the fields.\r\nDo you want to add it to " +
         quoted(category) + " as a new recipe?";
}

std::string restore_draft(const std::string& name) {
  const std::string which = name.empty() ? "a recipe" : "the recipe " + quoted(name);
  return "Savorin was closed while you were writing " + which +
         ", before it was saved.\r\nDo you want to restore the recipe you were writing?";
}

std::string no_opener(const std::string& what) {
  return "Savorin found no program to open " + what +
         " with.\r\nInstall xdg-utils and a web browser (for example: sudo apt install xdg-utils "
         "firefox-esr), then try again.";
}

}  // namespace savorin::messages
