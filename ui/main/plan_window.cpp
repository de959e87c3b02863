/*
 * Shows one planned week as a tree of seven day rows with the planned meals under them, and turns
 * clicks, keys and drops into changes of the plan. Reads and writes of the plan go through
 * with_plan(), which puts a failure in the problem line. A change is written first; then refresh()
 * clears the tree and builds it again from the plan, so rows do not survive it and the choice is
 * carried across by id. The shown week is held in monday_ alone, and the printed page is made from
 * the tree's rows.
 */
#include "ui/main/plan_window.h"

#include <QDate>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QShortcut>
#include <QTextDocument>
#include <QTreeWidget>
#include <algorithm>
#include <cmath>

#include "store/plan/plan_follower.h"
#include "ui/controls/skin_accessible.h"
#include "ui/main/control_factory.h"
#include "ui/main/language.h"
#include "ui/main/plan_controls.h"
#include "ui/main/runtime.h"
#include "ui/main/shopping_list_words.h"

namespace savorin {

namespace {

using runtime::twips_rect;

// Day rows carry kDayRole alone, entry rows all four. A day row's id therefore reads back as 0,
// and that 0 is how the code tells a day from an entry.
constexpr int kIdRole = Qt::UserRole;
constexpr int kDayRole = Qt::UserRole + 1;
constexpr int kCategoryRole = Qt::UserRole + 2;
constexpr int kNameRole = Qt::UserRole + 3;

// plan::meal_name()'s names, translated where they are shown.
[[maybe_unused]] constexpr const char* kMealNames[] = {
    QT_TRANSLATE_NOOP("savorin::plan", "Breakfast"), QT_TRANSLATE_NOOP("savorin::plan", "Lunch"),
    QT_TRANSLATE_NOOP("savorin::plan", "Dinner")};

// Expects YYYY-MM-DD. Other text gives an invalid QDate rather than an error, and day_title() then
// comes out empty.
QDate to_date(const std::string& day) {
  return QDate::fromString(QString::fromStdString(day), Qt::ISODate);
}

QString day_title(const std::string& day) {
  // Day and month names in the translation's language, English without one.
  return language::numbers().toString(to_date(day), QStringLiteral("dddd d MMMM yyyy"));
}

QString servings_text(const std::optional<double>& servings) {
  if (!servings) return {};
  const double n = *servings;
  return (std::abs(n - 1) < 1e-9
              ? plan_controls::text(QT_TRANSLATE_NOOP("savorin::plan", ", %1 serving"))
              : plan_controls::text(QT_TRANSLATE_NOOP("savorin::plan", ", %1 servings")))
      .arg(language::numbers().toString(n, 'g', 6));
}

// What an entry's line says: its meal, its recipe, its servings; or that the
// recipe is gone from the book.
QString entry_text(const plan::PlanEntry& e, bool present) {
  const QString meal = plan_controls::text(plan::meal_name(e.meal));
  // A missing recipe's line leaves the servings out, though the entry still holds them.
  if (!present) {
    return meal + QStringLiteral(": ") +
           QString::fromStdString(shopping_words::missing(e.name, e.category));
  }
  return meal + QStringLiteral(": ") + QString::fromStdString(e.name) + QStringLiteral(" (") +
         QString::fromStdString(e.category) + QStringLiteral(")") + servings_text(e.servings);
}

bool present_in(const std::shared_ptr<const TreeContent>& tree, const plan::PlanEntry& e) {
  // An unknown book (not read yet, or not readable) marks nothing missing.
  if (!tree || !tree->has_root || !tree->with_recipes) return true;
  return plan::recipe_present(*tree, e.category, e.name);
}

// The window's buttons, in tab order: name, caption, left, top, width in
// twips (all kButtonHeight high), and what a click does.
struct Button {
  // build_controls() finds two of the buttons again by this name, so renaming shoppingList or
  // chosenList means changing the lookup too.
  const char* name;
  const char* caption;
  int left, top, width;
  void (PlanWindow::*click)();
};
// The lower buttons stand in two rows: 5700 + 375 ends at 6075, leaving 105 twips before the row
// at 6180. Their columns are 2010 apart, 1950 of button and 60 of gap.
constexpr int kButtonHeight = 375;
constexpr Button kButtons[] = {
    {"prevWeek", QT_TRANSLATE_NOOP("savorin::plan", "< Previous Week"), 120, 480, 1700,
     &PlanWindow::previous_week},
    {"nextWeek", QT_TRANSLATE_NOOP("savorin::plan", "Next Week >"), 1900, 480, 1700,
     &PlanWindow::next_week},
    {"moveEarlier", QT_TRANSLATE_NOOP("savorin::plan", "Earlier Day"), 120, 5700, 1950,
     &PlanWindow::move_earlier},
    {"moveLater", QT_TRANSLATE_NOOP("savorin::plan", "Later Day"), 2130, 5700, 1950,
     &PlanWindow::move_later},
    {"servings", QT_TRANSLATE_NOOP("savorin::plan", "Servings..."), 4140, 5700, 1950,
     &PlanWindow::servings_chosen},
    {"removeEntry", QT_TRANSLATE_NOOP("savorin::plan", "Remove"), 6150, 5700, 1950,
     &PlanWindow::remove_chosen},
    {"printWeek", QT_TRANSLATE_NOOP("savorin::plan", "Print"), 120, 6180, 1950,
     &PlanWindow::print_week},
    {"shoppingList", QT_TRANSLATE_NOOP("savorin::plan", "Shopping List"), 2130, 6180, 1950,
     &PlanWindow::shopping_list_week},
    {"chosenList", QT_TRANSLATE_NOOP("savorin::plan", "List for Chosen"), 4140, 6180, 1950,
     &PlanWindow::shopping_list_chosen},
    {"closePlan", QT_TRANSLATE_NOOP("savorin::plan", "Close"), 6150, 6180, 1950,
     &PlanWindow::close_window},
};

}  // namespace

PlanWindow::PlanWindow(Source source, const std::string& day, QWidget* parent)
    : QWidget(parent, Qt::Window), source_(std::move(source)) {
  // The controls must exist before show_week(), since refresh() writes to week_, days_ and
  // problem_. source_ is set before both, because it decides which buttons are enabled.
  build_controls(plan_controls::skinned_window(
      this, "planWindow", "planXP", QT_TRANSLATE_NOOP("savorin::plan", "Meal Plan"), 6720));
  show_week(day);
}

void PlanWindow::build_controls(QWidget* frame) {
  week_ = new QLabel(frame);
  week_->setObjectName(QStringLiteral("weekLabel"));
  week_->setGeometry(twips_rect(3720, 540, 4440, 300));
  week_->setFont(runtime::designed_font("MS Sans Serif", 8.25, true));

  days_ = new QTreeWidget(frame);
  days_->setObjectName(QStringLiteral("planDays"));
  days_->setAccessibleName(tr("Planned meals"));
  days_->setHeaderHidden(true);
  days_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  days_->setColumnCount(1);
  days_->setGeometry(twips_rect(120, 960, 8040, 4320));
  days_->setAcceptDrops(true);
  // Drag events go to the viewport, the widget under the pointer, so it must accept drops too, and
  // eventFilter() watches it for them.
  days_->viewport()->setAcceptDrops(true);
  days_->viewport()->installEventFilter(this);
  days_->setContextMenuPolicy(Qt::CustomContextMenu);
  // A right-click first chooses the row under the pointer, so the menu acts on that entry. On a
  // day row chosen() is 0 and no menu opens. The menu appears over the middle of the chosen row
  // and deletes itself when closed.
  connect(days_, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
    if (QTreeWidgetItem* under = days_->itemAt(pos)) days_->setCurrentItem(under);
    QTreeWidgetItem* item = days_->currentItem();
    if (!chosen() || !item) return;
    QMenu* menu = entry_menu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(days_->viewport()->mapToGlobal(days_->visualItemRect(item).center()));
  });
  days_->installEventFilter(this);
  // Activating a day row does nothing, as its id is 0. For an entry, the category and name stored
  // in the row are passed on, not its displayed text.
  connect(days_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
    if (!source_.show_recipe || !item->data(0, kIdRole).toLongLong()) return;
    source_.show_recipe(item->data(0, kCategoryRole).toString().toStdString(),
                        item->data(0, kNameRole).toString().toStdString());
  });

  problem_ = new QLabel(frame);
  problem_->setObjectName(QStringLiteral("planProblem"));
  problem_->setWordWrap(true);
  // The list ends at 960 + 4320 = 5280 and the next buttons start at 5700, so this line, from 5320
  // to 5650, can appear between them without moving anything.
  problem_->setGeometry(twips_rect(120, 5320, 8040, 330));
  problem_->hide();

  // In the table's order after the week's list, those above it before it.
  std::vector<QWidget*> order;
  for (const Button& b : kButtons) {
    QWidget* w = plan_controls::button(frame, b.name, b.caption,
                                       twips_rect(b.left, b.top, b.width, kButtonHeight),
                                       [this, click = b.click] { (this->*click)(); });
    // The first button below the list's top (960) puts the list into the order ahead of itself,
    // and the search keeps it from being added twice. The order becomes prevWeek, nextWeek, the
    // list, moveEarlier and so on, which relies on the table naming the upper buttons first.
    if (b.top > 960 && std::find(order.begin(), order.end(), days_) == order.end()) {
      order.push_back(days_);
    }
    order.push_back(w);
  }
  // A button whose callback was not supplied is disabled. The lookups are used without a null
  // check, so both names must stay in kButtons.
  findChild<QWidget*>(QStringLiteral("shoppingList"))
      ->setEnabled(static_cast<bool>(source_.shopping_list));
  findChild<QWidget*>(QStringLiteral("chosenList"))
      ->setEnabled(static_cast<bool>(source_.shopping_list_for));
  for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

  const std::pair<QKeySequence, std::function<void()>> keys[] = {
      {QKeySequence(Qt::Key_Escape), [this] { close(); }},
      {QKeySequence(Qt::ALT | Qt::Key_Left), [this] { previous_week(); }},
      {QKeySequence(Qt::ALT | Qt::Key_Right), [this] { next_week(); }},
  };
  // connect() copies run into the connection, so it outlives this local array. WindowShortcut lets
  // the keys work whichever control in the window has the focus.
  for (const auto& [key, run] : keys) {
    auto* shortcut = new QShortcut(key, this);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, run);
  }
}

