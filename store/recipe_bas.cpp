#include "store/recipe_bas.h"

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
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

std::string stored_form(const std::string& text) {
  return trim_spaces(text) + " ";
}

bool is_skipped_table(const std::string& name) {
  for (const char* skipped : kSkippedTables) {
    if (name == skipped) return true;
  }
  return false;
}

RecipeBas::RecipeBas(RecipeView& view, Dialogs& dialogs) : view_(view), dialogs_(dialogs) {}

RecipeBas::~RecipeBas() {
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

void RecipeBas::Form_QueryUnload() {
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
  auto db = jet::OpenDatabase(state_.dbPath, false, false, connect_string(), env_);
  state_.db = std::move(db);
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
  view_.tree_bind_images();
  open_db();
  view_.tree_clear();
  int last = view_.tree_add("", kRootKey, kRootText, kImageRoot, 0);

  // Stop mode until the first category recordset is open; then every failing
  // step is skipped and the fill goes on.
  bool tolerant_mode = false;
  auto step = [&](auto&& f) {
    if (tolerant_mode) return tolerant(f);
    f();
    return true;
  };

  const std::vector<std::string> tables = state_.db->TableDefs().names();
  for (const std::string& table : tables) {
    if (is_skipped_table(table)) continue;
    // The root holds the key "AB": such a category cannot get a node of its
    // own, and its recipes would land under the root, so it is left out.
    if (table == kRootKey) continue;

    step([&] {
      last = view_.tree_add(kRootKey, table, table, kImageClosedBook,
                            with_recipes ? kImageOpenBook : 0);
    });
    if (!with_recipes) continue;

    if (!step([&] { state_.rs = state_.db->OpenRecordset(table); })) continue;
    tolerant_mode = true;

    jet::Recordset& rs = *state_.rs;
    std::vector<std::string> names;
    tolerant([&] { rs.MoveFirst(); });
    std::int64_t count = 0;
    tolerant([&] { count = rs.RecordCount(); });
    names.reserve(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) {
      tolerant([&] { names.push_back(trim_spaces(value_or_empty(rs.Fields(0).Value()))); });
      tolerant([&] { rs.MoveNext(); });
    }
    for (const std::string& name : names) {
      tolerant([&] { last = view_.tree_add(table, "", name, kImagePage, kImageOpenBook); });
    }
  }

  step([&] { view_.tree_ensure_visible(last); });
  close_db();
}

void RecipeBas::Tv_NodeClick(const std::string& text, const std::string& key,
                             const std::string& parent_text) {
  if (text == kRootText) return;
  if (key != text) {
    state_.selRecipe = trim_spaces(text);
    state_.selRecipeCategory = parent_text;
    show_recipe(trim_spaces(state_.selRecipeCategory), trim_spaces(state_.selRecipe));
    return;
  }
  if (key != kNothingCategory) state_.selCategory = key;
}

void RecipeBas::show_recipe(const std::string& category, const std::string& name) {
  open_db();
  state_.rs = state_.db->OpenRecordset(category);
  jet::Recordset& rs = *state_.rs;
  rs.MoveFirst();
  const std::int64_t count = rs.RecordCount();
  for (std::int64_t i = 0; i < count; ++i) {
    const std::optional<std::string> stored = rs.Fields(0).Value();
    if (stored && trim_spaces(*stored) == name) {
      std::array<std::string, kFieldCount> texts;
      texts[0] = *stored;
      for (int f = 1; f < kFieldCount; ++f) {
        texts[f] = trim_spaces(value_or_empty(rs.Fields(f).Value()));
      }
      for (int f = 0; f < kFieldCount; ++f) view_.set_field_text(f, texts[f]);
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
  for (int f = 0; f < kFieldCount; ++f) rs.Fields(f).SetValue(stored_form(view_.field_text(f)));
  rs.Update();
  close_db();
}

bool RecipeBas::update_recipe(const std::string& category, const std::string& name) {
  open_db();
  state_.rs = state_.db->OpenRecordset(category);
  jet::Recordset& rs = *state_.rs;

  std::array<std::string, kFieldCount> values;
  for (int f = 0; f < kFieldCount; ++f) values[f] = stored_form(view_.field_text(f));

  // Every value must fit before anything is written: a half-saved recipe
  // reported as saved would lose the text that did not fit.
  for (int f = 0; f < kFieldCount && f < static_cast<int>(rs.columns().size()); ++f) {
    try {
      rs.Fields(f).Check(values[f]);
    } catch (const jet::Error& e) {
      if (e.code() != jet::ErrorCode::kValueTooLong) continue;  // met again when written
      jet::Error too_long(e.code(), std::string(e.what()) + "; shorten it and save again.");
      close_db();
      throw too_long;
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
    tolerant([&] { dialogs_.msg_box("Recipe UpDated", kOkOnly); });
  }
  finish_change();
  return found;
}

bool RecipeBas::delete_recipe(const std::string& category, const std::string& name) {
  open_db();
  state_.rs = state_.db->OpenRecordset(category);
  jet::Recordset& rs = *state_.rs;

  const bool found = seek_recipe(rs, name);
  if (found) {
    // The caller reports "Record Deleted": a failed removal must reach it.
    try {
      rs.Delete();
    } catch (...) {
      close_db();
      throw;
    }
  }
  finish_change();
  return found;
}

bool RecipeBas::seek_recipe(jet::Recordset& rs, const std::string& name) {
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
    std::unique_ptr<jet::Database> db =
        jet::OpenDatabase(state_.dbPath, false, false, connect_string(), env_);
    db->TableDefs().Append(category_table_def(*db, state_.newCategory));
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
  close_db();
  fill_tree();
  dialogs_.msg_box("Category " + state_.selCategory + " Has Been Deleted", kOkOnly);
}

}  // namespace savorin
