/*
 * Presents the recipe tree to accessibility tools as nested nodes, each with a name, place, state
 * and actions, in place of Qt's own interface for tree views. adopt() installs a factory through
 * which Qt obtains one interface per tree; that interface makes row interfaces on demand and drops
 * them all when the model's structure changes. Events flow outwards: the tree's handlers and the
 * model's signals end in updateAccessibility(). Actions flow inwards, to the tree's expand(),
 * collapse() and press(). The tree must have its model before it is adopted.
 */
#include "ui/main/recipe_tree_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QHash>
#include <QItemSelection>
#include <QKeySequence>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QWindow>
#include <array>
#include <utility>
#include <vector>

#include "ui/main/recipe_tree.h"

namespace savorin::tree_access {

namespace {

// Must equal the literal in each QT_TRANSLATE_NOOP below: the macro marks the texts under that
// context and translate() looks them up under this one.
constexpr char kContext[] = "savorin::RecipeTreeAccessible";

// The values are indexes into kActions, so both must keep the same order.
enum class Act { kShowRecipe, kChooseCategory, kExpand, kCollapse };

struct ActionText {
  const char* name;  // as AT-SPI lists it; screen readers speak the translation
  const char* description;
  Qt::Key key;  // the key that does the same in the tree
};

// The untranslated names also serve as keys: actionNames() hands them out and doAction() compares
// against them. Two entries with the same name could not be told apart.
const std::array<ActionText, 4> kActions = {{
    {QT_TRANSLATE_NOOP("savorin::RecipeTreeAccessible", "Show recipe"),
     QT_TRANSLATE_NOOP("savorin::RecipeTreeAccessible", "Shows the recipe in the fields"),
     Qt::Key_Return},
    {QT_TRANSLATE_NOOP("savorin::RecipeTreeAccessible", "Choose category"),
     QT_TRANSLATE_NOOP("savorin::RecipeTreeAccessible", "Makes this the chosen category"),
     Qt::Key_Return},
    {QT_TRANSLATE_NOOP("savorin::RecipeTreeAccessible", "Expand"),
     QT_TRANSLATE_NOOP("savorin::RecipeTreeAccessible", "Shows what the node holds"),
     Qt::Key_Right},
    {QT_TRANSLATE_NOOP("savorin::RecipeTreeAccessible", "Collapse"),
     QT_TRANSLATE_NOOP("savorin::RecipeTreeAccessible", "Hides what the node holds"), Qt::Key_Left},
}};

const ActionText& text_of(Act a) {
  return kActions[static_cast<std::size_t>(a)];
}

// Matches the untranslated name exactly; a translated or unknown one gives nullptr, which the
// callers test for.
const ActionText* action_named(const QString& name) {
  for (const ActionText& a : kActions)
    if (name == QLatin1String(a.name)) return &a;
  return nullptr;
}

// The tree has the keyboard: a popup menu opened over it leaves it the focus
// widget, but the menu's item is what the user is on.
bool truly_focused(const RecipeTree* tree) {
  return tree->hasFocus() && !QApplication::activePopupWidget();
}

// Every ancestor of `node` is open, so the tree shows it.
bool shown(const RecipeTree* tree, const QModelIndex& node) {
  for (QModelIndex p = node.parent(); p.isValid(); p = p.parent())
    if (!tree->isExpanded(p)) return false;
  // An invalid index has no parent, so it passes the loop untouched and has to be refused here. A
  // top-level node passes the same way and counts as shown.
  return node.isValid();
}

class TreeAccessible;
// Declared ahead because rows need their tree's interface, while the cast inside needs the
// complete TreeAccessible; the row methods that use it are therefore defined after that class.
TreeAccessible* interface_of(RecipeTree* tree);

// Stands for one node. It holds no text or state of its own but asks the tree and model at each
// call, so an answer cannot go stale while the node exists. Qt's accessibility registry owns it
// once TreeAccessible::row() has registered it.
class RowAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  RowAccessible(RecipeTree* tree, const QModelIndex& node) : tree_(tree), node_(node) {}

  const QPersistentModelIndex& node() const { return node_; }

