/*
 * Connects the meal plan and the shopping list with the main window through shortcuts, menu
 * entries and recipes dragged out of the tree. Opening a window or adding an entry goes through
 * plan(), which opens the plan store on first use; each of the two windows is reused while it
 * exists. The windows call back through functions that capture this object, to reach the store,
 * the tree or each other. Changes to the recipe book reach the plan through the follower, set as
 * the store's observer.
 */
#include "ui/main/plan_ui.h"

#include <QApplication>
#include <QDrag>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QShortcut>
#include <filesystem>

#include "store/plan/plan_book.h"
#include "ui/main/main_window.h"
#include "ui/main/plan_add_dialog.h"
#include "ui/main/plan_window.h"
#include "ui/main/recipe_files_ui.h"
#include "ui/main/recipe_tree_model.h"
#include "ui/main/runtime.h"
#include "ui/main/settings.h"

namespace savorin {

namespace {
constexpr int kWarningIcon = 48;
}

PlanUi::PlanUi(main& window, Settings& settings)
    : QObject(&window), window_(window), settings_(settings) {
  setObjectName(QStringLiteral("planUi"));
  // The follower gets functions instead of the plan and tree themselves, so each is fetched when
  // needed and a plan opened later is found too.
  follower_ = std::make_unique<plan::PlanFollower>(
      [this] { return plan_if_any(); }, [this] { return window_.store().tree(); },
      [](const std::string& message) {
        runtime::dialogs().msg_box(
            message + tr("\r\nThe recipe book itself was changed.").toStdString(), kOkOnly,
            tr("Meal Plan").toStdString());
      });
  window_.store().set_observer(follower_.get());

  auto* open = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_M), &window_);
  open->setObjectName(QStringLiteral("planShortcut"));
  connect(open, &QShortcut::activated, this, [this] { open_plan(); });
  auto* list = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_L), &window_);
  list->setObjectName(QStringLiteral("shoppingListShortcut"));
  connect(list, &QShortcut::activated, this, [this] { open_shopping_list(); });

  // This looks only once, so the RecipeFilesUi must already be a child of the window when this
  // object is made, or its menu gets no plan entries.
  if (auto* files = window_.findChild<RecipeFilesUi*>()) {
    connect(files, &RecipeFilesUi::menu_building, this, &PlanUi::add_menu_entries);
  }
  window_.Tv()->viewport()->installEventFilter(this);
}

// The window's store is gone by now (its members go before its children):
// it is not told.
PlanUi::~PlanUi() {
  // Both windows hold functions that capture this object, so they have to go before its members,
  // such as plan_, are destroyed.
  if (window_plan_) delete window_plan_.data();
  if (window_list_) delete window_list_.data();
}

std::string PlanUi::book_path() const {
  return window_.store().state().dbPath;
}

plan::PlanStore* PlanUi::plan() {
  // After a failure plan_ stays empty, so the next call tries again and may show the box again.
  if (plan_) return plan_.get();
  const std::string book = book_path();
  if (book.empty()) return nullptr;
  try {
    plan_ = std::make_unique<plan::PlanStore>(plan::PlanStore::path_for_book(book));
  } catch (const std::exception& e) {
    runtime::dialogs().msg_box(
        std::string(e.what()) + tr("\r\nThe meal plan cannot be used now; the recipe book works "
                                   "as before.")
                                    .toStdString(),
        kOkOnly + kWarningIcon, tr("Meal Plan").toStdString());
    return nullptr;
  }
  return plan_.get();
}

// A plan that is already open skips the file test. With a missing file plan() is not called, so a
// change in the recipe book alone opens no plan store.
plan::PlanStore* PlanUi::plan_if_any() {
  // No plan file: nothing planned that could follow.
  if (!plan_ && (book_path().empty() ||
                 !std::filesystem::exists(plan::PlanStore::path_for_book(book_path())))) {
    return nullptr;
  }
  return plan();
}

