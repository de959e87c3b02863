// Finding recipes in the main window, offscreen, on database files made by
// the engine: the filtered tree and its count, the marked words, Escape and
// emptying the field, Ctrl+F and the tab order, and how the search lives
// with the commands and with changes by another program.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "store/category_schema.h"
#include "store/jet/database.h"
#include "tests/support/test_support.h"
#include "tests/ui/book_window_test.h"
#include "tests/ui/main_window_fixture.h"
#include "tests/ui/qt_test_env.h"
#include "ui/main/find_controller.h"
#include "ui/main/find_field.h"
#include "ui/main/find_highlight.h"
#include "ui/main/main_window.h"
#include "ui/main/runtime.h"
#include "ui/main/settings.h"

namespace savorin {
namespace {

namespace ts = testing_support;

// Drives the find field of the main window with key events and checks what the search leaves in
// the tree, the count, the marked words and the shown recipe. The fixture writes one small book, a
// test opens the window, types through find(), and compares tree() and marked() with literal
// lists. A search ends some time after the last key, so find() and settle() wait for the finder
// before anything is compared. After a command that keeps the filter on, settle() has to be called
// again, because the recipes are read anew.
constexpr char kPassword[] = "find-window-pw";

class FindInWindow : public testing_ui::BookWindowTest {
 public:
  FindInWindow() : BookWindowTest(kPassword) {}
  void SetUp() override {
    BookWindowTest::SetUp();
    // Eight tree lines come from this book: the root, three categories and four recipes. "Simmer"
    // stands in two of the soups only, one soup has accented letters, one an apostrophe, and
    // Drinks has no recipe that could keep it in a filtered tree.
    make({{"Breads", {{"Rye Bread", "Ann", "rye flour, caraway", "Bake."}}},
          {"Drinks", {}},
          {"Soups",
           {{"Crème de Tomate", "Zoë", "tomatoes, crème fraîche", "Simmer gently."},
            {"Beef Stew", "Bob", "beef, carrots", "Simmer for hours."},
            {"Grandma's Broth", "Cy", "bones", "Boil."}}}});
  }

  FindField* field() const { return static_cast<FindField*>(window_->control("Find")); }

  // Types into the find field and waits until the tree shows what it found.
  void find(const QString& typed) {
    // Selecting everything first makes the new words replace the earlier ones, so a test can call
    // this repeatedly. Without it, "simmer" followed by "tomat" would be searched as one long
    // word.
    field()->setFocus();
    field()->selectAll();
    QTest::keyClicks(field(), typed);
    settle();
  }
  // Waits until the tree shows what the latest reading of the recipes found.
  void settle() {
    // The wait runs the event loop, which lets the search finish, and returns as soon as the
    // finder has settled. After ten seconds it records a failure, but the test goes on.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window_->finder().settled(); }, 10000));
  }

