// Index B-tree pages: reading Access's trees, and inserting and removing
// entries with page splits, checked by reading every tree back in order.

#include "store/jet/index_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>

#include "store/jet/error.h"
#include "tests/support/test_support.h"

namespace {

using jet::ByteVector;
using jet::IndexEntry;
namespace ts = testing_support;

// Pages in memory, optionally loaded from a corpus file.
class MemoryPages : public jet::IndexPages {
 public:
  explicit MemoryPages(std::size_t page_size) : page_size_(page_size) {}
  MemoryPages(const std::string& file, std::size_t page_size) : page_size_(page_size) {
    for (std::size_t n = 0; (n + 1) * page_size <= file.size(); ++n) {
      auto b = reinterpret_cast<const std::uint8_t*>(file.data()) + n * page_size;
      pages_[static_cast<std::uint32_t>(n)] = ByteVector(b, b + page_size);
    }
    next_ = static_cast<std::uint32_t>(pages_.size());
  }
  ByteVector read(std::uint32_t n) override {
    auto it = pages_.find(n);
    if (it == pages_.end()) throw jet::Error(jet::ErrorCode::kDamaged, "no such page");
    return it->second;
  }
  void write(std::uint32_t n, const ByteVector& image) override {
    EXPECT_EQ(image.size(), page_size_);
    pages_[n] = image;
  }
  std::uint32_t allocate() override { return next_++; }
  void put(std::uint32_t n, const ByteVector& b) { pages_[n] = b; }
  std::size_t count() const { return pages_.size(); }

 private:
  std::size_t page_size_;
  std::map<std::uint32_t, ByteVector> pages_;
  std::uint32_t next_ = 1;
};

IndexEntry text_entry(int v, const std::string& text, std::uint32_t page, std::uint8_t row) {
  IndexEntry e;
  jet::append_long_key(e.key, 0x0F000001, true);
  jet::append_text_key(e.key, v, text, true);
  e.data_page = page;
  e.data_row = row;
  return e;
}

bool sorted_by_key(const std::vector<IndexEntry>& v) {
  return std::is_sorted(v.begin(), v.end(), [](const IndexEntry& a, const IndexEntry& b) {
    return a.sort_bytes() < b.sort_bytes();
  });
}

ByteVector empty_leaf(int v, std::uint32_t owner) {
  jet::IndexPage p;
  p.type = jet::kIndexLeafPageType;
  p.owner = owner;
  return *jet::build_index_page(v, p);
}

// compIndexTestV2003's Table1: 512 rows under a two-level descending index
// whose last leaf hangs off the root's tail pointer.
struct CompIndex {
  std::string file = ts::read_file(ts::corpus("compIndexTestV2003.mdb"));
  static constexpr std::uint32_t kRoot = 29;
};

TEST(IndexPageRead, MultiLevelTreeWithTailYieldsEveryRowOnceInOrder) {
  CompIndex c;
  MemoryPages pages(c.file, 4096);
  auto entries = jet::read_index(4, pages, CompIndex::kRoot);
  EXPECT_EQ(entries.size(), 512u);
  EXPECT_TRUE(sorted_by_key(entries));
}

TEST(IndexPageRead, PagesRebuiltFromTheirEntriesReadBackTheSame) {
  struct Case {
    const char* file;
    int version;
  };
  for (const Case& c : {Case{"compIndexTestV2003.mdb", 4}, Case{"testIndexCodesV1997.mdb", 3}}) {
    const std::string file = ts::read_file(ts::corpus(c.file));
    const std::size_t ps = c.version == 3 ? 2048 : 4096;
    int rebuilt = 0;
    for (std::size_t n = 1; (n + 1) * ps <= file.size(); ++n) {
      const auto* b = reinterpret_cast<const std::uint8_t*>(file.data()) + n * ps;
      if (b[0] != jet::kIndexLeafPageType && b[0] != jet::kIndexNodePageType) continue;
      auto p = jet::parse_index_page(c.version, std::span(b, ps), static_cast<std::uint32_t>(n));
      auto image = jet::build_index_page(c.version, p);
      ASSERT_TRUE(image) << c.file << " page " << n;
      auto again = jet::parse_index_page(c.version, *image, static_cast<std::uint32_t>(n));
      EXPECT_EQ(again.entries, p.entries) << c.file << " page " << n;
      EXPECT_EQ(again.type, p.type);
      EXPECT_EQ(again.prev, p.prev);
      EXPECT_EQ(again.next, p.next);
      EXPECT_EQ(again.tail, p.tail);
      EXPECT_EQ(again.owner, p.owner);
      ++rebuilt;
    }
    EXPECT_GT(rebuilt, 5) << c.file;
  }
}

TEST(IndexPageRead, MalformedTreesAreReportedAsDamage) {
  CompIndex c;
  {
    MemoryPages pages(c.file, 4096);
    ByteVector root = pages.read(CompIndex::kRoot);
    root[0] = 0x01;  // a data page where an index page belongs
    pages.put(CompIndex::kRoot, root);
    EXPECT_THROW(jet::read_index(4, pages, CompIndex::kRoot), jet::Error);
  }
  {
    // The tree points back at its own root.
    MemoryPages pages(c.file, 4096);
    auto p = jet::parse_index_page(4, pages.read(CompIndex::kRoot), CompIndex::kRoot);
    p.entries[0].child = CompIndex::kRoot;
    pages.put(CompIndex::kRoot, *jet::build_index_page(4, p));
    try {
      jet::read_index(4, pages, CompIndex::kRoot);
      ADD_FAILURE() << "a cycle was read";
    } catch (const jet::Error& e) {
      EXPECT_EQ(e.code(), jet::ErrorCode::kDamaged);
    }
  }
  {
    // An entry end marked past the page.
    MemoryPages pages(c.file, 4096);
    ByteVector leaf = pages.read(32);
    std::fill(leaf.begin() + 0x1B, leaf.begin() + 0x1E0, 0);
    leaf[0x1B] = 0x02;  // one entry of a single byte: shorter than a row pointer
    pages.put(32, leaf);
    EXPECT_THROW(jet::read_index(4, pages, CompIndex::kRoot), jet::Error);
  }
}

class IndexPageWrite : public ::testing::TestWithParam<int> {};

// Enough long keys to split leaves and then the intermediate root, inserted
// in random order; then half removed again.
TEST_P(IndexPageWrite, InsertsSplitToSeveralLevelsAndRemovalsKeepTheRest) {
  const int v = GetParam();
  MemoryPages pages(v == 3 ? 2048 : 4096);
  const std::uint32_t root = 1;
  pages.put(root, empty_leaf(v, 2));
  (void)pages.allocate();

  std::vector<IndexEntry> all;
  for (int i = 0; i < 1500; ++i) {
    std::string name = "Recipes " + std::to_string(i * 7919 % 100000) +
                       std::string(40, static_cast<char>('a' + i % 25));
    all.push_back(text_entry(v, name, 100 + i / 200, static_cast<std::uint8_t>(i % 200)));
  }
  std::mt19937 rng(42);
  std::shuffle(all.begin(), all.end(), rng);
  for (const auto& e : all) jet::insert_index_entry(v, pages, root, e);

  auto sorted = all;
  std::sort(sorted.begin(), sorted.end(), [](const IndexEntry& a, const IndexEntry& b) {
    return a.sort_bytes() < b.sort_bytes();
  });
  EXPECT_EQ(jet::read_index(v, pages, root), sorted);
  auto top = jet::parse_index_page(v, pages.read(root), root);
  EXPECT_EQ(top.type, jet::kIndexNodePageType);
  EXPECT_GT(pages.count(), 20u);

  EXPECT_THROW(jet::insert_index_entry(v, pages, root, all[0]), jet::Error);

  std::vector<IndexEntry> kept;
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (i % 2) {
      EXPECT_TRUE(jet::remove_index_entry(v, pages, root, all[i]));
    } else {
      kept.push_back(all[i]);
    }
  }
  EXPECT_FALSE(jet::remove_index_entry(v, pages, root, all[1]));
  std::sort(kept.begin(), kept.end(), [](const IndexEntry& a, const IndexEntry& b) {
    return a.sort_bytes() < b.sort_bytes();
  });
  EXPECT_EQ(jet::read_index(v, pages, root), kept);

