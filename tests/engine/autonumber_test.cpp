// AutoNumbers through the recordset: a new record left without one gets the
// table's next number and the counter moves on; a number given is kept when
// free and moves the counter past it; a taken one, or a change of a stored
// one, is refused with a message and nothing is written.

#include "store/jet/autonumber.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "store/jet/checker.h"
#include "store/jet/database.h"
#include "store/jet/database_impl.h"
#include "store/jet/error.h"
#include "store/jet/file.h"
#include "store/jet/format.h"
#include "store/jet/pager.h"
#include "store/jet/table_def.h"
#include "tests/support/test_support.h"

namespace {

namespace ts = testing_support;
using Value = std::optional<std::string>;

std::int32_t counter(jet::Database& db, const std::string& table) {
  jet::DatabaseImpl& impl = db.impl();
  jet::DatabaseImpl::Read read(impl);
  const jet::TableDefinition def =
      jet::read_table_def(impl.pager(), impl.find_table(table)->tdef_page);
  return jet::autonumber_counter(impl.format(), def);
}

// Adds a record with the given values by position (nullopt: not set).
void add(jet::Database& db, const std::string& table,
         const std::vector<std::optional<Value>>& values) {
  auto rs = db.OpenRecordset(table);
  rs->AddNew();
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (values[i]) rs->Fields(static_cast<int>(i)).SetValue(*values[i]);
  }
  rs->Update();
}

std::vector<Value> column(jet::Database& db, const std::string& table, int position) {
  std::vector<Value> out;
  auto rs = db.OpenRecordset(table);
  if (rs->RecordCount() == 0) return out;
  for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) out.push_back(rs->Fields(position).Value());
  return out;
}

void expect_sound(const ts::fs::path& file) {
  for (const auto& p : jet::check_database(file.string()).problems) ADD_FAILURE() << p;
}

// V2000_no-password's Table1: ID (AutoNumber, primary key) and Data, three
// records numbered 1 to 3, counter 3.
TEST(AutoNumber, NewRecordsAreNumberedAndGivenNumbersKeptWhenFree) {
  ts::TempDir dir;
  const auto file = ts::copy_corpus("V2000_no-password.mdb", dir.path());
  auto db = jet::OpenDatabase(file.string());
  ASSERT_EQ(counter(*db, "Table1"), 3);
  add(*db, "Table1", {std::nullopt, Value("four")});         // ID not set
  add(*db, "Table1", {Value(std::nullopt), Value("five")});  // ID set to null
  EXPECT_EQ(counter(*db, "Table1"), 5);
  add(*db, "Table1", {Value("10"), Value("ten")});  // free: kept, counter past it
  EXPECT_EQ(counter(*db, "Table1"), 10);
  add(*db, "Table1", {std::nullopt, Value("eleven")});
  add(*db, "Table1", {Value("7"), Value("seven")});  // free, below: counter stays
  EXPECT_EQ(counter(*db, "Table1"), 11);
  add(*db, "Table1", {Value("-3"), Value("minus three")});
  EXPECT_EQ(column(*db, "Table1", 0),
            (std::vector<Value>{"1", "2", "3", "4", "5", "10", "11", "7", "-3"}));
  db->Close();
  expect_sound(file);
}

TEST(AutoNumber, TakenNumbersAndChangesOfStoredOnesAreRefused) {
  ts::TempDir dir;
  const auto file = ts::copy_corpus("V2000_no-password.mdb", dir.path());
  const std::string before = ts::read_file(file);
  {
    auto db = jet::OpenDatabase(file.string());
    try {
      add(*db, "Table1", {Value("2"), Value("two again")});
      ADD_FAILURE() << "a taken number was accepted";
    } catch (const jet::Error& e) {
      EXPECT_EQ(e.code(), jet::ErrorCode::kInvalidArgument);
      EXPECT_STREQ(e.what(),
                   "Another record already has 2 in the AutoNumber field ID; leave ID empty to "
                   "have the record numbered.");
    }
    auto rs = db->OpenRecordset("Table1");
    rs->MoveFirst();
    rs->Edit();
    try {
      rs->Fields(0).SetValue("12");
      ADD_FAILURE() << "a stored AutoNumber was changed";
    } catch (const jet::Error& e) {
      EXPECT_EQ(e.code(), jet::ErrorCode::kInvalidArgument);
      EXPECT_NE(std::string(e.what()).find("ID is an AutoNumber field"), std::string::npos)
          << e.what();
    }
    rs->Fields(1).SetValue("One, edited");  // the other fields stay editable
    rs->Update();
    EXPECT_EQ(column(*db, "Table1", 0), (std::vector<Value>{"1", "2", "3"}));
  }
  EXPECT_NE(ts::read_file(file), before);  // only the edit was written
  expect_sound(file);
}

