// savorin-db plan: adding, listing and removing planned recipes, the errors
// a user meets, and the book left byte for byte as it was.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/category_schema.h"
#include "store/jet/database.h"
#include "tests/support/test_support.h"

namespace {

using testing_support::read_file;
using testing_support::run_savorin_db;
using testing_support::TempDir;

// Runs savorin-db's plan and shopping-list commands on a small book and checks exit codes, output
// and the files on disk. Book writes the database through the jet layer, and run_savorin_db then
// works on its path. Planned recipes go to Recipe.plan.db beside the book, so each run sees what
// earlier runs planned. Two of the tests also compare the book's bytes with a copy read before
// their first command.
struct Book {
  TempDir dir;
  // Built from dir, so it must stay declared after it: members are initialised in declaration
  // order.
  std::string path = (dir / "Recipe.mdb").string();
  Book() {
    jet::CreateDatabase(path);
    auto db = jet::OpenDatabase(path);
    for (const char* category : {"Soups", "Bread"}) {
      db->TableDefs().Append(savorin::category_table_def(*db, category));
    }
    auto rs = db->OpenRecordset("Soups");
    // The stored names end in a space, while the plan commands and their output use the name
    // without it. Only Lentil Soup states its servings, which decides whether the shopping list
    // can scale it, and @#$% stands for a line that cannot be read as an ingredient.
    for (const auto& [name, ingredients] : std::vector<std::pair<const char*, const char*>>{
             {"Lentil Soup ", "Servings: 4\r\n2 cups lentils\r\n1 onion\r\nsalt to taste "},
             {"Pea Soup ", "2 Onions, chopped\r\n500 g peas\r\n@#$% "}}) {
      rs->AddNew();
      rs->Fields(0).SetValue(std::string(name));
      rs->Fields(2).SetValue(std::string(ingredients));
      rs->Update();
    }
    rs->Close();
    db->Close();
  }
};

// The steps share one plan file, so their order matters: each list shows what the adds and removes
// before it left.
TEST(PlanCommand, AddListRemoveLeaveTheBookAsItWas) {
  Book book;
  const std::string before = read_file(book.path);
  struct Step {
    std::vector<std::string> args;
    int exit_code;
    std::string out;
    std::string err_part;  // in stderr
  };
  // Exit code 1 is for a well-formed request that the book or plan cannot meet, such as a recipe
  // not in Soups; 2 is for bad arguments, such as 30 February. On 4 January Pea Soup is listed
  // before Lentil Soup though it was added later, with --meal lunch, so a day's entries do not
  // come in the order of adding.
  const std::vector<Step> steps = {
      {{"add", "2027-01-05", "Soups", "Pea Soup"}, 0, "", ""},
      {{"add", "2027-01-04", "Soups", "Lentil Soup", "--servings", "6"}, 0, "", ""},
      {{"add", "2027-01-04", "Soups", "Pea Soup", "--meal", "lunch", "--servings=2.5"}, 0, "", ""},
      {{"list"},
       0,
       "2027-01-04\tSoups\tPea Soup\t2.5\n2027-01-04\tSoups\tLentil Soup\t6\n"
       "2027-01-05\tSoups\tPea Soup\t\n",
       ""},
      {{"list", "2027-01-05"}, 0, "2027-01-05\tSoups\tPea Soup\t\n", ""},
      {{"list", "2027-01-01", "2027-01-04"},
       0,
       "2027-01-04\tSoups\tPea Soup\t2.5\n2027-01-04\tSoups\tLentil Soup\t6\n",
       ""},
      {{"add", "2027-01-04", "Soups", "Borscht"}, 1, "", "Borscht is not in Soups"},
      {{"add", "2027-01-04", "Stews", "Pea Soup"}, 1, "", "Pea Soup is not in Stews"},
      {{"add", "2027-02-30", "Soups", "Pea Soup"}, 2, "", "not a date"},
      {{"add", "2027-01-04", "Soups", "Pea Soup", "--servings", "0"}, 2, "", "--servings"},
      {{"add", "2027-01-04", "Soups", "Pea Soup", "--meal", "tea"}, 2, "", "--meal"},
      {{"add", "2027-01-04", "Soups"}, 2, "", "add needs"},
      {{"list", "2027-01-04", "2027-01-05", "2027-01-06"}, 2, "", "at most"},
      {{"plant"}, 2, "", "add, list or remove"},
      {{"remove", "2027-01-04", "Soups", "Pea Soup"}, 0, "", ""},
      {{"remove", "2027-01-04", "Soups", "Pea Soup"}, 1, "", "is not planned on 2027-01-04"},
      {{"list"}, 0, "2027-01-04\tSoups\tLentil Soup\t6\n2027-01-05\tSoups\tPea Soup\t\n", ""},
  };
  for (const Step& s : steps) {
    std::vector<std::string> args = {"plan", book.path};
    args.insert(args.end(), s.args.begin(), s.args.end());
    const auto r = run_savorin_db(args);
    std::string shown;
    for (const auto& a : s.args) shown += a + " ";
    EXPECT_EQ(r.exit_code, s.exit_code) << shown << r.err;
    EXPECT_EQ(r.out, s.out) << shown;
    // An empty err_part leaves stderr unchecked for that step.
    if (!s.err_part.empty()) {
      EXPECT_NE(r.err.find(s.err_part), std::string::npos) << shown << r.err;
    }
    EXPECT_EQ(read_file(book.path), before) << "the book changed at: " << shown;
  }
  EXPECT_TRUE(std::filesystem::exists(book.dir / "Recipe.plan.db"));
}

// Deleting a recipe with the delete command leaves its plan entry in place. The entry is still
// listed on stdout with exit code 0, and the notice about the missing recipe goes to stderr.
TEST(PlanCommand, RecipeGoneFromTheBookIsListedAsMissing) {
  Book book;
  ASSERT_EQ(run_savorin_db({"plan", book.path, "add", "2027-01-04", "Soups", "Pea Soup"}).exit_code,
            0);
  // The condition is compared with the stored text, so it carries the trailing space.
  ASSERT_EQ(run_savorin_db({"delete", book.path, "Soups", "--where", "Name=Pea Soup "}).exit_code,
            0);
  const auto r = run_savorin_db({"plan", book.path, "list"});
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, "2027-01-04\tSoups\tPea Soup\t\n");
  EXPECT_NE(r.err.find("2027-01-04: Pea Soup is no longer in Soups"), std::string::npos) << r.err;
}

