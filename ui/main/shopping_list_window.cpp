/*
 * Shows a shopping list built from planned meals and lets the user check, add, move, hide, copy,
 * save and print its items. Either a range of days or a set of chosen entry ids selects the meals;
 * refresh() reads them from the plan and has the source make `list_`, and fill() draws that list
 * as a tree. Edits reach the plan through with_plan(), mostly followed by refresh(), while a check
 * mark updates `list_` in place. Each row carries its kind and keys as item data, which is how a
 * later click finds what to change. `filling_` marks changes made by the code itself, so that
 * their signals are not taken for the user's.
 */
#include "ui/main/shopping_list_window.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDateEdit>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QSaveFile>
#include <QShortcut>
#include <QTextDocument>
#include <QTreeWidget>

#include "ui/controls/skin_accessible.h"
#include "ui/main/control_factory.h"
#include "ui/main/plan_controls.h"
#include "ui/main/runtime.h"
#include "ui/main/shopping_list_words.h"

namespace savorin {

namespace {

using runtime::twips_rect;

// kOther has to be 0: headings, unread lines and notes set no kind, and missing item data reads as
// 0, so the actions for foods and own items pass them by.
enum Kind { kOther = 0, kFood = 1, kOwn = 2 };
constexpr int kKindRole = Qt::UserRole;
// A food row has two keys: this one names the list item and carries its check mark, while
// kFoodRole names the food, to which the aisle and the at-home mark belong. An own item has only
// its number, in kOwnRole.
constexpr int kKeyRole = Qt::UserRole + 1;
constexpr int kFoodRole = Qt::UserRole + 2;
constexpr int kOwnRole = Qt::UserRole + 3;

QString aisle_title(const char* aisle) {
  return shopping_words::aisle(aisle);
}

QTreeWidgetItem* section(QTreeWidget* tree, const QString& title) {
  auto* item = new QTreeWidgetItem(tree, QStringList(title));
  QFont bold = item->font(0);
  bold.setBold(true);
  item->setFont(0, bold);
  // Headings leave out the checkable flag, so they show no box and cannot be ticked.
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  item->setExpanded(true);
  return item;
}

// The window's buttons below the list, in tab order: name, caption, left,
// top, width in twips (all kButtonHeight high), and what a click does.
struct Button {
  const char* name;
  const char* caption;
  int left, top, width;
  void (ShoppingListWindow::*click)();
};
constexpr int kButtonHeight = 375;
// Two rows of four: each button is 1950 wide with a gap of 60, so the second starts at 120 + 1950
// + 60 = 2130. The order here is also the tab order, and a button's position on the window does
// not affect it.
constexpr Button kButtons[] = {
    {"addItem", QT_TRANSLATE_NOOP("savorin::plan", "Add Item..."), 120, 6000, 1950,
     &ShoppingListWindow::ask_own_item},
    {"removeItem", QT_TRANSLATE_NOOP("savorin::plan", "Remove Item"), 2130, 6000, 1950,
     &ShoppingListWindow::remove_chosen},
    {"moveAisle", QT_TRANSLATE_NOOP("savorin::plan", "Aisle..."), 4140, 6000, 1950,
     &ShoppingListWindow::ask_aisle},
    {"atHome", QT_TRANSLATE_NOOP("savorin::plan", "At Home"), 6150, 6000, 1950,
     &ShoppingListWindow::toggle_at_home_chosen},
    {"copyList", QT_TRANSLATE_NOOP("savorin::plan", "Copy"), 120, 6480, 1950,
     &ShoppingListWindow::copy_list},
    {"saveList", QT_TRANSLATE_NOOP("savorin::plan", "Save..."), 2130, 6480, 1950,
     &ShoppingListWindow::ask_and_save},
    {"printList", QT_TRANSLATE_NOOP("savorin::plan", "Print"), 4140, 6480, 1950,
     &ShoppingListWindow::print_list},
    {"closeList", QT_TRANSLATE_NOOP("savorin::plan", "Close"), 6150, 6480, 1950,
     &ShoppingListWindow::close_window},
};

}  // namespace

ShoppingListWindow::ShoppingListWindow(Source source, const std::string& from,
                                       const std::string& to, QWidget* parent)
    : QWidget(parent, Qt::Window), source_(std::move(source)) {
  // The controls must exist before show_days() runs, since it sets the date fields and fills the
  // tree.
  build_controls(plan_controls::skinned_window(this, "shoppingListWindow", "shoppingXP",
                                               QT_TRANSLATE_NOOP("savorin::plan", "Shopping List"),
                                               7200));
  show_days(from, to);
}

void ShoppingListWindow::build_controls(QWidget* frame) {
  auto date_field = [&](const char* name, const char* label, int left) {
    auto* caption = new QLabel(tr(label), frame);
    caption->setGeometry(twips_rect(left, 540, 540, 300));
    auto* field = new QDateEdit(frame);
    field->setObjectName(QString::fromLatin1(name));
    field->setCalendarPopup(true);
    field->setDisplayFormat(QStringLiteral("ddd d MMM yyyy"));
    // The accessible name drops the shortcut mark and the colon, so "&From:" is announced as
    // "From".
    field->setAccessibleName(tr(label).remove(QLatin1Char('&')).remove(':'));
    field->setGeometry(twips_rect(left + 540, 500, 1920, 360));
    caption->setBuddy(field);
    // Either field passes on both dates, and show_days() then puts the range right. The guard
    // keeps the dates that show_days() sets itself from starting it again.
    connect(field, &QDateEdit::dateChanged, this, [this] {
      if (filling_) return;
      show_days(from_field_->date().toString(Qt::ISODate).toStdString(),
                to_field_->date().toString(Qt::ISODate).toStdString());
    });
    return field;
  };
  from_field_ = date_field("fromDay", QT_TR_NOOP("&From:"), 120);
  to_field_ = date_field("toDay", QT_TR_NOOP("&To:"), 2700);

  at_home_box_ = new QCheckBox(tr("Show foods &always at home"), frame);
  at_home_box_->setObjectName(QStringLiteral("showAtHome"));
  at_home_box_->setGeometry(twips_rect(5250, 520, 2910, 330));
  connect(at_home_box_, &QCheckBox::toggled, this, &ShoppingListWindow::set_show_at_home);

  items_ = new QTreeWidget(frame);
  items_->setObjectName(QStringLiteral("shoppingItems"));
  items_->setAccessibleName(tr("Shopping list"));
  items_->setHeaderHidden(true);
  items_->setGeometry(twips_rect(120, 960, 8040, 4860));
  // The window sees the tree's keys first, so eventFilter() can take Delete, Insert and Copy
  // before the tree acts on them.
  items_->installEventFilter(this);
  connect(items_, &QTreeWidget::itemChanged, this, &ShoppingListWindow::item_changed);

  // Tab order follows this list: the dates, the box, the tree, then the buttons as they stand in
  // kButtons.
  std::vector<QWidget*> order = {from_field_, to_field_, at_home_box_, items_};
  for (const Button& b : kButtons) {
    order.push_back(plan_controls::button(frame, b.name, b.caption,
                                          twips_rect(b.left, b.top, b.width, kButtonHeight),
                                          [this, click = b.click] { (this->*click)(); }));
  }
  for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  // Works wherever the focus is inside the window.
  escape->setContext(Qt::WindowShortcut);
  connect(escape, &QShortcut::activated, this, &QWidget::close);
}

void ShoppingListWindow::tell(const std::string& message) {
  runtime::dialogs().msg_box(message, kOkOnly, plan_controls::text("Shopping List").toStdString());
}

// Runs one step on the plan and tells the user of any standard exception it throws. Returns false
// both then and when there is no plan; in the second case nothing is said here, because whoever
// supplies the plan has already explained. The step runs before this returns, so callers may
// capture locals by reference.
bool ShoppingListWindow::with_plan(const std::function<void(plan::PlanStore&)>& step) {
  plan::PlanStore* p = source_.plan ? source_.plan() : nullptr;
  if (!p) return false;
  try {
    step(*p);
    return true;
  } catch (const std::exception& e) {
    tell(e.what());
    return false;
  }
}

void ShoppingListWindow::show_days(const std::string& from, const std::string& to) {
  // Choosing days ends the view of chosen entries, because refresh() prefers `chosen_` whenever it
  // is not empty.
  chosen_.clear();
  // An invalid first day becomes today, and an invalid or earlier last day becomes the first: from
  // the 10th to the 8th gives the 10th alone. Comparing the strings works because the days are
  // written year first with fixed widths.
  from_ = plan::is_valid_day(from) ? from : plan::today();
  to_ = plan::is_valid_day(to) && to >= from_ ? to : from_;
  // Without the flag, setting the first field would call back with the new start and the old end,
  // and the list would be made for a range nobody asked for.
  filling_ = true;
  from_field_->setDate(QDate::fromString(QString::fromStdString(from_), Qt::ISODate));
  to_field_->setDate(QDate::fromString(QString::fromStdString(to_), Qt::ISODate));
  filling_ = false;
  refresh();
}

// The stored range and the date fields stay as they were. An empty `ids` leaves `chosen_` empty,
// so the list falls back to that range.
void ShoppingListWindow::show_entries(const std::vector<std::int64_t>& ids) {
  chosen_ = ids;
  refresh();
}

void ShoppingListWindow::refresh() {
  std::vector<plan::PlanEntry> entries;
  auto read = [&](plan::PlanStore& p) {
    if (chosen_.empty()) {
      entries = p.entries(from_, to_);
      return;
    }
    for (std::int64_t id : chosen_) {
      // An id that is no longer in the plan is passed over, so the list is made from the entries
      // that remain.
      if (auto e = p.entry(id)) entries.push_back(*e);
    }
  };
  if (!with_plan(read)) {
    list_ = {};
  } else {
    // Kept outside with_plan() so that a failure to read recipes gets its own message instead of
    // the bare error text.
    try {
      // The same days as the command line's list share its checks.
      std::string scope = from_ + ".." + to_;
      if (!chosen_.empty()) {
        // Entries 4 and 9 give the scope "chosen 4 9". The ids go in as listed, so the same
        // entries in another order name a different scope.
        scope = "chosen";
        for (std::int64_t id : chosen_) scope += " " + std::to_string(id);
      }
      list_ = source_.make ? source_.make(entries, scope) : plan::ShoppingList{};
    } catch (const std::exception& e) {
      list_ = {};
      tell(tr("The recipes could not be read from the book, so the list is empty: %1")
               .arg(QString::fromUtf8(e.what()))
               .toStdString());
    }
  }
  // Runs after a failure too, so rows of the previous list do not stay on screen beside an empty
  // `list_`.
  fill();
}

void ShoppingListWindow::fill() {
  // The chosen row stays chosen across a refill, found by what it names.
  QString chosen_key;
  // The key joins both identities: a food with key "milk" gives "milk#" and own item 7 gives "#7",
  // so the two kinds cannot be confused. A heading gives just "#", and headings are not offered to
  // remember(), so the first row is chosen instead.
  if (const QTreeWidgetItem* c = items_->currentItem()) {
    chosen_key =
        c->data(0, kKeyRole).toString() + QLatin1Char('#') + c->data(0, kOwnRole).toString();
  }
  // Setting a row's text or check state emits itemChanged; without the flag, drawing the list
  // would write every mark back to the plan.
  filling_ = true;
  items_->clear();
  QTreeWidgetItem* chosen = nullptr;
  auto remember = [&](QTreeWidgetItem* item) {
    const QString key =
        item->data(0, kKeyRole).toString() + QLatin1Char('#') + item->data(0, kOwnRole).toString();
    if (!chosen_key.isEmpty() && key == chosen_key) chosen = item;
  };
  const plan::ListWords words = shopping_words::translated();
  // Going aisle by aisle puts the headings in the order of plan::kAisles, whatever order the items
  // come in.
  for (const char* aisle : plan::kAisles) {
    QTreeWidgetItem* head = nullptr;
    for (const auto& item : list_.items) {
      if (item.aisle != aisle || (item.at_home && !show_at_home_)) continue;
      // The heading is made with its first visible item, so an aisle whose foods are all hidden
      // does not appear.
      if (!head) head = section(items_, aisle_title(aisle));
      QString text = QString::fromStdString(plan::item_text(item, true, words));
      if (item.at_home) text += tr(" [at home]");
      auto* row = new QTreeWidgetItem(head, QStringList(text));
      row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
      row->setCheckState(0, item.checked ? Qt::Checked : Qt::Unchecked);
      row->setData(0, kKindRole, kFood);
      row->setData(0, kKeyRole, QString::fromStdString(item.key));
      row->setData(0, kFoodRole, QString::fromStdString(item.food_key));
      remember(row);
    }
  }
  if (!list_.own.empty()) {
    QTreeWidgetItem* head = section(items_, tr("Own items"));
    for (const auto& own : list_.own) {
      auto* row = new QTreeWidgetItem(head, QStringList(QString::fromStdString(own.text)));
      row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
      row->setCheckState(0, own.checked ? Qt::Checked : Qt::Unchecked);
      row->setData(0, kKindRole, kOwn);
      row->setData(0, kOwnRole, QVariant::fromValue<qlonglong>(own.id));
      remember(row);
    }
  }
  if (!list_.unread.empty()) {
    QTreeWidgetItem* head = section(items_, tr("Lines not understood"));
    QTreeWidgetItem* recipe = nullptr;
    for (const auto& u : list_.unread) {
      const QString name = QString::fromStdString(u.recipe);
      // Compares with the previous recipe only, so lines of one recipe share a node when they
      // follow each other: A, A, B gives two nodes, while A, B, A gives three.
      if (!recipe || recipe->text(0) != name) {
        recipe = new QTreeWidgetItem(head, QStringList(name));
        recipe->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        recipe->setExpanded(true);
      }
      auto* line = new QTreeWidgetItem(recipe, QStringList(QString::fromStdString(u.line)));
      line->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    }
  }
  for (const auto& m : list_.missing_recipes) {
    auto* row = new QTreeWidgetItem(
        items_, QStringList(QString::fromStdString(shopping_words::missing(m.name, m.category))));
    row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    QFont italic = row->font(0);
    italic.setItalic(true);
    row->setFont(0, italic);
  }
  // Besides informing the user, this row guarantees that the tree has a first item to make current
  // below.
  if (items_->topLevelItemCount() == 0) {
    auto* none = new QTreeWidgetItem(items_, QStringList(tr("Nothing planned for these days")));
    none->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  }
  items_->expandAll();
  items_->setCurrentItem(chosen ? chosen : items_->topLevelItem(0));
  filling_ = false;
}

// The tree reports any change to a row, so the kind decides where the mark is stored. The list is
// not made again here: that would delete the row while its own signal is still being handled.
void ShoppingListWindow::item_changed(QTreeWidgetItem* item) {
  if (filling_) return;
  const bool on = item->checkState(0) == Qt::Checked;
  const int kind = item->data(0, kKindRole).toInt();
  if (kind == kFood) {
    const std::string key = item->data(0, kKeyRole).toString().toStdString();
    with_plan([&](plan::PlanStore& p) { p.set_checked(key, on); });
    // Showing or hiding the foods at home redraws from `list_` without reading the plan, so the
    // mark has to be changed here too or the old one would come back.
    for (auto& i : list_.items) {
      if (i.key == key) i.checked = on;
    }
  } else if (kind == kOwn) {
    const std::int64_t id = item->data(0, kOwnRole).toLongLong();
    with_plan([&](plan::PlanStore& p) { p.set_own_item_checked(id, on); });
    for (auto& o : list_.own) {
      if (o.id == id) o.checked = on;
    }
  }
}

void ShoppingListWindow::add_own_item(const std::string& text) {
  std::string t = text;
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.pop_back();
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.erase(0, 1);
  // Text of nothing but blanks and tabs is empty by now and adds no item.
  if (t.empty()) return;
  with_plan([&](plan::PlanStore& p) { p.add_own_item(t); });
  refresh();
}

void ShoppingListWindow::ask_own_item() {
  add_own_item(runtime::dialogs().input_box(tr("What else do you need?").toStdString(),
                                            tr("Add Item").toStdString()));
}

// Acts on own items alone; on a food, a heading or an unread line, Delete and the button do
// nothing. The removed row cannot be found again by fill(), so the first row becomes current.
void ShoppingListWindow::remove_chosen() {
  const QTreeWidgetItem* item = items_->currentItem();
  if (!item || item->data(0, kKindRole).toInt() != kOwn) return;
  const std::int64_t id = item->data(0, kOwnRole).toLongLong();
  with_plan([&](plan::PlanStore& p) { p.remove_own_item(id); });
  refresh();
}

// The aisle is stored for the food, not for this list item, so lists made later can use it as
// well.
void ShoppingListWindow::move_chosen_to(const std::string& aisle) {
  const QTreeWidgetItem* item = items_->currentItem();
  if (!item || item->data(0, kKindRole).toInt() != kFood) return;
  const std::string food = item->data(0, kFoodRole).toString().toStdString();
  with_plan([&](plan::PlanStore& p) { p.set_aisle(food, aisle); });
  refresh();
}

void ShoppingListWindow::ask_aisle() {
  // Found by the name given in kButtons; a new name there has to be repeated here.
  QWidget* b = findChild<QWidget*>(QStringLiteral("moveAisle"));
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("aisleMenu"));
  menu->setAccessibleName(tr("Aisles"));
  // popup() returns while the menu is still open, so the menu lives on the heap and deletes itself
  // on closing; otherwise each click would leave one more behind as a child of the window.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  for (const char* a : plan::kAisles) {
    connect(menu->addAction(aisle_title(a)), &QAction::triggered, this,
            [this, a] { move_chosen_to(a); });
  }
  menu->popup(b->mapToGlobal(QPoint(0, b->height())));
}