PlanWindow* PlanUi::open_plan(const std::string& day) {
  if (!plan()) return nullptr;
  // Without a day, a new window starts at today, while an open one is not moved to another week
  // and is only asked to refresh.
  if (!window_plan_) {
    PlanWindow::Source source;
    source.plan = [this] { return plan(); };
    source.tree = [this] { return window_.store().tree(); };
    source.shopping_list = [this](const std::string& from, const std::string& to) {
      open_shopping_list(from, to);
    };
    source.show_recipe = [this](const std::string& category, const std::string& name) {
      show_recipe(category, name);
    };
    source.shopping_list_for = [this](const std::vector<std::int64_t>& ids) {
      open_shopping_list_for(ids);
    };
    window_plan_ = new PlanWindow(std::move(source), day.empty() ? plan::today() : day);
    window_plan_->setWindowIcon(window_.windowIcon());
  } else if (!day.empty()) {
    window_plan_->show_week(day);
  } else {
    window_plan_->refresh();
  }
  window_plan_->show();
  window_plan_->raise();
  window_plan_->activateWindow();
  return window_plan_;
}

void PlanUi::show_recipe(const std::string& category, const std::string& name) {
  RecipeTreeModel* model = window_.Tv()->tree_model();
  const TreeContent* content = model->content();
  // Each lookup gives up quietly, because a planned recipe may no longer be in the tree.
  if (!content || !content->with_recipes) return;
  const int c = content->find_category(category);
  if (c < 0) return;
  const std::size_t r = content->categories[static_cast<std::size_t>(c)]->recipes.find_name(name);
  if (r == RecipeList::npos) return;
  const QModelIndex node = model->index_of({c, static_cast<int>(r)});
  window_.Tv()->choose(node);
  window_.Tv_NodeClick(node);
  window_.raise();
  window_.activateWindow();
}

void PlanUi::ask_and_add(const std::string& category, const std::string& name) {
  plan::PlanStore* store = plan();
  if (!store) return;
  // Days written YYYY-MM-DD sort as text in date order, so max picks the later one: if today is 15
  // May, a shown Monday of 13 May offers the 15th, and one of 20 May offers the 20th.
  const std::string offered =
      window_plan_ ? std::max(window_plan_->monday(), plan::today()) : plan::today();
  PlanAddDialog dialog(category, name, offered, &window_);
  if (dialog.exec() != QDialog::Accepted) return;
  plan::PlanEntry e;
  e.day = dialog.day();
  e.meal = dialog.meal();
  e.category = category;
  e.name = name;
  e.servings = dialog.servings();
  std::int64_t id = 0;
  try {
    id = store->add(e);
  } catch (const std::exception& failure) {
    runtime::dialogs().msg_box(
        std::string(failure.what()) +
            tr("\r\n%1 was not planned.").arg(QString::fromStdString(name)).toStdString(),
        kOkOnly + kWarningIcon, tr("Meal Plan").toStdString());
    return;
  }
  // Opening at the entry's day brings its week up first, so that the new entry can then be chosen
  // by its id.
  PlanWindow* shown = open_plan(e.day);
  if (shown) shown->choose(id);
}

void PlanUi::open_shopping_list(const std::string& from, const std::string& to) {
  std::string first = from, last = to;
  // An empty from asks for a whole week, and to is then ignored: a Monday of 13 May gives 19 May
  // as the last day.
  if (first.empty()) {
    // The week the plan shows, else this week.
    first = window_plan_ ? window_plan_->monday() : plan::week_start(plan::today());
    last = plan::add_days(first, 6);
  }
  // Has to be read before list_window, which makes the window if there is none. A new window got
  // the days through its constructor, so only an older one is told to change.
  const bool fresh = !window_list_;
  ShoppingListWindow* w = list_window(first, last);
  if (w && !fresh) w->show_days(first, last);
}

void PlanUi::open_shopping_list_for(const std::vector<std::int64_t>& ids) {
  const std::string today = plan::today();
  // Today only fills the day range that a new window's constructor takes; show_entries then says
  // what to list.
  if (ShoppingListWindow* w = list_window(today, today)) w->show_entries(ids);
}

