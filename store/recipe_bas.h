#pragma once

// The recipe store: one Jet database of category tables, each row a recipe
// with four text fields (Name, Author, Ingredients, Instructions, by position
// 0..3). Every operation opens the database itself, works, closes it and,
// after a change, rebuilds the tree through RecipeView.
//
// The tree's content stays with the store between fills. A fill reads the
// tables again only when the file changed in a way the store does not know:
// its own changes since the last read are brought into the content (see
// tree_changes.h), and when the file's commit marks show that nobody else
// committed meanwhile, the tree is the same as a full read would give.
//
// Failure modes. "Stop" means the jet::Error (or other std::exception) of the
// failing step propagates to the caller and later steps do not run; whatever
// was opened stays in RecipeState until the next open or close step. A
// "tolerant" step swallows its failure silently and the next step runs.
// Each operation below says which mode applies where.
//
// Strings are UTF-8. Names compare exactly (case-sensitive). Trimming removes
// only the space character (code 32) at both ends.

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "store/jet/damage.h"
#include "store/jet/database.h"
#include "store/recipe_observer.h"
#include "store/tree_changes.h"
#include "store/tree_content.h"
#include "store/tree_read.h"
#include "store/view.h"

namespace jet {
class Env;
}

namespace savorin {

// A category that can never become the selected category.
inline constexpr char kNothingCategory[] = "zzzNothing";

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
// The same without a copy: the part of `text` it keeps. Inline: a fill
// trims every name it reads.
inline std::string_view trimmed_spaces(std::string_view text) {
  std::size_t first = 0, last = text.size();
  while (first < last && text[first] == ' ') ++first;
  while (last > first && text[last - 1] == ' ') --last;
  return text.substr(first, last - first);
}
// What every write stores: the trimmed text followed by exactly one space.
std::string stored_form(const std::string& text);
// True for the seven system table names that are never categories (exact,
// case-sensitive): MSysACEs, MSysModules, MSysModules2, MSysObjects,
// MSysQueries, MSysRelationships, MSysAccessObjects.
bool is_skipped_table(const std::string& name);

// Opens the recipe database as every store operation does: not exclusive,
// read-write, with the connect string. A file that may not be written
// (kReadOnly) is opened read-only instead, so it can still be read; every
// change through it then fails with kReadOnly. `read_only`, when given, says
// which it was.
std::unique_ptr<jet::Database> open_recipe_database(const std::string& path,
                                                    const std::string& connect, jet::Env* env,
                                                    bool* read_only = nullptr);

// The startup fill, read away from the store: run() reads what fill_tree
// would show on a Database of its own and touches nothing of the store, so
// it may run on another thread while the window is shown; its result goes
// back to the store's thread (RecipeBas::finish_background_fill).
class BackgroundFill {
 public:
  struct Result {
    bool opened = false;            // false: the database did not open, `read` is empty
    bool read_only = false;         // it could be opened for reading only
    jet::KnownDamage damage;        // what its definitions show damaged
    std::string journal_set_aside;  // the engine's account of a journal it moved aside
    TreeRead read;
    std::uint64_t generation = 0;
  };
  Result run() const;
  // Asks a run under way to end soon; its result is then dropped. Any thread.
  void cancel() const;

 private:
  friend class RecipeBas;
  std::string path_;
  std::string connect_;
  jet::Env* env_ = nullptr;
  std::uint64_t generation_ = 0;
  std::shared_ptr<std::atomic<bool>> stop_;
};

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
  // Told of every rename and removal of recipes and categories this store
  // commits, after the tree is read again; nullptr = nobody. Must outlive
  // the store or be reset.
  void set_observer(RecipeObserver* observer) { observer_ = observer; }

  RecipeState& state() { return state_; }
  const RecipeState& state() const { return state_; }

  // Startup, tolerant throughout: sets dbPath to `app_folder` + "/Recipe",
  // then fill_tree. A missing file or wrong password leaves the tree empty (not
  // even the root) and shows nothing. Never throws.
  void Form_Load(const std::string& app_folder);
  // Startup with the fill read elsewhere, so that the window need not wait
  // for it: sets dbPath as Form_Load does and returns the fill's reading, to
  // be run (e.g. on another thread) and its result handed to
  // finish_background_fill. Never throws.
  BackgroundFill Form_Load_background(const std::string& app_folder);
  // Shows a background fill's result as Form_Load's fill would have (its
  // failure ignored), and returns true; unless another fill began after it,
  // which makes it stale: then it is dropped and false returned.
  bool finish_background_fill(BackgroundFill::Result result);
  // The store's part of shutdown: close_db, then empties dbPath and the four
  // selection/newCategory fields. Never throws. Unloading the window and
  // ending the program are the window's.
  void Form_QueryUnload();

