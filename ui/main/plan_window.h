#pragma once

// The meal plan window: one week, Monday to Sunday, each day's planned
// recipes under it by meal (breakfast, lunch, dinner). Entries are moved a
// day earlier or later, given servings and removed; a recipe dragged from the
// tree onto a day is planned there. A planned recipe that is no longer in the
// book is shown as missing, never dropped. Wears the program's skin.
//
// Keys: Enter (or a double-click) shows the chosen entry's recipe in the
// main window, Delete removes the chosen entry, Alt+Up / Alt+Down move it a day,
// Alt+Left / Alt+Right show the previous / next week, the Menu key (or
// Shift+F10, or a right-click) opens the entry's menu with its meal and
// commands, Escape closes.

#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "store/plan/plan_store.h"
#include "store/tree_content.h"

class QLabel;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;

namespace savorin {

// The mime type of a recipe dragged from the tree: "category\nname" in UTF-8.
inline constexpr char kRecipeMime[] = "application/x-savorin-recipe";

class PlanWindow : public QWidget {
  Q_OBJECT

 public:
  struct Source {
    // The plan file, or nullptr (the caller has said why).
    std::function<plan::PlanStore*()> plan;
    // What the book holds now, to tell missing recipes; may give nullptr.
    std::function<std::shared_ptr<const TreeContent>()> tree;
    // Opens the shopping list for the shown week; may be empty.
    std::function<void(const std::string& from, const std::string& to)> shopping_list;
    // Shows a planned recipe in the main window; may be empty.
    std::function<void(const std::string& category, const std::string& name)> show_recipe;
    // Opens the shopping list for the chosen entries (by id); may be empty.
    std::function<void(const std::vector<std::int64_t>& ids)> shopping_list_for;
  };
  PlanWindow(Source source, const std::string& day, QWidget* parent = nullptr);

  // Shows the week holding `day` (YYYY-MM-DD).
  void show_week(const std::string& day);
  const std::string& monday() const { return monday_; }
  // Reads the shown week again (after the plan or the book changed).
  void refresh();

  void previous_week();
  void next_week();
  // The chosen entry moved by `days`.
  void move_chosen(int days);
  void move_earlier();
  void move_later();
  // The shopping list for the week shown, or for the chosen entries.
  void shopping_list_week();
  void shopping_list_chosen();
  void close_window();
  void remove_chosen();
  // The chosen entry moved to another meal of its day.
  void set_meal_chosen(plan::Meal meal);
  // The chosen entry's menu: its meals and commands. The caller owns it.
  QMenu* entry_menu();
  // Asks for the chosen entry's servings.
  void servings_chosen();
  void print_week();
  // The week as a page, as printed.
  QString week_html() const;
  // Plans `name` of `category` on `day` (a drop).
  void plan_dropped(const std::string& day, const std::string& category, const std::string& name);

  QTreeWidget* days() const { return days_; }
  QLabel* week_label() const { return week_; }
  // The chosen entry's id, or 0.
  std::int64_t chosen() const;
  // The ids of every entry chosen (Ctrl and Shift add to the choice).
  std::vector<std::int64_t> chosen_entries() const;
  // Makes the entry with `id` the chosen one, if shown.
  void choose(std::int64_t id);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void build_controls(QWidget* frame);
  // Runs a plan step; a failure is told and the window keeps working.
  bool with_plan(const std::function<void(plan::PlanStore&)>& step);

  Source source_;
  std::string monday_;
  QLabel* week_ = nullptr;
  QLabel* problem_ = nullptr;
  QTreeWidget* days_ = nullptr;
};

}  // namespace savorin
