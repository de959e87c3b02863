// The recipe store against real database files made by the engine (and a few
// made by Access), with a recording view and scripted dialog answers. What
// the store wrote is read back with mdb-export where it is installed.

#include "store/recipe_bas.h"
#include "store/category_schema.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "store/jet/database.h"
#include "store/jet/error.h"
#include "store/jet/file.h"
#include "tests/support/read_only_env.h"
#include "tests/support/test_support.h"

namespace savorin {
namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;
using Value = std::optional<std::string>;

// The fixture, make_db and the read-back helpers share this password. A file made with another one
// cannot be read back through table_names or the engine path of table_rows.
constexpr char kPassword[] = "s3cret-pw";

// ---------------------------------------------------------------------------
// A view that records what the store did to the tree and the fields.

struct Node {
  // Ids keep counting up across fills, so a node of a new tree never has the id of a node from an
  // earlier one.
  int id;
  // Empty for the root, kRootKey for a category, and the category's name for a recipe. shape() and
  // the tests tell the three kinds of node apart by this field.
  std::string parent_key;
  std::string key;
  std::string text;
  int image;
  int selected_image;
  TreeNode node;
};

class FakeView : public RecipeView {
 public:
  // The log may be null. The fixture gives the view and the dialogs the same log, which is what
  // lets a test check the order of messages and fills.
  explicit FakeView(std::vector<std::string>* log) : log_(log) {}

  void tree_bind_images() override { ++binds; }
  // Every node of the tree, as the window's model offers them.
  void tree_show(std::shared_ptr<const TreeContent> tree) override {
    // Each call replaces the whole tree and forgets the visible node. clears counts the calls, so
    // an unchanged count proves that an operation did not reach the tree.
    nodes.clear();
    visible.reset();
    ++clears;
    shown = std::move(tree);
    // A tree without a root leaves nodes empty, though the call has been counted. The pointer
    // itself must not be null.
    if (!shown->has_root) return;
    // A default TreeNode is the root. Below, {c, -1} is category c and {c, r} is its recipe r,
    // both counted from 0.
    add({}, "");
    for (int c = 0; c < static_cast<int>(shown->categories.size()); ++c) {
      add({c, -1}, kRootKey);
      // A tree of categories alone may still refer to categories that hold recipes, so this flag
      // decides whether they are listed, not the size of the recipe list.
      if (!shown->with_recipes) continue;
      const TreeCategory& category = *shown->categories[c];
      for (int r = 0; r < static_cast<int>(category.recipes.size()); ++r)
        add({c, r}, category.name);
    }
  }
  void tree_ensure_visible(TreeNode node) override {
    for (const Node& n : nodes)
      if (n.node == node) visible = n.id;
    // Logged here and not in tree_show, so "tree shown" marks the last step of a fill.
    if (log_) log_->push_back("tree shown");
  }
  // at() throws on an index outside 0 to 3, so a wrong field number fails the test instead of
  // touching other memory.
  std::string field_text(int index) const override { return fields.at(index); }
  void set_field_text(int index, const std::string& text) override { fields.at(index) = text; }
  void set_fields_locked(bool l) override { locked = l; }

  // Returns the first node with that key, or null. The pointer leads into nodes and is invalid
  // after the next tree_show.
  const Node* find_key(const std::string& key) const {
    for (const Node& n : nodes)
      if (n.key == key) return &n;
    return nullptr;
  }
  const Node* find_id(int id) const {
    for (const Node& n : nodes)
      if (n.id == id) return &n;
    return nullptr;
  }
  // "Root", "[Category]" and "Category/recipe", in insertion order.
  std::vector<std::string> shape() const {
    // Recipes are written as "Category/name", so a recipe with a blank name still shows as
    // "Soups/" and can be told from a missing one.
    std::vector<std::string> out;
    for (const Node& n : nodes) {
      if (n.parent_key.empty())
        out.push_back(n.text);
      else if (n.parent_key == kRootKey)
        out.push_back("[" + n.text + "]");
      else
        out.push_back(n.parent_key + "/" + n.text);
    }
    return out;
  }
  std::string visible_text() const {
    const Node* n = visible ? find_id(*visible) : nullptr;
    return n ? n->text : "<none>";
  }
  void set_fields(const std::array<std::string, 4>& f) { fields = f; }

  std::vector<Node> nodes;
  std::shared_ptr<const TreeContent> shown;
  // Holds a node id, not an index; empty until the store asks for a node to be made visible.
  std::optional<int> visible;
  std::array<std::string, 4> fields;
  bool locked = false;
  int binds = 0;
  int clears = 0;

 private:
  void add(TreeNode node, const std::string& parent_key) {
    // Key, text and images come from the same free functions for every kind of node, so the tests
    // check what those functions give and not a copy of their rules.
    const NodeImages images = node_images(*shown, node);
    nodes.push_back({next_id_++, parent_key, std::string(node_key(*shown, node)),
                     std::string(node_text(*shown, node)), images.image, images.selected_image,
                     node});
  }

  std::vector<std::string>* log_;
  int next_id_ = 1;
};

struct DialogCall {
  std::string kind;
  std::string prompt;
  // 0 for an input box, which has no buttons argument.
  int buttons;
  std::string title;
};

// Answers are queued before the action and used up in order, while each call is recorded in calls.
// Tests can check both how many questions were asked and their exact wording.
class ScriptedDialogs : public Dialogs {
 public:
  explicit ScriptedDialogs(std::vector<std::string>* log) : log_(log) {}

  int msg_box(const std::string& prompt, int buttons, const std::string& title) override {
    calls.push_back({"msg", prompt, buttons, title});
    if (log_) log_->push_back("msg: " + prompt);
    // A plain message needs no scripted answer, so only real questions take one from the queue.
    if (buttons == kOkOnly) return kOk;
    if (answers.empty()) {
      // An unplanned question fails the test but does not stop it. Answering No keeps the store
      // from carrying out what it asked about.
      ADD_FAILURE() << "unexpected question: " << prompt;
      return kNo;
    }
    const int a = answers.front();
    answers.pop_front();
    return a;
  }
  std::string input_box(const std::string& prompt, const std::string& title) override {
    calls.push_back({"input", prompt, 0, title});
    if (inputs.empty()) {
      ADD_FAILURE() << "unexpected input box: " << prompt;
      // The empty string is also what the tests use for a cancelled box, so the store creates
      // nothing after this failure.
      return "";
    }
    std::string a = inputs.front();
    inputs.pop_front();
    return a;
  }

  std::deque<int> answers;
  std::deque<std::string> inputs;
  std::vector<DialogCall> calls;

 private:
  std::vector<std::string>* log_;
};

// ---------------------------------------------------------------------------
// Building and reading database files.

struct Rec {
  // An empty optional leaves the field null, which is different from " ", the stored form of a
  // blank field.
  Value name, author, ingredients, instructions;
};
struct Cat {
  std::string name;
  std::vector<Rec> recs;
};

void add_table(jet::Database& db, const std::string& name) {
  db.TableDefs().Append(savorin::category_table_def(db, name));
}

void make_db(const fs::path& file, const std::vector<Cat>& cats,
             const std::string& password = kPassword) {
  // The file is created with the password and opened again through a connect string holding the
  // same one. Records can be added to a table as soon as it is appended, within the same
  // transaction.
  jet::CreateDatabase(file.string(), password);
  auto db = jet::OpenDatabase(file.string(), false, false, ";Pwd=" + password);
  db->BeginTrans();  // one commit: a large fixture is made quickly
  for (const Cat& cat : cats) {
    add_table(*db, cat.name);
    auto rs = db->OpenRecordset(cat.name);
    for (const Rec& r : cat.recs) {
      rs->AddNew();
      const std::array<const Value*, 4> v = {&r.name, &r.author, &r.ingredients, &r.instructions};
      // A null value is skipped, not set, so the field of the new record stays null. The order of
      // v must match the columns: name, author, ingredients, instructions.
      for (int f = 0; f < 4; ++f)
        if (*v[f]) rs->Fields(f).SetValue(*v[f]);
      rs->Update();
    }
    rs->Close();
  }
  db->CommitTrans();
  db->Close();
}

using Row = std::vector<Value>;

// Minimal CSV reader for mdb-export's default output: quoted text, empty
// unquoted fields for null.
std::vector<Row> parse_csv(const std::string& text) {
  // Reads one character at a time with two flags: in_quotes is true inside a quoted part, while
  // quoted remembers until the end of the cell that there was one. Commas and line breaks inside
  // quotes are ordinary text, which multi-line memo fields need.
  std::vector<Row> rows;
  Row row;
  std::string cell;
  bool quoted = false, in_quotes = false, any = false;
  auto end_cell = [&] {
    row.push_back(quoted || !cell.empty() ? Value(cell) : Value());
    cell.clear();
    quoted = false;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    any = true;
    if (in_quotes) {
      // A doubled quote inside quotes stands for one quote character, and the extra step of i
      // skips the second. A single quote ends the quoted part.
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        cell += '"';
        ++i;
      } else if (c == '"') {
        in_quotes = false;
      } else {
        cell += c;
      }
    } else if (c == '"') {
      in_quotes = quoted = true;
    } else if (c == ',') {
      end_cell();
    } else if (c == '\n') {
      end_cell();
      rows.push_back(row);
      row.clear();
      // any tells whether a row has been started since the last line break. Clearing it here keeps
      // a final newline from adding an empty row below.
      any = false;
    } else {
      cell += c;
    }
  }
  // The last row may end without a newline; its cell and row are completed here.
  if (any) {
    end_cell();
    rows.push_back(row);
  }
  if (!rows.empty()) rows.erase(rows.begin());  // header
  return rows;
}