  // The tree as indented lines, "+" before an open node with children.
  std::vector<std::string> tree() const {
    std::vector<std::string> out;
    const QTreeView* tv = window_->Tv();
    const QAbstractItemModel* m = tv->model();
    // Children of a closed node are walked as well, so the lines show what the model holds and the
    // plus sign shows what is open. An expanded node without children gets no plus, as with a lone
    // root when nothing is found.
    std::function<void(const QModelIndex&, int)> walk = [&](const QModelIndex& item, int depth) {
      const bool open = tv->isExpanded(item) && m->rowCount(item) > 0;
      out.push_back(std::string(depth * 2, ' ') + (open ? "+" : "") + text_of(item));
      for (int i = 0; i < m->rowCount(item); ++i) walk(m->index(i, 0, item), depth + 1);
    };
    for (int i = 0; i < m->rowCount(); ++i) walk(m->index(i, 0), 0);
    return out;
  }
  // What is marked in a field, as the marked texts.
  std::vector<std::string> marked(int i) const {
    QWidget* f = window_->control(("Text" + std::to_string(i + 1)).c_str());
    QString text;
    if (auto* e = qobject_cast<QLineEdit*>(f)) text = e->text();
    if (auto* m = qobject_cast<QPlainTextEdit*>(f)) text = m->toPlainText();
    std::vector<std::string> out;
    // Each pair holds the begin and the end of a mark, hence the length e - b. The text is cut
    // from the field itself, so a search for "creme" yields "Crème" with the recipe's own accents
    // and capitals.
    for (const auto& [b, e] : highlighted(f)) out.push_back(text.mid(b, e - b).toStdString());
    return out;
  }
  void press(const char* name) { QTest::mouseClick(window_->control(name), Qt::LeftButton); }
};

using Lines = std::vector<std::string>;

// Several words narrow the search even when they stand in different fields: "CREME zoe" needs the
// name and the author of one recipe. Capitals, accents and the apostrophe make no difference, and
// a category without a match leaves the tree.
TEST_F(FindInWindow, TypingFiltersTheTreeAndCountsWhatItFound) {
  open();
  const struct {
    const char* typed;
    Lines tree;
    const char* count;
  } cases[] = {
      {"simmer",
       {"+Ruririr Avuz", "  +Soups", "    Crème de Tomate", "    Beef Stew"},
       "2 recipes"},
      {"CREME zoe", {"+Ruririr Avuz", "  +Soups", "    Crème de Tomate"}, "1 recipe"},
      {"grandmas", {"+Ruririr Avuz", "  +Soups", "    Grandma's Broth"}, "1 recipe"},
      {"b",
       {"+Ruririr Avuz", "  +Breads", "    Rye Bread", "  +Soups", "    Beef Stew",
        "    Grandma's Broth"},
       "3 recipes"},
      {"saffron", {"Ruririr Avuz"}, "No recipes"},
  };
  for (const auto& c : cases) {
    find(QString::fromUtf8(c.typed));
    EXPECT_EQ(tree(), c.tree) << c.typed;
    EXPECT_EQ(field()->count_text().toStdString(), c.count) << c.typed;
    EXPECT_EQ(QAccessible::queryAccessibleInterface(field())->text(QAccessible::Description),
              QString::fromUtf8(c.count));
  }
}

TEST_F(FindInWindow, AFoundRecipeShowsWithTheTypedWordsMarked) {
  open();
  find(QStringLiteral("creme simmer zo"));
  click("Soups", "Crème de Tomate");
  EXPECT_EQ(window_->field_text(0), "Crème de Tomate ");
  EXPECT_EQ(marked(0), Lines{"Crème"});
  EXPECT_EQ(marked(1), Lines{"Zo"});
  EXPECT_EQ(marked(2), Lines{"crème"});
  EXPECT_EQ(marked(3), Lines{"Simmer"});
  // The marks follow the words typed.
  find(QStringLiteral("tomat"));
  EXPECT_EQ(marked(0), Lines{"Tomat"});
  EXPECT_EQ(marked(2), Lines{"tomat"});
  EXPECT_EQ(marked(3), Lines{});
}

TEST_F(FindInWindow, EscapeOrEmptyingBringsTheWholeTreeBackWithTheShownRecipeChosen) {
  open();
  const Lines whole = {"+Ruririr Avuz", "  Breads",           "    Rye Bread",
                       "  Drinks",      "  +Soups",           "    Crème de Tomate",
                       "    Beef Stew", "    Grandma's Broth"};
  EXPECT_EQ(tree(), whole);
  // Both ways of clearing must end alike. The recipe is clicked while the filter is on, so the
  // refilled tree has to find it again, open its category and scroll to it.
  for (bool escape : {true, false}) {
    find(QStringLiteral("bake"));
    click("Breads", "Rye Bread");
    ASSERT_EQ(window_->field_text(0), "Rye Bread ");
    if (escape) {
      QTest::keyClick(field(), Qt::Key_Escape);
    } else {
      field()->selectAll();
      QTest::keyClick(field(), Qt::Key_Backspace);
    }
    EXPECT_EQ(field()->text(), "");
    EXPECT_EQ(field()->count_text(), "");
    EXPECT_EQ(chosen(), "Breads/Rye Bread") << escape;
    EXPECT_TRUE(window_->Tv()->isExpanded(node("Breads", "Rye Bread").parent()));
    EXPECT_TRUE(window_->Tv()
                    ->visualRect(window_->Tv()->chosen())
                    .intersects(window_->Tv()->viewport()->rect()));
    EXPECT_EQ(marked(0), Lines{});
    EXPECT_EQ(window_->field_text(0), "Rye Bread ");  // still shown
  }
}

TEST_F(FindInWindow, CtrlFReachesTheFieldWhichComesRightBeforeTheTree) {
  open();
  window_->control("Text3")->setFocus();
  QTest::keySequence(QApplication::focusWidget(), QKeySequence::Find);
  EXPECT_EQ(QApplication::focusWidget(), field());
  QTest::keyClick(field(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), window_->Tv());
  // The tree gave up the field's height and a small gap, and nothing else moved.
  const QRect f = field()->geometry();
  const QRect t = window_->Tv()->geometry();
  EXPECT_EQ(f.top(), runtime::twips_to_pixels(840));
  EXPECT_EQ(t.bottom(), runtime::twips_rect(120, 840, 2535, 5535).bottom());
  // QRect::bottom() is the last row inside the rectangle, so one more is taken off to count the
  // rows between the two: 4 pixels.
  EXPECT_EQ(t.top() - f.bottom() - 1, 4);
  EXPECT_EQ(f.left(), t.left());
  EXPECT_EQ(f.width(), t.width());
}

TEST_F(FindInWindow, CommandsThatFillTheTreeTheirOwnWayEmptyTheFieldFirst) {
  open();
  const struct {
    const char* command;
    const char* then;  // a second command, "" for none
  } cases[] = {{"add", "Cancel"}, {"xpcmdbutton1", "cancelcata"}};
  for (const auto& c : cases) {
    find(QStringLiteral("simmer"));
    press(c.command);
    EXPECT_EQ(field()->text(), "") << c.command;
    // Categories only, as the command shows them.
    EXPECT_EQ(tree(), (Lines{"+Ruririr Avuz", "  Breads", "  Drinks", "  Soups"})) << c.command;
    // A search typed while the bare category list is shown is dropped too when the mode ends, and
    // the full eight lines return.
    find(QStringLiteral("simmer"));
    press(c.then);
    EXPECT_EQ(field()->text(), "") << c.then;
    EXPECT_EQ(tree().size(), 8u) << c.then;
  }
}

TEST_F(FindInWindow, TheFilterStaysOnAfterARecipeIsAddedUpdatedOrDeleted) {
  open();
  find(QStringLiteral("simmer"));
  click("Soups", "Beef Stew");
  // Edit the shown recipe: it no longer simmers.
  press("Edit");
  auto* instructions = static_cast<QPlainTextEdit*>(window_->control("Text4"));
  instructions->selectAll();
  instructions->textCursor().removeSelectedText();
  QTest::keyClicks(instructions, "Braise for hours.");
  press("saveedited");
  // Saving refills the tree and starts another search, so the tree may be compared only after this
  // wait. The edited text no longer contains "simmer", which takes Beef Stew out of the result.
  settle();
  EXPECT_EQ(field()->text(), "simmer");
  EXPECT_EQ(tree(), (Lines{"+Ruririr Avuz", "  +Soups", "    Crème de Tomate"}));
  EXPECT_EQ(field()->count_text(), "1 recipe");

  // Delete the one still found.
  click("Soups", "Crème de Tomate");
  press("delete");
  settle();
  EXPECT_EQ(tree(), (Lines{"Ruririr Avuz"}));
  EXPECT_EQ(field()->count_text(), "No recipes");
}

TEST_F(FindInWindow, AChangeByAnotherProgramIsFoundAfterTheNextRefill) {
  open();
  find(QStringLiteral("saffron"));
  EXPECT_EQ(field()->count_text(), "No recipes");
  // The command line program changes the book while the window has it open. The window keeps its
  // old answer, "No recipes", until something makes it read the recipes again.
  auto r = ts::run({ts::savorin_db().string(), "update", db(), "Soups", "--where", "Name=Beef Stew",
                    "Ingredients=beef, saffron", "--password", kPassword});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // Adding a category refills the tree; the search reads the changed file.
  script_.answer_text("Pickles");
  press("xpcmdbutton2");
  settle();
  EXPECT_EQ(tree(), (Lines{"+Ruririr Avuz", "  +Soups", "    Beef Stew"}));
  EXPECT_EQ(field()->count_text(), "1 recipe");
}

}  // namespace
}  // namespace savorin
