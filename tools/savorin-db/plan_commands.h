#pragma once

// plan, shopping-list: the meal plan beside a book, and the list made from it.

#include "tools/savorin-db/commands.h"

namespace savorin_db {

int cmd_plan(const Args& args);
int cmd_shopping_list(const Args& args);

}  // namespace savorin_db