  // The pointer turns null when the tree is destroyed and the persistent index turns invalid when
  // its row is removed, so a tool still holding this interface gets harmless empty answers.
  bool isValid() const override { return tree_ && node_.isValid(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return tree_ ? tree_->window()->windowHandle() : nullptr; }

  QAccessibleInterface* parent() const override;
  // A closed node reports no children, in step with what is on screen: with five rows below it the
  // count is 5 when open and 0 when closed. child(), indexOfChild() and childAt() rely on this
  // count for their own checks.
  int childCount() const override {
    return isValid() && tree_->isExpanded(node_) ? tree_->model()->rowCount(node_) : 0;
  }
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;

  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name || !isValid()) return {};
    return node_.data(Qt::DisplayRole).toString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (!isValid() || !shown(tree_, node_)) return {};
    const QRect r = tree_->visualRect(node_);
    if (!r.isValid()) return {};
    // visualRect() is relative to the viewport, while accessibility tools expect screen
    // coordinates.
    return QRect(tree_->viewport()->mapToGlobal(r.topLeft()), r.size());
  }
  QAccessible::Role role() const override { return QAccessible::TreeItem; }

  QAccessible::State state() const override {
    QAccessible::State s;
    // Returns early because everything below dereferences the tree.
    if (!isValid()) {
      s.invalid = true;
      return s;
    }
    s.selectable = true;
    s.focusable = true;
    s.selected = tree_->selectionModel()->isSelected(node_);
    // A node without rows gets none of the three flags, so it is not announced as collapsed.
    if (tree_->model()->rowCount(node_) > 0) {
      s.expandable = true;
      s.expanded = tree_->isExpanded(node_);
      s.collapsed = !s.expanded;
    }
    const bool on_screen = shown(tree_, node_) && tree_->isVisible();
    if (!on_screen) {
      // Invisible means inside a closed branch or a hidden tree; offscreen, below, means merely
      // scrolled out of the viewport.
      s.invisible = true;
    } else if (!tree_->viewport()->rect().intersects(tree_->visualRect(node_))) {
      s.offscreen = true;
    }
    // The current node has the focus just while the tree really has the keyboard, the counterpart
    // of the test in TreeAccessible::state(), so that node and tree do not both claim it.
    s.focused = on_screen && truly_focused(tree_) && tree_->currentIndex() == node_;
    s.disabled = !tree_->isEnabled();
    return s;
  }