// A file whose counter fell behind its numbers (as imports used to leave
// it): the next record is numbered past every stored one, and the counter
// catches up. The same when the counter has no number left.
TEST(AutoNumber, CounterBehindTheNumbersIsPassedAndAFullOneRefuses) {
  struct Case {
    std::int32_t counter;
    std::optional<std::string> next;  // nullopt: refused
  };
  for (const Case& c :
       {Case{0, "4"}, Case{std::numeric_limits<std::int32_t>::max(), std::nullopt}}) {
    ts::TempDir dir;
    const auto file = ts::copy_corpus("V2000_no-password.mdb", dir.path());
    {
      auto db = jet::OpenDatabase(file.string());
      jet::DatabaseImpl& impl = db->impl();
      jet::DatabaseImpl::Change change(impl);
      const std::uint32_t tdef = impl.find_table("Table1")->tdef_page;
      jet::put_u32(impl.pager().modify(tdef).data() + impl.format().tdef_autonumber_offset,
                   static_cast<std::uint32_t>(c.counter));
      change.commit();
    }
    auto db = jet::OpenDatabase(file.string());
    if (c.next) {
      add(*db, "Table1", {std::nullopt, Value("next")});
      EXPECT_EQ(column(*db, "Table1", 0).back(), c.next);
      EXPECT_EQ(counter(*db, "Table1"), std::stoi(*c.next));
    } else {
      EXPECT_THROW(add(*db, "Table1", {std::nullopt, Value("next")}), jet::Error);
      EXPECT_EQ(column(*db, "Table1", 0).size(), 3u);
    }
  }
}

// Jet 3 (testV1997): Table3's AutoNumber has no index, so numbers are
// checked against the rows.
TEST(AutoNumber, Jet3NumbersWithoutAnIndex) {
  ts::TempDir dir;
  const auto file = ts::copy_corpus("testV1997.mdb", dir.path());
  auto db = jet::OpenDatabase(file.string());
  for (int i = 0; i < 3; ++i) add(*db, "Table3", {});
  add(*db, "Table3", {Value("9")});
  EXPECT_THROW(add(*db, "Table3", {Value("2")}), jet::Error);
  add(*db, "Table3", {});
  EXPECT_EQ(column(*db, "Table3", 0), (std::vector<Value>{"1", "2", "3", "9", "10"}));
  db->Close();
  expect_sound(file);
}

// A replication-id AutoNumber left null gets a new random (version 4) GUID;
// one given is kept. (The corpus's replication ids are all indexed, which
// the recordset refuses, so the numbering is asked directly.)
TEST(AutoNumber, ReplicationIdsAreNewGuids) {
  auto file =
      jet::Env::posix().open(ts::corpus("testV1997.mdb").string(), jet::OpenMode::kReadOnly);
  jet::Pager pager(*file, jet::jet3_format(), 0, file->size());
  jet::TableDefinition def;
  jet::ColumnDef id;
  id.type = jet::ColumnType::kGuid;
  id.flags = jet::kColumnFixed | jet::kColumnAutoGuid;
  id.size = 16;
  def.columns = {id};
  jet::AutoNumbers numbers;
  std::set<std::vector<std::uint8_t>> seen;
  for (int i = 0; i < 3; ++i) {
    std::vector<jet::FieldValue> values(1);
    numbers.number_new_record(pager, def, 0, values);
    ASSERT_FALSE(values[0].null);
    ASSERT_EQ(values[0].bytes.size(), 16u);
    EXPECT_EQ(values[0].bytes[7] >> 4, 4);  // version 4, in Jet's byte order
    EXPECT_EQ(values[0].bytes[8] & 0xC0, 0x80);
    seen.insert(values[0].bytes);
  }
  EXPECT_EQ(seen.size(), 3u);
  std::vector<jet::FieldValue> given(1);
  given[0].null = false;
  given[0].bytes.assign(16, 0xAB);
  numbers.number_new_record(pager, def, 0, given);
  EXPECT_EQ(given[0].bytes, std::vector<std::uint8_t>(16, 0xAB));
}

// The import that used to store records without their number.
TEST(AutoNumber, SavorinDbImportNumbersTheRecords) {
  ts::TempDir dir;
  const auto file = ts::copy_corpus("V2000_no-password.mdb", dir.path());
  ts::write_file(dir / "noid.csv", "Data\n\"no id given\"\n");
  ts::write_file(dir / "taken.csv", "ID,Data\n3,\"three again\"\n");
  const std::string db = ts::savorin_db().string();
  auto r = ts::run({db, "import", file.string(), "Table1", (dir / "noid.csv").string()});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  r = ts::run({db, "import", file.string(), "Table1", (dir / "taken.csv").string()});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.err.find("Another record already has 3 in the AutoNumber field ID"),
            std::string::npos)
      << r.err;
  r = ts::run({db, "update", file.string(), "Table1", "--where", "ID=4", "ID=10"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.err.find("ID is an AutoNumber field"), std::string::npos) << r.err;
  r = ts::run({db, "export", file.string(), "Table1"});
  EXPECT_EQ(r.out, "ID,Data\n1,\"One\"\n2,\"Two\"\n3,\"Three\"\n4,\"no id given\"\n");
  r = ts::run({db, "check", file.string()});
  EXPECT_EQ(r.exit_code, 0) << r.out;
}

}  // namespace