// The button table holds pointers to members that return void, and QWidget::close() returns bool,
// so it cannot stand there itself.
void ShoppingListWindow::close_window() {
  close();
}

void ShoppingListWindow::toggle_at_home_chosen() {
  const QTreeWidgetItem* item = items_->currentItem();
  if (!item || item->data(0, kKindRole).toInt() != kFood) return;
  const std::string food = item->data(0, kFoodRole).toString().toStdString();
  // The present mark is read and reversed within one step. When the new list marks the food as at
  // home, its row disappears unless those foods are being shown.
  with_plan([&](plan::PlanStore& p) { p.set_at_home(food, !p.at_home(food)); });
  refresh();
}

// Serves both the box and calls from code. A call from code that changes the box comes back here
// once through toggled(); by then the box agrees, so it goes no deeper. Only the view changes, so
// fill() is enough and the plan is not read.
void ShoppingListWindow::set_show_at_home(bool show) {
  show_at_home_ = show;
  if (at_home_box_->isChecked() != show) at_home_box_->setChecked(show);
  fill();
}

// Passes on the same at-home setting as the tree, so copying, saving and printing follow what the
// user has chosen to see. The heading names the range only when the list was made from days.
std::string ShoppingListWindow::text() const {
  const QString head = chosen_.empty()
                           ? tr("Shopping list, %1 to %2")
                                 .arg(QString::fromStdString(from_), QString::fromStdString(to_))
                           : tr("Shopping list, chosen recipes");
  return head.toStdString() + "\n\n" +
         plan::list_text(list_, show_at_home_, shopping_words::translated());
}

