#include "ui/main/recipe_tree.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>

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

void RecipeTree::focusInEvent(QFocusEvent* event) {
  if (!currentIndex().isValid() && parked_.isValid()) {
    as_input([&] { selectionModel()->setCurrentIndex(parked_, QItemSelectionModel::NoUpdate); });
  }
  parked_ = QPersistentModelIndex();
  QTreeView::focusInEvent(event);
}

void RecipeTree::focusOutEvent(QFocusEvent* event) {
  QTreeView::focusOutEvent(event);
  if (!currentIndex().isValid()) return;
  parked_ = currentIndex();
  as_input(
      [&] { selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate); });
}

void RecipeTree::keyPressEvent(QKeyEvent* event) {
  // Enter and Space on a node work as a click on it.
  const int key = event->key();
  const bool press = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
  if (press && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
      currentIndex().isValid()) {
    event->accept();
    emit node_clicked(currentIndex());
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
