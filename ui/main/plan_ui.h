#pragma once

// The meal plan in the main window: Ctrl+M opens the plan window, Ctrl+L
// the shopping list; the
// tree's menu offers "Add to plan..." on a recipe and "Meal plan..." on any
// node; a recipe dragged from the tree onto a day of the plan window is
// planned there. The plan file (Recipe.plan.db beside the book) is opened on
// first use; when it cannot be, a message says why and the book and window
// go on working. The plan follows this program's renames and deletes.

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <memory>
#include <string>

#include "store/plan/plan_follower.h"
#include "store/plan/plan_store.h"
#include "ui/main/plan_window.h"
#include "ui/main/shopping_list_window.h"

class QMenu;

namespace savorin {

class main;
class Settings;
class ShoppingListWindow;

class PlanUi : public QObject {
  Q_OBJECT

 public:
  // Becomes a child of `window`; `settings` (which must outlive it) gives
  // the database password when the book is read for a shopping list.
  PlanUi(main& window, Settings& settings);
  ~PlanUi() override;

  // The plan file, opened on first use; nullptr (with the reason told once
  // per attempt) when it cannot be.
  plan::PlanStore* plan();
  // The same, but nullptr without a word when there is no plan file yet.
  plan::PlanStore* plan_if_any();
  // Opens (or raises) the plan window on the week of `day` (empty: today).
  PlanWindow* open_plan(const std::string& day = "");
  PlanWindow* plan_window() const { return window_plan_; }
  // Chooses the recipe in the tree and shows it, as a click on it does;
  // nothing when the tree does not show it.
  void show_recipe(const std::string& category, const std::string& name);
  // Asks for day, meal and servings, then plans the recipe.
  void ask_and_add(const std::string& category, const std::string& name);
  // Opens the shopping list for those days (empty: the shown or current week).
  void open_shopping_list(const std::string& from = "", const std::string& to = "");
  // Opens the shopping list for these planned entries (by id).
  void open_shopping_list_for(const std::vector<std::int64_t>& ids);
  ShoppingListWindow* shopping_list_window() const { return window_list_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void add_menu_entries(QMenu* menu, const std::string& category, const std::string& name);
  std::string book_path() const;
  // The shopping list window, made on first use for those days, and raised.
  ShoppingListWindow* list_window(const std::string& from, const std::string& to);

  main& window_;
  Settings& settings_;
  std::unique_ptr<plan::PlanStore> plan_;
  std::unique_ptr<plan::PlanFollower> follower_;
  QPointer<PlanWindow> window_plan_;
  QPointer<ShoppingListWindow> window_list_;
  QPoint press_;
  bool pressed_ = false;
};

}  // namespace savorin
