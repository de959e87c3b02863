// The shopping list through the main window, offscreen: Ctrl+L and the plan
// window's button, checks kept across a restart, own items, aisles and foods
// at home, copy, save and print; the book's bytes unchanged by all of it.

#include "ui/main/shopping_list_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QPrinterInfo>
#include <QTest>
#include <QTreeWidget>

#include "tests/ui/plan_fixture.h"
#include "tests/ui/qt_test_env.h"
#include "ui/main/language.h"

namespace savorin {
namespace {

namespace fs = std::filesystem;
using testing_support::read_file;

// PlanFixture supplies the temporary folder dir_, the main window window_, the scripted dialogs
// script_ and the access to plan_ui() and book(). The tests write the plan first and call
// open_window() after it, so the program starts with a plan already on disk. The list is then read
// through its tree widget and driven by keys and clicks, as a user would do it.
class ShoppingListWindowTest : public testing_ui::PlanFixture {
 public:
  // Plans Lentil Soup (for 8: twice the recipe) and Pea Soup this week.
  void plan_week() {
    // The store is local, so it is destroyed when plan_week() returns, before any test calls
    // open_window() on the same folder.
    plan::PlanStore plan((dir_ / "Recipe.plan.db").string());
    // Counting from today keeps the entries in the week the list opens on, whatever day the test
    // runs. They land on the first day of that week and two days later, which is why a later test
    // looks for Pea Soup in the third row of the plan window.
    const std::string monday = plan::week_start(plan::today());
    plan::PlanEntry e;
    e.day = monday;
    e.category = "Soups";
    e.name = "Lentil Soup";
    e.servings = 8;
    plan.add(e);
    e.day = plan::add_days(monday, 2);
    e.name = "Pea Soup";
    // The entry object is reused, so without the reset Pea Soup would also be planned for 8.
    e.servings.reset();
    plan.add(e);
  }
  // Sends the shortcut to the main window and returns whatever list window plan_ui() then holds.
  // The reference dies with that window, so a test that closes the list has to call this again.
  ShoppingListWindow& open_list() {
    QTest::keyClick(window_.get(), Qt::Key_L, Qt::ControlModifier);
    EXPECT_TRUE(plan_ui().shopping_list_window());
    return *plan_ui().shopping_list_window();
  }
  // "Section|row" for every row under a section; "Section" for a section alone.
  static std::vector<std::string> rows(const ShoppingListWindow& w) {
    // Flattens the tree in display order so a whole list can be compared at once. A row with
    // children gets them appended, so the recipe "Pea Soup" with the unread line "@#$%" below it
    // becomes "Lines not understood|Pea Soup / @#$%".
    std::vector<std::string> out;
    for (int s = 0; s < w.items()->topLevelItemCount(); ++s) {
      const QTreeWidgetItem* section = w.items()->topLevelItem(s);
      // Notices such as "Nothing planned for these days" are top-level items without children;
      // they would vanish from the result if only the rows below sections were collected.
      if (section->childCount() == 0) out.push_back(section->text(0).toStdString());
      for (int i = 0; i < section->childCount(); ++i) {
        const QTreeWidgetItem* row = section->child(i);
        std::string text = section->text(0).toStdString() + "|" + row->text(0).toStdString();
        // The mark depends on the flag, not on the check state alone, so a row that cannot be
        // checked reads differently from an unchecked one.
        if (row->flags() & Qt::ItemIsUserCheckable)
          text += row->checkState(0) == Qt::Checked ? " [x]" : " [ ]";
        for (int j = 0; j < row->childCount(); ++j)
          text += " / " + row->child(j)->text(0).toStdString();
        out.push_back(text);
      }
    }
    return out;
  }
  // Finds the first row, in section order, whose text begins with `start`; rfind with position 0
  // can match at the beginning only. Tests can thus leave out the recipe names in brackets.
  // Returns null when no row matches, which the tests also use to prove that a row is gone.
  static QTreeWidgetItem* row_named(const ShoppingListWindow& w, const std::string& start) {
    for (int s = 0; s < w.items()->topLevelItemCount(); ++s) {
      QTreeWidgetItem* section = w.items()->topLevelItem(s);
      for (int i = 0; i < section->childCount(); ++i) {
        if (section->child(i)->text(0).toStdString().rfind(start, 0) == 0) return section->child(i);
      }
    }
    return nullptr;
  }
};

TEST_F(ShoppingListWindowTest, ShowsTheWeekMergedAndKeepsTheUsersChanges) {
  plan_week();
  open_window();
  const std::string before = read_file(book());
  ShoppingListWindow& w = open_list();
  // The amounts show scaling and merging together: Pea Soup brings 2 onions and the doubled Lentil
  // Soup the other 2, which makes one row of 4 naming both recipes. "Salt, to taste" has no amount
  // to double.
  EXPECT_EQ(rows(w), (std::vector<std::string>{
                         "Produce|4 onions (Lentil Soup; Pea Soup) [ ]",
                         "Produce|500 g peas (Pea Soup) [ ]",
                         "Pantry|4 cups lentils (Lentil Soup) [ ]",
                         "Spices|salt, to taste (Lentil Soup) [ ]",
                         "Lines not understood|Pea Soup / @#$%",
                     }));

  // Space checks the chosen item; the check outlives the window.
  w.items()->setFocus();
  w.items()->setCurrentItem(row_named(w, "4 cups lentils"));
  QTest::keyClick(w.items(), Qt::Key_Space);
  EXPECT_EQ(row_named(w, "4 cups lentils")->checkState(0), Qt::Checked);
  w.close();
  // Closing only schedules the deletion, and no event loop runs here to carry it out. Forcing it
  // now makes the next open_list() build a new window, so the check must come from storage and not
  // from the old widget.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(plan_ui().shopping_list_window());
  // The closed list may have been the active window, and Qt matches window shortcuts against the
  // active one, so the main window is activated before Ctrl+L is sent again.
  QApplication::setActiveWindow(window_.get());
  ShoppingListWindow& again = open_list();
  EXPECT_EQ(row_named(again, "4 cups lentils")->checkState(0), Qt::Checked);

  // An own item, added and removed; a food moved to another aisle; salt at home.
  script_.answer_text("  Candles ");
  // The answer is queued before the click because the button asks for the text at once. It was
  // typed with spaces around it, and the row is expected without them.
  QTest::mouseClick(again.findChild<QWidget*>("addItem"), Qt::LeftButton);
  ASSERT_TRUE(row_named(again, "Candles"));
  again.items()->setCurrentItem(row_named(again, "500 g peas"));
  // The button works on the current item, so the peas are chosen first. The menu is looked up
  // after the click and its entry triggered directly, without aiming at a popup.
  QTest::mouseClick(again.findChild<QWidget*>("moveAisle"), Qt::LeftButton);
  auto* aisles = again.findChild<QMenu*>("aisleMenu");
  ASSERT_TRUE(aisles);
  ASSERT_EQ(aisles->actions().size(), plan::kAisleCount);
  aisles->actions()[6]->trigger();  // Frozen
  aisles->close();
  again.items()->setCurrentItem(row_named(again, "salt"));
  QTest::mouseClick(again.findChild<QWidget*>("atHome"), Qt::LeftButton);
  // Moving the peas leaves the onions in Produce. Spices disappears as a section because salt was
  // its sole row, and the lentils still carry the check made in the first window.
  EXPECT_EQ(rows(again), (std::vector<std::string>{
                             "Produce|4 onions (Lentil Soup; Pea Soup) [ ]",
                             "Pantry|4 cups lentils (Lentil Soup) [x]",
                             "Frozen|500 g peas (Pea Soup) [ ]",
                             "Own items|Candles [ ]",
                             "Lines not understood|Pea Soup / @#$%",
                         }));
  again.findChild<QCheckBox*>("showAtHome")->setChecked(true);
  // The words "[at home]" belong to the row's own text here; they are not one of the marks that
  // rows() adds.
  ASSERT_TRUE(row_named(again, "salt, to taste (Lentil Soup) [at home]"));
  again.findChild<QCheckBox*>("showAtHome")->setChecked(false);
  again.items()->setCurrentItem(row_named(again, "Candles"));
  QTest::keyClick(again.items(), Qt::Key_Delete);
  EXPECT_FALSE(row_named(again, "Candles"));
  {
    // A second store reads the file while the list is still open, so the changes must have been
    // written when they were made, not on closing. The food is kept under "pea" although the row
    // says "peas".
    plan::PlanStore plan((dir_ / "Recipe.plan.db").string());
    EXPECT_EQ(plan.aisle_of("pea"), "frozen");
    EXPECT_TRUE(plan.at_home("salt"));
  }
  EXPECT_EQ(read_file(book()), before);
}

TEST_F(ShoppingListWindowTest, CopiesSavesAndPrintsTheSameText) {
  plan_week();
  open_window();
  ShoppingListWindow& w = open_list();
  const std::string text = w.text();
  EXPECT_EQ(text.rfind("Shopping list, " + plan::week_start(plan::today()), 0), 0u);
  // In the text the box stands before the item, while rows() puts its mark after it.
  EXPECT_NE(text.find("Pantry\n[ ] 4 cups lentils (Lentil Soup)\n"), std::string::npos) << text;

  // Nothing it says is cut off.
  auto* box = w.findChild<QCheckBox*>("showAtHome");
  EXPECT_LE(box->sizeHint().width(), box->width());

  QTest::mouseClick(w.findChild<QWidget*>("copyList"), Qt::LeftButton);
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), text);

