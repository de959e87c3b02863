#pragma once

// The tree `Tv` as a screen reader meets it: a tree whose nodes are tree
// items nested as they are shown (a closed node has no children), each
// named by its text, selected, expanded or collapsed, and focused only while
// the tree really has the keyboard (no popup menu open over it). A recipe's
// item offers "Show recipe", a category's "Choose category", and nodes with
// children "Expand" or "Collapse"; the first two work exactly as Enter on
// the node (RecipeTree::press).
//
// Qt's own item view interface numbers the nodes with its hidden header
// counted in; the tree tells its focus and selection changes through the
// functions below instead. They do nothing while accessibility is off.

class QItemSelection;
class QModelIndex;

namespace savorin {

class RecipeTree;

namespace tree_access {

// Gives `tree` this interface; call once the tree has its model.
void adopt(RecipeTree* tree);

// The current node changed: a screen reader follows it while the tree has
// the keyboard.
void tell_current(RecipeTree* tree);
// The focus came to the tree from another control of its window: the
// current node, or the tree itself, is told focused once the focus change
// is complete. (The window becoming active, or its popup menu closing, is
// followed by the interface itself.)
void tell_focus_later(RecipeTree* tree);
void tell_selection(RecipeTree* tree, const QItemSelection& selected,
                    const QItemSelection& deselected);

}  // namespace tree_access
}  // namespace savorin
