#pragma once

// check, import, update, delete: verifying and changing a database.

#include "tools/savorin-db/commands.h"

namespace savorin_db {

int cmd_check(const Args& args);
int cmd_import(const Args& args);
int cmd_update(const Args& args);
int cmd_delete(const Args& args);

}  // namespace savorin_db