// The rows of a table, read by mdbtools when installed, else by the engine.
std::vector<Row> table_rows(const fs::path& file, const std::string& table) {
  if (testing_support::have_mdbtools()) return parse_csv(testing_support::mdb_export(file, table));
  std::vector<Row> rows;
  auto db = jet::OpenDatabase(file.string(), false, true, std::string(";Pwd=") + kPassword);
  auto rs = db->OpenRecordset(table);
  // An empty table has no record to move to, so it returns before MoveFirst.
  if (rs->RecordCount() == 0) return rows;
  for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
    Row r;
    // Reads every column the table has, not a fixed four, so the result has the same shape as the
    // mdb-export rows.
    for (int f = 0; f < static_cast<int>(rs->columns().size()); ++f)
      r.push_back(rs->Fields(f).Value());
    rows.push_back(r);
  }
  return rows;
}

std::vector<std::string> table_names(const fs::path& file) {
  // The third argument is true where these tests just read a file and false where they change it.
  auto db = jet::OpenDatabase(file.string(), false, true, std::string(";Pwd=") + kPassword);
  return db->TableDefs().names();
}

Row row(Value a, Value b, Value c, Value d) {
  return {a, b, c, d};
}

// ---------------------------------------------------------------------------

class StoreTest : public ::testing::Test {
 public:
  // view and dialogs keep the address of log, and store is built on both. The members are
  // therefore declared in that order, which also makes store the first to be destroyed.
  StoreTest() : view(&log), dialogs(&log), store(view, dialogs) { store.set_password(kPassword); }

  // Form_Load takes the folder and looks for this file name in it, so a copied database has to be
  // renamed before load().
  fs::path file() const { return dir / "Recipe.mdb"; }
  void make(const std::vector<Cat>& cats) { make_db(file(), cats); }
  void load() { store.Form_Load(dir.path().string()); }
  // Clicks the first node with that text (category or recipe).
  void click(const std::string& text) {
    // The first match in tree order wins, so when two recipes have the same name the first is
    // clicked. The store is told the text, the key and the parent's text, never the position.
    for (const Node& n : view.nodes) {
      if (n.text != text) continue;
      const Node* parent = view.find_key(n.parent_key);
      store.Tv_NodeClick(n.text, n.key, parent ? parent->text : "");
      return;
    }
    // FAIL returns from this helper alone; the calling test goes on and can report further
    // failures.
    FAIL() << "no node " << text;
  }

  TempDir dir;
  std::vector<std::string> log;
  FakeView view;
  ScriptedDialogs dialogs;
  RecipeBas store;
};

// --- Pure helpers -----------------------------------------------------------