  const fs::path saved = dir_ / "list.txt";
  ASSERT_TRUE(w.save_to(QString::fromStdString(saved.string())));
  EXPECT_EQ(read_file(saved), text);
  // A folder that does not exist makes the save fail; the call returns false and the user is told,
  // which shows as the last prompt the script recorded.
  EXPECT_FALSE(w.save_to(QString::fromStdString((dir_ / "no such folder" / "l.txt").string())));
  EXPECT_EQ(script_.calls().back().prompt.rfind("The shopping list could not be saved as", 0), 0u);

  // The message can be tested only without a default printer. Where there is one the click is left
  // out, so a test run prints nothing.
  if (QPrinterInfo::defaultPrinter().isNull()) {
    QTest::mouseClick(w.findChild<QWidget*>("printList"), Qt::LeftButton);
    EXPECT_EQ(
        script_.calls().back().prompt.rfind("No printer is available, so the shopping list", 0),
        0u);
  }
}

TEST_F(ShoppingListWindowTest, OpensFromThePlanWindowForTheWeekShown) {
  plan_week();
  open_window();
  // Seven days from today is in the following week on any weekday, and nothing is planned there.
  PlanWindow* plan = plan_ui().open_plan(plan::add_days(plan::today(), 7));
  ASSERT_TRUE(plan);
  QTest::mouseClick(plan->findChild<QWidget*>("shoppingList"), Qt::LeftButton);
  ShoppingListWindow* w = plan_ui().shopping_list_window();
  ASSERT_TRUE(w);
  EXPECT_EQ(rows(*w), std::vector<std::string>{"Nothing planned for these days"});
  // The pointer w is kept across the second click: the open list is expected to be refilled, not
  // replaced by another window.
  plan->previous_week();
  QTest::mouseClick(plan->findChild<QWidget*>("shoppingList"), Qt::LeftButton);
  EXPECT_TRUE(row_named(*w, "4 cups lentils"));

  // Only the chosen entries: Pea Soup alone.
  const QTreeWidgetItem* wednesday = plan->days()->topLevelItem(2);
  ASSERT_EQ(wednesday->childCount(), 1);
  plan->days()->setCurrentItem(wednesday->child(0));
  QTest::mouseClick(plan->findChild<QWidget*>("chosenList"), Qt::LeftButton);
  // With Lentil Soup left out the onions fall from 4 to the 2 of Pea Soup, so the amounts are
  // worked out anew and not merely filtered.
  EXPECT_EQ(rows(*w), (std::vector<std::string>{"Produce|2 onions (Pea Soup) [ ]",
                                                "Produce|500 g peas (Pea Soup) [ ]",
                                                "Lines not understood|Pea Soup / @#$%"}));
  EXPECT_EQ(w->text().rfind("Shopping list, chosen recipes\n", 0), 0u);
}

