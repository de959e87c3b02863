// The meal plan through the main window, offscreen: the tree's menu and its
// dialog, Ctrl+M, the plan window's commands by button and key, dropping a
// recipe on a day, missing recipes, a damaged plan file; the book's bytes
// unchanged by all of it.

#include "ui/main/plan_window.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <filesystem>

#include "store/category_schema.h"
#include "store/jet/database.h"
#include "tests/support/test_support.h"
#include "tests/ui/main_window_fixture.h"
#include "tests/ui/plan_fixture.h"
#include "tests/ui/qt_test_env.h"
#include "ui/main/plan_add_dialog.h"
#include "ui/main/plan_ui.h"
#include "ui/main/recipe_files_ui.h"
#include "ui/main/runtime.h"
#include "ui/main/settings.h"

namespace savorin {
namespace {

using testing_support::read_file;
using PlanWindowTest = testing_ui::PlanFixture;
namespace fs = std::filesystem;

// Follows a single entry through every change, so each expected line depends on the steps before
// it. The book's bytes are read once the window is open and compared at the end.
TEST_F(PlanWindowTest, PlannedFromTheTreeMenuAndChangedInTheWindow) {
  open_window();
  const std::string before = read_file(book());

  // Only a recipe can be planned; the plan itself opens from any node.
  QMenu* on_category = menu_on(node("Soups", "Lentil Soup").parent());
  ASSERT_TRUE(on_category);
  EXPECT_FALSE(action(on_category, "addToPlan")->isEnabled());
  EXPECT_TRUE(action(on_category, "openPlan")->isEnabled());
  // The first menu is closed before the next one is asked for on another node.
  on_category->close();

  QMenu* menu = menu_on(node("Soups", "Lentil Soup"));
  QAction* add = action(menu, "addToPlan");
  ASSERT_TRUE(add && add->isEnabled());
  EXPECT_EQ(add->text(), QStringLiteral("Add to &plan..."));
  // Armed before the trigger below, which may stay inside the dialog's own event loop until
  // planAdd is clicked.
  answer_modal([](QWidget* modal) {
    auto* dialog = qobject_cast<PlanAddDialog*>(modal);
    ASSERT_TRUE(dialog);
    dialog->day_field()->setDate(QDate(2027, 1, 5));
    dialog->servings_field()->setValue(6);
    dialog->findChild<QPushButton*>("planAdd")->click();
  });
  add->trigger();
  ASSERT_TRUE(QTest::qWaitFor([&] { return plan_ui().plan_window() != nullptr; }, 5000));
  PlanWindow& w = *plan_ui().plan_window();
  // 5 January 2027 is a Tuesday, so the window must open on the Monday before it, the 4th, and not
  // on the chosen day.
  EXPECT_EQ(w.monday(), "2027-01-04");
  EXPECT_EQ(w.week_label()->text(), QStringLiteral("Week of Monday 4 January 2027"));
  EXPECT_EQ(shown(w), std::vector<std::string>{
                          "Tuesday 5 January 2027|Dinner: Lentil Soup (Soups), 6 servings"});
  // The new entry is already selected; the menu, keys and buttons below act on it without a click
  // in the list.
  ASSERT_NE(w.chosen(), 0);

  // The entry's menu moves it to another meal of its day.
  QMenu* entry = w.entry_menu();
  // The entries are addressed by position: 1 is lunch and 2 is dinner. An action put in before
  // them shifts what the test triggers.
  ASSERT_EQ(entry->actions().size(), 8);
  EXPECT_TRUE(entry->actions()[2]->isChecked());  // dinner
  entry->actions()[1]->trigger();
  EXPECT_EQ(shown(w), std::vector<std::string>{
                          "Tuesday 5 January 2027|Lunch: Lentil Soup (Soups), 6 servings"});
  // Back to dinner, which the later expected lines name.
  entry->actions()[2]->trigger();
  // The menu returned by entry_menu is deleted by the test itself.
  delete entry;

  // Alt+Down moves it a day on; Servings... asks; Delete removes it.
  QTest::keyClick(w.days(), Qt::Key_Down, Qt::AltModifier);
  // The answer is queued before the click, because the prompt is raised and answered while the
  // click is handled.
  script_.answer_text("2");
  press(&w, "servings");
  EXPECT_EQ(shown(w), std::vector<std::string>{
                          "Wednesday 6 January 2027|Dinner: Lentil Soup (Soups), 2 servings"});
  // Text that is no number is refused with a message and leaves the entry as it was; the 2
  // servings still show in the next list.
  script_.answer_text("lots");
  press(&w, "servings");
  EXPECT_NE(script_.calls().back().prompt.find("is not a number of servings"), std::string::npos);
  // Three days back from the 6th: the 5th, the 4th, then Sunday the 3rd, which belongs to the week
  // that starts on 28 December 2026.
  press(&w, "moveEarlier");
  press(&w, "moveEarlier");
  press(&w, "moveEarlier");  // past Monday: the window follows it to the week before
  EXPECT_EQ(w.monday(), "2026-12-28");
  EXPECT_EQ(shown(w), std::vector<std::string>{
                          "Sunday 3 January 2027|Dinner: Lentil Soup (Soups), 2 servings"});
  w.days()->setFocus();
  QTest::keyClick(w.days(), Qt::Key_Delete);
  EXPECT_TRUE(shown(w).empty());

  // Weeks by button and key.
  press(&w, "nextWeek");
  EXPECT_EQ(w.monday(), "2027-01-04");
  QApplication::setActiveWindow(&w);
  // Qt matches a window's shortcuts only while that window is active, so activation is awaited
  // before Alt+Left is sent.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  QTest::keyClick(&w, Qt::Key_Left, Qt::AltModifier);
  EXPECT_EQ(w.monday(), "2026-12-28");

  EXPECT_EQ(read_file(book()), before);
  // The plan is kept in a file of its own beside the book, which is how the book's bytes can stay
  // the same.
  EXPECT_TRUE(fs::exists(dir_ / "Recipe.plan.db"));
}

// Drives the plan window directly after Ctrl+M: showing weeks, accessible names, drops on a day
// and the printed page.
TEST_F(PlanWindowTest, CtrlMOpensTheWeekAndDropsPlanRecipesOnADay) {
  open_window();
  const std::string before = read_file(book());
  QTest::keyClick(window_.get(), Qt::Key_M, Qt::ControlModifier);
  ASSERT_TRUE(plan_ui().plan_window());
  PlanWindow& w = *plan_ui().plan_window();
  EXPECT_EQ(w.monday(), plan::week_start(plan::today()));
  ASSERT_EQ(w.days()->topLevelItemCount(), 7);
  w.show_week("2026-09-30");  // a long week title fits its label
  // A label's size hint is the room its text needs, so a hint wider than the label would mean a
  // title cut off.
  EXPECT_LE(w.week_label()->sizeHint().width(), w.week_label()->width());
  // 6 January 2027 is a Wednesday; show_week must take any day and show the week around it, Monday
  // the 4th to Sunday the 10th.
  w.show_week("2027-01-06");
  EXPECT_EQ(w.days()->topLevelItem(0)->text(0), QStringLiteral("Monday 4 January 2027"));
  EXPECT_EQ(w.days()->topLevelItem(6)->text(0), QStringLiteral("Sunday 10 January 2027"));

  // Every command has a name a screen reader says.
  for (const char* name : {"prevWeek", "nextWeek", "moveEarlier", "moveLater", "servings",
                           "removeEntry", "printWeek", "shoppingList", "closePlan"}) {
    QWidget* b = w.findChild<QWidget*>(name);
    ASSERT_TRUE(b) << name;
    // QWidget::accessibleName returns only a name set explicitly, not the button's text, so each
    // command must have been given one.
    EXPECT_FALSE(b->accessibleName().isEmpty()) << name;
  }
  EXPECT_EQ(w.days()->accessibleName(), QStringLiteral("Planned meals"));

  // Sends the enter and drop events straight to the viewport, where an item view receives them.
  // The day counts from 0 for Monday, so 3 is Thursday. It returns true only if both events were
  // accepted.
  auto drop_on = [&](int day, const QByteArray& recipe) {
    QWidget* viewport = w.days()->viewport();
    const QPoint at = w.days()->visualItemRect(w.days()->topLevelItem(day)).center();
    QMimeData data;
    // The payload is the category, a line feed and the recipe's name as the tree shows it, without
    // the stored trailing space.
    data.setData(QString::fromLatin1(kRecipeMime), recipe);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &dropped);
    return enter.isAccepted() && dropped.isAccepted();
  };
  EXPECT_TRUE(drop_on(3, "Bread\nScones"));
  EXPECT_TRUE(drop_on(3, "Soups\nPea Soup"));
  // A drop asks for nothing: both recipes land on dinner with no servings. Scones stays first
  // though Pea Soup comes before it by name.
  EXPECT_EQ(shown(w),
            (std::vector<std::string>{"Thursday 7 January 2027|Dinner: Scones (Bread)",
                                      "Thursday 7 January 2027|Dinner: Pea Soup (Soups)"}));

