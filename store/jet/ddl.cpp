/*
 * Creates and drops tables by editing pages through the Pager, and keeps index entries in step
 * with the rows they point at. create_table and drop_table each open a DatabaseImpl::Change, read
 * the catalog into a Catalog, check the request, edit pages, and only then commit and reload the
 * catalog. A system-table row is inserted before add_index_entries runs, because the entry needs
 * the row's slot; on deletion remove_index_entries runs before the row goes. Adding, removing and
 * checking for duplicates all rest on the key bytes from row_index_key, which reach the index tree
 * through PagerIndexPages.
 */
#include "store/jet/ddl.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <set>

#include "store/jet/catalog.h"
#include "store/jet/database_impl.h"
#include "store/jet/error.h"
#include "store/jet/field_values.h"
#include "store/jet/index_key.h"
#include "store/jet/index_page.h"
#include "store/jet/pager.h"
#include "store/jet/row.h"
#include "store/jet/table_def.h"
#include "store/jet/table_def_write.h"
#include "store/jet/table_rows.h"
#include "store/jet/usage_map.h"
#include "store/jet/value_text.h"

namespace jet {
namespace {

// MSysObjects ids of the top containers.
constexpr std::int32_t kRootContainerId = 0x0F000000;
// Used when no row under the root container is named Tables; Catalog replaces it with the id it
// finds.
constexpr std::int32_t kDefaultTablesContainerId = 0x0F000001;
// The one sort value for which text key columns are encoded here; key_column_supported turns down
// the rest.
constexpr std::uint16_t kGeneralSortOrder = 0x0409;
// The container's ACE that stands for whoever creates an object; it is not
// handed down as it is.
constexpr std::int32_t kCreatorAcm = 0x000F00FE;
// Stands in for a text field whose Size is 0.
constexpr int kDefaultTextSize = 255;

// Quotes a code point as UTF-8 for an error message. U+00E9, for example, takes the two-byte
// branch: 0xC0 | 3 gives 0xC3 and 0x80 | 0x29 gives 0xA9.
std::string describe_char(char32_t c) {
  if (c == U'\uFFFD') return "a character that is not valid text";
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (c >> 18));
    s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return "\"" + s + "\"";
}

[[noreturn]] void invalid(const std::string& why) {
  throw Error(ErrorCode::kInvalidName, why);
}

// ----------------------------------------------------------------- row values

const ColumnDef& column_named(const TableDefinition& def, const std::string& name) {
  // The match is exact, case included. The reference handed back points into def.columns, which
  // index_of depends on.
  for (const auto& c : def.columns) {
    if (c.name == name) return c;
  }
  throw_damaged("table definition on page " + std::to_string(def.page) + " has no column " + name);
}

// Works by pointer distance, so col must be an element of this very def.columns; a copy of the
// column would give a meaningless position.
std::size_t index_of(const TableDefinition& def, const ColumnDef& col) {
  return static_cast<std::size_t>(&col - def.columns.data());
}

// A null or a value that is not four bytes long reads as 0, so callers cannot tell either from a
// stored 0.
std::int32_t as_long(const FieldValue& v) {
  if (v.null || v.bytes.size() != 4) return 0;
  return static_cast<std::int32_t>(get_u32(v.bytes.data()));
}

std::optional<std::string> as_text(const Format& f, const FieldValue& v) {
  if (v.null) return std::nullopt;
  return decode_text(f.version, Bytes(v.bytes.data(), v.bytes.size()));
}

// Jet 3 text for its key: the bytes code page 1252 leaves undefined become
// the C1 code points of the same number (which have keys of their own), not
// the "?" a reader shows.
std::optional<std::string> key_text(const Format& f, const FieldValue& v) {
  if (v.null || f.version != 3) return as_text(f, v);
  std::string out;
  for (std::uint8_t b : v.bytes) {
    // Each of these bytes becomes the two-byte UTF-8 form of the same number: 0x81 turns into C2
    // 81, which is U+0081.
    if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D) {
      out += static_cast<char>(0xC2);
      out += static_cast<char>(b);
    } else {
      out += utf8_from_cp1252(Bytes(&b, 1));
    }
  }
  return out;
}

// ----------------------------------------------------------------- index upkeep