TEST(StoredFormTest, TrimsOnlySpacesAndAddsOne) {
  // "  word  " trims to "word" and is stored as "word ". Tabs, line breaks and the no-break space
  // are not trimmed, so " \r\nline\r\n " loses just its outer spaces. A blank text is stored as
  // one space, not as an empty string.
  struct Case {
    std::string in, trimmed, stored;
  } cases[] = {
      {"  word  ", "word", "word "},
      {"", "", " "},
      {"     ", "", " "},
      {"two words", "two words", "two words "},
      {"\tword\t", "\tword\t", "\tword\t "},
      {" \r\nline\r\n ", "\r\nline\r\n", "\r\nline\r\n "},
      {"\xC2\xA0"
       "nbsp",
       "\xC2\xA0"
       "nbsp",
       "\xC2\xA0"
       "nbsp "},
      {" Crème brûlée ", "Crème brûlée", "Crème brûlée "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(trim_spaces(c.in), c.trimmed) << "[" << c.in << "]";
    EXPECT_EQ(stored_form(c.in), c.stored) << "[" << c.in << "]";
  }
}

TEST(SkippedTablesTest, ExactNamesOnly) {
  // The names are compared whole and with case. "msysobjects", a name with a space before or after
  // it, and "MSysModules3" are therefore ordinary categories.
  struct Case {
    const char* name;
    bool skipped;
  } cases[] = {
      {"MSysACEs", true},
      {"MSysModules", true},
      {"MSysModules2", true},
      {"MSysObjects", true},
      {"MSysQueries", true},
      {"MSysRelationships", true},
      {"MSysAccessObjects", true},
      {"msysobjects", false},
      {"MSYSOBJECTS", false},
      {"MSysObjects ", false},
      {" MSysObjects", false},
      {"MSysNameMap", false},
      {"MSysAccessStorage", false},
      {"MSysModules3", false},
      {"MSysACE", false},
      {"Soups", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(is_skipped_table(c.name), c.skipped) << c.name;
}

// --- Startup and shutdown ----------------------------------------------------

TEST_F(StoreTest, StartupWithoutUsableFileGivesEmptyTreeAndNoMessage) {
  // A failed open at startup is silent: no tree, no message and no exception. Later operations do
  // throw in that situation, as the tests further down check.
  struct Case {
    const char* what;
    const char* corpus_file;  // nullptr: made by the engine with kPassword, "" none
    std::string password;
  } cases[] = {
      {"missing file", "", kPassword},
      {"wrong password", nullptr, "not-the-password"},
      {"no password", nullptr, ""},
      {"password with a space added", nullptr, std::string(kPassword) + " "},
      {"wrong password, Access file", "V2000_with-password.mdb", "not-the-password"},
      {"empty password", "V2000_with-password.mdb", ""},
      {"password in other case", "V2000_with-password.mdb", "PASSWORD"},
      {"not a database", "README.md", kPassword},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case has its own folder, view and store, so no tree or password is left over from the
    // case before.
    TempDir d;
    if (!c.corpus_file)
      make_db(d / "Recipe.mdb", {{"Soups", {{"Tomato ", " ", " ", " "}}}});
    else if (*c.corpus_file)
      fs::rename(testing_support::copy_corpus(c.corpus_file, d.path()), d / "Recipe.mdb");
    FakeView v(nullptr);
    ScriptedDialogs dl(nullptr);
    RecipeBas s(v, dl);
    s.set_password(c.password);
    s.Form_Load(d.path().string());
    EXPECT_TRUE(v.nodes.empty());
    // No count means tree_show was not called at all, which is stricter than an empty tree having
    // been shown.
    EXPECT_EQ(v.clears, 0);
    EXPECT_TRUE(dl.calls.empty());
    // The path is set even though the open failed, and it has no extension: for this folder it
    // ends in "Recipe", not "Recipe.mdb".
    EXPECT_EQ(s.state().dbPath, (d.path() / "Recipe").string());
    EXPECT_EQ(s.state().db, nullptr);
  }
}

// The password goes whole through the connect string, ";" and all: the
// right one opens, one cut at the ";" does not.
TEST_F(StoreTest, PasswordHoldingASemicolonIsComparedWhole) {
  // Tries a password cut off at the semicolon, then one with an extra part after it, and last the
  // right one. The first two would open the file if the connect string were split at each ";".
  make_db(file(), {{"Soups", {{"Tomato ", " ", " ", " "}}}}, "se;cret");
  store.set_password("se");
  load();
  EXPECT_TRUE(view.nodes.empty());
  store.set_password("se;cret;junk");
  load();
  EXPECT_TRUE(view.nodes.empty());
  store.set_password("se;cret");
  load();
  // Three nodes: the root, "Soups" and "Tomato", in that order.
  ASSERT_EQ(view.nodes.size(), 3u);
  EXPECT_EQ(view.nodes[2].text, "Tomato");
}

TEST_F(StoreTest, StartupOnAccessFileWithPassword) {
  // A file made by Access itself; only the seven exact system names are left
  // out, other system tables are categories like any table.
  testing_support::copy_corpus("V2000_with-password.mdb", dir.path());
  // The wrong password comes first on the same store, so this also shows that a failed load does
  // not spoil the next one.
  fs::rename(dir / "V2000_with-password.mdb", file());

  store.set_password("wrong");
  load();
  EXPECT_TRUE(view.nodes.empty());

  store.set_password("password");
  load();
  ASSERT_FALSE(view.nodes.empty());
  EXPECT_EQ(view.nodes[0].text, kRootText);
  // The expected list comes from the file itself, through mdbtools or the engine, and is then
  // filtered by is_skipped_table. Both lists are sorted because the two sources may order the
  // tables differently.
  auto all =
      testing_support::have_mdbtools() ? testing_support::mdb_tables(file()) : table_names(file());
  std::vector<std::string> cats;
  for (const Node& n : view.nodes)
    if (n.parent_key == kRootKey) cats.push_back(n.text);
  std::vector<std::string> expected;
  for (const std::string& t : all)
    if (!is_skipped_table(t)) expected.push_back(t);
  std::sort(cats.begin(), cats.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(cats, expected);
  EXPECT_NE(view.find_key("MSysNameMap"), nullptr);
  EXPECT_EQ(view.find_key("MSysObjects"), nullptr);
  EXPECT_EQ(view.find_key("MSysAccessObjects"), nullptr);
  // Table1's first column is a number, read as text.
  std::vector<std::string> table1;
  for (const Node& n : view.nodes)
    if (n.parent_key == "Table1") table1.push_back(n.text);
  EXPECT_EQ(table1, (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_TRUE(dialogs.calls.empty());
  // Filling the tree opens the database and releases it again; showing a recipe is what leaves db
  // and rs set.
  EXPECT_EQ(store.state().db, nullptr);
  EXPECT_EQ(store.state().rs, nullptr);
}

TEST_F(StoreTest, Jet3FileSkipsItsModuleTables) {
  testing_support::copy_corpus("indexTestV1997.mdb", dir.path());
  fs::rename(dir / "indexTestV1997.mdb", file());
  load();
  std::vector<std::string> cats;
  for (const Node& n : view.nodes)
    if (n.parent_key == kRootKey) cats.push_back(n.text);
  // Sorted, so the test checks which tables are shown and not the order they come in.
  std::sort(cats.begin(), cats.end());
  EXPECT_EQ(cats, (std::vector<std::string>{"Table1", "Table2", "Table3"}));
}

TEST_F(StoreTest, ShutdownClearsStateAndClosesQuietly) {
  make({{"Soups", {{"Tomato ", "Ann ", "x ", "y "}}}});
  load();
  click("Tomato");
  ASSERT_NE(store.state().db, nullptr);  // a shown recipe keeps the file open
  // Set by hand because clicking a recipe fills in neither of them, and the loop below must see
  // every text field cleared from a value.
  store.state().selCategory = "Soups";
  store.state().newCategory = "New";
  store.Form_QueryUnload();
  const RecipeState& s = store.state();
  EXPECT_EQ(s.db, nullptr);
  EXPECT_EQ(s.rs, nullptr);
  for (const std::string* f :
       {&s.dbPath, &s.selRecipe, &s.selRecipeCategory, &s.selCategory, &s.newCategory})
    EXPECT_EQ(*f, "");
  store.Form_QueryUnload();  // nothing open: silent
  EXPECT_TRUE(dialogs.calls.empty());
}

// --- Filling the tree ---------------------------------------------------------

TEST_F(StoreTest, FillTreeShowsCategoriesAndTrimmedNamesInOrder) {
  // The cases of interest are a null name and a name of spaces, which both show as "", a tab kept
  // inside a name, and "msysmodules", which differs in case from a skipped name and so stays a
  // category.
  make({
      {"Soups",
       {{"  Tomato  ", " ", " ", " "},
        {std::nullopt, " ", " ", " "},
        {"   ", " ", " ", " "},
        {"Leek\tsoup", " ", " ", " "}}},
      {"Empty", {}},
      {"msysmodules", {{"Odd ", " ", " ", " "}}},
      {"Cakes", {{"Brûlée ", " ", " ", " "}, {"Tomato", " ", " ", " "}}},
  });
  load();
  // Tables come in the engine's order (by name ignoring case).
  std::vector<std::string> want = {kRootText};
  // The order of the categories is taken from the engine and not written out here, but the recipes
  // within each must come in the order they were added.
  for (const std::string& t : table_names(file())) {
    if (is_skipped_table(t)) continue;
    want.push_back("[" + t + "]");
    if (t == "Soups")
      for (const char* r : {"Tomato", "", "", "Leek\tsoup"})
        want.push_back("Soups/" + std::string(r));
    if (t == "msysmodules") want.push_back("msysmodules/Odd");
    if (t == "Cakes")
      for (const char* r : {"Brûlée", "Tomato"}) want.push_back("Cakes/" + std::string(r));
  }
  EXPECT_EQ(view.shape(), want);
  EXPECT_EQ(view.binds, 1);

  // The kind of each node is read from its parent key. A category's key equals its text while a
  // recipe's key is empty, and the store's click handling relies on that difference.
  for (const Node& n : view.nodes) {
    if (n.parent_key.empty()) {
      EXPECT_EQ(n.key, kRootKey);
      EXPECT_EQ(n.image, kImageRoot);
      EXPECT_EQ(n.selected_image, 0);
    } else if (n.parent_key == kRootKey) {
      EXPECT_EQ(n.key, n.text);
      EXPECT_EQ(n.image, kImageClosedBook);
      EXPECT_EQ(n.selected_image, kImageOpenBook);
    } else {
      EXPECT_EQ(n.key, "");
      EXPECT_EQ(n.image, kImagePage);
      EXPECT_EQ(n.selected_image, kImageOpenBook);
    }
  }
  EXPECT_EQ(store.state().db, nullptr);
  EXPECT_EQ(store.state().rs, nullptr);
}

TEST_F(StoreTest, FillTreeMakesTheLastNodeVisible) {
  // With no categories the root is made visible, with an empty last category that category, and
  // otherwise the last recipe of the last category.
  struct Case {
    const char* what;
    std::vector<Cat> cats;
    const char* visible;
  } cases[] = {
      {"no category", {}, kRootText},
      {"last category empty", {{"A1", {{"One ", " ", " ", " "}}}, {"B2", {}}}, "B2"},
      {"last category with recipes",
       {{"A1", {}}, {"B2", {{"First ", " ", " ", " "}, {"Last ", " ", " ", " "}}}},
       "Last"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir d;
    make_db(d / "Recipe.mdb", c.cats);
    FakeView v(nullptr);
    ScriptedDialogs dl(nullptr);
    RecipeBas s(v, dl);
    s.set_password(kPassword);
    s.Form_Load(d.path().string());
    EXPECT_EQ(v.visible_text(), c.visible);
  }
}

TEST_F(StoreTest, CategoryNamedLikeTheRootKeyIsLeftOutAndTheFillGoesOn) {
  // "AB" clashes with the root's own key, and keys have to be unique among the nodes that carry
  // one. The category and its recipe are dropped together, and "Cakes" after it is still read.
  make({{"AB", {{"Hidden ", " ", " ", " "}}}, {"Cakes", {{"Sponge ", " ", " ", " "}}}});
  load();
  EXPECT_EQ(view.shape(), (std::vector<std::string>{kRootText, "[Cakes]", "Cakes/Sponge"}));
  store.fill_category_tree();
  EXPECT_EQ(view.shape(), (std::vector<std::string>{kRootText, "[Cakes]"}));
}

TEST_F(StoreTest, FillCategoryTreeHasNoRecipesAndNoSelectedImage) {
  make({{"Soups", {{"Tomato ", " ", " ", " "}}}, {"Cakes", {}}});
  store.Form_Load(dir.path().string());
  store.fill_category_tree();
  std::vector<std::string> want = {kRootText};
  for (const std::string& t : table_names(file()))
    if (!is_skipped_table(t)) want.push_back("[" + t + "]");
  EXPECT_EQ(view.shape(), want);
  for (const Node& n : view.nodes)
    if (n.parent_key == kRootKey) {
      // Categories have an open-book selected image in the full tree but 0 in this one.
      EXPECT_EQ(n.selected_image, 0);
    }
  // The last entry has brackets around the name: "[Soups]" has 7 characters, so substr(1, 5) gives
  // "Soups".
  EXPECT_EQ(view.visible_text(), want.back().substr(1, want.back().size() - 2));
  EXPECT_EQ(store.state().db, nullptr);
}

TEST_F(StoreTest, FailedOpenLeavesTheTreeAsItWasAndPassesUp) {
  make({{"Soups", {{"Tomato ", " ", " ", " "}}}});
  // This load counts as the single tree_show; clears must still be 1 after both failed fills.
  load();
  const auto before = view.shape();
  fs::remove(file());
  // Both fills must open the file before they touch the view. If either cleared the tree first,
  // the shape would change or the count would rise.
  for (bool categories_only : {false, true}) {
    try {
      categories_only ? store.fill_category_tree() : store.fill_tree();
      ADD_FAILURE() << "no failure";
    } catch (const jet::Error& e) {
      EXPECT_EQ(e.code(), jet::ErrorCode::kFileMissing);
    }
    EXPECT_EQ(view.shape(), before);
    EXPECT_EQ(view.clears, 1);
  }
}

// --- Clicks and display -------------------------------------------------------

TEST_F(StoreTest, NodeClickSelectsByKind) {
  make({
      {"Soups", {{"Tomato ", "  Ann  ", "  2 tomatoes  ", " Cook. "}, {"   ", " ", " ", " "}}},
  });
  load();
  // Marker texts, so that any write to the fields by a click on the root shows up.
  view.set_fields({"a", "b", "c", "d"});

  click(kRootText);
  EXPECT_EQ(store.state().selCategory, "");
  EXPECT_EQ(view.fields[0], "a");

  click("Soups");
  EXPECT_EQ(store.state().selCategory, "Soups");
  // A click that carries the kNothingCategory name is ignored: the category chosen before stays
  // selected.
  store.Tv_NodeClick(kNothingCategory, kNothingCategory, kRootText);
  EXPECT_EQ(store.state().selCategory, "Soups");
  EXPECT_EQ(store.state().selRecipe, "");

  click("Tomato");
  // Clicking a recipe sets selRecipe and selRecipeCategory and leaves selCategory alone. It is
  // still "Soups" here because of the earlier click on the category.
  EXPECT_EQ(store.state().selRecipe, "Tomato");
  EXPECT_EQ(store.state().selRecipeCategory, "Soups");
  EXPECT_EQ(store.state().selCategory, "Soups");
  // Text1 keeps the stored form's trailing space, the others are trimmed.
  EXPECT_EQ(view.fields, (std::array<std::string, 4>{"Tomato ", "Ann", "2 tomatoes", "Cook."}));
  EXPECT_NE(store.state().db, nullptr);
  EXPECT_NE(store.state().rs, nullptr);

  // A blank name gives a node whose key equals its text: it acts as a category.
  click("");
  // The blank text replaces "Soups" as the selected category, while the recipe selected before is
  // kept.
  EXPECT_EQ(store.state().selCategory, "");
  EXPECT_EQ(store.state().selRecipe, "Tomato");
}

TEST_F(StoreTest, NothingAndAccentedCategoriesAreListedLikeAnyOther) {
  make({{"zzzNothing", {{"Plain ", " ", " ", " "}}}, {"Crème", {{"Brûlée ", "Zoë ", " ", " "}}}});
  load();
  ASSERT_NE(view.find_key("zzzNothing"), nullptr);
  ASSERT_NE(view.find_key("Crème"), nullptr);
  click("Crème");
  EXPECT_EQ(store.state().selCategory, "Crème");
  // The category is listed with its recipe, but clicking it does not select it, so "Crème"
  // remains.
  click("zzzNothing");
  EXPECT_EQ(store.state().selCategory, "Crème");
  click("Brûlée");
  EXPECT_EQ(store.state().selRecipeCategory, "Crème");
  EXPECT_EQ(view.fields[1], "Zoë");
}

TEST_F(StoreTest, ShowRecipeTakesTheFirstMatchAndNullMatchesNothing) {
  make({{"Soups",
         {{std::nullopt, "Null", "n", "n"},
          {" Twin ", "First", std::nullopt, "1"},
          {"Twin", "Second", "2", "2"}}}});
  load();
  // Names are compared after trimming, so "Twin" matches the stored " Twin ". The record with the
  // null name is passed over, and the null ingredients of the match are shown as "".
  click("Twin");
  EXPECT_EQ(view.fields, (std::array<std::string, 4>{" Twin ", "First", "", "1"}));
  EXPECT_TRUE(store.last_show_found());
  click("Twin");  // the second node
  // Both twin nodes carry the same text and parent, so the store cannot tell them apart and shows
  // the first record for either.
  EXPECT_EQ(view.fields[1], "First");

  view.set_fields({"keep", "keep", "keep", "keep"});
  // A null name is not equal to an empty one, so nothing matches. The fields are locked but keep
  // their text, and the database is released because there is no recipe to hold it for.
  store.show_recipe("Soups", "");
  EXPECT_TRUE(view.locked);
  EXPECT_EQ(view.fields[0], "keep");
  EXPECT_EQ(store.state().db, nullptr);
}

TEST_F(StoreTest, ShowRecipeThatVanishedLocksTheFieldsAndKeepsTheirText) {
  make({{"Soups", {{"Tomato ", "Ann ", "x ", "y "}, {"Leek ", " ", " ", " "}}}});
  load();
  {
    // The block closes this second handle before the click. The tree still lists "Tomato", though
    // its record is gone.
    auto db = jet::OpenDatabase(file().string(), false, false, std::string(";Pwd=") + kPassword);
    auto rs = db->OpenRecordset("Soups");
    rs->MoveFirst();
    rs->Delete();
  }
  view.set_fields({"old1", "old2", "old3", "old4"});
  click("Tomato");
  // Not finding the recipe is no exception; last_show_found() is how the caller learns of it.
  EXPECT_FALSE(store.last_show_found());
  EXPECT_TRUE(view.locked);
  EXPECT_EQ(view.fields, (std::array<std::string, 4>{"old1", "old2", "old3", "old4"}));
  EXPECT_EQ(store.state().db, nullptr);
}

TEST_F(StoreTest, ShowRecipeStopsAtTheFirstFailure) {
  make({{"Soups", {{"Tomato ", " ", " ", " "}}}, {"Empty", {}}});
  load();
  // A missing table fails on opening, and an empty one has no record to start the search from. An
  // empty table therefore throws, while a table with records but no match does not.
  struct Case {
    const char* category;
    jet::ErrorCode code;
  } cases[] = {
      {"Gone", jet::ErrorCode::kNoSuchTable},
      {"Empty", jet::ErrorCode::kNoCurrentRecord},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.category);
    view.set_fields({"a", "b", "c", "d"});
    view.locked = false;
    try {
      store.show_recipe(c.category, "Tomato");
      ADD_FAILURE() << "no failure";
    } catch (const jet::Error& e) {
      EXPECT_EQ(e.code(), c.code);
    }
    // The failure must come before any change to the view: neither the lock nor the texts have
    // moved.
    EXPECT_FALSE(view.locked);
    EXPECT_EQ(view.fields[0], "a");
  }
}

// --- Adding, updating, deleting -------------------------------------------------

TEST_F(StoreTest, AddRecipeStoresTheStoredForm) {
  make({{"Soups", {}}});
  load();
  // Each field is trimmed of spaces and given one: "  Tomato  " becomes "Tomato " and "\tStir."
  // becomes "\tStir. ", its tab kept.
  view.set_fields({"  Tomato  ", "Ann", " 2 tomatoes\r\nsalt ", "\tStir."});
  store.add_recipe("Soups");
  view.set_fields({"", "", "", ""});
  // Adding with all fields empty is allowed and stores four single spaces, which the tree then
  // shows as a recipe with a blank name.
  store.add_recipe("Soups");
  view.set_fields({"Crème brûlée", "Zoë", "œufs", "Four à 180 °C"});
  store.add_recipe("Soups");
  EXPECT_EQ(table_rows(file(), "Soups"),
            (std::vector<Row>{row("Tomato ", "Ann ", "2 tomatoes\r\nsalt ", "\tStir. "),
                              row(" ", " ", " ", " "),
                              row("Crème brûlée ", "Zoë ", "œufs ", "Four à 180 °C ")}));
  EXPECT_EQ(store.state().db, nullptr);
  EXPECT_TRUE(dialogs.calls.empty());

  store.fill_tree();
  EXPECT_EQ(view.shape(), (std::vector<std::string>{kRootText, "[Soups]", "Soups/Tomato", "Soups/",
                                                    "Soups/Crème brûlée"}));
}

TEST_F(StoreTest, AddRecipeFailuresAddNothing) {
  make({{"Soups", {{"Tomato ", " ", " ", " "}}}});
  load();
  // A text field holds 255 characters and the stored form adds a space, so 255 typed characters
  // make 256 and are refused.
  struct Case {
    const char* what;
    std::string category;
    std::array<std::string, 4> fields;
    jet::ErrorCode code;
  } cases[] = {
      {"no such table", "Gone", {"x", "", "", ""}, jet::ErrorCode::kNoSuchTable},
      {"name too long",
       "Soups",
       {std::string(255, 'n'), "", "", ""},
       jet::ErrorCode::kValueTooLong},
      {"author too long",
       "Soups",
       {"x", std::string(300, 'a'), "", ""},
       jet::ErrorCode::kValueTooLong},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    view.set_fields(c.fields);
    try {
      store.add_recipe(c.category);
      ADD_FAILURE() << "no failure";
    } catch (const jet::Error& e) {
      EXPECT_EQ(e.code(), c.code);
    }
    // Releases whatever the failed add may still hold, so that the file is read back without a
    // half-finished record in the way.
    store.close_db();
    EXPECT_EQ(table_rows(file(), "Soups").size(), 1u);
  }
  // 254 characters and the added space fit exactly.
  view.set_fields({std::string(254, 'n'), "", "", ""});
  // 254 + 1 = 255, the largest value that is accepted.
  store.add_recipe("Soups");
  EXPECT_EQ(table_rows(file(), "Soups").size(), 2u);
}

TEST_F(StoreTest, UpdateRecipeRewritesTheFirstMatchOnly) {
  // The null name comes first, to show that the search passes over it, and the second twin must be
  // left untouched.
  make({{"Soups",
         {{std::nullopt, "N", "N", "N"},
          {"Twin ", "First ", "1 ", "1 "},
          {"Twin ", "Second ", "2 ", "2 "}}}});
  load();
  click("Twin");
  view.set_fields({"  Renamed  ", " Bob ", "new", ""});
  // Update looks for the recipe selected earlier, not for the name now in the fields; that is what
  // makes renaming possible.
  EXPECT_TRUE(store.update_recipe(store.state().selRecipeCategory, store.state().selRecipe));
  EXPECT_EQ(table_rows(file(), "Soups"), (std::vector<Row>{row(std::nullopt, "N", "N", "N"),
                                                           row("Renamed ", "Bob ", "new ", " "),
                                                           row("Twin ", "Second ", "2 ", "2 ")}));
  ASSERT_EQ(dialogs.calls.size(), 1u);
  EXPECT_EQ(dialogs.calls[0].prompt, "Recipe UpDated");
  EXPECT_EQ(dialogs.calls[0].buttons, kOkOnly);
  EXPECT_EQ(dialogs.calls[0].title, "");
  // After a successful update the fields are emptied and the tree is filled again, which shows
  // "Renamed" in the old place.
  EXPECT_EQ(view.fields, (std::array<std::string, 4>{"", "", "", ""}));
  EXPECT_EQ(view.shape(), (std::vector<std::string>{kRootText, "[Soups]", "Soups/", "Soups/Renamed",
                                                    "Soups/Twin"}));
  EXPECT_EQ(store.state().db, nullptr);
}

TEST_F(StoreTest, UpdateOrDeleteOfAMissingRecipeChangesNothingButRefills) {
  make({{"Soups", {{"Tomato ", "Ann ", " ", " "}}}});
  // Each round loads again and takes its own count, so exactly one further fill is proved for
  // update and for delete.
  for (bool del : {false, true}) {
    SCOPED_TRACE(del ? "delete" : "update");
    load();
    const int clears = view.clears;
    view.set_fields({"x", "y", "z", "w"});
    // A missing recipe is reported by false, not by an exception or a message. The fields are
    // still emptied, unlike after a failed write, where the typed text is kept.
    EXPECT_FALSE(del ? store.delete_recipe("Soups", "Gone") : store.update_recipe("Soups", "Gone"));
    EXPECT_TRUE(dialogs.calls.empty());
    EXPECT_EQ(view.fields, (std::array<std::string, 4>{"", "", "", ""}));
    EXPECT_EQ(view.clears, clears + 1);
    EXPECT_EQ(table_rows(file(), "Soups"), (std::vector<Row>{row("Tomato ", "Ann ", " ", " ")}));
  }
}

TEST_F(StoreTest, UpdateWithAValueTooLongWritesNothingAndKeepsTheText) {
  // Ingredients and instructions are "new" in every case, so if any field were written before the
  // refusal, the rows read back would show it.
  make({{"Soups", {{"Tomato ", "Ann ", "old ", "old "}}}});
  struct Case {
    const char* what;
    std::array<std::string, 4> fields;
    const char* field;
  } cases[] = {
      {"name", {std::string(255, 'n'), "Bob", "new", "new"}, "Name"},
      {"author", {"Tomato", std::string(400, 'a'), "new", "new"}, "Author"},
      {"accented author", {"Tomato", std::string(255, 'a') + "é", "new", "new"}, "Author"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    load();
    const int clears = view.clears;
    view.set_fields(c.fields);
    try {
      store.update_recipe("Soups", "Tomato");
      ADD_FAILURE() << "no failure";
    } catch (const jet::Error& e) {
      EXPECT_EQ(e.code(), jet::ErrorCode::kValueTooLong);
      const std::string msg = e.what();
      // The message must name the field and the limit, so the user can tell which text to shorten.
      EXPECT_NE(msg.find(c.field), std::string::npos) << msg;
      EXPECT_NE(msg.find("255"), std::string::npos) << msg;
    }
    // The typed text stays in the fields for another try, and the tree is not filled again.
    EXPECT_EQ(view.fields, c.fields);
    EXPECT_TRUE(dialogs.calls.empty());
    EXPECT_EQ(view.clears, clears);
    EXPECT_EQ(table_rows(file(), "Soups"),
              (std::vector<Row>{row("Tomato ", "Ann ", "old ", "old ")}));
  }
}

TEST_F(StoreTest, UpdateWithLongMemoText) {
  make({{"Soups", {{"Tomato ", "Ann ", "old ", "old "}}}});
  load();
  // Memo fields are not bound by the 255-character limit of name and author. The single added
  // space must still follow the last character of such long texts.
  view.set_fields({"Tomato", "Ann", std::string(10000, 'i'), std::string(20000, 'j')});
  EXPECT_TRUE(store.update_recipe("Soups", "Tomato"));
  const auto rows = table_rows(file(), "Soups");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][2], std::string(10000, 'i') + " ");
  EXPECT_EQ(rows[0][3], std::string(20000, 'j') + " ");
}

TEST_F(StoreTest, DeleteRecipeRemovesTheFirstMatchWithoutAsking) {
  // The twins differ in their stored form, "Twin " and "Twin", but are equal once trimmed, so the
  // first record is removed and the second stays.
  make(
      {{"Soups",
        {{"Twin ", "First ", " ", " "}, {"Twin", "Second ", " ", " "}, {"Leek ", " ", " ", " "}}}});
  load();
  click("Twin");
  EXPECT_TRUE(store.delete_recipe(store.state().selRecipeCategory, store.state().selRecipe));
  EXPECT_TRUE(dialogs.calls.empty());
  EXPECT_EQ(table_rows(file(), "Soups"),
            (std::vector<Row>{row("Twin", "Second ", " ", " "), row("Leek ", " ", " ", " ")}));
  EXPECT_EQ(view.fields, (std::array<std::string, 4>{"", "", "", ""}));
  EXPECT_EQ(view.shape(),
            (std::vector<std::string>{kRootText, "[Soups]", "Soups/Twin", "Soups/Leek"}));
}

TEST_F(StoreTest, ChangesStopWhenTheDatabaseOrTableCannotBeOpened) {
  make({{"Soups", {{"Tomato ", " ", " ", " "}}}});
  load();
  const std::array<std::string, 4> typed = {"Tomato", "Ann", "x", "y"};
  // The case that removes the file has to come last, since no case puts it back.
  struct Case {
    const char* what;
    bool remove_file;
    std::string category;
    jet::ErrorCode code;
  } cases[] = {
      {"no table", false, "Gone", jet::ErrorCode::kNoSuchTable},
      {"no file", true, "Soups", jet::ErrorCode::kFileMissing},
  };
  for (const Case& c : cases) {
    if (c.remove_file) fs::remove(file());
    // Operations 0, 1 and 2 are add, update and delete. All three must throw before they touch the
    // fields, the tree or the dialogs.
    for (int op = 0; op < 3; ++op) {
      SCOPED_TRACE(std::string(c.what) + " op " + std::to_string(op));
      view.set_fields(typed);
      const int clears = view.clears;
      try {
        if (op == 0) store.add_recipe(c.category);
        if (op == 1) store.update_recipe(c.category, "Tomato");
        if (op == 2) store.delete_recipe(c.category, "Tomato");
        ADD_FAILURE() << "no failure";
      } catch (const jet::Error& e) {
        EXPECT_EQ(e.code(), c.code);
      }
      EXPECT_EQ(view.fields, typed);
      EXPECT_EQ(view.clears, clears);
      EXPECT_TRUE(dialogs.calls.empty());
    }
  }
}

// --- Categories ----------------------------------------------------------------

TEST_F(StoreTest, CreateCategoryAsTypedThenMessageThenRefill) {
  make({});
  load();
  // Drops the "tree shown" entry of the load, so the log holds just what create_category does.
  log.clear();
  dialogs.inputs = {"Soups  "};
  store.create_category();
  ASSERT_EQ(dialogs.calls.size(), 2u);
  EXPECT_EQ(dialogs.calls[0].kind, "input");
  EXPECT_EQ(dialogs.calls[0].prompt, "Enter a Name For New Category");
  EXPECT_EQ(dialogs.calls[0].title, "Create New Category");
  // The name is used as typed, without trimming: its two trailing spaces and the one before
  // "Category" give three in the message.
  EXPECT_EQ(dialogs.calls[1].prompt, "Soups   Category Created");
  EXPECT_EQ(dialogs.calls[1].buttons, kOkOnly);
  EXPECT_EQ(dialogs.calls[1].title, "");
  // The message comes before the fill, the reverse of delete_category, which fills first and then
  // reports.
  EXPECT_EQ(log, (std::vector<std::string>{"msg: Soups   Category Created", "tree shown"}));
  EXPECT_EQ(store.state().newCategory, "Soups  ");
  EXPECT_EQ(view.shape(), (std::vector<std::string>{kRootText, "[Soups  ]"}));

  auto db = jet::OpenDatabase(file().string(), false, true, std::string(";Pwd=") + kPassword);
  auto rs = db->OpenRecordset("Soups  ");
  // The table is opened by its name with both trailing spaces, which shows that they reached the
  // file and not just the message.
  const auto& cols = rs->columns();
  ASSERT_EQ(cols.size(), 4u);
  const std::pair<const char*, jet::ColumnType> want[] = {{"Name", jet::ColumnType::kText},
                                                          {"Author", jet::ColumnType::kText},
                                                          {"Ingredients", jet::ColumnType::kMemo},
                                                          {"Instructions", jet::ColumnType::kMemo}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(cols[i].name, want[i].first);
    EXPECT_EQ(cols[i].type, want[i].second);
  }
}

TEST_F(StoreTest, CreateCategoryCancelledOrRefused) {
  make({{"Soups", {}}});
  load();
  const int clears = view.clears;

  // An empty answer means cancel: one question, no message, no exception.
  dialogs.inputs = {""};
  store.create_category();
  EXPECT_EQ(dialogs.calls.size(), 1u);

  struct Case {
    const char* name;
    jet::ErrorCode code;
  } cases[] = {
      {"SOUPS", jet::ErrorCode::kNameTaken},      // taken, ignoring case
      {"  Soups", jet::ErrorCode::kInvalidName},  // passed untrimmed; Jet refuses a leading space
      {"Bad[Name]", jet::ErrorCode::kInvalidName},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t calls = dialogs.calls.size();
    dialogs.inputs = {c.name};
    try {
      store.create_category();
      ADD_FAILURE() << "no failure";
    } catch (const jet::Error& e) {
      EXPECT_EQ(e.code(), c.code);
    }
    EXPECT_EQ(dialogs.calls.size(), calls + 1);  // the question only
    // The refused name leaves the old tree on screen; clears is still the count taken after the
    // load.
    EXPECT_EQ(view.clears, clears);
    EXPECT_EQ(store.state().db, nullptr);  // its own handle, released
  }
  // The file is still usable.
  store.fill_tree();
  EXPECT_EQ(view.shape(), (std::vector<std::string>{kRootText, "[Soups]"}));
}

TEST_F(StoreTest, DeleteCategoryAsksThenRefillsThenTells) {
  make({{"Soups", {{"Tomato ", " ", " ", " "}}}, {"Cakes", {{"Sponge ", " ", " ", " "}}}});
  load();
  click("Soups");
  // Deletion starts from the tree of categories alone, and the fill afterwards brings back the
  // full tree, recipes included.
  store.fill_category_tree();
  log.clear();

  // The first round answers No, and the table must still hold its one record.
  dialogs.answers = {kNo};
  store.delete_category(store.state().selCategory);
  ASSERT_EQ(dialogs.calls.size(), 1u);
  EXPECT_EQ(
      dialogs.calls[0].prompt,
      "This will Delete Category \"Soups\"\r\nAll of It's Recipes\r\nDo you want to continue ?");
  EXPECT_EQ(dialogs.calls[0].buttons, 276);
  EXPECT_EQ(dialogs.calls[0].title, "Warnning");
  EXPECT_EQ(table_rows(file(), "Soups").size(), 1u);

  dialogs.answers = {kYes};
  log.clear();
  store.delete_category(store.state().selCategory);
  // The order is the question, then the new tree, then the confirmation, so the user reads the
  // message with the category already gone.
  EXPECT_EQ(log, (std::vector<std::string>{"msg: " + dialogs.calls[0].prompt, "tree shown",
                                           "msg: Category Soups Has Been Deleted"}));
  EXPECT_EQ(dialogs.calls.back().buttons, kOkOnly);
  EXPECT_EQ(view.shape(), (std::vector<std::string>{kRootText, "[Cakes]", "Cakes/Sponge"}));
  // The selection is not cleared by the deletion, which is why the second attempt below still
  // names "Soups".
  EXPECT_EQ(store.state().selCategory, "Soups");

  // A second deletion of the same category fails and tells nothing.
  dialogs.answers = {kYes};
  const auto calls = dialogs.calls.size();
  try {
    store.delete_category(store.state().selCategory);
    ADD_FAILURE() << "no failure";
  } catch (const jet::Error& e) {
    EXPECT_EQ(e.code(), jet::ErrorCode::kNoSuchTable);
  }
  // The one extra call is the question. The failure comes after the Yes, and no confirmation
  // follows it.
  EXPECT_EQ(dialogs.calls.size(), calls + 1);
}

// --- Tolerant mode under failing reads and writes ---------------------------------

// Passes everything to the disk, but fails every read or write once armed
// and past its budget.
class FaultyEnv : public jet::Env {
 public:
  // How many more reads and writes may succeed once armed is set. One budget serves every file
  // opened through the same FaultyEnv.
  struct Budget {
    bool armed = false;
    long reads = 0;
    long writes = 0;
  };

  class FaultyFile : public jet::File {
   public:
    FaultyFile(std::unique_ptr<jet::File> f, Budget* b) : f_(std::move(f)), b_(b) {}
    std::size_t read_at(std::uint64_t o, void* buf, std::size_t n) override {
      // With reads at 2, two reads succeed (2, then 1) and the third finds 0 and fails, as does
      // each one after it. While not armed, the test stops at the first operand and the count does
      // not move.
      if (b_->armed && b_->reads-- <= 0) throw jet::Error(jet::ErrorCode::kIoError, "read failed");
      return f_->read_at(o, buf, n);
    }
    void write_at(std::uint64_t o, const void* buf, std::size_t n) override {
      if (b_->armed && b_->writes-- <= 0)
        throw jet::Error(jet::ErrorCode::kIoError, "write failed");
      f_->write_at(o, buf, n);
    }
    // Sync, size, truncate and the locks pass straight through, so the injected failures come from
    // reads and writes alone.
    void sync() override { f_->sync(); }
    std::uint64_t size() override { return f_->size(); }
    void truncate(std::uint64_t s) override { f_->truncate(s); }
    bool try_lock(std::uint64_t slot, jet::LockKind k) override { return f_->try_lock(slot, k); }
    void unlock(std::uint64_t slot) override { f_->unlock(slot); }
    jet::FileStamp stamp() override { return f_->stamp(); }
    void advance_mtime(std::int64_t a) override { f_->advance_mtime(a); }

   private:
    std::unique_ptr<jet::File> f_;
    // Points into the FaultyEnv, so that object must outlive every file it has opened.
    Budget* b_;
  };

  std::unique_ptr<jet::File> open(const std::string& path, jet::OpenMode mode) override {
    return std::make_unique<FaultyFile>(jet::Env::posix().open(path, mode), &budget);
  }
  bool exists(const std::string& p) override { return jet::Env::posix().exists(p); }
  void remove(const std::string& p) override { jet::Env::posix().remove(p); }
  void rename(const std::string& a, const std::string& b) override {
    jet::Env::posix().rename(a, b);
  }
  void sync_dir(const std::string& p) override { jet::Env::posix().sync_dir(p); }

  Budget budget;
};

TEST_F(StoreTest, FillTreeSkipsFailuresOnceACategoryIsOpen) {
  std::vector<Cat> cats;
  for (const char* c : {"Alpha", "Beta", "Gamma"}) {
    Cat cat{c, {}};
    // The long memos spread each table over a number of pages, so there are many different reads
    // at which a fill can fail.
    for (int i = 0; i < 40; ++i)
      cat.recs.push_back({std::string(c) + " " + std::to_string(i) + " ", " ",
                          std::string(300, 'i'), std::string(600, 'j')});
    cats.push_back(cat);
  }
  make(cats);
  FaultyEnv env;
  store.set_env(&env);
  load();
  const std::size_t full = view.nodes.size();
  // One root, 3 categories and 3 times 40 recipes make 124 nodes.
  ASSERT_EQ(full, 1u + 3u + 120u);

  bool saw_partial = false, saw_stop = false;
  // Allows one more read in each round, so the failure moves step by step through the whole fill.
  // The loop ends at the first round that shows all 124 nodes.
  for (long k = 0; k < 200; ++k) {
    // As if another program had written: the fill reads every table again.
    fs::last_write_time(file(), fs::last_write_time(file()) + std::chrono::seconds(1));
    env.budget = {true, k, 0};
    // A failure before any category is open must reach the caller, and a later one is skipped,
    // leaving a shorter tree. Both flags have to be seen, or the loop has not covered both kinds.
    bool threw = false;
    try {
      store.fill_tree();
    } catch (const jet::Error&) {
      threw = true;
      saw_stop = true;
    }
    env.budget.armed = false;
    if (!threw) {
      // Even a fill that skipped failures has to release its database and recordset.
      EXPECT_EQ(store.state().db, nullptr) << k;
      EXPECT_EQ(store.state().rs, nullptr) << k;
      ASSERT_GE(view.nodes.size(), 2u) << k;  // root and at least one category
      if (view.nodes.size() < full) saw_partial = true;
      if (view.nodes.size() == full) break;
    }
  }
  EXPECT_TRUE(saw_stop);
  EXPECT_TRUE(saw_partial);
  EXPECT_TRUE(dialogs.calls.empty());
}

TEST_F(StoreTest, UpdateOrDeleteWhoseWriteFailsTellsTheCaller) {
  make({{"Soups", {{"Tomato ", "Ann ", "old ", "old "}}}});
  FaultyEnv env;
  store.set_env(&env);
  for (bool del : {false, true}) {
    SCOPED_TRACE(del ? "delete" : "update");
    load();
    const std::array<std::string, 4> typed = {"Tomato", "Bob", "new", "new"};
    view.set_fields(typed);
    // Reads are practically unlimited and no write is allowed, so the recipe is found and the very
    // first write fails.
    env.budget = {true, 1L << 30, 0};
    EXPECT_THROW(
        del ? store.delete_recipe("Soups", "Tomato") : store.update_recipe("Soups", "Tomato"),
        jet::Error);
    env.budget.armed = false;
    EXPECT_TRUE(dialogs.calls.empty());
    // A failed write keeps the typed text and shows no message. The file is checked next and must
    // hold the old record whole.
    EXPECT_EQ(view.fields, typed);
    EXPECT_EQ(table_rows(file(), "Soups"),
              (std::vector<Row>{row("Tomato ", "Ann ", "old ", "old ")}));
  }
}

// --- Keeping the tree without reading every table ---------------------------------

// What the tree shows: its nodes and the one made visible.
struct Shown {
  // The defaulted comparison covers both members, so two trees with equal nodes but another
  // visible node are different.
  std::vector<std::string> shape;
  std::string visible;
  bool operator==(const Shown&) const = default;
};

// GoogleTest finds this function by its name and argument type and uses it to print both trees
// when a comparison fails.
void PrintTo(const Shown& s, std::ostream* os) {
  *os << "visible " << s.visible << ":";
  for (const std::string& line : s.shape) *os << " " << line;
}

class KeptTreeTest : public StoreTest {
 public:
  // Soups spans several pages with room left on them; Cakes and Teas are small.
  void make_collection() {
    // 202 records in all, with the two twins at the end. Finding a late one by searching costs
    // clearly more reads than going straight to it, and the reading tests below depend on that.
    Cat soups{"Soups", {}};
    for (int i = 0; i < 200; ++i)
      soups.recs.push_back({"Soup " + std::to_string(i) + " ", std::string(240, 'a'), " ", " "});
    soups.recs.push_back({"Twin ", "First ", " ", " "});
    soups.recs.push_back({"Twin ", "Second ", " ", " "});
    make({{"Cakes", {{"Sponge ", " ", " ", " "}}}, soups, {"Teas", {{"Mint ", " ", " ", " "}}}});
  }

  Shown shown() const { return {view.shape(), view.visible_text()}; }

  // What a store that reads every table shows for the file now.
  Shown full_refill() const {
    // A new store has no tree kept from before, so Form_Load has to read the file. Its result is
    // the yardstick for what the store under test shows.
    FakeView v(nullptr);
    ScriptedDialogs dl(nullptr);
    RecipeBas s(v, dl);
    s.set_password(kPassword);
    s.Form_Load(dir.path().string());
    return {v.shape(), v.visible_text()};
  }

  // Another program's change, through a database of its own.
  void elsewhere(const std::function<void(jet::Database&)>& change) {
    // Opened and closed within the call, so the change is finished before the store under test
    // looks at the file again.
    auto db = jet::OpenDatabase(file().string(), false, false, std::string(";Pwd=") + kPassword);
    change(*db);
    db->Close();
  }
  void add_elsewhere(const std::string& table, const std::string& name) {
    elsewhere([&](jet::Database& db) {
      auto rs = db.OpenRecordset(table);
      rs->AddNew();
      rs->Fields(0).SetValue(name);
      rs->Update();
    });
  }
  // Gives the table's first record another name (and author, when given).
  void rename_first_elsewhere(const std::string& table, const std::string& name,
                              const std::string& author = "") {
    elsewhere([&](jet::Database& db) {
      auto rs = db.OpenRecordset(table);
      rs->MoveFirst();
      rs->Edit();
      rs->Fields(0).SetValue(name);
      // With an empty author the field is left as it is, so a plain rename changes the name alone.
      if (!author.empty()) rs->Fields(1).SetValue(author);
      rs->Update();
    });
  }

  void type_recipe(const std::string& name) { view.set_fields({name, "Me", "x", "y"}); }

  // Pages read from the file while `op` runs.
  long reads_during(FaultyEnv& env, const std::function<void()>& op) {
    // The budget serves as a counter: it is too large to run out, and what is missing afterwards
    // is the number of reads. Three reads leave kPlenty - 3, which gives 3. The store must already
    // be using this env.
    constexpr long kPlenty = 1L << 40;
    env.budget = {true, kPlenty, kPlenty};
    op();
    const long n = kPlenty - env.budget.reads;
    env.budget.armed = false;
    return n;
  }
};

TEST_F(KeptTreeTest, AfterEachChangeTheTreeIsWhatAFullRefillShows) {
  make_collection();
  load();
  using T = KeptTreeTest;
  // The steps run on one store and one file and build on each other: "Aardvark" must exist before
  // a recipe is added to it, and "Teas" is deleted after the last step that uses it.
  const struct {
    const char* what;
    std::function<void(T&)> act;
  } steps[] = {
      {"add",
       [](T& t) {
         t.type_recipe("Zest");
         t.store.add_recipe("Teas");
         t.store.fill_tree();
       }},
      {"add a short recipe, which finds room on an early page",
       [](T& t) {
         t.view.set_fields({"Mid", "", "", ""});
         t.store.add_recipe("Soups");
         t.store.fill_tree();
         const auto shape = t.view.shape();
         // If "Mid" were the last recipe of Soups, the entry after it would be "[Teas]". Being
         // different shows that the record landed on an earlier page, so a kept tree cannot simply
         // append new recipes.
         EXPECT_NE(std::find(shape.begin(), shape.end(), "Soups/Mid") + 1,
                   std::find(shape.begin(), shape.end(), "[Teas]"))
             << "wanted in the middle of Soups";
       }},
      {"add, naming the category in another case",
       [](T& t) {
         t.type_recipe("Lower");
         t.store.add_recipe("soups");
         t.store.fill_tree();
       }},
      {"rename the first of two twins",
       [](T& t) {
         // The click selects the old name before the new one is typed into the fields. The other
         // steps that change or delete a recipe follow the same order.
         t.click("Twin");
         t.type_recipe("Twin renamed");
         t.store.update_recipe(t.store.state().selRecipeCategory, t.store.state().selRecipe);
       }},
      {"delete",
       [](T& t) {
         t.click("Soup 7");
         t.store.delete_recipe(t.store.state().selRecipeCategory, t.store.state().selRecipe);
       }},
      {"categories alone, then the whole tree again",
       [](T& t) {
         t.store.fill_category_tree();
         t.store.fill_tree();
       }},
      {"another program adds a recipe before ours",
       [](T& t) {
         t.add_elsewhere("Cakes", "Theirs ");
         // The kept tree lacks the other program's recipe, so adding just our own to it would show
         // a tree that differs from the file.
         t.type_recipe("Ours");
         t.store.add_recipe("Cakes");
         t.store.fill_tree();
       }},
      {"another program renames a recipe between our fill and our update",
       [](T& t) {
         t.click("Soup 3");
         t.rename_first_elsewhere("Soups", "Renamed elsewhere ");
         t.type_recipe("Soup three");
         t.store.update_recipe(t.store.state().selRecipeCategory, t.store.state().selRecipe);
       }},
      {"create a category that sorts first",
       [](T& t) {
         t.dialogs.inputs = {"Aardvark"};
         t.store.create_category();
       }},
      {"add to the new category",
       [](T& t) {
         t.type_recipe("First one");
         t.store.add_recipe("Aardvark");
         t.store.fill_tree();
       }},
      {"another program creates a category",
       [](T& t) {
         t.elsewhere([](jet::Database& db) { add_table(db, "Broths"); });
         t.type_recipe("Seen");
         t.store.add_recipe("Teas");
         t.store.fill_tree();
       }},
      {"delete the last category",
       [](T& t) {
         t.dialogs.answers = {kYes};
         t.store.delete_category("Teas");
       }},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    step.act(*this);
    // Checked after every step and not just at the end, so a kept tree that goes wrong is tied to
    // the step that caused it.
    EXPECT_EQ(shown(), full_refill());
  }
}

TEST_F(KeptTreeTest, AFillAfterTheStoresOwnChangeReadsNoCategoryTable) {
  make_collection();
  FaultyEnv env;
  store.set_env(&env);
  load();
  type_recipe("Zest");
  store.add_recipe("Teas");
  // The store knows the change it made itself, so this fill can use the tree it kept instead of
  // reading the tables.
  const long kept = reads_during(env, [&] { store.fill_tree(); });
  // Another program's write: the tree must be read again.
  add_elsewhere("Teas", "Theirs ");
  const long full = reads_during(env, [&] { store.fill_tree(); });
  // Compares the two counts instead of fixing a number, so the test does not depend on how many
  // pages the engine uses: the kept fill must need less than half the reads.
  EXPECT_LT(kept * 2, full);
  EXPECT_EQ(shown(), full_refill());
}

TEST_F(KeptTreeTest, ShowRecipeGoesStraightToItsRecordWhileTheTreeIsCurrent) {
  make_collection();
  FaultyEnv env;
  store.set_env(&env);
  load();
  // "Soup 199" lies near the end of its table, so a search from the first record would read most
  // of Soups.
  const long straight = reads_during(env, [&] { click("Soup 199"); });
  EXPECT_EQ(view.fields[0], "Soup 199 ");
  // Closes the shown recipe, so both measured clicks start without an open database.
  store.close_db();

  // After another program's change the tree no longer tells where it is.
  add_elsewhere("Cakes", "Theirs ");
  // The change was in Cakes, yet the lookup in Soups falls back to a search too: any outside
  // change to the file makes the remembered places unusable.
  const long scanned = reads_during(env, [&] { click("Soup 199"); });
  EXPECT_EQ(view.fields[0], "Soup 199 ");
  EXPECT_LT(straight * 2, scanned);
  store.close_db();

  // Another program gives an earlier record a shown name: that is the first
  // match now.
  rename_first_elsewhere("Soups", "Twin ", "Elsewhere ");
  // The tree still shows the twins near the end. Going straight to the remembered record would
  // show "First" instead of the record that now matches first.
  click("Twin");
  EXPECT_EQ(view.fields[1], "Elsewhere");
}

TEST_F(KeptTreeTest, UpdateAndDeleteFindTheFirstMatchWhenOthersChangedTheFile) {
  make_collection();
  for (bool del : {false, true}) {
    SCOPED_TRACE(del ? "delete" : "update");
    load();
    // The kept tree knows no "Twin" in Cakes, so the change succeeds only if the store searches
    // the file as it is now.
    rename_first_elsewhere("Cakes", "Twin ");
    type_recipe("Changed");
    EXPECT_TRUE(del ? store.delete_recipe("Cakes", "Twin") : store.update_recipe("Cakes", "Twin"));
    // Soups has twins of its own. All 202 of its records must remain, which shows that the change
    // went to the named category.
    EXPECT_EQ(table_rows(file(), "Soups").size(), 202u);
    EXPECT_EQ(table_rows(file(), "Cakes").size(), del ? 0u : 1u);
    EXPECT_EQ(shown(), full_refill());
  }
}

TEST_F(KeptTreeTest, BackgroundFillShowsWhatFormLoadShows) {
  make_collection();
  BackgroundFill fill = store.Form_Load_background(dir.path().string());
  EXPECT_TRUE(view.nodes.empty());  // nothing shown before the result comes back
  BackgroundFill::Result result;
  // Only run() works on the other thread. The view and the store are used by this thread alone,
  // and join() makes the result complete before it is moved on.
  std::thread reader([&] { result = fill.run(); });
  reader.join();
  // True means that the result was accepted and shown.
  EXPECT_TRUE(store.finish_background_fill(std::move(result)));
  EXPECT_EQ(shown(), full_refill());
  EXPECT_EQ(store.state().dbPath, (dir.path() / "Recipe").string());
  EXPECT_EQ(store.state().db, nullptr);
  EXPECT_TRUE(dialogs.calls.empty());

  // The tree it read is the store's own: a change then reads no table.
  type_recipe("Zest");
  store.add_recipe("Teas");
  store.fill_tree();
  EXPECT_EQ(shown(), full_refill());
}

TEST_F(KeptTreeTest, ABackgroundFillOvertakenByAnotherFillIsDropped) {
  make_collection();
  BackgroundFill fill = store.Form_Load_background(dir.path().string());
  // This newer fill makes the pending one out of date, although the background read has not even
  // run yet.
  store.fill_category_tree();  // say, ADD pressed before the tree came
  const Shown categories = shown();
  BackgroundFill::Result result = fill.run();
  // False tells the caller that the result was dropped. The tree of categories stays, where the
  // late result would have put the full tree over it.
  EXPECT_FALSE(store.finish_background_fill(std::move(result)));
  EXPECT_EQ(shown(), categories);
  EXPECT_EQ(view.shape(), (std::vector<std::string>{kRootText, "[Cakes]", "[Soups]", "[Teas]"}));
}

TEST_F(KeptTreeTest, BackgroundFillOfAFileThatDoesNotOpenLeavesTheTreeEmpty) {
  BackgroundFill fill = store.Form_Load_background(dir.path().string());
  // Here true does not mean that the file was opened: the result was still wanted, but it holds no
  // tree to show. As with a plain startup, the failure is silent.
  EXPECT_TRUE(store.finish_background_fill(fill.run()));
  EXPECT_TRUE(view.nodes.empty());
  EXPECT_EQ(view.clears, 0);
  EXPECT_TRUE(dialogs.calls.empty());
}

// --- A file that may not be written -------------------------------------------

TEST_F(StoreTest, AFileThatMayNotBeWrittenIsReadAndRefusesEveryChange) {
  make({{"Soups", {{"Tomato ", "Ann ", "x ", "y "}}}, {"Breads", {}}});
  // The raw bytes are kept, so the comparison at the end would reveal any write at all, even one
  // that left the records the same.
  const std::string before = testing_support::read_file(file());
  testing_support::ReadOnlyEnv env;
  store.set_env(&env);
  load();
  EXPECT_TRUE(store.read_only());
  EXPECT_EQ(view.shape(),
            (std::vector<std::string>{kRootText, "[Breads]", "[Soups]", "Soups/Tomato"}));
  click("Tomato");
  EXPECT_EQ(view.fields[1], "Ann");

  view.set_fields({"Leek", "Bob", "a", "b"});
  // Gives true for kReadOnly alone. A change that goes through, or fails with another jet error,
  // gives false and fails the check.
  const auto refused = [](const std::function<void()>& change) {
    try {
      change();
    } catch (const jet::Error& e) {
      return e.code() == jet::ErrorCode::kReadOnly;
    }
    return false;
  };
  EXPECT_TRUE(refused([&] { store.add_recipe("Soups"); }));
  EXPECT_TRUE(refused([&] { store.update_recipe("Soups", "Tomato"); }));
  EXPECT_TRUE(refused([&] { store.delete_recipe("Soups", "Tomato"); }));
  EXPECT_EQ(testing_support::read_file(file()), before);

  // The background fill at startup finds it read-only too.
  RecipeBas other(view, dialogs);
  other.set_password(kPassword);
  other.set_env(&env);
  BackgroundFill fill = other.Form_Load_background(dir.path().string());
  EXPECT_TRUE(other.finish_background_fill(fill.run()));
  // The finding is made during run() and reaches the store with the result, so it is known once
  // the background fill has been finished.
  EXPECT_TRUE(other.read_only());

  store.set_env(nullptr);
  // Read-only is judged again when the file is next opened, not remembered for good: a fill
  // through the normal environment clears it.
  store.fill_tree();
  EXPECT_FALSE(store.read_only());
}

}  // namespace
}  // namespace savorin
