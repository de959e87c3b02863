#pragma once

// The recipe store: one Jet database of category tables, each row a recipe
// with four text fields (Name, Author, Ingredients, Instructions, by position
// 0..3). Every operation opens the database itself, works, closes it and,
// after a change, rebuilds the tree through RecipeView.
//
// Failure modes. "Stop" means the jet::Error (or other std::exception) of the
// failing step propagates to the caller and later steps do not run; whatever
// was opened stays in RecipeState until the next open or close step. A
// "tolerant" step swallows its failure silently and the next step runs.
// Each operation below says which mode applies where.
//
// Strings are UTF-8. Names compare exactly (case-sensitive). Trimming removes
// only the space character (code 32) at both ends.

#include <memory>
#include <string>

#include "store/jet/database.h"
#include "store/view.h"

namespace jet {
class Env;
}

namespace savorin {

// The root node of the tree.
inline constexpr char kRootKey[] = "AB";
inline constexpr char kRootText[] = "Ruririr Avuz";
// A category that can never become the selected category.
inline constexpr char kNothingCategory[] = "zzzNothing";

// Tree images, counted from 1.
enum TreeImage : int {
  kImageRoot = 1,
  kImageClosedBook = 2,
  kImageOpenBook = 3,
  kImagePage = 4,
};

// Module state shared by the store and the main window. Text fields start
// empty, handles start as none. The window reads and empties the selection
// fields; the store sets them.
struct RecipeState {
  std::string dbPath;                  // application folder + "/Recipe" (no extension)
  std::unique_ptr<jet::Database> db;   // opened by the latest open_db
  std::unique_ptr<jet::Recordset> rs;  // the category recordset opened last
  std::string selRecipe;               // trimmed text of the recipe node clicked last
  std::string selRecipeCategory;       // that node's parent text (its category)
  std::string selCategory;             // key of the category node clicked last; never "zzzNothing"
  std::string newCategory;             // the name typed last for a new category
};

// Leading and trailing spaces (code 32 only) removed.
std::string trim_spaces(const std::string& text);
// What every write stores: the trimmed text followed by exactly one space.
std::string stored_form(const std::string& text);
// True for the seven system table names that are never categories (exact,
// case-sensitive): MSysACEs, MSysModules, MSysModules2, MSysObjects,
// MSysQueries, MSysRelationships, MSysAccessObjects.
bool is_skipped_table(const std::string& name);

class RecipeBas {
 public:
  // Both must outlive the store.
  RecipeBas(RecipeView& view, Dialogs& dialogs);
  ~RecipeBas();
  RecipeBas(const RecipeBas&) = delete;
  RecipeBas& operator=(const RecipeBas&) = delete;

  // The `dbPassword` setting, sent as ";Pwd=" + password on every open. Never
  // logged or shown by the store.
  void set_password(const std::string& password);
  // File access for the engine (tests inject failing files); nullptr = the disk.
  void set_env(jet::Env* env);

  RecipeState& state() { return state_; }
  const RecipeState& state() const { return state_; }

  // Startup, tolerant throughout: sets dbPath to `app_folder` + "/Recipe",
  // then fill_tree. A missing file or wrong password leaves the tree empty (not
  // even the root) and shows nothing. Never throws.
  void Form_Load(const std::string& app_folder);
  // The store's part of shutdown: close_db, then empties dbPath and the four
  // selection/newCategory fields. Never throws. Unloading the window and
  // ending the program are the window's.
  void Form_QueryUnload();

  // Opens dbPath (not exclusive, read-write, ";Pwd=" + password) into db,
  // replacing the handle held there. Stop mode: on failure db keeps its old
  // value and the jet::Error propagates.
  void open_db();
  // Closes rs, then db, then sets both to none; each step tolerant. Never throws.
  void close_db() noexcept;

  // Rebuilds the tree: root, every category (tables minus the skipped system
  // names, in the engine's order) and each category's recipe names (trimmed;
  // null gives empty text). Stop mode until the first category recordset is
  // open (an open failure leaves the tree untouched), tolerant after that.
  // The last node added is made visible. A category named "AB" clashes with
  // the root's key: it gets no node and the fill goes on. Closes the database.
  void fill_tree();
  // As fill_tree with categories only (no selected image, no recordset).
  // Stop mode throughout.
  void fill_category_tree();

  // The tree's click handler, given the clicked node's text, key and its
  // parent's text (empty for the root). Root text: nothing. Key differing from
  // text (a recipe node): sets selRecipe and selRecipeCategory and calls
  // show_recipe, whose failure propagates. Otherwise (a category node): sets
  // selCategory to the key unless it is "zzzNothing".
  void Tv_NodeClick(const std::string& text, const std::string& key,
                    const std::string& parent_text);

  // Reads the first record whose trimmed Name equals `name` (null Name matches
  // nothing) into Text1 (Name as stored, untrimmed) and Text2..4 (trimmed);
  // db and rs then stay open. No match: locks the four fields, keeps their
  // text, closes. Stop mode (e.g. kNoSuchTable, kNoCurrentRecord on an empty
  // table).
  void show_recipe(const std::string& category, const std::string& name);

  // Appends a record of the stored forms of Text1..Text4. Stop mode: on any
  // failure (open, no such table, kValueTooLong, write) nothing is added.
  // The caller refills the tree.
  void add_recipe(const std::string& category);
  // Rewrites the first record matching `name` with the stored forms of
  // Text1..Text4 and shows "Recipe UpDated"; then empties the four fields and
  // refills the tree (tolerant). Stop mode for opening the database and the
  // table. Before anything is written, all four values are checked against
  // their fields: if one does not fit, jet::Error kValueTooLong (naming the
  // field and its limit) propagates, nothing is written and the fields keep
  // their text. No match: nothing changes, no message, fields still emptied
  // and tree refilled. A failed write also propagates with the fields kept.
  // Returns whether a record matched and was rewritten.
  bool update_recipe(const std::string& category, const std::string& name);
  // Removes the first record matching `name` without asking, then empties the
  // fields and refills the tree (tolerant). Stop mode for opening the
  // database and the table; a failed removal propagates with the fields kept.
  // Returns whether a record matched and was removed.
  bool delete_recipe(const std::string& category, const std::string& name);

  // Asks "Enter a Name For New Category"; empty answer: nothing. Otherwise
  // creates the table (Name, Author text; Ingredients, Instructions memo) on a
  // handle of its own, shows "<name> Category Created", then fill_tree. Stop
  // mode: kNameTaken / kInvalidName propagate with no message and no refill.
  void create_category();
  // Asks for confirmation (Yes/No, stop icon, No default, title "Warnning");
  // on Yes drops the table, fill_tree, then "Category <selCategory> Has Been
  // Deleted". Stop mode: kNoSuchTable / kInUse propagate with nothing shown.
  void delete_category(const std::string& category);

 private:
  std::string connect_string() const;
  // From the first record, the first whose trimmed name equals the trimmed
  // `name`; each step tolerant. Leaves `rs` on that record.
  bool seek_recipe(jet::Recordset& rs, const std::string& name);
  // The closing steps of an update or delete: close, empty the boxes, refill.
  void finish_change();
  void fill(bool with_recipes);

  RecipeView& view_;
  Dialogs& dialogs_;
  std::string password_;
  jet::Env* env_ = nullptr;
  RecipeState state_;
};

}  // namespace savorin
