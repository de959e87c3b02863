// Recordset::ScanField gives, for every record in table order, exactly the
// bookmark GetBookmark() and the value Value() give for that field, on every Access file of the
// corpus; it leaves the current record alone and reads no long value for a text field.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "store/jet/database.h"
#include "store/jet/database_impl.h"
#include "store/jet/error.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;

// Each record's bookmark and value, in table order.
using Records = std::vector<std::pair<jet::Bookmark, std::optional<std::string>>>;

Records by_value(jet::Recordset& rs, int position) {
  Records out;
  if (rs.RecordCount() == 0) return out;
  for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) {
    out.emplace_back(rs.GetBookmark(), rs.Fields(position).Value());
  }
  return out;
}

Records by_scan(jet::Recordset& rs, int position) {
  Records out;
  const std::int64_t n =
      rs.ScanField(position, [&](jet::Bookmark b, std::optional<std::string_view> v) {
        out.emplace_back(b, v ? std::optional<std::string>(std::string(*v)) : std::nullopt);
      });
  EXPECT_EQ(n, static_cast<std::int64_t>(out.size()));
  return out;
}

TEST(ScanFieldTest, GivesWhatValueGivesOnEveryCorpusFile) {
  int fields = 0;
  for (const auto& entry : fs::directory_iterator(testing_support::corpus(""))) {
    if (entry.path().extension() != ".mdb") continue;
    SCOPED_TRACE(entry.path().filename().string());
    std::unique_ptr<jet::Database> db;
    try {
      db = jet::OpenDatabase(entry.path().string(), false, true);
    } catch (const jet::Error&) {
      continue;  // password-protected or not meant to open
    }
    for (const std::string& table : db->TableDefs().names()) {
      std::unique_ptr<jet::Recordset> rs;
      Records first;
      try {
        rs = db->OpenRecordset(table);
        for (int c = 0; c < static_cast<int>(rs->columns().size()); ++c) {
          first = by_value(*rs, c);
          EXPECT_EQ(by_scan(*rs, c), first) << table << " field " << c;
          ++fields;
        }
      } catch (const jet::Error& e) {
        // A damaged file: the scan must fail the same way reading does.
        EXPECT_EQ(e.code(), jet::ErrorCode::kDamaged) << table << ": " << e.what();
      }
    }
  }
  EXPECT_GT(fields, 100);
}

TEST(ScanFieldTest, LeavesTheRecordAndReadsNoLongValueForText) {
  auto db = jet::OpenDatabase(testing_support::corpus("test2V2003.mdb").string());
  auto rs = db->OpenRecordset("MSP_PROJECTS");
  rs->MoveFirst();
  const auto name = rs->Fields(1).Value();
  auto& pager = db->impl().pager();
  pager.drop_cache();
  pager.clear_read_log();
  std::vector<std::string> names;
  rs->ScanField(1, [&](jet::Bookmark, std::optional<std::string_view> v) {
    names.emplace_back(v.value_or(""));
  });
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.front(), name.value_or(""));
  // The table's definition, usage map and data pages, nothing more.
  for (std::uint32_t p : pager.read_log()) {
    const auto page = pager.page(p);
    const bool long_value = (*page)[0] == 0x01 && jet::get_u32(page->data() + 4) == 0x4C41564C;
    EXPECT_FALSE(long_value) << "page " << p << " holds long values";
  }
  EXPECT_EQ(rs->Fields(1).Value(), name);
  try {
    rs->ScanField(99, [](jet::Bookmark, std::optional<std::string_view>) {});
    ADD_FAILURE() << "scanned a field the table lacks";
  } catch (const jet::Error& e) {
    EXPECT_EQ(e.code(), jet::ErrorCode::kInvalidArgument);
  }
}

}  // namespace
