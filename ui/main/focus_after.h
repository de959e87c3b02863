#pragma once

// Where the focus goes after a command, so that the work goes on from there:
// the recipe just saved chosen in the tree, the tree after a cancel.

#include <QModelIndex>
#include <QtGlobal>
#include <string>

class QMenu;

namespace savorin {

class RecipeTree;

// The tree's node of the recipe `name` (trimmed) of `category`; `last` picks
// the last recipe of that name (one just added) rather than the first. With
// `name` empty, the category itself. Invalid when the tree does not hold it.
QModelIndex node_in_tree(const RecipeTree* tree, const std::string& category,
                         const std::string& name, bool last = false);

// The tree takes the focus, its place on that node (in view, not shown: the
// fields stay as the command left them, and Enter or a screen reader's
// select shows it).
void focus_in_tree(RecipeTree* tree, const std::string& category, const std::string& name,
                   bool last = false);

// While the tree shows the categories alone for choosing one: the tree
// tells what to choose (a screen reader says it), and with `focus` takes the
// focus, `what` in the user's language. An empty `what` ends it.
inline constexpr char kChooseCategoryToDelete[] = QT_TRANSLATE_NOOP(
    "savorin::focus", "Choose the category to delete, then press Delete a Category.");
inline constexpr char kChooseCategoryToAdd[] =
    QT_TRANSLATE_NOOP("savorin::focus", "Choose the category of the new recipe.");
void ask_for_category(RecipeTree* tree, const char* what, bool focus);

// A menu opened by a key: its first item that can be chosen is highlighted,
// ready for Enter.
void highlight_first_item(QMenu* menu);

}  // namespace savorin