// True means that a plan was there and the step ran to its end, not that it changed anything.
// Steps report through captured variables; those not yet set when a step throws keep their
// starting values, so callers start them at "nothing happened". A success hides an earlier
// message.
bool PlanWindow::with_plan(const std::function<void(plan::PlanStore&)>& step) {
  plan::PlanStore* plan = source_.plan ? source_.plan() : nullptr;
  if (!plan) return false;
  try {
    step(*plan);
    problem_->hide();
    return true;
  } catch (const std::exception& e) {
    problem_->setText(QString::fromStdString(e.what()));
    problem_->show();
    return false;
  }
}

void PlanWindow::show_week(const std::string& day) {
  // An empty or malformed day falls back to today. monday_ must be the start of a week, since
  // refresh() and the week buttons count days from it.
  monday_ = plan::week_start(plan::is_valid_day(day) ? day : plan::today());
  refresh();
}

void PlanWindow::refresh() {
  // Read before clear() deletes the rows, as only the id can lead back to the chosen entry
  // afterwards.
  const std::int64_t was_chosen = chosen();
  const QString sunday = day_title(plan::add_days(monday_, 6));
  week_->setText(tr("Week of %1").arg(day_title(monday_)));
  week_->setAccessibleName(tr("Week of %1 to %2").arg(day_title(monday_), sunday));

  std::vector<plan::PlanEntry> entries;
  // When the plan cannot be read, entries stays empty and the seven days are still shown, without
  // meals.
  with_plan([&](plan::PlanStore& p) { entries = p.entries(monday_, plan::add_days(monday_, 6)); });
  const auto tree = source_.tree ? source_.tree() : nullptr;

  days_->clear();
  // One pass shares out the entries, so they must come sorted by day. With two on Monday and one
  // on Wednesday, Monday takes next from 0 to 2, Tuesday matches nothing and Wednesday takes it to
  // 3. An entry whose day had already passed would hold next there and hide the rest.
  std::size_t next = 0;
  for (int d = 0; d < 7; ++d) {
    const std::string day = plan::add_days(monday_, d);
    auto* day_item = new QTreeWidgetItem(days_, QStringList(day_title(day)));
    day_item->setData(0, kDayRole, QString::fromStdString(day));
    QFont bold = day_item->font(0);
    bold.setBold(true);
    day_item->setFont(0, bold);
    int planned = 0;
    for (; next < entries.size() && entries[next].day == day; ++next, ++planned) {
      const plan::PlanEntry& e = entries[next];
      const bool present = present_in(tree, e);
      auto* item = new QTreeWidgetItem(day_item, QStringList(entry_text(e, present)));
      item->setData(0, kIdRole, QVariant::fromValue<qlonglong>(e.id));
      item->setData(0, kDayRole, QString::fromStdString(day));
      item->setData(0, kCategoryRole, QString::fromStdString(e.category));
      item->setData(0, kNameRole, QString::fromStdString(e.name));
      if (!present) {
        QFont italic = item->font(0);
        italic.setItalic(true);
        item->setFont(0, italic);
        item->setForeground(0, QColor(160, 0, 0));
      }
    }
    if (planned == 0) {
      day_item->setToolTip(0, tr("Nothing planned"));
    }
    day_item->setExpanded(true);
  }
  if (was_chosen) choose(was_chosen);
  // Nothing is current if a day row was chosen before or the chosen entry is not in this week; the
  // first day then takes its place.
  if (!days_->currentItem() && days_->topLevelItemCount() > 0) {
    days_->setCurrentItem(days_->topLevelItem(0));
  }
}