class PagerIndexPages : public IndexPages {
 public:
  // A used_pages with page 0 means that no usage map is kept for the tree; allocate and release
  // then skip the bookkeeping.
  PagerIndexPages(Pager& pager, RowPointer used_pages) : pager_(pager), used_pages_(used_pages) {}
  ByteVector read(std::uint32_t n) override {
    PageRef p = pager_.page(n);
    // Returns a copy, so the index code can edit its image freely; the page changes only through
    // write.
    return *p;
  }
  void write(std::uint32_t n, const ByteVector& image) override { pager_.modify(n) = image; }
  // Records the new page in the index's usage map, which drop_table later reads to find the pages
  // to free.
  std::uint32_t allocate() override {
    const std::uint32_t n = allocate_page(pager_);
    if (used_pages_.page != 0) UsageMap::read(pager_, used_pages_).set(pager_, n, true);
    return n;
  }
  // Undoes allocate: the bit is cleared as well as the page freed, or the map would go on claiming
  // a page that may be given to something else.
  void release(std::uint32_t n) override {
    if (used_pages_.page != 0) UsageMap::read(pager_, used_pages_).set(pager_, n, false);
    free_page(pager_, n);
  }

 private:
  Pager& pager_;
  RowPointer used_pages_;
};

// Types whose stored bytes go to append_fixed_key as they are; text takes the other path in
// row_index_key.
bool numeric_key(ColumnType t) {
  switch (t) {
    case ColumnType::kByte:
    case ColumnType::kInteger:
    case ColumnType::kLong:
    case ColumnType::kCurrency:
    case ColumnType::kSingle:
    case ColumnType::kDouble:
    case ColumnType::kDateTime:
      return true;
    default:
      return false;
  }
}

bool key_column_supported(const Format& f, const TableDefinition& def, const ColumnDef& c) {
  if (numeric_key(c.type)) return true;
  if (c.type != ColumnType::kText) return false;
  // The text's sort order is the column entry's misc field (Jet 3: at 9).
  const std::uint32_t at = c.entry_offset + (f.version == 3 ? 9 : f.col_misc_offset);
  // The offset comes from the definition itself, so an entry that runs past the raw bytes counts
  // as unsupported instead of being read out of bounds.
  if (at + 2 > def.raw.size()) return false;
  const std::uint16_t sort = get_u16(def.raw.data() + at);
  return sort == kGeneralSortOrder;
}

// Index columns refer to a column by its number, which need not be its position in def.columns.
// Null means the definition has no such column.
const ColumnDef* column_by_num(const TableDefinition& def, std::uint16_t num) {
  for (const auto& c : def.columns) {
    if (c.col_num == num) return &c;
  }
  return nullptr;
}

constexpr std::uint8_t kIndexUnique = 0x01;
constexpr std::uint8_t kIndexIgnoreNulls = 0x02;

}  // namespace

std::optional<ByteVector> row_index_key(const Format& f, const TableDefinition& def,
                                        const RealIndex& ix,
                                        const std::vector<FieldValue>& values) {
  // The key is the pieces of the index's columns joined in index order, each encoded for its own
  // ascending or descending direction.
  ByteVector key;
  for (const IndexColumn& ic : ix.columns) {
    const ColumnDef* c = column_by_num(def, ic.col_num);
    if (!c || !key_column_supported(f, def, *c)) {
      throw Error(ErrorCode::kUnsupported,
                  "This table has an index this program cannot keep up to date.");
    }
    // values must run parallel to def.columns; at() throws if the row has fewer values than that.
    const FieldValue& v = values.at(index_of(def, *c));
    if (numeric_key(c->type)) {
      // An empty optional tells the encoder that the value is null, which keeps it apart from a
      // value that is zero.
      std::optional<ByteVector> stored;
      if (!v.null) stored = v.bytes;
      append_fixed_key(key, static_cast<std::uint8_t>(c->type), stored, ic.ascending);
    } else {
      auto text = key_text(f, v);
      // One character without a key spoils the whole key, so nothing partial is returned. A null
      // text skips this test and is encoded as null.
      if (text && first_unkeyed_char(f.version, *text)) return std::nullopt;
      append_text_key(key, f.version, text, ic.ascending);
    }
  }
  return key;
}

namespace {

// Null in any key column; in all of them.
std::pair<bool, bool> key_nulls(const TableDefinition& def, const RealIndex& ix,
                                const std::vector<FieldValue>& values) {
  // For the values (null, 5) this gives any = true and all = false. An index without columns would
  // leave all = true.
  bool any = false, all = true;
  for (const IndexColumn& ic : ix.columns) {
    const ColumnDef* c = column_by_num(def, ic.col_num);
    // A column missing from the definition counts as null here, whereas row_index_key throws for
    // it.
    const bool null = !c || values.at(index_of(def, *c)).null;
    any = any || null;
    all = all && null;
  }
  return {any, all};
}

}  // namespace

