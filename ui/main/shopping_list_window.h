#pragma once

// The shopping list window: the merged list for a range of planned days
// (default: the week shown in the plan), by aisle, each item with the
// recipes that want it; checks kept across restarts, own items, a food moved
// to another aisle (remembered), foods always at home hidden; the lines that
// could not be read under their recipe. Copy, save as text and print. Wears
// the program's skin.
//
// Keys: Space checks the chosen item, Insert adds an own item, Delete
// removes one, Ctrl+C copies the list, Escape closes.

#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "store/plan/shopping_list.h"

class QCheckBox;
class QDateEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace savorin {

class ShoppingListWindow : public QWidget {
  Q_OBJECT

 public:
  struct Source {
    // The plan file, or nullptr (the caller has said why).
    std::function<plan::PlanStore*()> plan;
    // The list for these entries, its checks named by `scope`; throws what
    // reading the book throws.
    std::function<plan::ShoppingList(const std::vector<plan::PlanEntry>&, const std::string& scope)>
        make;
  };
  ShoppingListWindow(Source source, const std::string& from, const std::string& to,
                     QWidget* parent = nullptr);

  // The list for the days from `from` to `to`, both included.
  void show_days(const std::string& from, const std::string& to);
  // The list for these planned entries (by id) alone.
  void show_entries(const std::vector<std::int64_t>& ids);
  // Makes the list again from the plan (after a check, a move, an own item...).
  void refresh();

  void add_own_item(const std::string& text);
  // Asks for an own item's text.
  void ask_own_item();
  void remove_chosen();
  void move_chosen_to(const std::string& aisle);
  // A menu of the aisles under the Aisle... button.
  void ask_aisle();
  void toggle_at_home_chosen();
  void set_show_at_home(bool show);
  void copy_list();
  // Writes the list as text; false (and the user told) when it cannot.
  bool save_to(const QString& path);
  void ask_and_save();
  void print_list();
  void close_window();

  const plan::ShoppingList& list() const { return list_; }
  QTreeWidget* items() const { return items_; }
  // The text copied, saved and printed.
  std::string text() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build_controls(QWidget* frame);
  void fill();
  void item_changed(QTreeWidgetItem* item);
  void tell(const std::string& message);
  bool with_plan(const std::function<void(plan::PlanStore&)>& step);

  Source source_;
  std::string from_, to_;
  std::vector<std::int64_t> chosen_;  // not empty: the list is for these entries
  plan::ShoppingList list_;
  bool show_at_home_ = false;
  bool filling_ = false;
  QDateEdit* from_field_ = nullptr;
  QDateEdit* to_field_ = nullptr;
  QCheckBox* at_home_box_ = nullptr;
  QTreeWidget* items_ = nullptr;
};

}  // namespace savorin