// This is the single current row, on which moving, servings and removal act. chosen_entries()
// takes the whole selection instead, for the shopping list.
std::int64_t PlanWindow::chosen() const {
  const QTreeWidgetItem* item = days_ ? days_->currentItem() : nullptr;
  return item ? item->data(0, kIdRole).toLongLong() : 0;
}

std::vector<std::int64_t> PlanWindow::chosen_entries() const {
  std::vector<std::int64_t> ids;
  // Day rows can be part of the selection; their id of 0 leaves them out.
  for (const QTreeWidgetItem* item : days_->selectedItems()) {
    if (const std::int64_t id = item->data(0, kIdRole).toLongLong()) ids.push_back(id);
  }
  return ids;
}

// An id that is not in the shown week leaves the choice as it is.
void PlanWindow::choose(std::int64_t id) {
  for (int d = 0; d < days_->topLevelItemCount(); ++d) {
    QTreeWidgetItem* day = days_->topLevelItem(d);
    for (int i = 0; i < day->childCount(); ++i) {
      if (day->child(i)->data(0, kIdRole).toLongLong() == id) {
        days_->setCurrentItem(day->child(i));
        return;
      }
    }
  }
}

void PlanWindow::previous_week() {
  show_week(plan::add_days(monday_, -7));
}

