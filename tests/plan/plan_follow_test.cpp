// The plan following this program's changes to a real book through the
// store, and a recipe changed behind its back shown as missing.

#include "store/plan/plan_follower.h"

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <string>
#include <vector>

#include "store/category_schema.h"
#include "store/jet/database.h"
#include "store/plan/plan_book.h"
#include "store/recipe_bas.h"
#include "tests/support/test_support.h"

namespace savorin::plan {
namespace {

using testing_support::TempDir;

// Drives a real RecipeBas store on a temporary book and checks that the plan keeps step with its
// changes. The store reads recipe text from QuietView, which holds four strings in place of a
// window, and gets its answers from YesDialogs. It reports changes to PlanFollower, its observer,
// which updates the PlanStore. Fixture joins these parts and plans four entries, and planned()
// reads them back for comparison. The last test changes the book without the store, so the
// follower hears nothing and the entry must show up as missing instead.
class QuietView : public RecipeView {
 public:
  void tree_bind_images() override {}
  void tree_show(std::shared_ptr<const TreeContent>) override {}
  void tree_ensure_visible(TreeNode) override {}
  std::string field_text(int index) const override { return fields.at(index); }
  void set_field_text(int index, const std::string& text) override { fields.at(index) = text; }
  void set_fields_locked(bool) override {}
  std::array<std::string, 4> fields;
};

// Answers each message box with kYes and each input box with empty text, so a store method that
// asks for confirmation goes ahead without a person.
class YesDialogs : public Dialogs {
 public:
  int msg_box(const std::string&, int, const std::string&) override { return kYes; }
  std::string input_box(const std::string&, const std::string&) override { return ""; }
};

// A book: Soups (Lentil Soup, Pea Soup, Pea Soup), Bread (Scones).
void make_book(const std::string& path) {
  // The path comes without its extension, the same form that dbPath, path_for_book and
  // read_book_tree are given; only the jet calls need .mdb added.
  jet::CreateDatabase(path + ".mdb");
  auto db = jet::OpenDatabase(path + ".mdb");
  for (const auto& [category, names] :
       std::vector<std::pair<std::string, std::vector<std::string>>>{
           {"Soups", {"Lentil Soup", "Pea Soup", "Pea Soup"}}, {"Bread", {"Scones"}}}) {
    db->TableDefs().Append(category_table_def(*db, category));
    auto rs = db->OpenRecordset(category);
    for (const auto& name : names) {
      rs->AddNew();
      // Names are stored with a trailing space, yet the plan and the store calls below use them
      // without it.
      rs->Fields(0).SetValue(name + " ");
      rs->Fields(2).SetValue("1 cup lentils ");
      rs->Update();
    }
    rs->Close();
  }
  db->Close();
}

// Member order matters: book is built from dir, and store takes view and dialogs by reference, so
// each must be declared after what it uses.
struct Fixture {
  TempDir dir;
  std::string book = (dir / "Recipe").string();
  QuietView view;
  YesDialogs dialogs;
  RecipeBas store{view, dialogs};
  std::unique_ptr<PlanStore> plan;
  std::vector<std::string> failures;
  // The callbacks look up the plan and the tree at each call instead of keeping a pointer. That
  // allows plan to be still null here, to be filled in by the constructor, and to be reset or
  // replaced by a test.
  PlanFollower follower{[this] { return plan.get(); }, [this] { return store.tree(); },
                        [this](const std::string& m) { failures.push_back(m); }};

