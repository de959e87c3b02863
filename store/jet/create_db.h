#pragma once

// New, empty Jet 4 databases as the Jet engine itself makes them: the header
// page, the free-page map, the system tables MSysObjects, MSysACEs,
// MSysQueries and MSysRelationships with their columns and indexes, and the
// catalog rows of the Tables, Databases and Relationships containers and of
// MSysDb with their access rights. The public entry is CreateDatabase
// (database.h).

#include <cstdint>
#include <string>
#include <vector>

namespace jet {

// The page images of a new database whose creation date is `created` (days
// since 1899-12-30), before its catalog rows are added: pages 0 to 13.
std::vector<std::vector<std::uint8_t>> new_database_pages(double created,
                                                          const std::string& password);

}  // namespace jet