  // The page printed holds the week; with no printer, the user is told.
  EXPECT_TRUE(w.week_html().contains(QStringLiteral("Pea Soup (Soups)")));
  // The page also has to speak of the days that have no entry.
  EXPECT_TRUE(w.week_html().contains(QStringLiteral("Nothing planned")));
  // The message appears only without a printer, so the button is left alone on a machine that has
  // a default one.
  if (QPrinterInfo::defaultPrinter().isNull()) {
    press(&w, "printWeek");
    // rfind with position 0 tests whether the prompt starts with this text.
    EXPECT_EQ(script_.calls().back().prompt.rfind("No printer is available, so the plan", 0), 0u);
  }
  EXPECT_EQ(read_file(book()), before);
}

// Tells two kinds of loss apart: a recipe deleted through the window's store takes its entries
// along, while one the book does not hold stays in the plan, shown as missing.
TEST_F(PlanWindowTest, FollowsTheWindowsDeletesAndShowsRecipesGoneElsewhereAsMissing) {
  {
    // The inner scope closes this store before the window opens the same file.
    plan::PlanStore plan((dir_ / "Recipe.plan.db").string());
    for (const auto& [day, category, name] :
         std::vector<std::array<const char*, 3>>{{"2027-01-04", "Soups", "Pea Soup"},
                                                 {"2027-01-05", "Bread", "Scones"},
                                                 {"2027-01-06", "Soups", "Borscht"}}) {
      // Meal and servings are left at the entry's defaults, which show as dinner with no servings.
      plan::PlanEntry e;
      e.day = day;
      e.category = category;
      e.name = name;
      plan.add(e);
    }
  }
  open_window();
  PlanWindow* w = plan_ui().open_plan("2027-01-04");
  ASSERT_TRUE(w);
  EXPECT_EQ(shown(*w), (std::vector<std::string>{
                           "Monday 4 January 2027|Dinner: Pea Soup (Soups)",
                           "Tuesday 5 January 2027|Dinner: Scones (Bread)",
                           "Wednesday 6 January 2027|Dinner: Borscht is no longer in Soups"}));

  // Enter on an entry shows its recipe in the main window; on a missing one, nothing.
  w->days()->setFocus();
  w->days()->setCurrentItem(w->days()->topLevelItem(0)->child(0));
  QTest::keyClick(w->days(), Qt::Key_Return);
  EXPECT_EQ(window_->field_text(0), "Pea Soup ");
  w->days()->setCurrentItem(w->days()->topLevelItem(2)->child(0));
  QTest::keyClick(w->days(), Qt::Key_Return);
  // The missing recipe leaves the main window on the one shown before, so the name field still
  // holds Pea Soup.
  EXPECT_EQ(window_->field_text(0), "Pea Soup ");

  ASSERT_TRUE(window_->store().delete_recipe("Bread", "Scones"));
  w->refresh();
  // The Scones line is gone and not turned into a "no longer in" line as Borscht was.
  EXPECT_EQ(shown(*w), (std::vector<std::string>{
                           "Monday 4 January 2027|Dinner: Pea Soup (Soups)",
                           "Wednesday 6 January 2027|Dinner: Borscht is no longer in Soups"}));
}

// Deleting a recipe looks after the plan too, yet with no plan file there it must neither create
// one nor raise a message.
TEST_F(PlanWindowTest, TheBooksOwnCommandsMakeNoPlanFile) {
  open_window();
  ASSERT_TRUE(window_->store().delete_recipe("Bread", "Scones"));
  EXPECT_FALSE(fs::exists(dir_ / "Recipe.plan.db"));
  EXPECT_TRUE(script_.calls().empty());
}

TEST_F(PlanWindowTest, DamagedPlanFileIsToldAndTheBookStillWorks) {
  // The file has content that is no plan, so it cannot be taken for a new, empty one.
  testing_support::write_file(dir_ / "Recipe.plan.db", std::string(8192, '#'));
  const std::string damaged = read_file(dir_ / "Recipe.plan.db");
  open_window();
  QTest::keyClick(window_.get(), Qt::Key_M, Qt::ControlModifier);
  EXPECT_FALSE(plan_ui().plan_window());
  ASSERT_FALSE(script_.calls().empty());
  EXPECT_NE(script_.calls().back().prompt.find("is damaged"), std::string::npos);
  EXPECT_NE(script_.calls().back().prompt.find("the recipe book works as before"),
            std::string::npos);
  // The damaged file keeps its bytes: opening neither repairs nor replaces it, so the user can
  // still recover it.
  EXPECT_EQ(read_file(dir_ / "Recipe.plan.db"), damaged);
  // The book's own commands are untouched by it.
  ASSERT_TRUE(window_->store().delete_recipe("Bread", "Scones"));
  // Deleting after the failed opening must work although the plan cannot follow, and the tree must
  // show the result.
  EXPECT_TRUE(node("Soups", "Pea Soup").isValid());
  EXPECT_FALSE(node("Bread", "Scones").isValid());
}

}  // namespace
}  // namespace savorin