TEST(PlanCommand, DamagedPlanFileSaysSoAndStaysAsItIs) {
  Book book;
  const auto plan = book.dir / "Recipe.plan.db";
  testing_support::write_file(plan, "not a plan at all, but long enough to be read as one......");
  const std::string before = read_file(plan);
  const auto r = run_savorin_db({"plan", book.path, "list"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.err.find("is damaged"), std::string::npos) << r.err;
  EXPECT_EQ(read_file(plan), before);
}

// Pea Soup is also planned on 9 January, outside every range asked for below; counting that day
// too would give 1000 g of peas instead of 500.
TEST(ShoppingListCommand, MergesThePlannedDaysAndLeavesTheBookAsItWas) {
  Book book;
  const std::string before = read_file(book.path);
  for (const std::vector<std::string>& add :
       {std::vector<std::string>{"2027-01-04", "Soups", "Lentil Soup", "--servings", "8"},
        std::vector<std::string>{"2027-01-05", "Soups", "Pea Soup"},
        std::vector<std::string>{"2027-01-09", "Soups", "Pea Soup"}}) {
    std::vector<std::string> args = {"plan", book.path, "add"};
    args.insert(args.end(), add.begin(), add.end());
    ASSERT_EQ(run_savorin_db(args).exit_code, 0);
  }
  struct Case {
    std::vector<std::string> args;
    int exit_code;
    std::string out;
  };
  // Lentil Soup serves 4 and is planned for 8, so its amounts double: 2 cups of lentils become 4
  // and 1 onion becomes 2. Pea Soup states no servings and counts as written, so its 2 onions
  // bring the total to 4. A range with nothing planned succeeds with empty output, while a
  // reversed range or a single date exits with 2.
  const std::vector<Case> cases = {
      {{"2027-01-04", "2027-01-05", "--tsv"},
       0,
       "produce\t4\t\tOnions\tLentil Soup; Pea Soup\n"
       "produce\t500\tg\tpeas\tPea Soup\n"
       "pantry\t4\tcup\tlentils\tLentil Soup\n"
       "spices\t\t\tsalt, to taste\tLentil Soup\n"
       "unread\t\t\t@#$%\tPea Soup\n"},
      {{"2027-01-05", "2027-01-05"},
       0,
       "Produce\n[ ] 2 Onions (Pea Soup)\n[ ] 500 g peas (Pea Soup)\n\n"
       "Lines not understood\nPea Soup:\n    @#$%\n"},
      {{"2027-01-06", "2027-01-08", "--tsv"}, 0, ""},
      {{"2027-01-05", "2027-01-04"}, 2, ""},
      {{"2027-01-05"}, 2, ""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"shopping-list", book.path};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const auto r = run_savorin_db(args);
    EXPECT_EQ(r.exit_code, c.exit_code) << c.args[0] << r.err;
    EXPECT_EQ(r.out, c.out) << c.args[0];
    EXPECT_EQ(read_file(book.path), before);
  }
}

}  // namespace