  // Leaves stay linked left to right in key order.
  std::uint32_t leaf = root;
  for (int guard = 0; guard < 32; ++guard) {
    auto p = jet::parse_index_page(v, pages.read(leaf), leaf);
    if (p.type == jet::kIndexLeafPageType) break;
    leaf = p.entries.front().child;
  }
  std::vector<IndexEntry> chained;
  std::uint32_t prev = 0;
  for (std::uint32_t n = leaf; n != 0;) {
    auto p = jet::parse_index_page(v, pages.read(n), n);
    EXPECT_EQ(p.prev, prev);
    chained.insert(chained.end(), p.entries.begin(), p.entries.end());
    prev = n;
    n = p.next;
  }
  EXPECT_EQ(chained, kept);
}

INSTANTIATE_TEST_SUITE_P(Versions, IndexPageWrite, ::testing::Values(3, 4));

// Access's own tree: a key before every other lands in the first leaf, one
// past every other in the tail leaf; the tree reads back with both.
TEST(IndexPageWriteAccessTree, InsertsIntoAccessMadeTreeWithTail) {
  CompIndex c;
  MemoryPages pages(c.file, 4096);
  auto before = jet::read_index(4, pages, CompIndex::kRoot);
  IndexEntry low = before.front(), high = before.back();
  // Same keys as the first and last entries, with rows that sort outside them.
  low.data_page = 0;
  low.data_row = 0;
  high.data_page = 0xFFFFFF;
  high.data_row = 0xFF;
  jet::insert_index_entry(4, pages, CompIndex::kRoot, low);
  jet::insert_index_entry(4, pages, CompIndex::kRoot, high);
  auto after = jet::read_index(4, pages, CompIndex::kRoot);
  ASSERT_EQ(after.size(), before.size() + 2);
  EXPECT_EQ(after.front(), low);
  EXPECT_EQ(after.back(), high);
  EXPECT_TRUE(sorted_by_key(after));
  EXPECT_TRUE(jet::remove_index_entry(4, pages, CompIndex::kRoot, high));
  EXPECT_TRUE(jet::remove_index_entry(4, pages, CompIndex::kRoot, low));
  EXPECT_EQ(jet::read_index(4, pages, CompIndex::kRoot), before);
}

}  // namespace