void PlanWindow::next_week() {
  show_week(plan::add_days(monday_, 7));
}

void PlanWindow::move_chosen(int days) {
  const std::int64_t id = chosen();
  if (!id) return;
  bool moved = false;
  std::string to;
  with_plan([&](plan::PlanStore& p) {
    // The day is read from the plan again rather than from the row, which may be out of date.
    const auto e = p.entry(id);
    if (!e) return;
    to = plan::add_days(e->day, days);
    moved = p.move(id, to, e->meal);
  });
  // Returning without refresh() keeps a failure's message in view, since the next successful read
  // would hide it.
  if (!moved) return;
  // Moving past the week's end follows the entry to the next week.
  if (to < monday_ || to > plan::add_days(monday_, 6)) monday_ = plan::week_start(to);
  // An entry on Sunday moved by 1 lands past monday_ + 6, so monday_ is by now the next Monday.
  // Comparing the days as text works because YYYY-MM-DD sorts by date.
  refresh();
  choose(id);
}

void PlanWindow::move_earlier() {
  move_chosen(-1);
}

void PlanWindow::move_later() {
  move_chosen(1);
}

void PlanWindow::shopping_list_week() {
  if (source_.shopping_list) source_.shopping_list(monday_, plan::add_days(monday_, 6));
}

