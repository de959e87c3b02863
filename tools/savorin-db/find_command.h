#pragma once

#include "tools/savorin-db/commands.h"

namespace savorin_db {

// find FILE WORDS...: prints "category<TAB>name" of every recipe holding all
// the words (the search's rules), in the tree's order.
int cmd_find(const Args& args);

}  // namespace savorin_db
