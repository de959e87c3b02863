#pragma once

// The store's own changes since the tree was read, brought into the tree's
// content instead of reading every table again. The file's commit marks
// decide whether that is exact: each change must have begun from the state
// the one before it left, and the file must still be in the state the last
// one left; otherwise another program changed the file too and the tree is
// read again.

#include <memory>
#include <string>
#include <vector>

#include "store/jet/database.h"
#include "store/tree_content.h"

namespace savorin {

struct TreeChange {
  enum class Kind { kAddRecipe, kUpdateRecipe, kDeleteRecipe, kCreateCategory, kDeleteCategory };
  Kind kind;
  // The table as the engine names it; for a new category, its name.
  std::string table;
  // The record added, updated or deleted.
  jet::Bookmark bookmark = 0;
  // The recipe's name as the tree shows it (add, update).
  std::string name;
  jet::Database::ChangeMarks marks;
};

// `tree`, which matches the file's state `mark`, brought forward by
// `changes` to the state `now`, its categories in the order of `tables` (the
// engine's list of tables now). nullptr when that cannot be known exactly: a
// change did not begin where the one before it ended, `now` is not where the
// last one ended, or the content disagrees with a change or with `tables`.
std::shared_ptr<TreeContent> apply_changes(const TreeContent& tree, const jet::CommitMark& mark,
                                           const std::vector<TreeChange>& changes,
                                           const jet::CommitMark& now,
                                           const std::vector<std::string>& tables);

}  // namespace savorin