  void* interface_cast(QAccessible::InterfaceType t) override {
    // The cast is needed: with two base classes the action part lies at another address than the
    // object, and a void pointer cannot be adjusted later.
    if (t == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
  }

  // -- actions --
  QStringList actionNames() const override {
    QStringList names;
    if (!isValid() || !tree_->isEnabled()) return names;
    // Counts the ancestors to tell the kinds of node apart: 0 for a top-level node, 1 for a
    // category, 2 for a recipe. A closed category with recipes thus offers "Choose category" and
    // "Expand"; once open, "Choose category" and "Collapse".
    int depth = 0;
    for (QModelIndex p = node_.parent(); p.isValid(); p = p.parent()) ++depth;
    if (depth == 2) names << QLatin1String(text_of(Act::kShowRecipe).name);
    if (depth == 1) names << QLatin1String(text_of(Act::kChooseCategory).name);
    if (tree_->model()->rowCount(node_) > 0)
      names << QLatin1String(
          text_of(tree_->isExpanded(node_) ? Act::kCollapse : Act::kExpand).name);
    return names;
  }
  QString localizedActionName(const QString& name) const override {
    const ActionText* a = action_named(name);
    // An unknown name comes back unchanged, whereas an unknown description is empty.
    return a ? QCoreApplication::translate(kContext, a->name) : name;
  }
  QString localizedActionDescription(const QString& name) const override {
    const ActionText* a = action_named(name);
    return a ? QCoreApplication::translate(kContext, a->description) : QString();
  }
  QStringList keyBindingsForAction(const QString& name) const override {
    const ActionText* a = action_named(name);
    if (!a) return {};
    return {QKeySequence(a->key).toString(QKeySequence::NativeText)};
  }
  void doAction(const QString& name) override {
    // Checked against what the node offers at this moment, so a list fetched earlier does no harm:
    // "Expand" on a node opened since is ignored, as is any action on a disabled tree.
    if (!actionNames().contains(name)) return;
    if (name == QLatin1String(text_of(Act::kExpand).name)) return tree_->expand(node_);
    if (name == QLatin1String(text_of(Act::kCollapse).name)) return tree_->collapse(node_);
    // From the event loop, as a key press would come: the screen reader's
    // call returns before a message box the command may open is answered.
    QPointer<RecipeTree> tree = tree_;
    // The lambda takes copies and not `this`, since a model change may delete this interface
    // before the call runs. It tests tree, node and enabled state again for the same reason.
    QPersistentModelIndex node = node_;
    QMetaObject::invokeMethod(
        tree_.data(),
        [tree, node] {
          if (tree && node.isValid() && tree->isEnabled()) tree->press(node);
        },
        Qt::QueuedConnection);
  }

 private:
  QPointer<RecipeTree> tree_;
  QPersistentModelIndex node_;
};

// The index among `parent`'s children of the node `child` stands for.
int index_among(const QAccessibleInterface* child, const QModelIndex& parent) {
  // The interface may be of any kind, so the cast is checked; a foreign one, a dead row or a row
  // under another parent gives -1.
  const auto* row = dynamic_cast<const RowAccessible*>(child);
  if (!row || !row->isValid() || row->node().parent() != parent) return -1;
  return row->node().row();
}

// The interface of the tree itself and the keeper of its row interfaces. It lists just the
// top-level nodes as children; deeper ones are reached through their rows.
class TreeAccessible : public QAccessibleWidget {
 public:
  explicit TreeAccessible(RecipeTree* tree) : QAccessibleWidget(tree, QAccessible::Tree) {
    const QAbstractItemModel* m = tree->model();
    // Run before a reset, while the indexes used as keys in rows_ still belong to the old content.
    const auto forget = [this] { forget_rows(); };
    // The rows are dropped even when no tool is listening, because their keys would be outdated;
    // just the event is skipped then.
    const auto changed = [this] {
      forget_rows();
      if (!QAccessible::isActive()) return;
      QAccessibleEvent event(this, QAccessible::ObjectReorder);
      QAccessible::updateAccessibility(&event);
    };
    // This class is no QObject, so the tree serves as context of the connections. They are kept
    // because they would otherwise outlive this interface and call into it after its deletion.
    connections_ = {
        QObject::connect(m, &QAbstractItemModel::modelAboutToBeReset, tree, forget),
        QObject::connect(m, &QAbstractItemModel::modelReset, tree, changed),
        QObject::connect(m, &QAbstractItemModel::layoutChanged, tree, changed),
        QObject::connect(m, &QAbstractItemModel::rowsInserted, tree, changed),
        QObject::connect(m, &QAbstractItemModel::rowsRemoved, tree, changed),
        QObject::connect(m, &QAbstractItemModel::rowsMoved, tree, changed),
        QObject::connect(
            m, &QAbstractItemModel::dataChanged, tree,
            [this](const QModelIndex& from, const QModelIndex& to) { renamed(from, to); }),
        QObject::connect(tree, &QTreeView::expanded, tree,
                         [this](const QModelIndex& node) { opened_or_closed(node); }),
        QObject::connect(tree, &QTreeView::collapsed, tree,
                         [this](const QModelIndex& node) { opened_or_closed(node); }),
        // The window becoming active gives the tree the focus it kept, which
        // Qt tells of the tree itself, with no focus event to the tree; this
        // comes right after.
        QObject::connect(qApp, &QGuiApplication::focusWindowChanged, tree,
                         [this](QWindow* active) {
                           if (active && active == this->tree()->window()->windowHandle())
                             tell_current(this->tree());
                         }),
    };
  }
  // Disconnects first, so that no signal can reach the lambdas while the rows are being dropped.
  ~TreeAccessible() override {
    for (const QMetaObject::Connection& c : connections_) QObject::disconnect(c);
    forget_rows();
  }