TEST_F(ShoppingListWindowTest, InGermanTheListsOwnWordsAreGermanAndTheUsersStayAsTyped) {
  // The destructor installs the language anew when the test ends, also when an ASSERT returns
  // early, so German does not leak into later tests of the same process. It is therefore declared
  // before the German install.
  struct English {
    ~English() { language::install(*qApp, QString()); }
  } english_after;
  ASSERT_TRUE(language::install(*qApp, QStringLiteral("de"),
                                {QStringLiteral(SAVORIN_APP_DIR "/translations")}));
  plan_week();
  {
    plan::PlanStore plan((dir_ / "Recipe.plan.db").string());
    // A planned recipe that the book does not have. Its "%2" checks that names are not taken for
    // placeholders: filling "%1 ... %2" one argument after the other would turn the name into
    // "Gone 50Soups Soup".
    plan::PlanEntry gone;
    gone.day = plan::week_start(plan::today());
    gone.category = "Soups";
    gone.name = "Gone 50%2 Soup";
    plan.add(gone);
  }
  open_window();
  ShoppingListWindow& w = open_list();
  // Aisles, units and "to taste" in German; foods and recipes as typed.
  EXPECT_EQ(rows(w), (std::vector<std::string>{
                         "Obst und Gemüse|4 onions (Lentil Soup; Pea Soup) [ ]",
                         "Obst und Gemüse|500 g peas (Pea Soup) [ ]",
                         "Vorräte|4 Tassen lentils (Lentil Soup) [ ]",
                         "Gewürze|salt, nach Geschmack (Lentil Soup) [ ]",
                         "Nicht verstandene Zeilen|Pea Soup / @#$%",
                         "Gone 50%2 Soup ist nicht mehr in Soups",
                     }));
  const std::string text = w.text();
  EXPECT_NE(text.find("\n\nObst und Gemüse\n[ ] 4 onions (Lentil Soup; Pea Soup)\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("\nVorräte\n[ ] 4 Tassen lentils (Lentil Soup)\n"), std::string::npos);
  EXPECT_NE(text.find("\nGone 50%2 Soup ist nicht mehr in Soups\n"), std::string::npos);
  // The aisle menu too.
  w.items()->setCurrentItem(row_named(w, "500 g peas"));
  QTest::mouseClick(w.findChild<QWidget*>("moveAisle"), Qt::LeftButton);
  auto* aisles = w.findChild<QMenu*>("aisleMenu");
  ASSERT_TRUE(aisles);
  // Index 6 was Frozen in English as well, so the order of the aisles does not depend on the
  // language.
  EXPECT_EQ(aisles->actions()[6]->text().toStdString(), "Tiefkühlkost");
  aisles->close();
}

}  // namespace
}  // namespace savorin
