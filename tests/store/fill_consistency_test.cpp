// The tree is filled from one committed state, however another program
// changes the file meanwhile; and a shown recipe, whose database stays open,
// holds nothing that makes another program's change wait.

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "store/category_schema.h"
#include "store/jet/database.h"
#include "store/recipe_bas.h"
#include "tests/support/test_support.h"

namespace savorin {
namespace {

using testing_support::TempDir;
using namespace std::chrono_literals;

// Keeps the recipe names under each category.
class TreeView : public RecipeView {
 public:
  void tree_bind_images() override {}
  void tree_show(std::shared_ptr<const TreeContent> tree) override {
    recipes.clear();
    if (!tree) return;
    for (const auto& c : tree->categories) {
      auto& names = recipes[c->name];
      for (std::size_t i = 0; i < c->recipes.size(); ++i) {
        names.emplace_back(c->recipes.name(i));
      }
    }
  }
  void tree_ensure_visible(TreeNode) override {}
  std::string field_text(int index) const override { return fields[index]; }
  void set_field_text(int index, const std::string& text) override { fields[index] = text; }
  void set_fields_locked(bool) override {}

  std::map<std::string, std::vector<std::string>> recipes;
  std::string fields[4];
};

class QuietDialogs : public Dialogs {
 public:
  int msg_box(const std::string&, int, const std::string&) override { return kOk; }
  std::string input_box(const std::string&, const std::string&) override { return ""; }
};

std::string recipe(int i) {
  return "Recipe " + std::to_string(i);
}

// Categories "Left" (recipes 0..n-1) and "Right" (empty).
void make_book(const std::string& file, int n) {
  jet::CreateDatabase(file);
  auto db = jet::OpenDatabase(file);
  for (const char* name : {"Left", "Right"}) db->TableDefs().Append(category_table_def(*db, name));
  auto rs = db->OpenRecordset("Left");
  db->BeginTrans();
  for (int i = 0; i < n; ++i) {
    rs->AddNew();
    rs->Fields(0).SetValue(stored_form(recipe(i)));
    rs->Fields(3).SetValue(std::string(300, 'x'));
    rs->Update();
  }
  db->CommitTrans();
}

// Another program moves recipes from Left to Right, each move one change of
// both tables; every fill shows each recipe exactly once.
TEST(FillConsistencyTest, FillDuringMovesBetweenCategoriesShowsEachRecipeOnce) {
  TempDir dir;
  constexpr int kRecipes = 150;
  constexpr int kMoves = 60;
  make_book((dir / "Recipe.mdb").string(), kRecipes);
  pid_t pid = fork();
  if (pid == 0) {
    int code = 0;
    try {
      auto db = jet::OpenDatabase((dir / "Recipe.mdb").string());
      auto left = db->OpenRecordset("Left");
      auto right = db->OpenRecordset("Right");
      for (int m = 0; m < kMoves; ++m) {
        db->BeginTrans();
        left->MoveFirst();
        const std::string name = *left->Fields(0).Value();
        left->Delete();
        right->AddNew();
        right->Fields(0).SetValue(name);
        right->Update();
        db->CommitTrans();
        std::this_thread::sleep_for(2ms);  // room for fills in between
      }
    } catch (...) {
      code = 1;
    }
    _exit(code);
  }
  TreeView view;
  QuietDialogs dialogs;
  RecipeBas store(view, dialogs);
  store.Form_Load(dir.path().string());
  int fills = 0, between = 0, status = 0;
  for (bool done = false; !done;) {
    done = waitpid(pid, &status, WNOHANG) == pid;
    store.fill_tree();
    ++fills;
    const auto& left = view.recipes["Left"];
    const auto& right = view.recipes["Right"];
    std::multiset<std::string> all(left.begin(), left.end());
    all.insert(right.begin(), right.end());
    std::multiset<std::string> expected;
    for (int i = 0; i < kRecipes; ++i) expected.insert(recipe(i));
    ASSERT_EQ(all, expected) << "fill " << fills << ": " << left.size() << " left, " << right.size()
                             << " right";
    between += !right.empty() && right.size() < kMoves;
  }
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(view.recipes["Right"].size(), static_cast<std::size_t>(kMoves));
  EXPECT_GT(between, 0) << "no fill ran while the recipes were being moved";
}

// After a recipe is shown its database stays open; another program's change
// still goes through at once, and the next fill shows it.
TEST(FillConsistencyTest, ShownRecipeHoldsBackNoOtherProgram) {
  TempDir dir;
  const std::string file = (dir / "Recipe.mdb").string();
  make_book(file, 5);
  TreeView view;
  QuietDialogs dialogs;
  RecipeBas store(view, dialogs);
  store.Form_Load(dir.path().string());
  store.show_recipe("Left", recipe(2));
  ASSERT_TRUE(store.state().db && store.state().rs);
  EXPECT_EQ(view.fields[0], stored_form(recipe(2)));

  const auto t0 = std::chrono::steady_clock::now();
  testing_support::RunResult r =
      testing_support::run({testing_support::savorin_db().string(), "delete", file, "Left",
                            "--where", "Name=" + recipe(0)});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_LT(std::chrono::steady_clock::now() - t0, 2s) << "the delete waited for the shown recipe";

  store.fill_tree();
  EXPECT_EQ(view.recipes["Left"],
            (std::vector<std::string>{recipe(1), recipe(2), recipe(3), recipe(4)}));
}

}  // namespace
}  // namespace savorin
