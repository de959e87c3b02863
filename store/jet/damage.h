#pragma once

// Damage a file shows to an open: enough to refuse every change and to say
// which tables are affected, without the checker's full reading.

#include <cstdint>
#include <string>
#include <vector>

namespace jet {

class Database;
class Pager;
struct TableDefinition;

struct KnownDamage {
  std::string what;                 // the first damage found, as a sentence; empty: none
  std::vector<std::string> tables;  // the tables it touches, in catalog order
  bool any() const { return !what.empty(); }
};

// What `db`'s file shows of being cut short or of tables pointing past its
// end. Reading it costs what a change's first check does (the definitions
// and usage maps, read once per state of the file).
KnownDamage known_damage(Database& db);

// What of `def`'s structures reaches past page `end` (a file cut short) or
// cannot be read, as a phrase after the table's name; "" when nothing does.
// Without `own_maps`, only the page maps of its indexes and long values.
std::string reaches_past(Pager& pager, const TableDefinition& def, std::uint32_t end,
                         bool own_maps = true);

}  // namespace jet
