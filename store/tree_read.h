#pragma once

// Reading the tree's content from an open database, as the fills do: the
// root, every category (tables minus the skipped system names and a table
// named like the root's key, in the engine's order) and, with recipes, each
// category's names in table order, trimmed (null gives empty text).
//
// Failure modes: stop mode until the first category recordset is open, then
// tolerant (a failing step is skipped and its category noted as unreadable).
// Uses only the database it is given, so it may run on another thread with a
// Database of its own.

#include <atomic>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "store/jet/database.h"
#include "store/tree_content.h"

namespace savorin {

struct TreeRead {
  // What was read; after a stop-mode failure, what was read before it.
  std::shared_ptr<TreeContent> content;
  // The stop-mode failure, when there was one.
  std::exception_ptr failure;
  // The file's state that `content`, recipes included, matches exactly: set
  // for a read with recipes when nothing was skipped, no change was
  // committed while reading, and every category's bookmarks ascend.
  std::optional<jet::CommitMark> mark;
  // `stop` was raised: the content is incomplete.
  bool stopped = false;
};

// Whether a table is shown as a category: not one of the skipped system
// tables, and not named like the root's key (its node cannot be added).
bool is_category_table(const std::string& name);

// `rs` receives each category recordset as it is opened (the fill's `rs`).
// `stop`, when given, is polled; raising it ends the read early.
TreeRead read_tree(jet::Database& db, bool with_recipes, std::unique_ptr<jet::Recordset>& rs,
                   const std::atomic<bool>* stop = nullptr);

}  // namespace savorin
