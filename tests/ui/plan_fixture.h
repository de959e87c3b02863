/*
 * Gives each test a temporary folder with a settings file and a recipe database, then lets it open
 * the main window there and drive it with synthetic events. SetUp points the runtime's application
 * path and dialogs at the fixture before a window exists. open_window fills settings_ and window_,
 * and the helpers that go through window_ need that call first. Message and text prompts are
 * scripted in script_, while a real modal dialog is handled by a callback armed before the action
 * that opens it.
 */
#pragma once

// The main window over a small book (Soups: Lentil Soup, Pea Soup; Bread:
// Scones, each with a few ingredient lines) with scripted dialogs, for the
// plan and shopping list windows' tests.

#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <filesystem>
#include <functional>
#include <memory>

#include "store/category_schema.h"
#include "store/jet/database.h"
#include "tests/support/test_support.h"
#include "tests/ui/main_window_fixture.h"
#include "ui/main/plan_ui.h"
#include "ui/main/plan_window.h"
#include "ui/main/recipe_files_ui.h"
#include "ui/main/runtime.h"
#include "ui/main/settings.h"

namespace savorin::testing_ui {

namespace fs = std::filesystem;
using runtime::ScriptedDialogs;
using testing_support::read_file;
using testing_support::TempDir;

class PlanFixture : public ::testing::Test {
 public:
  void SetUp() override {
    runtime::set_app_path(QString::fromStdString(dir_.path().string()));
    runtime::set_dialogs(&script_);
    testing_support::write_file(dir_ / "Savorin.ini", "[General]\n");
    jet::CreateDatabase(book().string());
    auto db = jet::OpenDatabase(book().string());
    for (const auto& [category, names] :
         std::vector<std::pair<const char*, std::vector<const char*>>>{
             {"Soups", {"Lentil Soup ", "Pea Soup "}}, {"Bread", {"Scones "}}}) {
      db->TableDefs().Append(category_table_def(*db, category));
      auto rs = db->OpenRecordset(category);
      // The names are stored with a trailing space, and ingredients_of compares them in that form;
      // the tree shows them without it, so node is asked for "Pea Soup" and not "Pea Soup ".
      for (const char* name : names) {
        rs->AddNew();
        rs->Fields(0).SetValue(std::string(name));
        rs->Fields(2).SetValue(std::string(ingredients_of(name)));
        rs->Update();
      }
      rs->Close();
    }
    // Closed here so that the window later opens a finished book that this connection no longer
    // holds.
    db->Close();
  }
  // The window goes first, while the settings and dialogs it was opened with still exist. The
  // runtime was given the address of script_, which dies with the fixture, so that pointer is
  // cleared before the test object is destroyed.
  void TearDown() override {
    window_.reset();
    settings_.reset();
    runtime::set_dialogs(nullptr);
    runtime::set_app_path(QString());
  }

  static const char* ingredients_of(const std::string& name) {
    if (name == "Lentil Soup ") return "Servings: 4\r\n2 cups lentils\r\n1 onion\r\nsalt to taste ";
    if (name == "Pea Soup ") return "2 onions, chopped\r\n500 g peas\r\n@#$% ";
    return "2 cups flour\r\n1 egg ";
  }
  fs::path book() const { return dir_ / "Recipe.mdb"; }
  main& open_window() { return testing_ui::open_main_window(dir_.path(), settings_, window_); }
  PlanUi& plan_ui() const { return *window_->findChild<PlanUi*>("planUi"); }

  // Walks the two levels below the tree's root and compares the displayed text exactly. An unknown
  // category or recipe gives an invalid index, which tests use to show that a recipe is gone.
  QModelIndex node(const std::string& category, const std::string& recipe) const {
    const QAbstractItemModel* m = window_->Tv()->model();
    const QModelIndex root = m->index(0, 0);
    for (int i = 0; i < m->rowCount(root); ++i) {
      const QModelIndex cat = m->index(i, 0, root);
      if (cat.data().toString().toStdString() != category) continue;
      for (int j = 0; j < m->rowCount(cat); ++j) {
        if (m->index(j, 0, cat).data().toString().toStdString() == recipe)
          return m->index(j, 0, cat);
      }
    }
    return {};
  }

  // The tree's menu on a node, as a right-click opens it.
  QMenu* menu_on(const QModelIndex& index) {
    QTreeView* tv = window_->Tv();
    // visualRect is empty for an item under a collapsed parent, so the ancestors are opened and
    // the item scrolled into view before its centre is taken.
    for (QModelIndex p = index.parent(); p.isValid(); p = p.parent()) tv->expand(p);
    tv->scrollTo(index);
    const QPoint at = tv->visualRect(index).center();
    QContextMenuEvent e(QContextMenuEvent::Mouse, at, tv->viewport()->mapToGlobal(at));
    QApplication::sendEvent(tv->viewport(), &e);
    return window_->findChild<RecipeFilesUi*>()->menu();
  }
  static QAction* action(QMenu* menu, const char* name) {
    for (QAction* a : menu->actions())
      if (a->objectName() == QLatin1String(name)) return a;
    return nullptr;
  }

  // Must be called before the action that opens the dialog, since that action may not return until
  // the dialog closes. The timer belongs to the window, so one that never finds a dialog is
  // deleted with it.
  void answer_modal(std::function<void(QWidget*)> answer) {
    auto* poll = new QTimer(window_.get());
    QObject::connect(poll, &QTimer::timeout, [poll, answer] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal) return;
      // Stopped before the answer runs: the answer may spin the event loop, and another tick would
      // then answer the same dialog twice.
      poll->stop();
      poll->deleteLater();
      answer(modal);
    });
    poll->start(20);
  }

  // Each day and its entries, as the window shows them: "Monday 4 January 2027|Dinner: ...".
  static std::vector<std::string> shown(const PlanWindow& w) {
    // Days without entries add nothing, so an empty week gives an empty list.
    std::vector<std::string> out;
    for (int d = 0; d < w.days()->topLevelItemCount(); ++d) {
      const QTreeWidgetItem* day = w.days()->topLevelItem(d);
      for (int i = 0; i < day->childCount(); ++i)
        out.push_back(day->text(0).toStdString() + "|" + day->child(i)->text(0).toStdString());
    }
    return out;
  }
  static void press(QWidget* window, const char* name) {
    QWidget* button = window->findChild<QWidget*>(name);
    // A failed ASSERT leaves this helper alone; the calling test goes on, with the failure
    // recorded.
    ASSERT_TRUE(button) << name;
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
  }

  // Declared first and so destroyed last: the folder outlives the settings and the window that use
  // files in it.
  TempDir dir_;
  ScriptedDialogs script_;
  std::unique_ptr<Settings> settings_;
  std::unique_ptr<main> window_;
};

}  // namespace savorin::testing_ui