ShoppingListWindow* PlanUi::list_window(const std::string& from, const std::string& to) {
  if (!plan()) return nullptr;
  if (!window_list_) {
    ShoppingListWindow::Source source;
    source.plan = [this] { return plan(); };
    // The book path and password are asked for at each call, not stored when the window is made.
    source.make = [this](const std::vector<plan::PlanEntry>& entries, const std::string& scope) {
      return plan::shopping_list_from_book(book_path(), ";Pwd=" + settings_.dbPassword(), entries,
                                           plan(), scope);
    };
    window_list_ = new ShoppingListWindow(std::move(source), from, to);
    window_list_->setWindowIcon(window_.windowIcon());
  }
  window_list_->show();
  window_list_->raise();
  window_list_->activateWindow();
  return window_list_;
}

void PlanUi::add_menu_entries(QMenu* menu, const std::string& category, const std::string& name) {
  menu->addSeparator();
  QAction* add = menu->addAction(tr("Add to &plan..."));
  add->setObjectName(QStringLiteral("addToPlan"));
  add->setEnabled(!name.empty());
  add->setToolTip(tr("Plan this recipe for a day"));
  // Queued, so the dialog opens from the event loop after the menu's handler has returned.
  // category and name are captured by value because the references may not outlive this call.
  connect(add, &QAction::triggered, this, [this, category, name] {
    QMetaObject::invokeMethod(
        this, [this, category, name] { ask_and_add(category, name); }, Qt::QueuedConnection);
  });
  QAction* open = menu->addAction(tr("&Meal plan..."));
  open->setObjectName(QStringLiteral("openPlan"));
  open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
  connect(open, &QAction::triggered, this, [this] {
    QMetaObject::invokeMethod(
        this, [this] { open_plan(); }, Qt::QueuedConnection);
  });
  QAction* list = menu->addAction(tr("&Shopping list..."));
  list->setObjectName(QStringLiteral("openShoppingList"));
  list->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
  connect(list, &QAction::triggered, this, [this] {
    QMetaObject::invokeMethod(
        this, [this] { open_shopping_list(); }, Qt::QueuedConnection);
  });
}

bool PlanUi::eventFilter(QObject* watched, QEvent* event) {
  // A recipe dragged out of the tree carries its category and name, for the
  // plan window's days.
  if (event->type() == QEvent::MouseButtonPress) {
    auto* e = static_cast<QMouseEvent*>(event);
    pressed_ = e->button() == Qt::LeftButton;
    press_ = e->position().toPoint();
  } else if (event->type() == QEvent::MouseButtonRelease) {
    pressed_ = false;
  } else if (event->type() == QEvent::MouseMove && pressed_) {
    auto* e = static_cast<QMouseEvent*>(event);
    // The button was let go without its release reaching this filter, so the press is forgotten
    // and no drag starts.
    if (!(e->buttons() & Qt::LeftButton)) {
      pressed_ = false;
    } else if ((e->position().toPoint() - press_).manhattanLength() >=
               QApplication::startDragDistance()) {
      pressed_ = false;
      // Looks up the row where the button went down, since the pointer may be over another one by
      // now.
      const QModelIndex node = window_.Tv()->indexAt(press_);
      // A recipe's node has an empty key; its category is read from the key of the parent node.
      const bool recipe =
          node.isValid() && node.data(RecipeTreeModel::kKeyRole).toString().isEmpty();
      if (recipe) {
        const QString category = node.parent().data(RecipeTreeModel::kKeyRole).toString();
        auto* data = new QMimeData;
        // The data is the category, a line feed and the name in UTF-8, such as "Soups" and
        // "Borscht" on two lines, and the receiver has to split it the same way.
        data->setData(
            QString::fromLatin1(kRecipeMime),
            (category + QLatin1Char('\n') + node.data(Qt::DisplayRole).toString()).toUtf8());
        data->setText(node.data(Qt::DisplayRole).toString());
        auto* drag = new QDrag(watched);
        drag->setMimeData(data);
        drag->exec(Qt::CopyAction);
        // exec returns once the drag has ended. Returning true keeps this move from the tree,
        // while other events are passed on to it.
        return true;
      }
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace savorin
