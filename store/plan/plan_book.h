#pragma once

// What the plan reads of the book: which recipes are there and their
// ingredients. The book is only ever opened for reading here, so that no
// planning changes a byte of it.

#include <memory>
#include <optional>
#include <string>

#include "store/tree_content.h"

namespace savorin::plan {

// The categories and recipe names of the book at `book_path`. Throws
// jet::Error when it cannot be opened.
std::shared_ptr<const TreeContent> read_book_tree(const std::string& book_path,
                                                  const std::string& connect);

}  // namespace savorin::plan