  // Opens dbPath (not exclusive, read-write, ";Pwd=" + password) into db,
  // replacing the handle held there. Stop mode: on failure db keeps its old
  // value and the jet::Error propagates.
  void open_db();
  // Whether the latest successful open had to be read-only.
  // Whether the latest successful open had to be read-only, or the book is
  // damaged.
  bool read_only() const { return read_only_ || damaged(); }
  // Whether the latest fill found the file damaged (see jet::known_damage)
  // or could not read all of it: nothing is then built on the damage.
  bool damaged() const { return damage_.any() || (tree_ && !tree_->unreadable.empty()); }
  // What the startup fill's open said of a journal it set aside (one that did
  // not fit the file, or failed its check sum); empty when there was none.
  const std::string& journal_set_aside() const { return journal_set_aside_; }
  // Closes rs, then db, then sets both to none; each step tolerant. Never throws.
  void close_db() noexcept;

  // Rebuilds the tree: root, every category (tables minus the skipped system
  // names, in the engine's order) and each category's recipe names (trimmed;
  // null gives empty text). Stop mode until the first category recordset is
  // open (an open failure leaves the tree untouched; a later stop-mode failure
  // leaves what was read so far), tolerant after that. The last node added is
  // made visible. A category named "AB" clashes with the root's key: it gets
  // no node and the fill goes on. Closes the database. Reads the tables only
  // when the file changed in a way the store does not know (see above).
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
  // table). When the tree is known to match the file, the record is read
  // straight from its bookmark instead of scanning the table.
  void show_recipe(const std::string& category, const std::string& name);
  // Whether the latest show_recipe found its recipe.
  bool last_show_found() const { return last_show_found_; }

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

  // What the tree shows (nullptr before the first fill).
  const std::shared_ptr<const TreeContent>& tree() const { return tree_; }

  // The changes the store committed since the last call, oldest first (each
  // with its LastChange marks), for readers that keep what they read.
  std::vector<TreeChange> take_own_changes() { return std::exchange(own_changes_, {}); }

 private:
  std::string connect_string() const;
  // From the first record, the first whose trimmed name equals the trimmed
  // `name`; each step tolerant. Leaves `rs` on that record.
  bool seek_recipe(jet::Recordset& rs, const std::string& name);
  // The bookmark of the first recipe named `name` in `table`, taken from the
  // tree's content when it is known to match the file now; else nullopt.
  std::optional<jet::Bookmark> known_first_match(jet::Database& db, const std::string& table,
                                                 const std::string& name);
  // The closing steps of an update or delete: close, empty the boxes, refill.
  void finish_change();
  void fill(bool with_recipes);
  // The tree brought up to date from what the store knows, when the file is
  // in the state that knowledge ends with; else nullptr.
  std::shared_ptr<const TreeContent> known_tree(jet::Database& db);
  // Takes a read's content as the tree's; `mark` as its state.
  void accept(const TreeRead& read);
  void present(bool make_last_visible);
  // Notes a change just committed through `db` (its LastChange), for the
  // next fill; forgets what is known when the change cannot be followed.
  void note_change(jet::Database& db, TreeChange change) noexcept;
  void forget_tree_state() noexcept;
  // Any fill makes a background fill's result stale.
  void cancel_background() noexcept;
  // Tells the observer, whose failure cannot undo the change.
  template <typename Tell>
  void tell_observer(Tell&& tell) noexcept;

  RecipeView& view_;
  Dialogs& dialogs_;
  std::string password_;
  jet::Env* env_ = nullptr;
  RecipeObserver* observer_ = nullptr;
  RecipeState state_;
  bool read_only_ = false;
  jet::KnownDamage damage_;
  std::string journal_set_aside_;
  bool last_show_found_ = false;

  std::shared_ptr<const TreeContent> tree_;
  // The file's state that tree_'s recipes match exactly, when known.
  std::optional<jet::CommitMark> tree_mark_;
  // The store's own changes since tree_mark_, in order.
  std::vector<TreeChange> changes_;
  // Every change committed, until take_own_changes.
  std::vector<TreeChange> own_changes_;
  std::uint64_t fill_generation_ = 0;
  std::shared_ptr<std::atomic<bool>> background_stop_;
};

}  // namespace savorin
