#pragma once

#include "tools/savorin-db/commands.h"

namespace savorin_db {

// recover DAMAGED NEW [--password P]
int cmd_recover(const Args& args);

}  // namespace savorin_db
