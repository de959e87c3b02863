#pragma once

// The main window's keys beyond the Tab order: a shortcut for each command
// (listed in its button's tooltip), Down and Enter from the find field into
// the tree and Up back, and Delete on a recipe in the tree, which asks first.

#include <QKeySequence>
#include <span>

namespace savorin {

class main;

struct CommandKey {
  QKeySequence keys;
  // The buttons it presses: the first of them shown (Save, else Save Edited).
  const char* controls[2];
  const char* tooltip;
};
std::span<const CommandKey> command_keys();

// The question Delete in the tree asks before it deletes.
inline constexpr char kDeleteFromTreeTitle[] = "Delete Recipe";

// Installs the keys on `window`, for as long as it lives.
void install_shortcuts(main& window);

}  // namespace savorin