bool can_maintain_indexes(const Format& f, const TableDefinition& def) {
  // Reads only the definition, so callers can ask before they change a page. A table without
  // indexes passes.
  for (const RealIndex& ix : def.real_indexes) {
    for (const IndexColumn& ic : ix.columns) {
      const ColumnDef* c = column_by_num(def, ic.col_num);
      if (!c || !key_column_supported(f, def, *c)) return false;
    }
  }
  return true;
}

IndexedRows::Rows& IndexedRows::of(Pager& pager, const RealIndex& ix) {
  // The tree is walked only on the first request for this root page; later calls get the
  // remembered rows, which the add and remove functions must keep current.
  auto it = by_root_.find(ix.root_page);
  if (it != by_root_.end()) return it->second;
  Rows rows;
  PagerIndexPages pages(pager, ix.used_pages);
  for (const IndexEntry& e : read_index(pager.format().version, pages, ix.root_page))
    set(rows, RowPointer{e.data_page, e.data_row}, true);
  // References to elements of an unordered_map survive rehashing, so loading another index does
  // not disturb one already handed out.
  return by_root_.emplace(ix.root_page, std::move(rows)).first->second;
}

// Each page has four 64-bit words, enough for rows 0 to 255. Row 70 is word 1, bit 6. A page
// without an entry has no indexed rows.
bool IndexedRows::has(const Rows& rows, RowPointer slot) {
  auto it = rows.find(slot.page);
  return it != rows.end() && (it->second[slot.row / 64] >> (slot.row % 64) & 1);
}

// Switching a bit on creates the page's words, zeroed, when they are missing; switching one off on
// an unknown page does nothing.
void IndexedRows::set(Rows& rows, RowPointer slot, bool on) {
  const std::uint64_t bit = std::uint64_t{1} << (slot.row % 64);
  if (on)
    rows[slot.page][slot.row / 64] |= bit;
  else if (auto it = rows.find(slot.page); it != rows.end())
    it->second[slot.row / 64] &= ~bit;
}

// Works in two passes: the first checks that no index already points at the slot, the second
// inserts. The second can still throw after earlier indexes have received their entry, so the
// caller must run this inside a change and leave it uncommitted on an error.
void add_index_entries(Pager& pager, const TableDefinition& def,
                       const std::vector<FieldValue>& values, RowPointer slot, IndexedRows* known) {
  const Format& f = pager.format();
  // A damaged index may already point at the slot (a row deleted long ago,
  // or one never there): that entry would become a wrong one for this row.
  for (const RealIndex& ix : def.real_indexes) {
    // Built anew for each index, because every index brings its own used_pages map.
    PagerIndexPages pages(pager, ix.used_pages);
    if (known ? IndexedRows::has(known->of(pager, ix), slot)
              : index_has_entry_for_row(f.version, pages, ix.root_page, slot.page, slot.row)) {
      throw_damaged("index on page " + std::to_string(ix.root_page) +
                    " already has an entry for row " + std::to_string(slot.row) + " on page " +
                    std::to_string(slot.page));
    }
  }
  for (const RealIndex& ix : def.real_indexes) {
    // The two answers serve different rules: all_null decides whether the row is left out,
    // any_null whether uniqueness applies.
    const auto [any_null, all_null] = key_nulls(def, ix, values);
    // Such indexes leave out rows whose key is wholly null.
    if (all_null && (ix.flags & kIndexIgnoreNulls)) continue;
    auto key = row_index_key(f, def, ix, values);
    if (!key) {
      throw Error(ErrorCode::kUnsupported,
                  "A value holds a character this program cannot sort as Access does.");
    }
    PagerIndexPages pages(pager, ix.used_pages);
    // Unique indexes admit any number of nulls, but a value only once.
    if ((ix.flags & kIndexUnique) && !any_null &&
        index_contains_key(f.version, pages, ix.root_page, *key)) {
      throw Error(ErrorCode::kInvalidArgument,
                  "Another record already has these values in a field that must be unique; "
                  "nothing was saved.");
    }
    insert_index_entry(f.version, pages, ix.root_page, IndexEntry{*key, slot.page, slot.row, 0});
    // Set only after the insertion has succeeded, so the remembered rows do not run ahead of the
    // tree.
    if (known) IndexedRows::set(known->of(pager, ix), slot, true);
  }
}

