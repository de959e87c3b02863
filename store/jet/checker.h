#pragma once

// A structural check of a Jet file, independent of the reading code paths
// where it can be: page types, the catalog, every table's definition, usage
// maps against the pages they claim, row offsets, row counts, long-value
// chains, and index entries against rows.

#include <cstdint>
#include <string>
#include <vector>

namespace jet {

class Env;
class Pager;

struct CatalogTable {
  std::string name;
  std::uint32_t tdef_page;
};

// Every table (system tables included) of the catalog MSysObjects, in
// catalog order. What cannot be read is added to `problems` when given.
std::vector<CatalogTable> catalog_tables(Pager& pager,
                                         std::vector<std::string>* problems = nullptr);

struct CheckReport {
  std::vector<std::string> problems;  // one sentence each, naming page and table
  std::vector<std::string> notes;     // oddities Access itself leaves; not problems
  int tables = 0;                     // tables of the catalog checked
  std::uint64_t rows = 0;             // live rows seen
  std::uint32_t pages = 0;            // pages in the file
  bool sound() const { return problems.empty(); }
};

// Checks `path` (".mdb" added to a name without an extension). Rolls back an
// interrupted change first, as every open does. Throws what an open throws
// (kFileMissing, kNotADatabase, kUnsupportedVersion, kWrongPassword, kLocked,
// kIoError); everything wrong inside the file is a problem in the report.
CheckReport check_database(const std::string& path, const std::string& password = "",
                           Env* env = nullptr);

}  // namespace jet