  Fixture() {
    make_book(book);
    plan = std::make_unique<PlanStore>(PlanStore::path_for_book(book));
    // Set before fill_tree, which takes no path of its own.
    store.state().dbPath = book;
    store.set_observer(&follower);
    store.fill_tree();
    for (const auto& [day, category, name] :
         std::vector<std::array<std::string, 3>>{{"2027-01-04", "Soups", "Lentil Soup"},
                                                 {"2027-01-05", "Soups", "Pea Soup"},
                                                 {"2027-01-06", "Bread", "Scones"},
                                                 {"2027-01-07", "Soups", "Lentil Soup"}}) {
      PlanEntry e;
      e.day = day;
      e.category = category;
      e.name = name;
      plan->add(e);
    }
  }
  // The range covers the whole of January 2027, and all the entries fall within it. The result
  // keeps the order in which entries() returns them, so the expected lists are in day order.
  std::vector<std::string> planned() const {
    std::vector<std::string> out;
    for (const auto& e : plan->entries("2027-01-01", "2027-01-31"))
      out.push_back(e.day + " " + e.category + "/" + e.name);
    return out;
  }
  // Stands in for the user's typing: update_recipe is passed only the old name and finds the new
  // one in field 0.
  void type_recipe(const std::string& name) {
    view.fields = {name, "", "2 cups lentils", "Simmer."};
  }
};

// Lentil Soup is planned on two days, so a rename or removal must reach both entries. Pea Soup is
// in the book twice but planned once, so changing one copy must leave the entry alone.
TEST(PlanFollowsTheStore, RenamesAndRemovals) {
  struct Case {
    const char* what;
    std::function<void(Fixture&)> change;
    std::vector<std::string> planned;
  };
  const std::vector<Case> cases = {
      {"rename",
       [](Fixture& f) {
         f.type_recipe("Red Lentil Soup");
         EXPECT_TRUE(f.store.update_recipe("Soups", "Lentil Soup"));
       },
       {"2027-01-04 Soups/Red Lentil Soup", "2027-01-05 Soups/Pea Soup", "2027-01-06 Bread/Scones",
        "2027-01-07 Soups/Red Lentil Soup"}},
      {"edit keeping the name",
       [](Fixture& f) {
         f.type_recipe("Lentil Soup");
         EXPECT_TRUE(f.store.update_recipe("Soups", "Lentil Soup"));
       },
       {"2027-01-04 Soups/Lentil Soup", "2027-01-05 Soups/Pea Soup", "2027-01-06 Bread/Scones",
        "2027-01-07 Soups/Lentil Soup"}},
      {"delete",
       [](Fixture& f) { EXPECT_TRUE(f.store.delete_recipe("Soups", "Lentil Soup")); },
       {"2027-01-05 Soups/Pea Soup", "2027-01-06 Bread/Scones"}},
      // One of two recipes of that name goes: the other is still planned.
      {"delete a duplicate",
       [](Fixture& f) { EXPECT_TRUE(f.store.delete_recipe("Soups", "Pea Soup")); },
       {"2027-01-04 Soups/Lentil Soup", "2027-01-05 Soups/Pea Soup", "2027-01-06 Bread/Scones",
        "2027-01-07 Soups/Lentil Soup"}},
      {"rename a duplicate",
       [](Fixture& f) {
         // One Pea Soup becomes Green Pea Soup and the other keeps its name, so the entry for 5
         // January still has a recipe to point to.
         f.type_recipe("Green Pea Soup");
         EXPECT_TRUE(f.store.update_recipe("Soups", "Pea Soup"));
       },
       {"2027-01-04 Soups/Lentil Soup", "2027-01-05 Soups/Pea Soup", "2027-01-06 Bread/Scones",
        "2027-01-07 Soups/Lentil Soup"}},
      {"no such recipe",
       [](Fixture& f) { EXPECT_FALSE(f.store.delete_recipe("Soups", "Borscht")); },
       {"2027-01-04 Soups/Lentil Soup", "2027-01-05 Soups/Pea Soup", "2027-01-06 Bread/Scones",
        "2027-01-07 Soups/Lentil Soup"}},
      {"drop the category",
       [](Fixture& f) {
         // Three of the four entries belong to Soups, so only Scones on 6 January is left.
         f.store.state().selCategory = "Soups";
         f.store.delete_category("Soups");
       },
       {"2027-01-06 Bread/Scones"}},
      // Without a plan file the book's change is done all the same.
      {"no plan file",
       [](Fixture& f) {
         // With no plan the follower has nothing to update, so Scones stays planned although it
         // has left the book. The plan is opened again from the same path because planned()
         // dereferences it.
         f.plan.reset();
         EXPECT_TRUE(f.store.delete_recipe("Bread", "Scones"));
         f.plan = std::make_unique<PlanStore>(PlanStore::path_for_book(f.book));
       },
       {"2027-01-04 Soups/Lentil Soup", "2027-01-05 Soups/Pea Soup", "2027-01-06 Bread/Scones",
        "2027-01-07 Soups/Lentil Soup"}},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh book and plan, since the changes would otherwise carry over into the
    // next one.
    Fixture f;
    c.change(f);
    EXPECT_EQ(f.planned(), c.planned) << c.what;
    EXPECT_TRUE(f.failures.empty()) << c.what;
  }
}

TEST(PlanFollowsTheStore, ChangedElsewhereShownAsMissing) {
  Fixture f;
  {
    // Another program deletes Scones: the plan is not told.
    auto db = jet::OpenDatabase(f.book + ".mdb");
    auto rs = db->OpenRecordset("Bread");
    // Scones is the only recipe in Bread, so the first record is the right one.
    rs->MoveFirst();
    rs->Delete();
    rs->Close();
    db->Close();
  }
  // Read afresh from the file, since the store's own tree was filled before the deletion.
  const auto tree = read_book_tree(f.book, "");
  std::vector<std::string> missing;
  for (const auto& e : f.plan->entries("2027-01-01", "2027-01-31")) {
    if (!recipe_present(*tree, e.category, e.name)) missing.push_back(missing_text(e));
  }
  EXPECT_EQ(missing, std::vector<std::string>{"Scones is no longer in Bread"});
  EXPECT_EQ(f.planned().size(), 4u);  // kept, not dropped
  // An unknown category counts as not present rather than as an error, and the next check shows
  // that names are compared with regard to case.
  EXPECT_FALSE(recipe_present(*tree, "Stews", "Scones"));
  EXPECT_FALSE(recipe_present(*tree, "Soups", "lentil soup"));
}

}  // namespace
}  // namespace savorin::plan