// Tries the exact key first and falls back on a search for any entry pointing at the slot, so a
// row can be unindexed even when its key cannot be rebuilt. An index where both ways fail is
// reported as damaged.
void remove_index_entries(Pager& pager, const TableDefinition& def,
                          const std::vector<FieldValue>& values, RowPointer slot,
                          IndexedRows* known) {
  const Format& f = pager.format();
  for (const RealIndex& ix : def.real_indexes) {
    // Mirrors the skip in add_index_entries. Without it, a wholly null row, which has no entry in
    // such an index, would be reported as damage.
    if ((ix.flags & kIndexIgnoreNulls) && key_nulls(def, ix, values).second) continue;
    PagerIndexPages pages(pager, ix.used_pages);
    std::optional<ByteVector> key;
    try {
      key = row_index_key(f, def, ix, values);
    } catch (const Error& e) {
      // An unsupported key column just leaves key empty, which leads to the search by slot; other
      // errors go on to the caller.
      if (e.code() != ErrorCode::kUnsupported) throw;
    }
    bool removed = key && remove_index_entry(f.version, pages, ix.root_page,
                                             IndexEntry{*key, slot.page, slot.row, 0});
    if (!removed)
      removed = remove_index_entry_for_row(f.version, pages, ix.root_page, slot.page, slot.row);
    if (!removed) {
      throw_damaged("index on page " + std::to_string(ix.root_page) + " lacks the entry of row " +
                    std::to_string(slot.row) + " on page " + std::to_string(slot.page));
    }
    if (known) IndexedRows::set(known->of(pager, ix), slot, false);
  }
}

// ----------------------------------------------------------------- names

void check_new_table_name(int jet_version, const std::string& name,
                          const std::vector<std::string>& taken) {
  // The limit and the tests below count code points, not bytes: 64 times U+00E9 is 128 bytes long
  // and still fits.
  auto cps = utf8_to_code_points(name);
  if (!cps) invalid("A category name must be valid text.");
  if (cps->empty()) invalid("A category needs a name.");
  if (cps->size() > kMaxTableNameChars) {
    invalid("A category name can be at most " + std::to_string(kMaxTableNameChars) +
            " characters long.");
  }
  if ((*cps)[0] == U' ') invalid("A category name cannot start with a space.");
  for (char32_t c : *cps) {
    if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) {
      invalid("A category name cannot contain tabs, line breaks or other control characters.");
    }
    if (c == U'.' || c == U'!' || c == U'`' || c == U'[' || c == U']') {
      invalid("A category name cannot contain " + describe_char(c) + ".");
    }
  }
  // Each character needs a known key, since the comparison below and the catalog's index entry are
  // both built from the name's key.
  if (auto c = first_unkeyed_char(jet_version, name)) {
    std::string point;
    // ASCII characters are shown only as themselves, and U+FFFD is put in words by describe_char,
    // so neither gets a number.
    if (*c >= 0x80 && *c != U'\uFFFD') {
      static const char* digits = "0123456789ABCDEF";
      point = " (U+";
      // Prints one hexadecimal digit per step, highest first. U+20AC starts at shift 12 and gives
      // 2, 0, A, C.
      for (int shift = *c > 0xFFFF ? 16 : 12; shift >= 0; shift -= 4)
        point += digits[(*c >> shift) & 15];
      point += ")";
    }
    invalid("A category name cannot contain " + describe_char(*c) + point +
            " in this database: this program does not know where Access sorts that character. "
            "Please choose another name.");
  }
  ByteVector key;
  append_text_key(key, jet_version, name, true);
  for (const std::string& other : taken) {
    // The plain comparison comes first because it also works for an existing name that has no key;
    // such a name cannot go through the key test.
    bool same = name_equal(other, name);
    if (!same && !first_unkeyed_char(jet_version, other)) {
      // Access's own test: the catalog's unique index keys both the same.
      ByteVector other_key;
      append_text_key(other_key, jet_version, other, true);
      same = other_key == key;
    }
    if (same) {
      // Access's sort order passes over case, and over some characters entirely.
      if (name_equal(other, name)) {
        throw Error(ErrorCode::kNameTaken,
                    Sentence{"A category named %1 already exists.", {other}});
      }
      throw Error(ErrorCode::kNameTaken,
                  Sentence{"A category named %1 already exists; Access does not tell \"%2\" "
                           "apart from it.",
                           {other, name}});
    }
  }
}

// ----------------------------------------------------------------- catalog rows