  RecipeTree* tree() const { return static_cast<RecipeTree*>(widget()); }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    // With a node current, that node has the focus, not the tree around it.
    s.focused = truly_focused(tree()) && !shown(tree(), tree()->currentIndex());
    return s;
  }
  // Three outcomes: nullptr without the keyboard, the current node's row if it is shown, else the
  // tree itself. tell_current() sends its focus event to whatever this returns.
  QAccessibleInterface* focusChild() const override {
    if (!truly_focused(tree())) return nullptr;
    const QModelIndex current = tree()->currentIndex();
    if (shown(tree(), current)) return row(current);
    return const_cast<TreeAccessible*>(this);
  }

  int childCount() const override { return tree()->model()->rowCount(); }
  QAccessibleInterface* child(int index) const override {
    return row(tree()->model()->index(index, 0));
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return index_among(child, QModelIndex());
  }
  QAccessibleInterface* childAt(int x, int y) const override { return row_at({}, QPoint(x, y)); }

  // The interface of `node`, made once and kept until the tree's content
  // changes; nullptr for no node.
  QAccessibleInterface* row(const QModelIndex& node) const {
    // An index of another model would be cached under a key that means nothing here.
    if (!node.isValid() || node.model() != tree()->model()) return nullptr;
    // All columns of a row share one key, so a node cannot get two interfaces.
    const QModelIndex key = node.siblingAtColumn(0);
    // The cache holds ids, not pointers: if the registry no longer knows the id, the lookup gives
    // nullptr and a new interface replaces the entry below.
    if (auto it = rows_.constFind(key); it != rows_.cend())
      if (QAccessibleInterface* known = QAccessible::accessibleInterface(*it)) return known;
    auto* made = new RowAccessible(tree(), key);
    // Registering passes ownership to Qt; forget_rows() frees the interface through its id.
    rows_.insert(key, QAccessible::registerAccessibleInterface(made));
    return made;
  }

  // The child of `parent` at the screen point, or holding the node there.
  QAccessibleInterface* row_at(const QModelIndex& parent, const QPoint& global) const {
    // Finds the deepest node at the point, then climbs to the level asked for. Over a recipe, the
    // root as `parent` gives its top-level node, and that node as `parent` gives the category. A
    // node outside `parent`, or `parent` itself, climbs to an invalid index and yields nullptr.
    QModelIndex node = tree()->indexAt(tree()->viewport()->mapFromGlobal(global));
    while (node.isValid() && node.parent() != parent) node = node.parent();
    return row(node);
  }

 private:
  void forget_rows() {
    // The cache is emptied before anything is deleted, so it holds no id of an interface that is
    // already gone.
    const QHash<QModelIndex, QAccessible::Id> rows = std::exchange(rows_, {});
    for (QAccessible::Id id : rows) QAccessible::deleteAccessibleInterface(id);
  }

