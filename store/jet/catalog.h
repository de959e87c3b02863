#pragma once

// The catalog: the rows of MSysObjects (table definition on page 2) that name
// tables. Each table's Id is the page of its definition.

#include <cstdint>
#include <string>
#include <vector>

namespace jet {

class Pager;

constexpr std::uint32_t kCatalogPage = 2;
constexpr int kObjectTypeTable = 1;
// MSysObjects.Flags bits that mark system tables.
constexpr std::uint32_t kObjectFlagSystem = 0x80000002;

struct CatalogEntry {
  std::string name;
  std::uint32_t tdef_page = 0;  // MSysObjects.Id
  std::uint32_t parent_id = 0;
  std::int32_t flags = 0;
  bool is_system() const { return (static_cast<std::uint32_t>(flags) & kObjectFlagSystem) != 0; }
};

// Every table of the catalog (local tables, not links), ordered by name
// ignoring case, ties in catalog order. Throws kDamaged.
std::vector<CatalogEntry> read_catalog(Pager& pager);

// ASCII-case-insensitive name order (what Access shows).
bool name_less(const std::string& a, const std::string& b);
bool name_equal(const std::string& a, const std::string& b);

}  // namespace jet
