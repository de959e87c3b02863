/*
 * Carries out the recipe operations on the database and keeps the shown tree in step with them. A
 * change is committed, noted with its commit marks and brought into the tree by the next fill,
 * which either replays the noted changes on the kept content or reads the tables again. tree_,
 * tree_mark_ and changes_ belong together: the changes lead on from the mark, and without a mark
 * the next fill reads in full. The startup fill can run apart from the store; a generation number
 * then decides whether its result still counts.
 */
#include "store/recipe_bas.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include "store/category_schema.h"
#include "store/failure_mode.h"

namespace savorin {

namespace {

constexpr int kFieldCount = 4;

constexpr std::array<const char*, 7> kSkippedTables = {
    "MSysACEs",    "MSysModules",       "MSysModules2",      "MSysObjects",
    "MSysQueries", "MSysRelationships", "MSysAccessObjects",
};

std::string value_or_empty(const std::optional<std::string>& v) {
  return v ? *v : std::string();
}

}  // namespace

std::string trim_spaces(const std::string& text) {
  return std::string(trimmed_spaces(text));
}

// "  Soup " is stored as "Soup ", and a blank text as a single space.
std::string stored_form(const std::string& text) {
  return trim_spaces(text) + " ";
}

bool is_skipped_table(const std::string& name) {
  for (const char* skipped : kSkippedTables) {
    if (name == skipped) return true;
  }
  return false;
}

std::unique_ptr<jet::Database> open_recipe_database(const std::string& path,
                                                    const std::string& connect, jet::Env* env,
                                                    bool* read_only) {
  if (read_only) *read_only = false;
  try {
    return jet::OpenDatabase(path, false, false, connect, env);
  } catch (const jet::Error& e) {
    if (e.code() != jet::ErrorCode::kReadOnly) throw;
  }
  // Only kReadOnly leads here. The flag is set after this open succeeds, so it stays false when
  // both attempts fail.
  auto db = jet::OpenDatabase(path, false, true, connect, env);
  if (read_only) *read_only = true;
  return db;
}

namespace {

// What a fill's fresh read finds of damage: the categories a damaged file's
// definitions show to be affected count as unreadable too, though what they
// still hold reads without a failure.
jet::KnownDamage note_damage(jet::Database& db, TreeRead& read) {
  jet::KnownDamage damage;
  tolerant([&] { damage = jet::known_damage(db); });
  // Without content there is no list to add to, but the damage found is still returned.
  if (!read.content) return damage;
  auto& unreadable = read.content->unreadable;
  for (const std::string& table : damage.tables) {
    if (!is_category_table(table)) continue;
    if (std::find(unreadable.begin(), unreadable.end(), table) == unreadable.end())
      unreadable.push_back(table);
  }
  return damage;
}

}  // namespace

BackgroundFill::Result BackgroundFill::run() const {
  Result result;
  // Set before the open, so that a result that never opened can still be matched to its fill.
  result.generation = generation_;
  std::unique_ptr<jet::Database> db;
  try {
    try {
      db = open_recipe_database(path_, connect_, env_, &result.read_only);
    } catch (const jet::Error& e) {
      // The journal that did not fit is out of the way now; the file opens
      // as it is, and the user is told.
      if (e.code() != jet::ErrorCode::kJournalSetAside) throw;
      result.journal_set_aside = e.what();
      db = open_recipe_database(path_, connect_, env_, &result.read_only);
    }
  } catch (...) {
    return result;  // the tree stays as it was
  }
  result.opened = true;
  std::unique_ptr<jet::Recordset> rs;
  // `rs` is declared after `db` and closed before it. A failure in either close does not lose what
  // was read.
  result.read = read_tree(*db, true, rs, stop_.get());
  result.damage = note_damage(*db, result.read);
  tolerant([&] {
    if (rs) rs->Close();
  });
  tolerant([&] { db->Close(); });
  return result;
}

void BackgroundFill::cancel() const {
  if (stop_) stop_->store(true);
}

RecipeBas::RecipeBas(RecipeView& view, Dialogs& dialogs) : view_(view), dialogs_(dialogs) {}

// A background run is told to stop but not waited for. It works on its own copies and its share of
// the stop flag; the Env is only pointed to and must outlive the run.
RecipeBas::~RecipeBas() {
  cancel_background();
  close_db();
}

void RecipeBas::set_password(const std::string& password) {
  password_ = password;
}

void RecipeBas::set_env(jet::Env* env) {
  env_ = env;
}

std::string RecipeBas::connect_string() const {
  return ";Pwd=" + password_;
}

void RecipeBas::Form_Load(const std::string& app_folder) {
  tolerant([&] { state_.dbPath = (std::filesystem::path(app_folder) / "Recipe").string(); });
  tolerant([&] { fill_tree(); });
}

BackgroundFill RecipeBas::Form_Load_background(const std::string& app_folder) {
  tolerant([&] { state_.dbPath = (std::filesystem::path(app_folder) / "Recipe").string(); });
  // Raises the generation before it is copied below. With 3 before, this fill carries 4, and a
  // result still under way with 3 is turned away.
  cancel_background();
  BackgroundFill fill;
  fill.path_ = state_.dbPath;
  fill.connect_ = connect_string();
  fill.env_ = env_;
  fill.generation_ = fill_generation_;
  fill.stop_ = background_stop_ = std::make_shared<std::atomic<bool>>(false);
  return fill;
}

bool RecipeBas::finish_background_fill(BackgroundFill::Result result) {
  // Comes before any member is changed, so a stale or stopped result leaves the tree, the damage
  // and the newer fill's stop flag alone.
  if (result.generation != fill_generation_ || result.read.stopped) return false;
  background_stop_.reset();
  // Done even when the database did not open, as fill() also binds the images before its open.
  tolerant([&] { view_.tree_bind_images(); });
  if (!result.opened) return true;
  read_only_ = result.read_only;
  damage_ = result.damage;
  journal_set_aside_ = result.journal_set_aside;
  tolerant([&] {
    accept(result.read);
    present(!result.read.failure);
  });
  return true;
}

void RecipeBas::cancel_background() noexcept {
  if (background_stop_) background_stop_->store(true);
  // Gives up the store's share only; a BackgroundFill still holding the flag keeps it alive. The
  // generation rises too, because a run may have finished before it saw the flag.
  background_stop_.reset();
  ++fill_generation_;
}

void RecipeBas::Form_QueryUnload() {
  cancel_background();
  close_db();
  state_.rs.reset();
  state_.db.reset();
  state_.dbPath.clear();
  state_.selRecipe.clear();
  state_.selRecipeCategory.clear();
  state_.selCategory.clear();
  state_.newCategory.clear();
}

void RecipeBas::open_db() {
  // Assign only on success so that a failed open keeps the old handle.
  bool read_only = false;
  auto db = open_recipe_database(state_.dbPath, connect_string(), env_, &read_only);
  state_.db = std::move(db);
  read_only_ = read_only;
}

void RecipeBas::close_db() noexcept {
  tolerant([&] {
    if (state_.rs) state_.rs->Close();
  });
  tolerant([&] {
    if (state_.db) state_.db->Close();
  });
  state_.rs.reset();
  state_.db.reset();
}

void RecipeBas::fill_tree() {
  fill(true);
}

void RecipeBas::fill_category_tree() {
  fill(false);
}

void RecipeBas::fill(bool with_recipes) {
  cancel_background();
  view_.tree_bind_images();
  open_db();

  // The short way: when the file's state is accounted for, no table is read again.
  std::shared_ptr<const TreeContent> known = known_tree(*state_.db);
  if (known) {
    // The content is shared as const, and the view or a caller of tree() may still hold it, so the
    // flag is set on a copy.
    auto shown = std::make_shared<TreeContent>(*known);
    shown->with_recipes = with_recipes;
    tree_ = std::move(shown);
    present(true);
    close_db();
    return;
  }

  TreeRead read = read_tree(*state_.db, with_recipes, state_.rs);
  // Must come before accept(): it may still add to the content's unreadable list, which is const
  // once it is the tree's.
  damage_ = note_damage(*state_.db, read);
  accept(read);
  // A stop-mode failure leaves what was read so far, without making it visible.
  present(!read.failure);
  // Rethrown only after the partial tree is shown. close_db() is then skipped, so db and rs stay
  // in state_.
  if (read.failure) std::rethrow_exception(read.failure);
  close_db();
}

// With no changes noted, the kept tree stands only if the file's mark is still tree_mark_. With
// some, apply_changes has to lead from tree_mark_ to the present mark through them. A commit by
// someone else fits neither case and gives nullptr.
std::shared_ptr<const TreeContent> RecipeBas::known_tree(jet::Database& db) {
  if (!tree_ || !tree_mark_) return nullptr;
  std::shared_ptr<const TreeContent> out;
  tolerant([&] {
    const jet::CommitMark now = db.Mark();
    if (changes_.empty()) {
      if (now == *tree_mark_) out = tree_;
      return;
    }
    out = apply_changes(*tree_, *tree_mark_, changes_, now, db.TableDefs().names());
    if (out) {
      tree_ = out;
      tree_mark_ = now;
      changes_.clear();
    }
  });
  // Also reached when reading the mark or the table names threw. Dropping the mark keeps later
  // calls from building on it until a full read sets a new one.
  if (!out) forget_tree_state();
  return out;
}

void RecipeBas::accept(const TreeRead& read) {
  tree_ = read.content;
  tree_mark_ = read.mark;
  // These led on from the old mark, so they go with it; replayed on the new content they would be
  // counted twice.
  changes_.clear();
}

void RecipeBas::present(bool make_last_visible) {
  view_.tree_show(tree_);
  if (make_last_visible) view_.tree_ensure_visible(last_node(*tree_));
}

// Relies on db.LastChange(), so call it right after the commit, before the handle is closed or
// commits again. The change goes to two lists with separate lives: own_changes_ until
// take_own_changes(), changes_ until the next fill.
void RecipeBas::note_change(jet::Database& db, TreeChange change) noexcept {
  const std::optional<jet::Database::ChangeMarks> marks = db.LastChange();
  // Bounded: a reader that misses some looks at every category instead.
  constexpr std::size_t kOwnChanges = 256;
  if (marks && own_changes_.size() < kOwnChanges) {
    tolerant([&] {
      // A copy, because `change` itself is moved into changes_ further down.
      TreeChange own = change;
      own.marks = *marks;
      own_changes_.push_back(std::move(own));
    });
  }
  // With no mark there is nothing to replay on; the next fill reads the tables anyway.
  if (!tree_mark_) return;
  // A change without marks, or one that could not be stored, leaves a gap after tree_mark_.
  // Replaying the rest would give a wrong tree, so the mark is given up.
  if (!marks || !tolerant([&] {
        change.marks = *marks;
        changes_.push_back(std::move(change));
      })) {
    forget_tree_state();
  }
}

// tree_ itself stays, since it is still what the window shows; it just no longer counts as
// matching the file.
void RecipeBas::forget_tree_state() noexcept {
  tree_mark_.reset();
  changes_.clear();
}

std::optional<jet::Bookmark> RecipeBas::known_first_match(jet::Database& db,
                                                          const std::string& table,
                                                          const std::string& name) {
  // Noted changes not yet replayed mean the bookmarks may be out of date. An empty name is left to
  // the scan: a null Name shows as empty text in the tree, yet must match no record.
  if (name.empty() || !tree_ || !tree_mark_ || !changes_.empty()) return std::nullopt;
  const int c = tree_->find_category(table);
  if (c < 0) return std::nullopt;
  const RecipeList& recipes = tree_->categories[c]->recipes;
  const std::size_t i = recipes.find_name(name);
  if (i == RecipeList::npos) return std::nullopt;
  bool current = false;
  // If the mark cannot be read, `current` stays false and the caller scans the table.
  tolerant([&] { current = db.Mark() == *tree_mark_; });
  if (!current) return std::nullopt;
  return recipes.bookmark(i);
}

void RecipeBas::Tv_NodeClick(const std::string& text, const std::string& key,
                             const std::string& parent_text) {
  if (text == kRootText) return;
  if (key != text) {
    // Both fields are set before the recipe is read, so the selection stands even when show_recipe
    // throws.
    state_.selRecipe = trim_spaces(text);
    state_.selRecipeCategory = parent_text;
    show_recipe(trim_spaces(state_.selRecipeCategory), trim_spaces(state_.selRecipe));
    return;
  }
  if (key != kNothingCategory) state_.selCategory = key;
}

void RecipeBas::show_recipe(const std::string& category, const std::string& name) {
  // Cleared first, so that a show that throws counts as not found.
  last_show_found_ = false;
  open_db();
  // One committed state for the search and the fields read; it ends when
  // this returns, though db and rs stay open.
  jet::ReadTransaction one_state = state_.db->BeginRead();
  state_.rs = state_.db->OpenRecordset(category);
  jet::Recordset& rs = *state_.rs;

  auto show = [&](const std::string& stored) {
    std::array<std::string, kFieldCount> texts;
    texts[0] = stored;
    for (int f = 1; f < kFieldCount; ++f) {
      texts[f] = trim_spaces(value_or_empty(rs.Fields(f).Value()));
    }
    // The boxes are filled only after all four values are read, so a failed read leaves their text
    // as it was.
    for (int f = 0; f < kFieldCount; ++f) view_.set_field_text(f, texts[f]);
    last_show_found_ = true;
  };

  if (auto bookmark = known_first_match(*state_.db, rs.table_name(), name)) {
    std::optional<std::string> stored;
    // The bookmark is a shortcut, so the name is checked once more at the record. A failure or a
    // mismatch falls through to the scan, which starts again from the first record.
    if (tolerant([&] {
          rs.SetBookmark(*bookmark);
          stored = rs.Fields(0).Value();
        }) &&
        stored && trim_spaces(*stored) == name) {
      show(*stored);
      return;  // db and rs stay open
    }
  }

  rs.MoveFirst();
  const std::int64_t count = rs.RecordCount();
  for (std::int64_t i = 0; i < count; ++i) {
    const std::optional<std::string> stored = rs.Fields(0).Value();
    if (stored && trim_spaces(*stored) == name) {
      show(*stored);
      return;  // db and rs stay open
    }
    rs.MoveNext();
  }
  view_.set_fields_locked(true);
  close_db();
}

void RecipeBas::add_recipe(const std::string& category) {
  open_db();
  state_.rs = state_.db->OpenRecordset(category);
  jet::Recordset& rs = *state_.rs;
  rs.AddNew();
  std::string name;
  for (int f = 0; f < kFieldCount; ++f) {
    const std::string value = stored_form(view_.field_text(f));
    // The name is noted as the tree shows it: " Soup" typed is stored as "Soup " and noted as
    // "Soup".
    if (f == 0) name = trim_spaces(value);
    rs.Fields(f).SetValue(value);
  }
  rs.Update();
  // Needs rs and db still open: LastModified() gives the new row's bookmark, which later lookups
  // through the tree go by.
  note_change(*state_.db,
              {TreeChange::Kind::kAddRecipe, rs.table_name(), rs.LastModified(), name, {}});
  close_db();
}

bool RecipeBas::update_recipe(const std::string& category, const std::string& name) {
  open_db();
  state_.rs = state_.db->OpenRecordset(category);
  jet::Recordset& rs = *state_.rs;

  std::array<std::string, kFieldCount> values;
  // Taken once, up front: finish_change() empties the boxes, and values[0] is needed after it to
  // tell a rename.
  for (int f = 0; f < kFieldCount; ++f) values[f] = stored_form(view_.field_text(f));

  // Every value must fit before anything is written: a half-saved recipe
  // reported as saved would lose the text that did not fit.
  for (int f = 0; f < kFieldCount && f < static_cast<int>(rs.columns().size()); ++f) {
    try {
      rs.Fields(f).Check(values[f]);
    } catch (const jet::Error& e) {
      if (e.code() != jet::ErrorCode::kValueTooLong) continue;  // met again when written
      close_db();
      throw;
    }
  }

  const bool found = seek_recipe(rs, name);
  if (found) {
    // A write that fails is passed up instead of being reported as done;
    // the boxes keep the typed text.
    try {
      rs.Edit();
      for (int f = 0; f < kFieldCount; ++f) rs.Fields(f).SetValue(values[f]);
      rs.Update();
    } catch (...) {
      close_db();
      throw;
    }
    note_change(*state_.db, {TreeChange::Kind::kUpdateRecipe,
                             rs.table_name(),
                             rs.LastModified(),
                             trim_spaces(values[0]),
                             {}});
    // The change is already committed, so a message that fails must not keep the steps below from
    // running.
    tolerant([&] { dialogs_.msg_box("Recipe UpDated", kOkOnly); });
  }
  finish_change();
  if (found) {
    // Compared trimmed, so "Soup" against "Soup " is no rename and the observer hears nothing.
    const std::string old_name = trim_spaces(name), new_name = trim_spaces(values[0]);
    if (old_name != new_name) {
      tell_observer([&](RecipeObserver& o) { o.recipe_renamed(category, old_name, new_name); });
    }
  }
  return found;
}

bool RecipeBas::delete_recipe(const std::string& category, const std::string& name) {
  open_db();
  state_.rs = state_.db->OpenRecordset(category);
  jet::Recordset& rs = *state_.rs;

  const bool found = seek_recipe(rs, name);
  if (found) {
    // The caller reports "Record Deleted": a failed removal must reach it.
    jet::Bookmark bookmark = 0;
    try {
      // Taken while the record is still there; the noted change uses it to say which row went.
      bookmark = rs.GetBookmark();
      rs.Delete();
    } catch (...) {
      close_db();
      throw;
    }
    note_change(*state_.db, {TreeChange::Kind::kDeleteRecipe, rs.table_name(), bookmark, "", {}});
  }
  finish_change();
  if (found) {
    tell_observer([&](RecipeObserver& o) { o.recipe_deleted(category, trim_spaces(name)); });
  }
  return found;
}

// Tries the tree's bookmark first, then scans. Unlike show_recipe, it passes over a record that
// cannot be read as no match, and an empty table gives false instead of an error.
bool RecipeBas::seek_recipe(jet::Recordset& rs, const std::string& name) {
  if (auto bookmark = known_first_match(*state_.db, rs.table_name(), trim_spaces(name))) {
    bool match = false;
    tolerant([&] {
      rs.SetBookmark(*bookmark);
      const auto stored = rs.Fields(0).Value();
      // Checked again at the record itself, because the caller will rewrite or delete whatever
      // `rs` stands on.
      match = stored && trim_spaces(*stored) == trim_spaces(name);
    });
    if (match) return true;
  }
  tolerant([&] { rs.MoveFirst(); });
  std::int64_t count = 0;
  tolerant([&] { count = rs.RecordCount(); });
  for (std::int64_t i = 0; i < count; ++i) {
    bool match = false;
    tolerant([&] {
      const auto stored = rs.Fields(0).Value();
      match = stored && trim_spaces(*stored) == trim_spaces(name);
    });
    if (match) return true;
    tolerant([&] { rs.MoveNext(); });
  }
  return false;
}

// Defined here and not in the header because it is private and its callers are all in this file.
template <typename Tell>
void RecipeBas::tell_observer(Tell&& tell) noexcept {
  if (!observer_) return;
  tolerant([&] { tell(*observer_); });
}

// Runs whether or not a record matched. Each step is tolerant, so a box that fails does not stop
// the others, and a failed refill does not make a committed change look like a failed one.
void RecipeBas::finish_change() {
  close_db();
  for (int f = 0; f < kFieldCount; ++f) {
    tolerant([&] { view_.set_field_text(f, ""); });
  }
  tolerant([&] { fill_tree(); });
}

void RecipeBas::create_category() {
  state_.newCategory = dialogs_.input_box("Enter a Name For New Category", "Create New Category");
  if (state_.newCategory.empty()) return;

  {
    // A handle of its own: db and rs are not touched.
    std::unique_ptr<jet::Database> db = open_recipe_database(state_.dbPath, connect_string(), env_);
    db->TableDefs().Append(category_table_def(*db, state_.newCategory));
    // No row is concerned, hence bookmark 0 and an empty name. It is noted on this handle, as
    // state_.db did not make the commit.
    note_change(*db, {TreeChange::Kind::kCreateCategory, state_.newCategory, 0, "", {}});
    db->Close();
  }

  dialogs_.msg_box(state_.newCategory + " Category Created", kOkOnly);
  fill_tree();
}

void RecipeBas::delete_category(const std::string& category) {
  const std::string prompt = "This will Delete Category \"" + category +
                             "\"\r\nAll of It's Recipes\r\nDo you want to continue ?";
  if (dialogs_.msg_box(prompt, kYesNo + kCritical + kDefaultButton2, "Warnning") != kYes) return;

  open_db();
  state_.db->TableDefs().Delete(category);
  note_change(*state_.db, {TreeChange::Kind::kDeleteCategory, category, 0, "", {}});
  close_db();
  fill_tree();
  // Told only after the drop is committed and the tree refilled; if either throws, the observer
  // hears nothing.
  tell_observer([&](RecipeObserver& o) { o.category_deleted(category); });
  dialogs_.msg_box("Category " + state_.selCategory + " Has Been Deleted", kOkOnly);
}

}  // namespace savorin