  void renamed(const QModelIndex& from, const QModelIndex& to) {
    if (!QAccessible::isActive()) return;
    // Both ends are included: rows 2 to 4 are three nodes. Those without a cached interface are
    // skipped, as no tool has been given one to hold a name for.
    for (int r = from.row(); r <= to.row(); ++r) {
      auto it = rows_.constFind(tree()->model()->index(r, 0, from.parent()));
      if (it == rows_.cend()) continue;
      if (QAccessibleInterface* iface = QAccessible::accessibleInterface(*it)) {
        QAccessibleEvent event(iface, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
      }
    }
  }

  void opened_or_closed(const QModelIndex& node) {
    if (!QAccessible::isActive() || !shown(tree(), node)) return;
    // The event carries which states changed, not their new values, so both flags are set whether
    // the node opened or closed; a listener reads the outcome from state().
    QAccessible::State change;
    change.expanded = true;
    change.collapsed = true;
    QAccessibleStateChangeEvent event(row(node), change);
    QAccessible::updateAccessibility(&event);
  }

  std::vector<QMetaObject::Connection> connections_;
  // Mutable because the const lookups fill it. The keys are plain indexes, valid just until the
  // structure changes, which is why each such signal clears it.
  mutable QHash<QModelIndex, QAccessible::Id> rows_;
};

QAccessibleInterface* RowAccessible::parent() const {
  TreeAccessible* owner = tree_ ? interface_of(tree_) : nullptr;
  if (!owner || !node_.isValid()) return nullptr;
  const QModelIndex up = node_.parent();
  // A top-level node has no parent index; its parent is the tree's interface.
  return up.isValid() ? owner->row(up) : owner;
}

QAccessibleInterface* RowAccessible::child(int index) const {
  // Tested against childCount(), so a closed node hands out no child even though the model has
  // rows for it.
  if (index < 0 || index >= childCount()) return nullptr;
  TreeAccessible* owner = interface_of(tree_);
  return owner ? owner->row(tree_->model()->index(index, 0, node_)) : nullptr;
}

int RowAccessible::indexOfChild(const QAccessibleInterface* child) const {
  if (childCount() == 0) return -1;
  return index_among(child, node_);
}

QAccessibleInterface* RowAccessible::childAt(int x, int y) const {
  if (childCount() == 0) return nullptr;
  TreeAccessible* owner = interface_of(tree_);
  return owner ? owner->row_at(node_, QPoint(x, y)) : nullptr;
}

// Asking Qt creates the interface through the factory if there is none yet. The result is nullptr
// if Qt holds one of another kind.
TreeAccessible* interface_of(RecipeTree* tree) {
  return dynamic_cast<TreeAccessible*>(QAccessible::queryAccessibleInterface(tree));
}

// Qt calls this for objects of other classes too; nullptr leaves those to the remaining factories.
// The name must include the namespace, as the meta-object reports it.
QAccessibleInterface* factory(const QString& class_name, QObject* object) {
  if (class_name != QLatin1String("savorin::RecipeTree")) return nullptr;
  if (auto* tree = qobject_cast<RecipeTree*>(object)) return new TreeAccessible(tree);
  return nullptr;
}

// Accepts nullptr so that callers can pass on the result of focusChild() or row() untested.
void tell(QAccessibleInterface* iface, QAccessible::Event what) {
  if (!iface) return;
  QAccessibleEvent event(iface, what);
  QAccessible::updateAccessibility(&event);
}

}  // namespace

// Must come after the tree's setModel(): the query below may build a TreeAccessible at once, and
// its constructor connects to the model.
void adopt(RecipeTree* tree) {
  // A static local, so the factory is installed once however many trees are made.
  static const bool installed = [] {
    QAccessible::installFactory(factory);
    return true;
  }();
  (void)installed;
  // An interface Qt made for the tree before the factory was there is
  // dropped; the next query makes this one.
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(tree);
  if (iface && !dynamic_cast<TreeAccessible*>(iface))
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}

void tell_current(RecipeTree* tree) {
  if (!QAccessible::isActive()) return;
  // Without the keyboard in the tree focusChild() gives nullptr and nothing is told.
  if (TreeAccessible* iface = interface_of(tree)) tell(iface->focusChild(), QAccessible::Focus);
}

void tell_focus_later(RecipeTree* tree) {
  if (!QAccessible::isActive()) return;
  QPointer<RecipeTree> target(tree);
  // The focus may have moved on, or the tree be gone, before this runs; the guarded pointer covers
  // the one, the fresh look in tell_current() the other.
  QMetaObject::invokeMethod(
      tree,
      [target] {
        if (target) tell_current(target.data());
      },
      Qt::QueuedConnection);
}

void tell_selection(RecipeTree* tree, const QItemSelection& selected,
                    const QItemSelection& deselected) {
  if (!QAccessible::isActive()) return;
  TreeAccessible* iface = interface_of(tree);
  if (!iface) return;
  // Removals are told before additions, so a listener following the events ends on the new
  // selection. Nodes inside closed branches are left out in both loops.
  for (const QModelIndex& node : deselected.indexes())
    if (shown(tree, node)) tell(iface->row(node), QAccessible::SelectionRemove);
  for (const QModelIndex& node : selected.indexes())
    if (shown(tree, node)) tell(iface->row(node), QAccessible::SelectionAdd);
}

}  // namespace savorin::tree_access