namespace {

// A row copied out of its page together with its slot, which is what unindexing and deleting it
// later require.
struct ObjectRow {
  RowPointer slot;
  std::vector<FieldValue> values;
};

// Reads the whole table before returning, so callers can insert or delete rows while looping over
// the result without upsetting a live cursor.
std::vector<ObjectRow> read_rows(Pager& pager, const TableDefinition& def) {
  std::vector<ObjectRow> out;
  RowCursor cursor(pager, def);
  while (cursor.next())
    out.push_back({cursor.slot(), row_field_values(pager.format(), def, cursor.row())});
  return out;
}

const CatalogEntry* find_catalog_table(DatabaseImpl& db, const std::string& name) {
  // An exact spelling wins; only without one does find_table decide.
  for (const auto& t : db.tables()) {
    if (t.name == name) return &t;
  }
  return db.find_table(name);
}

// A snapshot of MSysObjects as it was at construction. The size_t members are positions in each
// row's values, and rows written afterwards do not appear in it.
struct Catalog {
  TableDefinition objects;
  std::vector<ObjectRow> rows;
  std::size_t id, parent, name, type, flags, owner, date_create, date_update;
  std::int32_t tables_container = kDefaultTablesContainerId;
  // The Owner value of the MSysDb row, given to new tables; it stays empty when no such row has
  // one.
  std::optional<FieldValue> db_owner;

  explicit Catalog(Pager& pager) : objects(read_table_def(pager, kCatalogPage)) {
    const Format& f = pager.format();
    id = index_of(objects, column_named(objects, "Id"));
    parent = index_of(objects, column_named(objects, "ParentId"));
    name = index_of(objects, column_named(objects, "Name"));
    type = index_of(objects, column_named(objects, "Type"));
    flags = index_of(objects, column_named(objects, "Flags"));
    owner = index_of(objects, column_named(objects, "Owner"));
    date_create = index_of(objects, column_named(objects, "DateCreate"));
    date_update = index_of(objects, column_named(objects, "DateUpdate"));
    rows = read_rows(pager, objects);
    // Runs after the positions are set, because it uses them to pick the container id and the
    // owner out of the rows.
    for (const auto& r : rows) {
      auto n = as_text(f, r.values[name]);
      if (as_long(r.values[parent]) == kRootContainerId && n == "Tables") {
        tables_container = as_long(r.values[id]);
      }
      if (n == "MSysDb" && !r.values[owner].null) db_owner = r.values[owner];
    }
  }

  // Does not look at the Type column, so a new table's name is checked against every named object
  // in the container, not only tables. Rows with a null name are left out.
  std::vector<std::string> names_in(const Format& f, std::int32_t container) const {
    std::vector<std::string> out;
    for (const auto& r : rows) {
      if (as_long(r.values[parent]) != container) continue;
      if (auto n = as_text(f, r.values[name])) out.push_back(*n);
    }
    return out;
  }
};

void require_general_sort(const Format& f, const TableDefinition& def) {
  // Asked before create_table allocates anything, since the new catalog row must also get an entry
  // in each of the catalog's indexes.
  if (!can_maintain_indexes(f, def)) {
    throw Error(ErrorCode::kUnsupported,
                "This database sorts its catalog in a way this program cannot extend; create the "
                "category in Access instead.");
  }
}

}  // namespace

