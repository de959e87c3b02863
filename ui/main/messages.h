#pragma once

// The texts the main window tells the user with when something goes wrong.
// Each says what happened and what to do, once.

#include <QtGlobal>
#include <exception>
#include <string>
#include <vector>

namespace savorin::messages {

// The title of every box that reports a command that could not be completed.
inline constexpr char kFailureTitle[] =
    QT_TRANSLATE_NOOP("savorin::messages", "Savorin - Command Not Completed");
// Message box flag of the warning icon.
inline constexpr int kWarning = 48;
// Message box flag of the question icon.
inline constexpr int kQuestion = 32;

// One of this file's texts (a title, kEmptyName) in the user's language.
std::string text(const char* source);

// The engine's English text in the user's language where it is one of the
// fixed texts engine_texts.cpp lists; any other (one naming a file or a
// category) stays as the engine gave it.
std::string engine(const std::string& what);

// What the failed command was doing: the advice depends on it.
enum class Doing {
  kShowing,   // reading a clicked recipe into the fields
  kSaving,    // storing what was typed (the typed text stays in the fields)
  kDeleting,  // deleting a recipe
  kCategory,  // creating or deleting a category
  kPrinting,  // writing print.txt and print.htm
  kOther,     // filling the tree, printing and the rest
};

struct Context {
  Doing doing = Doing::kOther;
  std::string db_folder;  // where Recipe.mdb lies
  std::string category;   // the category the command worked on, when there is one
};

// A failure that reached a command.
std::string failure(const std::exception& failure, const Context& context);

// The database could only be opened for reading.
std::string read_only(const std::string& db_folder);

// The first lines of the wrong-password box; `settings_has_password` says
// whether Savorin.ini sets dbPassword (else the default password was used).
std::string wrong_password(const std::string& settings_folder, bool settings_has_password);

// A fill that could read the file only in part: the categories it could not
// read in full (none known: the file as a whole).
std::string damaged(const std::string& db_folder, const std::vector<std::string>& categories);

// A change refused because the file is damaged.
std::string damaged_read_only(const std::string& db_folder);

// A clicked recipe, or its category, that another program removed.
std::string recipe_vanished(const std::string& category, const std::string& recipe);
std::string category_vanished(const std::string& category);

// Save or Save Edited with an empty recipe name.
extern const char kEmptyName[];
// Save Edited with no recipe chosen in the tree to change.
extern const char kNoRecipeToChange[];
// Save Edited of a recipe that another program removed: asks whether to add
// the typed recipe to its category as a new one.
std::string edited_recipe_vanished(const std::string& category, const std::string& recipe);
// The box that offers a draft back at startup; `name` may be empty.
std::string restore_draft(const std::string& name);
inline constexpr char kRestoreDraftTitle[] =
    QT_TRANSLATE_NOOP("savorin::messages", "Savorin - Unsaved Recipe");

// Help or Website found no program to open `what` with ("the help page").
inline constexpr char kNoOpenerTitle[] =
    QT_TRANSLATE_NOOP("savorin::messages", "Savorin - Nothing to Open It With");
std::string no_opener(const std::string& what);

}  // namespace savorin::messages
