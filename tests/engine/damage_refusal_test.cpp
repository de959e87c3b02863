// Damage planted in small copies of real files: the checker names it, and
// every change that could make it worse is refused with the file left
// byte for byte as it was.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "store/jet/checker.h"
#include "store/jet/database.h"
#include "store/jet/database_impl.h"
#include "store/jet/error.h"
#include "store/jet/long_value.h"
#include "store/jet/row.h"
#include "store/jet/table_def.h"
#include "store/jet/table_def_write.h"
#include "store/jet/table_rows.h"
#include "store/jet/usage_map.h"
#include "tests/support/test_support.h"

namespace {

namespace ts = testing_support;

constexpr const char* kTable = "MSP_PROJECTS";  // its field 1 is text

std::string all_problems(const ts::fs::path& file) {
  std::string all;
  for (const auto& p : jet::check_database(file.string()).problems) all += p + "\n";
  return all;
}

void add_row(jet::Database& db) {
  auto rs = db.OpenRecordset(kTable);
  rs->AddNew();
  rs->Fields(1).SetValue("added");
  rs->Update();
}

// A row whose memo takes long-value pages of its own.
void add_row_with_long_memo(jet::Database& db) {
  auto rs = db.OpenRecordset(kTable);
  rs->AddNew();
  rs->Fields(1).SetValue("added");
  rs->Fields(2).SetValue(std::string(20000, 'm'));
  rs->Update();
}

void create_category(jet::Database& db) {
  jet::TableDef def = db.CreateTableDef("Category");
  def.Fields().Append(def.CreateField("Name", jet::ColumnType::kText, 50));
  db.TableDefs().Append(def);
}

// Runs `edit` on the inside of the database at `file` as one change.
void plant(const ts::fs::path& file,
           const std::function<void(jet::DatabaseImpl&, const jet::TableDefinition&)>& edit) {
  auto db = jet::OpenDatabase(file.string());
  auto& impl = db->impl();
  jet::DatabaseImpl::Change change(impl);
  edit(impl, jet::read_table_def(impl.pager(), impl.find_table(kTable)->tdef_page));
  change.commit();
}

struct Damage {
  const char* name;
  std::function<void(const ts::fs::path&)> make;
  const char* found;  // in the checker's problems
  enum class Refuses { kRows, kNewTables, kBoth, kLongRows } refuses;
};
using Refuses = Damage::Refuses;

const Damage kDamages[] = {
    {"CutInsideAPage",
     [](const ts::fs::path& file) { ts::fs::resize_file(file, ts::fs::file_size(file) - 100); },
     "is not a whole number of pages", Refuses::kBoth},
    // The file grew by rows and lost its new end: the table's usage map
    // claims pages the file no longer holds.
    {"CutAtAPageAfterGrowing",
     [](const ts::fs::path& file) {
       const auto size = ts::fs::file_size(file);
       {
         auto db = jet::OpenDatabase(file.string());
         db->BeginTrans();
         for (int i = 0; i < 200; ++i) {
           auto rs = db->OpenRecordset(kTable);
           rs->AddNew();
           rs->Fields(1).SetValue("row " + std::to_string(i) + std::string(40, 'x'));
           rs->Update();
         }
         db->CommitTrans();
       }
       ASSERT_GT(ts::fs::file_size(file), size);
       ts::fs::resize_file(file, size);
     },
     "past the end of the file", Refuses::kBoth},
    {"UsageMapClaimsTheCatalogsDefinition",
     [](const ts::fs::path& file) {
       plant(file, [](jet::DatabaseImpl& impl, const jet::TableDefinition& def) {
         jet::UsageMap::read(impl.pager(), def.usage_map)
             .set(impl.pager(), jet::kCatalogPage, true);
       });
     },
     "which is not one of its data pages", Refuses::kRows},
    // A memo's pages were the last of the file and are gone; its row is
    // not. Pages a change appends would become that memo's.
    {"LongValuePastTheEnd",
     [](const ts::fs::path& file) {
       const auto size = ts::fs::file_size(file);
       {
         auto db = jet::OpenDatabase(file.string());
         auto rs = db->OpenRecordset(kTable);
         rs->MoveFirst();
         rs->Edit();
         rs->Fields(2).SetValue(std::string(30000, 'v'));
         rs->Update();
       }
       ASSERT_GT(ts::fs::file_size(file), size);
       ts::fs::resize_file(file, size);
     },
     "outside the file", Refuses::kLongRows},
    // The catalog's own index entries lie on its first definition page.
    {"IndexRootOnADataPage",
     [](const ts::fs::path& file) {
       plant(file, [](jet::DatabaseImpl& impl, const jet::TableDefinition&) {
         auto def = jet::read_table_def(impl.pager(), jet::kCatalogPage);
         ASSERT_FALSE(def.real_indexes.empty());
         const std::uint32_t at =
             def.real_indexes[0].entry_offset + impl.format().real_idx_first_page_offset;
         ASSERT_LE(at + 4, impl.pager().page_size());
         jet::put_u32(impl.pager().modify(def.page).data() + at, def.usage_map.page);
       });
     },
     "index", Refuses::kNewTables},
};

// Where in `file` the first live catalog row with properties keeps them.
std::size_t live_property_blob(const ts::fs::path& file) {
  auto db = jet::OpenDatabase(file.string(), false, true);
  auto& impl = db->impl();
  auto def = jet::read_table_def(impl.pager(), jet::kCatalogPage);
  std::size_t column = 0;
  while (def.columns.at(column).name != "LvProp") ++column;
  jet::RowCursor cursor(impl.pager(), def);
  while (cursor.next()) {
    const auto spans = jet::crack_row(impl.format(), def, cursor.row());
    const jet::FieldSpan& s = spans[column];
    if (s.null || s.length < 12) continue;
    const std::uint8_t* field = cursor.row().data() + s.offset;
    const std::uint32_t kind = jet::get_u32(field) >> 30;
    if (kind == 2) {  // inline, after the 12-byte field
      return std::size_t{cursor.location().page} * impl.pager().page_size() +
             static_cast<std::size_t>(field + 12 - cursor.page()->data());
    }
    if (kind == 1) {  // one row of a long-value page
      const auto at = jet::RowPointer::decode(jet::get_u32(field + 4));
      const jet::RowSlot slot =
          jet::row_slot(impl.format(), *impl.pager().page(at.page), at.row, at.page);
      return std::size_t{at.page} * impl.pager().page_size() + slot.start;
    }
  }
  ADD_FAILURE() << "no catalog row has properties";
  return 0;
}

class PlantedDamage : public ::testing::TestWithParam<const char*> {};

// Plants `damage` in a copy of the corpus file `name`: the checker finds it,
// and each change it would be made worse by is refused, reading going on.
void expect_found_and_refused(const char* name, const Damage& damage) {
  SCOPED_TRACE(damage.name);
  ts::TempDir dir;
  auto file = ts::copy_corpus(name, dir.path());
  damage.make(file);
  EXPECT_NE(all_problems(file).find(damage.found), std::string::npos) << all_problems(file);

  std::vector<std::function<void(jet::Database&)>> changes;
  if (damage.refuses != Refuses::kNewTables) changes.push_back(add_row_with_long_memo);
  if (damage.refuses == Refuses::kRows || damage.refuses == Refuses::kBoth)
    changes.push_back(add_row);
  if (damage.refuses == Refuses::kNewTables || damage.refuses == Refuses::kBoth)
    changes.push_back(create_category);
  const std::string bytes = ts::read_file(file);
  for (const auto& change : changes) {
    auto db = jet::OpenDatabase(file.string());
    try {
      change(*db);
      ADD_FAILURE() << "the change was made";
    } catch (const jet::Error& e) {
      EXPECT_EQ(e.code(), jet::ErrorCode::kDamaged) << e.what();
      EXPECT_NE(std::string(e.what()).find("savorin-db recover"), std::string::npos) << e.what();
    }
    // Reading goes on.
    auto rs = db->OpenRecordset(kTable);
    rs->MoveFirst();
    EXPECT_FALSE(rs->EOF_());
  }
  EXPECT_TRUE(ts::read_file(file) == bytes) << "the file changed";
}

TEST_P(PlantedDamage, IsFoundAndRefusesChanges) {
  for (const Damage& damage : kDamages) expect_found_and_refused(GetParam(), damage);
}

// Jet 4 keeps the long-value pages of each memo column in a map of its own;
// one reaching past the end of the file (cut short) is damage like the rest.
TEST(PlantedDamageJet4, LongValuePageMapPastTheEndIsFoundAndRefusesChanges) {
  const Damage damage{"MemoPageMapPastTheEnd",
                      [](const ts::fs::path& file) {
                        plant(file, [](jet::DatabaseImpl& impl, const jet::TableDefinition& def) {
                          const auto maps = jet::column_usage_maps(impl.format(), def);
                          ASSERT_FALSE(maps.empty());
                          jet::UsageMap::read(impl.pager(), maps[0].used)
                              .set(impl.pager(), impl.pager().page_count() + 3, true);
                        });
                      },
                      "long-value page map claiming", Refuses::kBoth};
  expect_found_and_refused("test2V2003.mdb", damage);
}

// A catalog property blob (LvProp) that does not parse: other readers give
// up on the table it describes, so the checker names it.
TEST_P(PlantedDamage, PropertyBlobThatDoesNotParseIsFound) {
  const std::string signature = std::string(GetParam()).find("1997") != std::string::npos
                                    ? std::string("KKD\0", 4)
                                    : std::string("MR2\0", 4);
  struct Edit {
    const char* name;
    std::size_t offset;  // from the signature
    char byte;
  };
  const Edit edits[] = {
      {"signature", 0, 'X'},
      {"first block's length", 7, '\x40'},  // its high byte: past the blob
      {"first block's kind", 8, '\x33'},
  };
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.name);
    ts::TempDir dir;
    auto file = ts::copy_corpus(GetParam(), dir.path());
    ASSERT_EQ(all_problems(file), "");
    std::string bytes = ts::read_file(file);
    const std::size_t at = live_property_blob(file);
    ASSERT_EQ(bytes.substr(at, 4), signature);
    bytes[at + edit.offset] = edit.byte;
    ts::write_file(file, bytes);
    EXPECT_NE(all_problems(file).find("LvProp"), std::string::npos) << all_problems(file);
  }
}

INSTANTIATE_TEST_SUITE_P(Corpus, PlantedDamage,
                         ::testing::Values("test2V1997.mdb", "test2V2003.mdb"),
                         [](const auto& info) {
                           std::string n = info.param;
                           return n.substr(0, n.find('.'));
                         });

}  // namespace
