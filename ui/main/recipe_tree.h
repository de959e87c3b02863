#pragma once

// The tree `Tv`: a tree view over RecipeTreeModel. Raises node_clicked for a
// click on a node, for a node reached with the keyboard or pressed with Enter
// or Space, for a node a screen reader's action shows or chooses (see
// recipe_tree_accessible.h), and for any other selection of one node that is
// not the program's own, never for a change made by the program.

#include <QModelIndex>
#include <QTreeView>

#include "ui/main/recipe_tree_model.h"

namespace savorin {

class RecipeTree : public QTreeView {
  Q_OBJECT

 public:
  explicit RecipeTree(QWidget* parent);

  RecipeTreeModel* tree_model() const { return model_; }
  // Makes `node` the chosen node, its ancestors open and it in view, as the
  // program does it: no node_clicked.
  void choose(const QModelIndex& node);
  // Puts the keyboard's place on `node` (opened to and in view) without
  // choosing it: Enter or Space then chooses it. No node_clicked.
  void point_at(const QModelIndex& node);
  // The chosen node. While the tree has no focus it has no current node
  // (a screen reader would take that node for the focus); the chosen one
  // is kept and becomes current again with the focus.
  QModelIndex chosen() const;
  // As Enter or Space on `node`: it becomes the chosen node and node_clicked
  // is raised for it. A screen reader's "Show recipe" comes here too.
  void press(const QModelIndex& node);

 signals:
  void node_clicked(const QModelIndex& node);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  // Screen readers are told of these by the tree's own interface.
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

 private:
  // Selection the user makes with the mouse or keys is handled by the click
  // and key rules; any other that picks one node came through accessibility.
  void on_selection_changed();
  template <typename Handler>
  void as_input(Handler&& handler);

  RecipeTreeModel* model_;
  int input_depth_ = 0;
  QPersistentModelIndex parked_;  // the chosen node while the focus is elsewhere
  bool focus_arriving_ = false;   // the focus event tells the current node itself
};

}  // namespace savorin
