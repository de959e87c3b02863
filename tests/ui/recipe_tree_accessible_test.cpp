// The tree as a screen reader meets it, through Qt's accessibility API in the
// process: nested tree items named by their nodes that follow opening,
// closing and the find field's filter; "Show recipe" works as Enter, with
// its checks and messages; one object focused, only while the tree really
// has the keyboard (not while its menu is open).

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <string>
#include <vector>

#include "store/jet/database.h"
#include "tests/ui/book_window_test.h"
#include "tests/ui/qt_test_env.h"
#include "ui/main/find_controller.h"
#include "ui/main/find_field.h"
#include "ui/main/messages.h"
#include "ui/main/recipe_tree.h"

namespace savorin {
namespace {

constexpr char kPassword[] = "tree-access-pw";

using Names = std::vector<std::string>;

class TreeAccess : public testing_ui::BookWindowTest {
 public:
  TreeAccess() : BookWindowTest(kPassword) {}
  void SetUp() override {
    BookWindowTest::SetUp();
    make({{"Breads", {{"Rye Bread", "Ann", "rye flour", "Bake."}}},
          {"Soups",
           {{"Lentil Soup", "Bob", "lentils", "Simmer."},
            {"Beef Stew", "Cy", "beef", "Stew."},
            {"Tomato Soup", "Di", "tomatoes", "Blend."}}}});
    open();
  }

  RecipeTree* tree() const { return window_->Tv(); }
  QAccessibleInterface* tree_a11y() const { return QAccessible::queryAccessibleInterface(tree()); }

  QAccessibleInterface* item(const std::string& name) const {
    return testing_ui::accessible_item(tree_a11y(), name);
  }

  // The names of `in`'s children, each checked to be a tree item that knows
  // its place.
  static Names children(QAccessibleInterface* in) {
    Names out;
    for (int i = 0; i < in->childCount(); ++i) {
      QAccessibleInterface* c = in->child(i);
      if (!c) {
        ADD_FAILURE() << "no child " << i;
        continue;
      }
      EXPECT_EQ(c->role(), QAccessible::TreeItem);
      EXPECT_EQ(c->parent(), in);
      EXPECT_EQ(in->indexOfChild(c), i);
      out.push_back(c->text(QAccessible::Name).toStdString());
    }
    return out;
  }
  static QStringList actions(QAccessibleInterface* node) {
    return node->actionInterface() ? node->actionInterface()->actionNames() : QStringList();
  }
  // As a screen reader invokes it; the action runs from the event loop.
  static void act(QAccessibleInterface* node, const char* action) {
    ASSERT_TRUE(actions(node).contains(action))
        << action << " of " << node->text(QAccessible::Name).toStdString();
    node->actionInterface()->doAction(action);
    QApplication::processEvents();
  }

  void find(const char* typed) {
    auto* field = static_cast<FindField*>(window_->control("Find"));
    field->setFocus();
    field->selectAll();
    if (*typed) {
      QTest::keyClicks(field, typed);
    } else {
      QTest::keyClick(field, Qt::Key_Backspace);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return window_->finder().settled(); }, 10000));
  }
  std::string text(int i) const { return trim_spaces(window_->field_text(i)); }
  // The shown items that report the focus, and the tree if it does.
  Names focused() const {
    Names out;
    if (tree_a11y()->state().focused) out.push_back("(tree)");
    collect_focused(tree_a11y(), out);
    return out;
  }
  static void collect_focused(QAccessibleInterface* in, Names& out) {
    for (int i = 0; i < in->childCount(); ++i) {
      QAccessibleInterface* c = in->child(i);
      if (c->state().focused) out.push_back(c->text(QAccessible::Name).toStdString());
      collect_focused(c, out);
    }
  }
};