void create_table(DatabaseImpl& db, const TableDef& def) {
  // Opened before the first read, so that all the page edits below belong to one change; leaving
  // by an exception skips the commit.
  DatabaseImpl::Change change(db);
  Pager& pager = db.pager();
  const Format& f = pager.format();
  Catalog cat(pager);
  require_general_sort(f, cat.objects);
  check_new_table_name(f.version, def.Name, cat.names_in(f, cat.tables_container));

  std::vector<NewColumn> columns;
  std::set<std::string> seen;
  for (const FieldDef& fd : def.Fields().items()) {
    if (fd.Type != ColumnType::kText && fd.Type != ColumnType::kMemo) {
      throw Error(ErrorCode::kInvalidArgument, "Only text and memo fields can be created.");
    }
    // Field names are compared in lower case, so Title and title clash. The unsigned char
    // parameter matters: tolower is undefined for negative values, which UTF-8 bytes can be in a
    // plain char.
    std::string lower = fd.Name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (!seen.insert(lower).second) {
      throw Error(ErrorCode::kInvalidArgument, "The field " + fd.Name + " is defined twice.");
    }
    // A text field with Size 50 keeps 50, one with Size 0 gets 255, and a memo field gets 0
    // whatever its Size says.
    int size = fd.Type == ColumnType::kText ? (fd.Size == 0 ? kDefaultTextSize : fd.Size) : 0;
    columns.push_back(NewColumn{fd.Name, fd.Type, size});
  }
  if (columns.empty())
    throw Error(ErrorCode::kInvalidArgument, "A category needs at least one field.");

  // The definition page, and a page holding its usage maps: two for the
  // table, two for each memo field's long values.
  const std::uint32_t tdef_page = allocate_page(pager);
  // One page holds all the maps, and it is a different page from the definition, which refers to
  // them by page and row.
  const std::uint32_t map_page = allocate_page(pager);
  // While the file fits in one map's span, the maps start at page 0. Beyond that they start at the
  // definition page rounded down to a multiple of 8, so page 1237 gives 1232 and the definition
  // page stays within reach.
  std::uint32_t first_mapped = 0;
  if (pager.page_count() > usage_map_span(f)) first_mapped = tdef_page & ~7u;
  NewTableLayout layout;
  {
    auto& page = pager.modify(map_page);
    init_data_page(f, page, 0);
    // The same empty row serves for each map; add_map stores it again and returns where it landed.
    auto row = empty_usage_map_row(f, first_mapped);
    auto add_map = [&] {
      auto slot = add_row_to_page(f, page, Bytes(row.data(), row.size()));
      if (!slot) throw Error(ErrorCode::kInvalidArgument, "The usage maps do not fit a page.");
      return RowPointer{map_page, static_cast<std::uint8_t>(*slot)};
    };
    // A table with two memo fields ends up with six rows on this page: two here and two for each
    // memo field. Too many memo fields make add_map throw.
    layout.usage_map = add_map();
    layout.free_map = add_map();
    for (const NewColumn& c : columns) {
      if (c.type != ColumnType::kMemo) continue;
      RowPointer used = add_map();
      layout.long_value_maps.push_back({used, add_map()});
    }
  }
  // A header without a code page falls back to 1252.
  layout.code_page = db.header().code_page ? db.header().code_page : 1252;
  // Comes after the maps, because the layout must already hold their row pointers.
  pager.modify(tdef_page) = build_table_def_page(f, columns, layout);

  // The table's row in MSysObjects and its index entries.
  std::vector<FieldValue> values(cat.objects.columns.size());
  // The object's id is its definition page number; drop_table gets back to the page from this id.
  values[cat.id] = long_field(static_cast<std::int32_t>(tdef_page));
  values[cat.parent] = long_field(cat.tables_container);
  values[cat.name].null = false;
  values[cat.name].bytes = encode_text(
      f.version, def.Name, cat.objects.columns[cat.name].ext_flags & kColumnCompressedUnicode);
  values[cat.type] = short_field(kObjectTypeTable);
  const double now = now_as_jet_date();
  values[cat.date_create] = date_field(now);
  values[cat.date_update] = date_field(now);
  if (cat.db_owner) values[cat.owner] = *cat.db_owner;
  values[cat.flags] = long_field(0);
  auto row = build_row(f, cat.objects, values);
  db.expect_changeable(cat.objects);
  RowPointer slot = insert_row(pager, cat.objects, Bytes(row.data(), row.size()));
  // Needs the slot that insert_row has just returned, and the same values the row was built from,
  // so that entry and row agree.
  add_index_entries(pager, cat.objects, values, slot);

  // The rights the Tables container hands down to new tables.
  if (const CatalogEntry* aces_entry = find_catalog_table(db, "MSysACEs")) {
    TableDefinition aces = read_table_def(pager, aces_entry->tdef_page);
    const std::size_t object = index_of(aces, column_named(aces, "ObjectId"));
    const std::size_t acm = index_of(aces, column_named(aces, "ACM"));
    const std::size_t inheritable = index_of(aces, column_named(aces, "FInheritable"));
    if (!can_maintain_indexes(f, aces)) {
      throw Error(ErrorCode::kUnsupported, "This database's access rights cannot be extended.");
    }
    db.expect_changeable(aces);
    // Gathers the copies first and inserts them afterwards, so choosing them is finished before
    // the table grows.
    std::vector<std::vector<FieldValue>> handed_down;
    for (auto& r : read_rows(pager, aces)) {
      if (as_long(r.values[object]) != cat.tables_container) continue;
      // Skips rights that are not meant to be inherited, and the creator's entry. Of three
      // inheritable rows, one with kCreatorAcm, two are copied.
      if (!r.values[inheritable].bool_value || as_long(r.values[acm]) == kCreatorAcm) continue;
      r.values[object] = long_field(static_cast<std::int32_t>(tdef_page));
      // The copy applies to the new table alone, so it is not marked as inheritable in turn.
      r.values[inheritable].bool_value = false;
      r.values[inheritable].null = false;
      handed_down.push_back(std::move(r.values));
    }
    for (const auto& v : handed_down) {
      auto ace = build_row(f, aces, v);
      RowPointer at = insert_row(pager, aces, Bytes(ace.data(), ace.size()));
      add_index_entries(pager, aces, v, at);
    }
  }
  change.commit();
  // Comes after the commit, so that db's list of tables is read from the finished state and
  // includes the new one.
  db.reload_catalog();
}