void ShoppingListWindow::copy_list() {
  QGuiApplication::clipboard()->setText(QString::fromStdString(text()));
}

bool ShoppingListWindow::save_to(const QString& path) {
  // QSaveFile writes to a temporary file and replaces the target only in commit(), so a full disk
  // or an early return leaves an existing list as it was. The size check catches a short write
  // before that.
  QSaveFile file(path);
  const QByteArray data = QByteArray::fromStdString(text());
  if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
    // Both values go in with one arg() call, so a path containing "%2" is not mistaken for the
    // place of the error text.
    tell(tr("The shopping list could not be saved as %1: %2.")
             .arg(path, file.errorString())
             .toStdString());
    return false;
  }
  return true;
}

void ShoppingListWindow::ask_and_save() {
  const QString path = QFileDialog::getSaveFileName(
      this, tr("Save Shopping List"), tr("Shopping list.txt"), tr("Text files (*.txt)"));
  // Cancelling gives an empty path. The result of save_to() can be ignored because it has already
  // told the user of a failure.
  if (!path.isEmpty()) save_to(path);
}

void ShoppingListWindow::print_list() {
  QTextDocument page;
  // Set as plain text, so characters such as "<" in an item are printed and not read as markup.
  page.setPlainText(QString::fromStdString(text()));
  plan_controls::print(page, QT_TRANSLATE_NOOP("savorin::plan", "shopping list"),
                       plan_controls::text("Shopping List").toStdString());
}

// Returning true stops the key here. For Copy that matters: the tree would otherwise put the
// current row's text on the clipboard in place of the whole list. Space is let through, so the
// tree toggles the box itself and item_changed() stores the result.
bool ShoppingListWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == items_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Delete) {
      remove_chosen();
      return true;
    }
    if (key->key() == Qt::Key_Insert) {
      ask_own_item();
      return true;
    }
    if (key->matches(QKeySequence::Copy)) {
      copy_list();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace savorin