void PlanWindow::shopping_list_chosen() {
  const auto ids = chosen_entries();
  if (source_.shopping_list_for && !ids.empty()) source_.shopping_list_for(ids);
}

void PlanWindow::close_window() {
  close();
}

void PlanWindow::set_meal_chosen(plan::Meal meal) {
  const std::int64_t id = chosen();
  if (!id) return;
  with_plan([&](plan::PlanStore& p) {
    // Picking the meal the entry already has writes nothing. Its day is passed along unchanged,
    // since move() takes day and meal together.
    if (const auto e = p.entry(id); e && e->meal != meal) p.move(id, e->day, meal);
  });
  refresh();
  choose(id);
}

QMenu* PlanWindow::entry_menu() {
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("entryMenu"));
  menu->setAccessibleName(tr("Planned meal"));
  std::optional<plan::PlanEntry> e;
  // Without a chosen entry e stays empty and no meal is ticked, though the menu is still built.
  if (const std::int64_t id = chosen()) with_plan([&](plan::PlanStore& p) { e = p.entry(id); });
  for (int m = 0; m < plan::kMealCount; ++m) {
    // The cast relies on the meals being numbered from 0 without gaps.
    const auto meal = static_cast<plan::Meal>(m);
    QAction* a = menu->addAction(QStringLiteral("&") + plan_controls::text(plan::meal_name(meal)));
    a->setCheckable(true);
    a->setChecked(e && e->meal == meal);
    connect(a, &QAction::triggered, this, [this, meal] { set_meal_chosen(meal); });
  }
  menu->addSeparator();
  const std::pair<const char*, std::function<void()>> commands[] = {
      {"&Earlier Day", [this] { move_chosen(-1); }},
      {"&Later Day", [this] { move_chosen(1); }},
      {"&Servings...", [this] { servings_chosen(); }},
      {"&Remove", [this] { remove_chosen(); }},
  };
  for (const auto& [caption, run] : commands) {
    connect(menu->addAction(QString::fromUtf8(caption)), &QAction::triggered, this, run);
  }
  return menu;
}

void PlanWindow::remove_chosen() {
  const std::int64_t id = chosen();
  if (!id) return;
  // refresh() deletes these items, so the row number and the day's key are taken from them first,
  // and neither pointer may be used after it.
  QTreeWidgetItem* item = days_->currentItem();
  QTreeWidgetItem* day = item->parent();
  const int row = day ? day->indexOfChild(item) : 0;
  if (!with_plan([&](plan::PlanStore& p) { p.remove(id); })) return;
  const QString day_key = day ? day->data(0, kDayRole).toString() : QString();
  refresh();
  // The next entry of that day, else the day itself, is chosen.
  for (int d = 0; d < days_->topLevelItemCount(); ++d) {
    QTreeWidgetItem* top = days_->topLevelItem(d);
    if (top->data(0, kDayRole).toString() != day_key) continue;
    // row now stands for what followed the removed entry. With three entries, removing row 1
    // chooses the old row 2, now at 1; removing row 2 is held to 2 - 1 = 1, the new last one.
    days_->setCurrentItem(
        top->childCount() == 0 ? top : top->child(std::min(row, top->childCount() - 1)));
  }
}

void PlanWindow::servings_chosen() {
  const std::int64_t id = chosen();
  if (!id) return;
  std::optional<plan::PlanEntry> e;
  with_plan([&](plan::PlanStore& p) { e = p.entry(id); });
  if (!e) return;
  const std::string answer = runtime::dialogs().input_box(
      tr("Servings of %1 (leave empty for as many as the recipe makes)")
          .arg(QString::fromStdString(e->name))
          .toStdString(),
      tr("Servings").toStdString());
  // An empty answer skips the parsing and stores no number.
  std::optional<double> servings;
  if (!answer.empty()) {
    bool ok = false;
    const double n = QString::fromStdString(answer).trimmed().replace(',', '.').toDouble(&ok);
    if (!ok || !(n > 0) || n > 10000) {
      runtime::dialogs().msg_box(
          tr("\"%1\" is not a number of servings, so %2 keeps its servings.")
              .arg(QString::fromStdString(answer), QString::fromStdString(e->name))
              .toStdString(),
          kOkOnly, tr("Servings").toStdString());
      return;
    }
    servings = n;
  }
  with_plan([&](plan::PlanStore& p) { p.set_servings(id, servings); });
  refresh();
}