TEST_F(TreeAccess, ATreeOfNamedItemsFollowingOpeningClosingAndTheFilter) {
  QAccessibleInterface* t = tree_a11y();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->role(), QAccessible::Tree);
  EXPECT_EQ(t->text(QAccessible::Name), "Categories and recipes");
  ASSERT_EQ(children(t), Names{kRootText});
  QAccessibleInterface* root = t->child(0);
  EXPECT_EQ(children(root), (Names{"Breads", "Soups"}));

  // A closed category has no children; opened, its recipes, and back.
  tree()->collapse(node("Soups"));
  QAccessibleInterface* soups = item("Soups");
  ASSERT_NE(soups, nullptr);
  EXPECT_TRUE(soups->state().expandable);
  EXPECT_TRUE(soups->state().collapsed);
  EXPECT_EQ(soups->childCount(), 0);
  EXPECT_EQ(actions(soups), (QStringList{"Choose category", "Expand"}));
  act(soups, "Expand");
  EXPECT_TRUE(tree()->isExpanded(node("Soups")));
  EXPECT_TRUE(soups->state().expanded);
  EXPECT_EQ(children(soups), (Names{"Lentil Soup", "Beef Stew", "Tomato Soup"}));
  QAccessibleInterface* stew = item("Beef Stew");
  EXPECT_FALSE(stew->state().expandable);
  EXPECT_EQ(actions(stew), QStringList{"Show recipe"});
  EXPECT_EQ(stew->actionInterface()->localizedActionDescription("Show recipe"),
            "Shows the recipe in the fields");
  // Where it is drawn, and found there (as a mouse review finds it).
  const QRect where = stew->rect();
  ASSERT_TRUE(where.isValid());
  EXPECT_TRUE(t->rect().contains(where));
  QAccessibleInterface* at = t->childAt(where.center().x(), where.center().y());
  while (at && at != stew) at = at->childAt(where.center().x(), where.center().y());
  EXPECT_EQ(at, stew);
  act(soups, "Collapse");
  EXPECT_EQ(soups->childCount(), 0);

  // The filter's results, then the whole tree again; items of the tree the
  // filter replaced are gone.
  const QAccessible::Id old_root = QAccessible::uniqueId(root);
  find("soup");
  root = t->child(0);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(QAccessible::accessibleInterface(old_root), nullptr);
  EXPECT_EQ(children(root), Names{"Soups"});
  EXPECT_EQ(children(item("Soups")), (Names{"Lentil Soup", "Tomato Soup"}));
  find("zzzq");
  EXPECT_EQ(item("Lentil Soup"), nullptr);
  find("");
  EXPECT_EQ(children(t->child(0)), (Names{"Breads", "Soups"}));
}

TEST_F(TreeAccess, ShowRecipeWorksAsEnterWithItsChecksAndMessages) {
  tree()->expand(node("Soups"));
  QWidget* find_field = window_->control("Find");
  find_field->setFocus();
  act(item("Tomato Soup"), "Show recipe");
  EXPECT_EQ(text(0), "Tomato Soup");
  EXPECT_EQ(text(1), "Di");
  EXPECT_TRUE(item("Tomato Soup")->state().selected);
  EXPECT_EQ(chosen(), "Soups/Tomato Soup");
  EXPECT_EQ(QApplication::focusWidget(), find_field);  // the focus stays where it was

  // Another program deleted the recipe: the message Enter gives, the fields emptied.
  window_->store().close_db();
  {
    auto d = jet::OpenDatabase(db(), false, false, connect());
    auto rs = d->OpenRecordset("Soups");
    rs->MoveFirst();
    rs->Delete();
    rs->Close();
    d->Close();
  }
  script_.clear();
  act(item("Lentil Soup"), "Show recipe");
  EXPECT_EQ(script_.prompts(),
            std::vector<std::string>{messages::recipe_vanished("Soups", "Lentil Soup")});
  EXPECT_EQ(text(0), "");

  // A locked tree offers nothing.
  tree()->setEnabled(false);
  EXPECT_TRUE(actions(item("Breads")).isEmpty());
}

TEST_F(TreeAccess, OneObjectFocusedOnlyWhileTheTreeHasTheKeyboard) {
  tree()->setFocus();
  tree()->point_at(node("Soups"));
  EXPECT_EQ(focused(), Names{"Soups"});
  EXPECT_EQ(tree_a11y()->focusChild(), item("Soups"));

  window_->control("Find")->setFocus();
  EXPECT_EQ(focused(), Names{});
  EXPECT_EQ(tree_a11y()->focusChild(), nullptr);
  tree()->setFocus();
  EXPECT_EQ(focused(), Names{"Soups"});

  // The tree's menu open over it: its item is the focus, not the tree or a node.
  QTest::keyClick(tree(), Qt::Key_Menu);
  auto* menu = tree()->findChild<QMenu*>(QStringLiteral("recipeFilesMenu"));
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 2000));
  EXPECT_TRUE(tree()->hasFocus());  // as Qt keeps it
  EXPECT_EQ(focused(), Names{});
  menu->close();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !menu->isVisible(); }, 2000));
  EXPECT_EQ(focused(), Names{"Soups"});

  // With no node current, the tree itself.
  tree()->setCurrentIndex(QModelIndex());
  EXPECT_EQ(focused(), Names{"(tree)"});
}

}  // namespace
}  // namespace savorin
