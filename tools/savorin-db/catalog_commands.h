#pragma once

// create, add-category, drop-table: making databases and their tables.

#include "tools/savorin-db/commands.h"

namespace savorin_db {

int cmd_create(const Args& args);
int cmd_add_category(const Args& args);
int cmd_drop_table(const Args& args);

}  // namespace savorin_db
