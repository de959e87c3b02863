#pragma once

// What the recipe store needs from the window and from the user. The store is
// free of any toolkit: the main window implements RecipeView, the window
// runtime implements Dialogs, and tests answer both from a script.

#include <memory>
#include <string>

#include "store/tree_content.h"

namespace savorin {

// Message box button and icon flags, and answers, as the program's texts use
// them: 0 is OK only; 276 is Yes/No with the stop icon and No as the default.
enum MsgBoxFlags : int {
  kOkOnly = 0,
  kYesNo = 4,
  kCritical = 16,
  kDefaultButton2 = 256,
};
enum MsgBoxResult : int { kOk = 1, kYes = 6, kNo = 7 };

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // Modal message box. An empty title shows the application title "Savorin".
  // The prompt may hold CR LF line breaks. Returns kOk, kYes or kNo.
  virtual int msg_box(const std::string& prompt, int buttons = kOkOnly,
                      const std::string& title = "") = 0;
  // Modal input box with an empty default answer. Returns the typed text, or
  // empty text on Cancel.
  virtual std::string input_box(const std::string& prompt, const std::string& title) = 0;
};

// The tree and the four recipe fields of the main window.
class RecipeView {
 public:
  virtual ~RecipeView() = default;

  // Binds the four tree images (1 root, 2 closed book, 3 open book, 4 page).
  virtual void tree_bind_images() = 0;
  // Replaces every node of the tree by those of `tree` (none selected; an
  // empty tree when it has no root). The tree reads `tree` until the next
  // tree_show; it never changes.
  virtual void tree_show(std::shared_ptr<const TreeContent> tree) = 0;
  // Expands the node's ancestors and scrolls it into view.
  virtual void tree_ensure_visible(TreeNode node) = 0;

  // The recipe fields Text1..Text4 by index 0..3.
  virtual std::string field_text(int index) const = 0;
  virtual void set_field_text(int index, const std::string& text) = 0;
  virtual void set_fields_locked(bool locked) = 0;
};

}  // namespace savorin