// ----------------------------------------------------------------- drop

namespace {

void delete_rows_where(Pager& pager, TableDefinition& def,
                       const std::function<bool(const std::vector<FieldValue>&)>& match) {
  // Loops over a copy of the rows, so deleting from the table does not disturb the iteration.
  for (const auto& r : read_rows(pager, def)) {
    if (!match(r.values)) continue;
    // The index entry goes first; if it is missing, this throws before the row itself is touched.
    remove_index_entries(pager, def, r.values, r.slot);
    delete_row(pager, def, r.slot);
  }
}

// Removes a usage-map row, and the bitmap pages an indirect map points at;
// frees the row's page when no live row is left on it.
void drop_map_row(Pager& pager, RowPointer where, std::set<std::uint32_t>& to_free) {
  // This and the next three early returns let a pointer pass quietly when it names no map, a page
  // of another kind, a row past the end or a row already deleted.
  if (where.page == 0) return;
  const Format& f = pager.format();
  auto& page = pager.modify(where.page);
  if (page[0] != kPageData) return;
  const int n = data_page_row_count(f, Bytes(page.data(), page.size()));
  if (where.row >= n) return;
  RowSlot s = row_slot(f, Bytes(page.data(), page.size()), where.row, where.page);
  if (s.deleted()) return;
  // A row starting with 0x01 holds four-byte page numbers after that byte. A row from 100 to 109
  // is read at 101 and 105, and stops there because 109 + 4 is past the end.
  if (s.end > s.start && page[s.start] == 0x01) {
    for (std::uint32_t at = s.start + 1; at + 4 <= s.end; at += 4) {
      const std::uint32_t bitmap_page = get_u32(page.data() + at);
      // A zero entry names no page, and a number beyond the file's end is ignored so that it
      // cannot be freed.
      if (bitmap_page != 0 && bitmap_page < pager.page_count()) to_free.insert(bitmap_page);
    }
  }
  delete_row_on_page(f, page, where.row);
  // Several maps can share the page, so it is given up only when the last live row has gone; the
  // caller may still have others to drop.
  for (int i = 0; i < n; ++i) {
    if (!row_slot(f, Bytes(page.data(), page.size()), i, where.page).deleted()) return;
  }
  to_free.insert(where.page);
}

}  // namespace

