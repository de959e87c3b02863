#include "ui/main/recipe_tree.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>

#include "ui/main/recipe_tree_accessible.h"
#include "ui/main/recipe_tree_delegate.h"

namespace savorin {

RecipeTree::RecipeTree(QWidget* parent) : QTreeView(parent), model_(new RecipeTreeModel(this)) {
  setModel(model_);
  setHeaderHidden(true);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
  // Selecting items rather than rows: an accessibility tool's select action
  // then acts on the node it names, not on the row of that number among all.
  setSelectionBehavior(QAbstractItemView::SelectItems);
  // Every node is one line of the same font: no row needs measuring.
  setUniformRowHeights(true);
  setIconSize(QSize(16, 16));
  setItemDelegate(new RecipeTreeDelegate(this));
  connect(this, &QTreeView::clicked, this, [this](const QModelIndex& index) {
    if (index.isValid()) emit node_clicked(index);
  });
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { on_selection_changed(); });
  tree_access::adopt(this);
}

template <typename Handler>
void RecipeTree::as_input(Handler&& handler) {
  ++input_depth_;
  try {
    handler();
  } catch (...) {
    --input_depth_;
    throw;
  }
  --input_depth_;
}

void RecipeTree::choose(const QModelIndex& node) {
  if (!node.isValid()) return;
  for (QModelIndex p = node.parent(); p.isValid(); p = p.parent()) expand(p);
  // Counted as input, so the selection it makes raises no click.
  as_input([&] {
    if (hasFocus()) {
      setCurrentIndex(node);
    } else {
      selectionModel()->select(node, QItemSelectionModel::ClearAndSelect);
      parked_ = node;
    }
  });
  scrollTo(node);
}

void RecipeTree::point_at(const QModelIndex& node) {
  if (!node.isValid()) return;
  for (QModelIndex p = node.parent(); p.isValid(); p = p.parent()) expand(p);
  as_input([&] {
    if (hasFocus()) {
      selectionModel()->setCurrentIndex(node, QItemSelectionModel::NoUpdate);
    } else {
      parked_ = node;
    }
  });
  scrollTo(node);
}

QModelIndex RecipeTree::chosen() const {
  return currentIndex().isValid() ? currentIndex() : QModelIndex(parked_);
}

void RecipeTree::press(const QModelIndex& node) {
  if (!node.isValid()) return;
  const QPersistentModelIndex pressed(node);
  choose(pressed);
  if (pressed.isValid()) emit node_clicked(pressed);
}

void RecipeTree::focusInEvent(QFocusEvent* event) {
  focus_arriving_ = true;
  if (!currentIndex().isValid() && parked_.isValid()) {
    as_input([&] { selectionModel()->setCurrentIndex(parked_, QItemSelectionModel::NoUpdate); });
  }
  parked_ = QPersistentModelIndex();
  QTreeView::focusInEvent(event);
  focus_arriving_ = false;
  // Qt tells a move of the focus within the window after this event: the
  // current node is told after it. Coming with the window (or back from a
  // popup menu), the focus is told when the window is the active one.
  const Qt::FocusReason reason = event->reason();
  if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
    tree_access::tell_focus_later(this);
}

void RecipeTree::focusOutEvent(QFocusEvent* event) {
  QTreeView::focusOutEvent(event);
  if (!currentIndex().isValid()) return;
  parked_ = currentIndex();
  as_input(
      [&] { selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate); });
}

// Qt's tree view tells these to its own accessible interface, by numbers
// that count its hidden header; the rest of what it does is the base's.
void RecipeTree::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QAbstractItemView::currentChanged(current, previous);
  if (!focus_arriving_) tree_access::tell_current(this);
}

void RecipeTree::selectionChanged(const QItemSelection& selected,
                                  const QItemSelection& deselected) {
  QAbstractItemView::selectionChanged(selected, deselected);
  tree_access::tell_selection(this, selected, deselected);
}

void RecipeTree::keyPressEvent(QKeyEvent* event) {
  // Enter and Space on a node work as a click on it.
  const int key = event->key();
  const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
  if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
      currentIndex().isValid()) {
    event->accept();
    press(currentIndex());
    return;
  }
  const QPersistentModelIndex before = currentIndex();
  as_input([&] { QTreeView::keyPressEvent(event); });
  const QModelIndex after = currentIndex();
  if (after.isValid() && after != before) emit node_clicked(after);
}

void RecipeTree::mousePressEvent(QMouseEvent* event) {
  as_input([&] { QTreeView::mousePressEvent(event); });
}

void RecipeTree::mouseMoveEvent(QMouseEvent* event) {
  as_input([&] { QTreeView::mouseMoveEvent(event); });
}

void RecipeTree::mouseReleaseEvent(QMouseEvent* event) {
  as_input([&] { QTreeView::mouseReleaseEvent(event); });
}

void RecipeTree::mouseDoubleClickEvent(QMouseEvent* event) {
  as_input([&] { QTreeView::mouseDoubleClickEvent(event); });
}

void RecipeTree::on_selection_changed() {
  if (input_depth_ > 0 || QApplication::mouseButtons() != Qt::NoButton) return;
  const QModelIndexList selected = selectionModel()->selectedIndexes();
  if (selected.size() != 1) return;
  const QModelIndex chosen = selected.front();
  // Keyboard moves go on from the chosen node.
  as_input([&] { selectionModel()->setCurrentIndex(chosen, QItemSelectionModel::NoUpdate); });
  emit node_clicked(chosen);
}

}  // namespace savorin
