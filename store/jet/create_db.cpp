#include "store/jet/create_db.h"

#include <algorithm>
#include <cstring>
#include <random>

#include "store/jet/database.h"
#include "store/jet/ddl.h"
#include "store/jet/error.h"
#include "store/jet/field_values.h"
#include "store/jet/file.h"
#include "store/jet/format.h"
#include "store/jet/header.h"
#include "store/jet/index_page.h"
#include "store/jet/pager.h"
#include "store/jet/rc4.h"
#include "store/jet/row.h"
#include "store/jet/table_def.h"
#include "store/jet/table_def_write.h"
#include "store/jet/table_rows.h"
#include "store/jet/usage_map.h"
#include "store/jet/value_text.h"

namespace jet {
namespace {

constexpr std::uint8_t kHeaderKey[4] = {0xC7, 0xDA, 0x39, 0x6B};
constexpr std::size_t kHeaderRc4Start = 0x18;
constexpr std::uint8_t kSystemTable = 0x53;
constexpr std::uint8_t kFixed = kColumnFixed | kColumnUpdatable | 0x10;
constexpr std::uint8_t kVariable = kColumnUpdatable | 0x10;
// Owner and SID use these flags; the binary columns RmtInfoShort and Order keep kVariable.
constexpr std::uint8_t kBinaryVariable = kColumnUpdatable | 0x30;

// Pages of a new database.
constexpr std::uint32_t kFreeMapPage = 1;
constexpr std::uint32_t kObjectsPage = 2;
constexpr std::uint32_t kAcesPage = 3;
constexpr std::uint32_t kQueriesPage = 4;
constexpr std::uint32_t kRelationshipsPage = 5;
constexpr std::uint32_t kMapsPage = 6;
constexpr std::uint32_t kFirstIndexPage = 7;  // 7..13: one leaf per index
// One past the last index leaf: the tables have 2 + 1 + 1 + 3 = 7 indexes, on pages 7 to 13.
// Another index needs another page here, since new_database_pages sizes its vector by this number
// and marks pages as free from it onwards.
constexpr std::uint32_t kSkeletonPages = 14;

// Catalog ids.
constexpr std::int32_t kRootId = 0x0F000000;
constexpr std::int32_t kTablesId = 0x0F000001;
constexpr std::int32_t kDatabasesId = 0x0F000002;
constexpr std::int32_t kRelationshipsId = 0x0F000003;
constexpr std::int32_t kMSysDbId = 0x10000000;
// The cast keeps only bit 31 set, which as a signed 32-bit value is -2147483648. It goes into the
// Flags column of each catalog row added below.
constexpr std::int32_t kSystemObject = static_cast<std::int32_t>(0x80000000u);

// Security ids of an unsecured database, as the engine writes them: the
// engine, the Admin user, the placeholder for an object's creator, and the
// Users group.
const std::vector<std::uint8_t> kEngineSid = {0x65, 0x89};
const std::vector<std::uint8_t> kAdminSid = {0x64, 0x8B};
const std::vector<std::uint8_t> kCreatorSid = {0x65, 0x8E};
const std::vector<std::uint8_t> kUsersSid = {0x65, 0x8B};

// For a fixed column, var is the number of variable columns declared before it: in MSysObjects,
// Flags follows Name and Owner and so has 2. The offsets are running sums of the fixed sizes, so
// DateCreate at 10 with 8 bytes puts DateUpdate at 18. Inserting a column means renumbering all
// that follow.
ColumnSpec fixed(const char* name, ColumnType type, std::uint16_t num, std::uint16_t var,
                 std::uint16_t offset, std::uint16_t size) {
  return ColumnSpec{name, type, num, var, offset, size, kFixed};
}
// Here var is the column's own position among the variable columns, counted from 0, and the fixed
// offset is left at 0. The size is in bytes, so 510 for a text column is 255 two-byte characters;
// memo and OLE columns give 0.
ColumnSpec variable(const char* name, ColumnType type, std::uint16_t num, std::uint16_t var,
                    std::uint16_t size, std::uint8_t flags = kVariable) {
  return ColumnSpec{name, type, num, var, 0, size, flags};
}

// The row number is narrowed to one byte, so n must stay below 256. The four tables use rows 0 to
// 30.
RowPointer map_row(int n) {
  return RowPointer{kMapsPage, static_cast<std::uint8_t>(n)};
}

struct SystemTable {
  std::uint32_t page;
  TableSpec desc;
};

// The four system tables; their usage maps are rows of kMapsPage in the
// order the engine lays them out.
std::vector<SystemTable> system_tables() {
  using T = ColumnType;
  std::vector<SystemTable> out;
  int next_map = 0;
  // Hands out map rows in a fixed order: used pages, free pages, a pair for each memo or OLE
  // column, then one for each index. MSysObjects has seven such columns and two indexes, so it
  // takes rows 0 and 1, 2 to 15, and 16 and 17; MSysACEs goes on at 18. It reads the columns and
  // indexes, so both must be filled in before the call.
  auto maps = [&](TableSpec& s) {
    s.usage_map = map_row(next_map++);
    s.free_map = map_row(next_map++);
    for (const auto& c : s.columns) {
      if (c.type == T::kMemo || c.type == T::kOle) {
        RowPointer used = map_row(next_map++);
        s.long_value_maps.push_back({c.col_num, {used, map_row(next_map++)}});
      }
    }
    for (auto& r : s.real_indexes) r.used_pages = map_row(next_map++);
  };
  std::uint32_t next_index_page = kFirstIndexPage;
  // Each call claims the next leaf page, so the order of the calls decides which index gets which
  // root. Braced lists are evaluated from left to right, which keeps the numbering fixed. The
  // empty RowPointer is a placeholder until maps() sets it.
  auto index = [&](std::vector<std::pair<std::uint16_t, bool>> cols, std::uint8_t flags,
                   std::uint32_t rows) {
    return RealIndexSpec{std::move(cols), RowPointer{}, next_index_page++, flags, rows};
  };

  TableSpec objects;
  objects.table_type = kSystemTable;
  objects.columns = {
      fixed("Id", T::kLong, 0, 0, 0, 4),
      fixed("ParentId", T::kLong, 1, 0, 4, 4),
      variable("Name", T::kText, 2, 0, 510),
      fixed("Type", T::kInteger, 3, 1, 8, 2),
      fixed("DateCreate", T::kDateTime, 4, 1, 10, 8),
      fixed("DateUpdate", T::kDateTime, 5, 1, 18, 8),
      variable("Owner", T::kBinary, 6, 1, 510, kBinaryVariable),
      fixed("Flags", T::kLong, 7, 2, 26, 4),
      variable("Database", T::kMemo, 8, 2, 0),
      variable("Connect", T::kMemo, 9, 3, 0),
      variable("ForeignName", T::kText, 10, 4, 510),
      variable("RmtInfoShort", T::kBinary, 11, 5, 510),
      variable("RmtInfoLong", T::kOle, 12, 6, 0),
      variable("Lv", T::kOle, 13, 7, 0),
      variable("LvProp", T::kOle, 14, 8, 0),
      variable("LvModule", T::kOle, 15, 9, 0),
      variable("LvExtra", T::kOle, 16, 10, 0),
  };
  // The last argument, 8 here and 16 for MSysACEs, equals the number of rows add_catalog_rows puts
  // into that table; the other two tables stay empty and have 0. Keep these figures in step with
  // the lists there.
  objects.real_indexes = {index({{1, true}, {2, true}}, 0x81, 8), index({{0, true}}, 0x81, 8)};
  objects.indexes = {{"ParentIdName", 0, 0}, {"Id", 1, 1}};
  maps(objects);
  out.push_back({kObjectsPage, objects});

  TableSpec aces;
  aces.table_type = kSystemTable;
  aces.columns = {
      fixed("ObjectId", T::kLong, 0, 0, 0, 4),
      variable("SID", T::kBinary, 1, 0, 510, kBinaryVariable),
      fixed("ACM", T::kLong, 2, 1, 4, 4),
      fixed("FInheritable", T::kBoolean, 3, 1, 0, 1),
  };
  aces.real_indexes = {index({{0, true}}, 0x88, 16)};
  aces.indexes = {{"ObjectId", 0, 0}};
  maps(aces);
  out.push_back({kAcesPage, aces});

  TableSpec queries;
  queries.table_type = kSystemTable;
  queries.columns = {
      fixed("ObjectId", T::kLong, 0, 0, 0, 4),  fixed("Attribute", T::kByte, 1, 0, 4, 1),
      variable("Order", T::kBinary, 2, 0, 510), variable("Name1", T::kText, 3, 1, 510),
      variable("Name2", T::kText, 4, 2, 510),   variable("Expression", T::kMemo, 5, 3, 0),
      fixed("Flag", T::kInteger, 6, 4, 5, 2),   fixed("LvExtra", T::kLong, 7, 4, 7, 4),
  };
  queries.real_indexes = {index({{0, true}, {1, true}, {2, true}}, 0x81, 0)};
  queries.indexes = {{"ObjectIdAttribute", 0, 1}};
  maps(queries);
  out.push_back({kQueriesPage, queries});

  TableSpec rels;
  rels.table_type = kSystemTable;
  rels.columns = {
      variable("szRelationship", T::kText, 0, 0, 510),
      fixed("grbit", T::kLong, 1, 1, 0, 4),
      fixed("ccolumn", T::kLong, 2, 1, 4, 4),
      fixed("icolumn", T::kLong, 3, 1, 8, 4),
      variable("szObject", T::kText, 4, 1, 510),
      variable("szColumn", T::kText, 5, 2, 510),
      variable("szReferencedObject", T::kText, 6, 3, 510),
      variable("szReferencedColumn", T::kText, 7, 4, 510),
  };
  rels.real_indexes = {index({{0, true}}, 0x82, 0), index({{4, true}}, 0x82, 0),
                       index({{6, true}}, 0x82, 0)};
  rels.indexes = {{"szRelationship", 0, 0}, {"szObject", 1, 0}, {"szReferencedObject", 2, 0}};
  maps(rels);
  out.push_back({kRelationshipsPage, rels});
  return out;
}

// Fields from kHeaderRc4Start on are first written plainly and then encrypted in place, so a new
// field in that range must be set before the rc4_apply call. The signature and the version byte at
// 0x14 lie before it and stay readable without the key.
std::vector<std::uint8_t> header_page(double created, const std::string& password) {
  const Format& f = jet4_format();
  std::vector<std::uint8_t> p(f.page_size, 0);
  p[1] = 0x01;
  std::memcpy(p.data() + 4, "Standard Jet DB", 15);
  p[0x14] = 0x01;  // Jet 4
  p[0x19] = 0x01;
  p[0x1C] = 0x01;
  p[0x1D] = 0x01;
  // The system tables' definition pages.
  for (std::uint32_t i = 0; i < 4; ++i) put_u32(p.data() + 0x20 + 4 * i, kObjectsPage + i);
  put_u16(p.data() + 0x3C, 1252);  // code page
  put_u32(p.data() + 0x3E, 0);     // database key: pages stored plainly
  put_u32(p.data() + 0x6A, 0x261C);
  put_u32(p.data() + 0x6E, 0x0409);  // General sort order
  std::uint64_t bits;
  // Copies the bit pattern of the double, not a rounded number, so the date keeps its fraction,
  // the time of day.
  std::memcpy(&bits, &created, sizeof bits);
  put_u64(p.data() + 0x72, bits);
  rc4_apply(kHeaderKey, std::span<std::uint8_t>(p.data() + kHeaderRc4Start, f.header_rc4_length));
  // After the obfuscated block: the engine's version marks.
  const std::uint8_t tail[] = {0x54, 0x06, 0x00, 0x00, 0x34, 0x2E, 0x30, 0x00};
  std::memcpy(p.data() + 0x98, tail, sizeof tail);
  // A table of 256 words at the end of the page, as the engine leaves it.
  for (std::size_t i = 0; i < 256; ++i) {
    // The table runs from 0xE00 for 2 * 256 = 0x200 bytes and so ends exactly at 0x1000, the end
    // of a 4096-byte page.
    p[0xE00 + 2 * i] = i == 0 ? 0x01 : 0x00;
    p[0xE00 + 2 * i + 1] = 0x01;
  }
  // Also masks the (empty) password area with the creation date.
  set_header_password(p, password);
  return p;
}

// Values must be in the order of the table's columns. The row goes in first because the index
// entries need the slot it was given. The definition is read through the pager for each row, not
// kept from one row to the next.
void add_row(Pager& pager, std::uint32_t tdef, const std::vector<FieldValue>& values) {
  const Format& f = pager.format();
  TableDefinition def = read_table_def(pager, tdef);
  auto row = build_row(f, def, values);
  RowPointer slot = insert_row(pager, def, Bytes(row.data(), row.size()));
  add_index_entries(pager, def, values, slot);
}

// A system table's catalog id is the number of its definition page, which is why page constants
// stand in the id columns of both lists. kRootId appears only as a parent and has no row of its
// own. Both tables are filled through add_row, so their indexes grow along with them.
void add_catalog_rows(Pager& pager, double now) {
  struct Object {
    std::int32_t id, parent;
    const char* name;
    std::int16_t type;
    const std::vector<std::uint8_t>* owner;
  };
  const Object objects[] = {
      {kTablesId, kRootId, "Tables", 3, &kEngineSid},
      {kDatabasesId, kRootId, "Databases", 3, &kEngineSid},
      {kRelationshipsId, kRootId, "Relationships", 3, &kEngineSid},
      {kMSysDbId, kDatabasesId, "MSysDb", 2, &kAdminSid},
      {kObjectsPage, kTablesId, "MSysObjects", 1, &kEngineSid},
      {kAcesPage, kTablesId, "MSysACEs", 1, &kEngineSid},
      {kQueriesPage, kTablesId, "MSysQueries", 1, &kEngineSid},
      {kRelationshipsPage, kTablesId, "MSysRelationships", 1, &kEngineSid},
  };
  for (const Object& o : objects) {
    // One value for each of the 17 columns of MSysObjects; columns 8 to 16 keep the default
    // FieldValue.
    std::vector<FieldValue> v(17);
    v[0] = long_field(o.id);
    v[1] = long_field(o.parent);
    v[2] = bytes_field(encode_text(4, o.name, false));
    v[3] = short_field(o.type);
    v[4] = date_field(now);
    v[5] = date_field(now);
    v[6] = bytes_field(*o.owner);
    v[7] = long_field(kSystemObject);
    add_row(pager, kObjectsPage, v);
  }
  struct Ace {
    std::int32_t object;
    const std::vector<std::uint8_t>* sid;
    std::int32_t acm;
    bool inheritable;
  };
  const Ace aces[] = {
      {kObjectsPage, &kAdminSid, 393216, false},
      {kAcesPage, &kAdminSid, 393216, false},
      {kQueriesPage, &kAdminSid, 393216, false},
      {kRelationshipsPage, &kAdminSid, 917504, false},
      {kTablesId, &kCreatorSid, 983294, true},
      {kTablesId, &kAdminSid, 393217, false},
      {kRelationshipsId, &kCreatorSid, 983294, true},
      {kRelationshipsId, &kAdminSid, 393217, false},
      {kDatabasesId, &kAdminSid, 393216, false},
      {kMSysDbId, &kAdminSid, 393230, false},
      {kMSysDbId, &kUsersSid, 14, false},
      {kQueriesPage, &kUsersSid, 20, false},
      {kRelationshipsPage, &kUsersSid, 20, false},
      {kObjectsPage, &kUsersSid, 20, false},
      {kTablesId, &kUsersSid, 1048319, true},
      {kRelationshipsId, &kUsersSid, 1048575, true},
  };
  for (const Ace& a : aces) {
    std::vector<FieldValue> v(4);
    v[0] = long_field(a.object);
    v[1] = bytes_field(*a.sid);
    v[2] = long_field(a.acm);
    // The boolean needs its null mark cleared as well as its value set, for false as much as for
    // true.
    v[3].null = false;
    v[3].bool_value = a.inheritable;
    add_row(pager, kAcesPage, v);
  }
}

// Only a dot after the last slash counts as an extension: "a.b/c" becomes "a.b/c.mdb", while
// "a/c.dat" is left as it is. A name that ends in a dot also stays unchanged.
std::string with_extension(const std::string& name) {
  const auto slash = name.find_last_of('/');
  const auto dot = name.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return name + ".mdb";
  return name;
}

}  // namespace

std::vector<std::vector<std::uint8_t>> new_database_pages(double created,
                                                          const std::string& password) {
  const Format& f = jet4_format();
  std::vector<std::vector<std::uint8_t>> pages(kSkeletonPages,
                                               std::vector<std::uint8_t>(f.page_size, 0));
  pages[0] = header_page(created, password);

  // The free-page map: every page past the end of the file is free.
  init_data_page(f, pages[kFreeMapPage], 1);
  auto free_map = empty_usage_map_row(f, 0);
  for (std::uint32_t p = kSkeletonPages; p < usage_map_span(f); ++p) {
    // The bitmap starts at byte 5 of the row, with one bit per page and the lowest bit first. Page
    // 14 is bit 6 of byte 5 + 1 = 6. Pages 0 to 13 keep a zero bit, so none of the skeleton can be
    // handed out as free.
    free_map[5 + p / 8] |= static_cast<std::uint8_t>(1u << (p % 8));
  }
  add_row_to_page(f, pages[kFreeMapPage], Bytes(free_map.data(), free_map.size()));

  init_data_page(f, pages[kMapsPage], 0);
  // No table owns a data page yet, so the maps for used, free and long-value pages all start out
  // empty.
  const auto empty_map = empty_usage_map_row(f, 0);
  for (const SystemTable& t : system_tables()) {
    pages[t.page] = build_table_def(f, t.desc);
    // Usage-map rows, in the order of their row numbers.
    std::vector<std::pair<int, std::vector<std::uint8_t>>> rows;
    rows.push_back({t.desc.usage_map.row, empty_map});
    rows.push_back({t.desc.free_map.row, empty_map});
    for (const auto& [col, m] : t.desc.long_value_maps) {
      rows.push_back({m.first.row, empty_map});
      rows.push_back({m.second.row, empty_map});
    }
    for (const auto& r : t.desc.real_indexes) {
      auto used = empty_map;
      // An index already owns its root leaf, so that page is marked from the start: page 7 sets
      // 0x80 in byte 5, page 13 sets 0x20 in byte 6.
      used[5 + r.root_page / 8] |= static_cast<std::uint8_t>(1u << (r.root_page % 8));
      rows.push_back({r.used_pages.row, used});
      IndexPage leaf;
      leaf.type = kIndexLeafPageType;
      leaf.owner = t.page;
      pages[r.root_page] = *build_index_page(4, leaf);
    }
    std::sort(rows.begin(), rows.end());
    for (const auto& [n, bytes] : rows) {
      auto slot = add_row_to_page(f, pages[kMapsPage], Bytes(bytes.data(), bytes.size()));
      // The definitions built above already point at these row numbers. A row landing in another
      // slot would make a table use the wrong map, so a mismatch, or a page with no room left,
      // stops the creation.
      if (!slot || *slot != n) throw Error(ErrorCode::kInvalidArgument, "Usage maps out of order.");
    }
  }
  return pages;
}

void CreateDatabase(const std::string& name, const std::string& password, Env* env_in) {
  Env& env = env_in ? *env_in : Env::posix();
  const std::string path = with_extension(name);
  if (std::string why = password_problem(password); !why.empty()) {
    throw Error(ErrorCode::kInvalidArgument, why);
  }
  if (env.exists(path)) {
    throw Error(ErrorCode::kNameTaken, Sentence{"A file named %1 already exists.", {path}});
  }
  const Format& f = jet4_format();
  const double now = now_as_jet_date();
  auto pages = new_database_pages(now, password);

  // A name of its own, so that two programs creating the same file at once
  // never write into one temporary file.
  std::random_device random;
  const std::string temp = path + "." + std::to_string(random()) + ".new";
  if (env.exists(temp)) env.remove(temp);
  try {
    {
      auto file = env.open(temp, OpenMode::kCreate);
      for (std::size_t i = 0; i < pages.size(); ++i) {
        file->write_at(static_cast<std::uint64_t>(i) * f.page_size, pages[i].data(), f.page_size);
      }
      Pager pager(*file, f, 0, file->size());
      pager.set_commit([&](const std::vector<DirtyPage>& dirty) {
        for (const auto& d : dirty) {
          file->write_at(static_cast<std::uint64_t>(d.page) * f.page_size, d.bytes.data(),
                         d.bytes.size());
        }
      });
      add_catalog_rows(pager, now);
      pager.commit();
      file->sync();
    }
    // Never over a file that appeared meanwhile: the check above is only
    // for a quick answer.
    env.rename_noreplace(temp, path);
  } catch (...) {
    try {
      if (env.exists(temp)) env.remove(temp);
    } catch (...) {
    }
    throw;
  }
}

}  // namespace jet