// Built from the rows on the screen, not from the plan, so the page has the window's wording,
// missing recipes included. Each piece is filled by its own arg() before it is appended, so a
// percent sign in a recipe's name is not taken for a placeholder.
QString PlanWindow::week_html() const {
  QString html = QStringLiteral("<html><body><h2>%1</h2>")
                     .arg(tr("Meal plan: week of %1").arg(day_title(monday_)).toHtmlEscaped());
  for (int d = 0; d < days_->topLevelItemCount(); ++d) {
    const QTreeWidgetItem* day = days_->topLevelItem(d);
    html += QStringLiteral("<h3>%1</h3><ul>").arg(day->text(0).toHtmlEscaped());
    for (int i = 0; i < day->childCount(); ++i) {
      html += QStringLiteral("<li>%1</li>").arg(day->child(i)->text(0).toHtmlEscaped());
    }
    if (day->childCount() == 0)
      html += QStringLiteral("<li><i>%1</i></li>").arg(tr("Nothing planned"));
    html += QStringLiteral("</ul>");
  }
  return html + QStringLiteral("</body></html>");
}

void PlanWindow::print_week() {
  QTextDocument page;
  page.setHtml(week_html());
  plan_controls::print(page, QT_TRANSLATE_NOOP("savorin::plan", "plan"),
                       plan_controls::text("Meal Plan").toStdString());
}

void PlanWindow::plan_dropped(const std::string& day, const std::string& category,
                              const std::string& name) {
  // Meal and servings stay at PlanEntry's defaults. id stays 0 unless add() returned one, and the
  // new entry can be chosen only once refresh() has made its row.
  std::int64_t id = 0;
  with_plan([&](plan::PlanStore& p) {
    plan::PlanEntry e;
    e.day = day;
    e.category = category;
    e.name = name;
    id = p.add(e);
  });
  refresh();
  if (id) choose(id);
}

// Takes key presses from the tree and drags from its viewport. Returning true keeps Qt's own
// handling of them from running as well.
bool PlanWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == days_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool alt = key->modifiers() == Qt::AltModifier;
    if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
      remove_chosen();
      return true;
    }
    if (alt && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
      move_chosen(key->key() == Qt::Key_Up ? -1 : 1);
      return true;
    }
  }
  if (watched != days_->viewport()) return QWidget::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      // Enter and move events both derive from QDropEvent, so one cast serves them. Any row will
      // do as a target, since entries carry their day too.
      auto* e = static_cast<QDropEvent*>(event);
      const QTreeWidgetItem* item = days_->itemAt(e->position().toPoint());
      if (e->mimeData()->hasFormat(QString::fromLatin1(kRecipeMime)) && item) {
        e->acceptProposedAction();
      } else {
        e->ignore();
      }
      return true;
    }
    case QEvent::Drop: {
      auto* e = static_cast<QDropEvent*>(event);
      const QTreeWidgetItem* item = days_->itemAt(e->position().toPoint());
      const QByteArray data = e->mimeData()->data(QString::fromLatin1(kRecipeMime));
      // The first newline parts category from name: with "Soups" and "Leek soup" cut is 5, and the
      // name starts at 6. Absent data comes back empty, so cut is -1 and nothing is planned.
      const int cut = data.indexOf('\n');
      if (!item || cut < 0) return true;
      e->acceptProposedAction();
      // plan_dropped() rebuilds the tree and so deletes item, which must not be used after this
      // call.
      plan_dropped(item->data(0, kDayRole).toString().toStdString(), data.left(cut).toStdString(),
                   data.mid(cut + 1).toStdString());
      return true;
    }
    default:
      return QWidget::eventFilter(watched, event);
  }
}

// ActivationChange also comes when the window loses activation, so isActiveWindow() limits the
// reading to the return.
void PlanWindow::changeEvent(QEvent* event) {
  // Back from another window: the book or the plan may have changed there.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) refresh();
  QWidget::changeEvent(event);
}

}  // namespace savorin
