/*
 * Gives the main window its command shortcuts and the key paths between the find field and the
 * recipe tree. Shortcuts run by clicking the matching button, so a command that is hidden or
 * disabled there cannot be reached by key either. One event filter watches both widgets and picks
 * its handler by the widget that got the key; returning true swallows the key, false leaves it to
 * the widget.
 */
#include "ui/main/shortcuts.h"

#include <QEvent>
#include <QKeyEvent>
#include <QShortcut>
#include <string>

#include "ui/main/find_controller.h"
#include "ui/main/focus_after.h"
#include "ui/main/main_window.h"
#include "ui/main/messages.h"
#include "ui/main/runtime.h"

namespace savorin {

namespace {

const CommandKey kKeys[] = {
    {QKeySequence(Qt::CTRL | Qt::Key_N), {"add", nullptr}, "Add a recipe (Ctrl+N)"},
    {QKeySequence(Qt::CTRL | Qt::Key_E), {"Edit", nullptr}, "Edit the shown recipe (Ctrl+E)"},
    {QKeySequence(Qt::CTRL | Qt::Key_S), {"Save", "saveedited"}, "Save the recipe (Ctrl+S)"},
    {QKeySequence(Qt::CTRL | Qt::Key_P), {"print", nullptr}, "Print the shown recipe (Ctrl+P)"},
    {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N),
     {"xpcmdbutton2", nullptr},
     "Add a category (Ctrl+Shift+N)"},
};

bool plain(const QKeyEvent* k, Qt::KeyboardModifiers also = Qt::NoModifier) {
  // The keypad flag is ignored so that Enter on the number pad counts as plain, while Ctrl+Down
  // keeps its Ctrl bit and does not.
  return (k->modifiers() & ~(Qt::KeypadModifier | also)) == Qt::NoModifier;
}

class KeyPaths : public QObject {
 public:
  // The window is the parent, so the filter is destroyed with it and window_ needs no check.
  explicit KeyPaths(main& window) : QObject(&window), window_(window) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(event);
    if (watched == window_.control("Find")) return from_find(k);
    if (watched == window_.Tv()) return in_tree(k);
    return false;
  }

 private:
  // Down goes to the tree; Enter goes there and shows the node.
  bool from_find(QKeyEvent* k) {
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (!plain(k) || (k->key() != Qt::Key_Down && !enter)) return false;
    RecipeTree* tree = window_.Tv();
    // Tries the first search result, then the tree's chosen node, then its first row. With an
    // empty tree the key stays with the field.
    QModelIndex target = first_result();
    if (!target.isValid()) target = tree->chosen();
    if (!target.isValid()) target = tree->model()->index(0, 0);
    if (!target.isValid()) return false;
    tree->setFocus(Qt::OtherFocusReason);
    tree->point_at(target);
    if (enter) window_.Tv_NodeClick(target);
    return true;
  }

  bool in_tree(QKeyEvent* k) {
    RecipeTree* tree = window_.Tv();
    const QModelIndex current = tree->currentIndex();
    if (k->key() == Qt::Key_Up && plain(k)) {
      const bool at_top = !current.isValid() || !current.parent().isValid();
      // During a search the first found recipe counts as the top too: Down from the field lands
      // there, so Up leads back.
      if (!at_top && !(window_.finder().searching() && current == first_result())) return false;
      QWidget* find = window_.control("Find");
      find->setFocus(Qt::OtherFocusReason);
      return true;
    }
    if (k->key() == Qt::Key_Delete && plain(k)) {
      delete_from_tree(current);
      return true;
    }
    return false;
  }

  QModelIndex first_result() const {
    if (!window_.finder().searching()) return {};
    const TreeContent* content = window_.Tv()->tree_model()->content();
    if (!content || !content->with_recipes || content->categories.empty() ||
        content->categories.front()->recipes.empty())
      return {};
    return window_.Tv()->tree_model()->index_of({0, 0});
  }

  void delete_from_tree(const QModelIndex& node) {
    const bool recipe = node.isValid() && node.parent().isValid() &&
                        node.data(RecipeTreeModel::kKeyRole).toString().isEmpty();
    if (!recipe) return;
    // Names are copied now because the node may be gone after the deletion, when the category is
    // still needed for the focus.
    const std::string name = node.data(Qt::DisplayRole).toString().toStdString();
    const std::string category = node.parent().data(Qt::DisplayRole).toString().toStdString();
    const std::string prompt = "Delete the recipe \"" + name + "\" from " + category + "?";
    if (runtime::dialogs().msg_box(prompt, kYesNo | messages::kQuestion | kDefaultButton2,
                                   kDeleteFromTreeTitle) != kYes)
      return;
    // The Delete button deletes the shown recipe: show this one first.
    const RecipeState& st = window_.store().state();
    // The state is read again after the click, so st must refer to the live state. If the click
    // did not bring up this recipe, nothing is deleted.
    if (st.selRecipe != name || st.selRecipeCategory != category) window_.Tv_NodeClick(node);
    if (st.selRecipe == name && st.selRecipeCategory == category) window_.delete_Click();
    focus_in_tree(window_.Tv(), category, "");
  }

  main& window_;
};

}  // namespace

std::span<const CommandKey> command_keys() {
  return kKeys;
}

void install_shortcuts(main& window) {
  for (const CommandKey& c : kKeys) {
    auto* shortcut = new QShortcut(c.keys, &window);
    shortcut->setContext(Qt::WindowShortcut);
    // Capturing c by reference works because kKeys has static storage and outlives the loop.
    QObject::connect(shortcut, &QShortcut::activated, &window, [&window, &c] {
      for (const char* name : c.controls) {
        QWidget* button = name ? window.control(name) : nullptr;
        // For Ctrl+S, a hidden or disabled "Save" is passed over and "saveedited" is tried next;
        // if neither can be used, the key does nothing.
        if (!button || !button->isVisibleTo(&window) || !button->isEnabled()) continue;
        // As a click of the button: its Click runs the command.
        QMetaObject::invokeMethod(button, "Click", Qt::DirectConnection);
        return;
      }
    });
    for (const char* name : c.controls)
      if (QWidget* button = name ? window.control(name) : nullptr)
        button->setToolTip(QString::fromLatin1(c.tooltip));
  }
  auto* paths = new KeyPaths(window);
  window.control("Find")->installEventFilter(paths);
  window.Tv()->installEventFilter(paths);
}

}  // namespace savorin
