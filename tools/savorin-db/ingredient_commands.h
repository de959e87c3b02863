#pragma once

#include "tools/savorin-db/commands.h"

namespace savorin_db {

// parse-ingredients [--json]: each line of standard input read as an ingredient line.
int cmd_parse_ingredients(const Args& args);

// scale FILE CATEGORY NAME SERVINGS [--from N] [--units U]: a recipe's ingredient
// lines for SERVINGS, one a line; lines that cannot be read come out as stored.
int cmd_scale(const Args& args);

}  // namespace savorin_db