// Makes its refusals (no such table, system table, open, in a relationship) before touching a
// page. Pages are then gathered in to_free while the maps and trees naming them can still be read,
// and freed at the end.
void drop_table(DatabaseImpl& db, const std::string& name) {
  DatabaseImpl::Change change(db);
  Pager& pager = db.pager();
  const Format& f = pager.format();
  Catalog cat(pager);

  // Points into cat.rows, which nothing below alters, so it stays valid to the end.
  const ObjectRow* found = nullptr;
  for (const auto& r : cat.rows) {
    if (as_long(r.values[cat.parent]) != cat.tables_container) continue;
    // The null test must come first: a null value may have no bytes for get_u16 to read.
    if (r.values[cat.type].null ||
        static_cast<std::int16_t>(get_u16(r.values[cat.type].bytes.data())) != kObjectTypeTable)
      continue;
    auto n = as_text(f, r.values[cat.name]);
    if (n && name_equal(*n, name)) {
      found = &r;
      // An exact spelling ends the search. Asked for "news" with rows "News" and "news", the loop
      // first notes one and then settles on the other.
      if (*n == name) break;
    }
  }
  if (!found) throw no_such_table_error(name);
  // The stored spelling, not the caller's, is used from here on, since the relationship test below
  // compares exactly.
  const std::string table_name = *as_text(f, found->values[cat.name]);
  const std::uint32_t flags = static_cast<std::uint32_t>(as_long(found->values[cat.flags]));
  if (flags & kObjectFlagSystem) {
    throw Error(ErrorCode::kInvalidArgument,
                Sentence{"%1 is a system table and cannot be deleted.", {table_name}});
  }
  if (db.is_table_open(table_name)) {
    throw Error(ErrorCode::kInUse,
                Sentence{"The category %1 is in use; close it and try again.", {table_name}});
  }
  const std::int32_t id = as_long(found->values[cat.id]);
  // The page is the low 24 bits of the id, so 0x01000123 would give page 0x123. The catalog and
  // rights rows are matched on the full id instead.
  const std::uint32_t tdef_page = static_cast<std::uint32_t>(id) & 0xFFFFFF;

  if (const CatalogEntry* rel = find_catalog_table(db, "MSysRelationships")) {
    TableDefinition rels = read_table_def(pager, rel->tdef_page);
    const std::size_t a = index_of(rels, column_named(rels, "szObject"));
    const std::size_t b = index_of(rels, column_named(rels, "szReferencedObject"));
    for (const auto& r : read_rows(pager, rels)) {
      // A null name on either side compares unequal to any string, so such a row does not block
      // the drop.
      if (as_text(f, r.values[a]) == table_name || as_text(f, r.values[b]) == table_name) {
        throw Error(ErrorCode::kUnsupported,
                    table_name +
                        " is part of a relationship; remove the relationship in Access "
                        "first.");
      }
    }
  }

  TableDefinition table = read_table_def(pager, tdef_page);
  db.expect_changeable(table);
  db.expect_changeable(cat.objects);
  // Rows first: deleting them frees their long values.
  std::set<std::uint32_t> to_free;
  {
    // Opened before the rows are deleted, so the map's location is already settled when its pages
    // are listed below.
    UsageMap owned = UsageMap::read(pager, table.usage_map);
    // Collects the slots before deleting, so the cursor does not walk over pages that are changing
    // under it.
    std::vector<RowPointer> slots;
    RowCursor cursor(pager, table);
    while (cursor.next()) slots.push_back(cursor.slot());
    for (RowPointer s : slots) delete_row(pager, table, s, true);
    for (std::uint32_t p : owned.pages(pager)) to_free.insert(p);
  }
  for (const RealIndex& ix : table.real_indexes) {
    if (ix.root_page != 0) {
      // An empty row pointer will do, because the tree is only read here and no page is allocated
      // or released.
      PagerIndexPages pages(pager, RowPointer{});
      for (std::uint32_t p : index_tree_pages(f.version, pages, ix.root_page)) to_free.insert(p);
    }
    if (ix.used_pages.page != 0) {
      // The pages are listed before the map's own row is dropped. Many were already found by
      // walking the tree; to_free is a set, so each is still freed only once.
      for (std::uint32_t p : UsageMap::read(pager, ix.used_pages).pages(pager)) to_free.insert(p);
      drop_map_row(pager, ix.used_pages, to_free);
    }
  }
  for (const ColumnMaps& m : column_usage_maps(f, table)) {
    // These are the pages with the column's long values, which belong to the column's own map and
    // not to the table's.
    for (std::uint32_t p : UsageMap::read(pager, m.used).pages(pager)) to_free.insert(p);
    drop_map_row(pager, m.used, to_free);
    drop_map_row(pager, m.free, to_free);
  }
  // The table's own maps can go now, since the pages they name were added to to_free above.
  drop_map_row(pager, table.usage_map, to_free);
  drop_map_row(pager, table.free_map, to_free);
  for (std::uint32_t p : table.pages) to_free.insert(p);

  // Its catalog row and rights.
  delete_rows_where(pager, cat.objects,
                    [&](const std::vector<FieldValue>& v) { return as_long(v[cat.id]) == id; });
  if (const CatalogEntry* aces_entry = find_catalog_table(db, "MSysACEs")) {
    TableDefinition aces = read_table_def(pager, aces_entry->tdef_page);
    db.expect_changeable(aces);
    const std::size_t object = index_of(aces, column_named(aces, "ObjectId"));
    delete_rows_where(pager, aces,
                      [&](const std::vector<FieldValue>& v) { return as_long(v[object]) == id; });
  }
  // Waits until the reading and row deletion are done, so no page is given back while something
  // above still needs it. Pages up to the catalog's own are left alone even if a map lists them.
  for (std::uint32_t p : to_free) {
    if (p > kCatalogPage) free_page(pager, p);
  }
  change.commit();
  db.reload_catalog();
}

// ----------------------------------------------------------------- DAO face

void Database::TableDefList::Append(const TableDef& def) {
  // Tested before create_table, which starts using the pager straight away.
  if (!db_->is_open) throw Error(ErrorCode::kNotOpen, "The database is closed.");
  create_table(*db_, def);
}

void Database::TableDefList::Delete(const std::string& name) {
  // The name may differ in case from the stored one; drop_table resolves it and throws when
  // nothing matches.
  if (!db_->is_open) throw Error(ErrorCode::kNotOpen, "The database is closed.");
  drop_table(*db_, name);
}

}  // namespace jet
