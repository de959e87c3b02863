// The database's free-page map as the file grows past what Access's short
// in-row form of it describes: other writers take a page no map describes
// for a free one, so the map must reach every page we add.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "store/jet/checker.h"
#include "store/jet/database.h"
#include "store/jet/format.h"
#include "store/jet/row.h"
#include "tests/support/test_support.h"

namespace {

namespace ts = testing_support;

// Memo text that compresses poorly, so that each row takes pages of its own.
std::string memo_text(int seed) {
  std::string s(8000, ' ');
  unsigned x = 2463534242u + static_cast<unsigned>(seed);
  for (char& c : s) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    c = static_cast<char>('!' + x % 90);
  }
  return s;
}

// The pages of `file` (of `page_size` bytes) that its free-page map (page 1,
// row 0) describes, from the bytes: an inline map its bits, an indirect one
// the type-5 pages it names.
std::uint64_t pages_described(const ts::fs::path& file, std::uint32_t page_size) {
  const std::string bytes = ts::read_file(file);
  const auto* page = reinterpret_cast<const std::uint8_t*>(bytes.data()) + page_size;
  const auto& f = page_size == 4096 ? jet::jet4_format() : jet::jet3_format();
  const jet::RowSlot row = jet::row_slot(f, jet::Bytes(page, page_size), 0, 1);
  const std::uint8_t* map = page + row.start;
  const std::uint32_t length = row.end - row.start;
  if (map[0] == 0) return jet::get_u32(map + 1) + std::uint64_t{length - 5} * 8;
  std::uint64_t described = 0;
  for (std::uint32_t at = 1; at + 4 <= length; at += 4) {
    const std::uint32_t map_page = jet::get_u32(map + at);
    if (map_page == 0 || std::uint64_t{map_page + 1} * page_size > bytes.size()) break;
    if (static_cast<std::uint8_t>(bytes[std::size_t{map_page} * page_size]) != jet::kPageUsageMap)
      break;
    described += (page_size - 4) * 8;
  }
  return described;
}

TEST(FreePageMap, GrowthExtendsTheMapToEveryPageAndJackcessWritesAfter) {
  ts::TempDir dir;
  std::vector<std::pair<ts::fs::path, std::string>> targets;
  // Its map in the row covers 512 pages; Jackcess writes Jet 4 files only.
  for (const char* name : {"test2V2003.mdb"}) {
    auto file = ts::copy_corpus(name, dir.path());
    auto db = jet::OpenDatabase(file.string());
    db->BeginTrans();
    for (int i = 0; i < 300; ++i) {
      auto rs = db->OpenRecordset("MSP_PROJECTS");
      rs->AddNew();
      rs->Fields(1).SetValue("grown " + std::to_string(i));
      rs->Fields(2).SetValue(memo_text(i));
      rs->Update();
    }
    db->CommitTrans();
    db.reset();
    const auto pages = ts::fs::file_size(file) / 4096;
    ASSERT_GT(pages, 600u);
    EXPECT_GE(pages_described(file, 4096), pages);
    ASSERT_TRUE(jet::check_database(file.string()).sound());
    targets.emplace_back(file, "MSP_PROJECTS");
  }
  if (!ts::have_java()) GTEST_SKIP() << "no Java runtime for Jackcess";
  const auto writes = ts::jetjudge_write(targets);
  for (const auto& w : writes) {
    SCOPED_TRACE(w.file.filename().string());
    EXPECT_TRUE(w.passed()) << w.result.out << w.result.err;
    const auto report = jet::check_database(w.file.string());
    std::string all;
    for (const auto& p : report.problems) all += p + "\n";
    EXPECT_TRUE(report.sound()) << all;
  }
}

}  // namespace
