#pragma once

// A fixture for tests of the main window over a book made in the test: the
// program's folder is a fresh temporary one holding Savorin.ini and
// Recipe.mdb, every box is answered from a script, and the tree's nodes are
// found and clicked by their texts.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QTest>
#include <QTreeView>
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "store/category_schema.h"
#include "store/jet/database.h"
#include "tests/support/test_support.h"
#include "tests/ui/main_window_fixture.h"
#include "ui/main/main_window.h"
#include "ui/main/runtime.h"
#include "ui/main/settings.h"

namespace savorin::testing_ui {

// Name, author, ingredients, instructions, as typed.
using TypedRecipe = std::array<const char*, 4>;
using Book = std::vector<std::pair<std::string, std::vector<TypedRecipe>>>;

inline std::string node_text(const QModelIndex& node) {
  return node.data(Qt::DisplayRole).toString().toStdString();
}

// In the tree `m`: the root (`category` empty), the category's node or, with
// `recipe`, that recipe's node; invalid if not shown.
inline QModelIndex tree_node(const QAbstractItemModel* m, const std::string& category,
                             const std::string& recipe = "") {
  if (m->rowCount() == 0) return {};
  const QModelIndex root = m->index(0, 0);
  if (category.empty()) return root;
  for (int i = 0; i < m->rowCount(root); ++i) {
    const QModelIndex cat = m->index(i, 0, root);
    if (node_text(cat) != category) continue;
    if (recipe.empty()) return cat;
    for (int j = 0; j < m->rowCount(cat); ++j)
      if (node_text(m->index(j, 0, cat)) == recipe) return m->index(j, 0, cat);
  }
  return {};
}

// The accessible item named `name` under `in`, among the shown ones (depth
// first, as a screen reader walks them); nullptr if none.
inline QAccessibleInterface* accessible_item(QAccessibleInterface* in, const std::string& name) {
  for (int i = 0; i < in->childCount(); ++i) {
    QAccessibleInterface* c = in->child(i);
    if (!c) continue;
    if (c->text(QAccessible::Name).toStdString() == name) return c;
    if (QAccessibleInterface* deeper = accessible_item(c, name)) return deeper;
  }
  return nullptr;
}

class BookWindowTest : public ::testing::Test {
 public:
  explicit BookWindowTest(std::string password) : password_(std::move(password)) {}

  void SetUp() override {
    runtime::set_app_path(QString::fromStdString(dir_.path().string()));
    runtime::set_dialogs(&script_);
    runtime::set_end_handler([] {});
    testing_support::write_file(
        dir_ / "Savorin.ini",
        "[General]\ndbPassword=" + password_ + "\nWebSiteAddress=https://savorin.org/\n");
  }
  void TearDown() override {
    window_.reset();
    settings_.reset();
    runtime::set_dialogs(nullptr);
    runtime::set_end_handler(nullptr);
    runtime::set_app_path(QString());
  }

  std::string db() const { return (dir_ / "Recipe.mdb").string(); }
  std::string connect() const { return ";Pwd=" + password_; }

  // A new Recipe.mdb holding `book`, each field in its stored form.
  void make(const Book& book) {
    jet::CreateDatabase(db(), password_);
    auto d = jet::OpenDatabase(db(), false, false, connect());
    for (const auto& [name, recipes] : book) {
      d->TableDefs().Append(category_table_def(*d, name));
      auto rs = d->OpenRecordset(name);
      for (const TypedRecipe& r : recipes) {
        rs->AddNew();
        for (int i = 0; i < 4; ++i) rs->Fields(i).SetValue(stored_form(r[i]));
        rs->Update();
      }
    }
  }

  main& open() { return open_main_window(dir_.path(), settings_, window_); }

  static std::string text_of(const QModelIndex& node) { return node_text(node); }
  // The category's node, or with `recipe` that recipe's node; invalid if not shown.
  QModelIndex node(const std::string& category, const std::string& recipe = "") const {
    return tree_node(window_->Tv()->model(), category, recipe);
  }
  // A click on the node, its category opened first.
  void click(const std::string& category, const std::string& recipe = "") {
    const QModelIndex item = node(category, recipe);
    ASSERT_TRUE(item.isValid()) << category << "/" << recipe;
    QTreeView* tv = window_->Tv();
    for (QModelIndex p = item.parent(); p.isValid(); p = p.parent()) tv->expand(p);
    tv->scrollTo(item);
    QTest::mouseClick(tv->viewport(), Qt::LeftButton, Qt::NoModifier,
                      tv->visualRect(item).center());
  }
  // The tree's chosen node as "Category/Recipe".
  std::string chosen() const {
    const QModelIndex c = window_->Tv()->chosen();
    return c.isValid() ? text_of(c.parent()) + "/" + text_of(c) : "";
  }

  testing_support::TempDir dir_;
  runtime::ScriptedDialogs script_;
  std::unique_ptr<Settings> settings_;
  std::unique_ptr<main> window_;

 private:
  std::string password_;
};

}  // namespace savorin::testing_ui
