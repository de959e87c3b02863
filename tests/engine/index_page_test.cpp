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
  void release(std::uint32_t n) override {
    EXPECT_EQ(pages_.erase(n), 1u) << "page " << n << " released twice";
  }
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

// The shape Access and other Jet writers rely on, after every change.
void expect_sound_tree(int v, MemoryPages& pages, std::uint32_t root, const std::string& when) {
  for (const auto& p : jet::index_tree_problems(v, pages, root)) ADD_FAILURE() << when << ": " << p;
}

int depth_of(int v, MemoryPages& pages, std::uint32_t root) {
  int depth = 1;
  for (std::uint32_t n = root;; ++depth) {
    auto p = jet::parse_index_page(v, pages.read(n), n);
    if (p.type == jet::kIndexLeafPageType) return depth;
    n = p.entries.front().child;
  }
}

std::vector<IndexEntry> sorted(std::vector<IndexEntry> v) {
  std::sort(v.begin(), v.end(), [](const IndexEntry& a, const IndexEntry& b) {
    return a.sort_bytes() < b.sort_bytes();
  });
  return v;
}

// Leaves from the first, following the next links.
std::vector<IndexEntry> chained_leaves(int v, MemoryPages& pages, std::uint32_t root) {
  std::uint32_t leaf = root;
  for (int guard = 0; guard < 32; ++guard) {
    auto p = jet::parse_index_page(v, pages.read(leaf), leaf);
    if (p.type == jet::kIndexLeafPageType) break;
    leaf = p.entries.empty() ? p.tail : p.entries.front().child;
  }
  std::vector<IndexEntry> out;
  for (std::uint32_t n = leaf; n != 0;) {
    auto p = jet::parse_index_page(v, pages.read(n), n);
    out.insert(out.end(), p.entries.begin(), p.entries.end());
    n = p.next;
  }
  return out;
}

class IndexPageWrite : public ::testing::TestWithParam<int> {};

// Long keys in random order grow the tree to three levels (the root splits
// twice and keeps its page); removing them again, in random order, from the
// front and from the back, keeps every parent entry equal to its child's
// last entry and releases every emptied page, down to an empty root leaf.
TEST_P(IndexPageWrite, TreeGrowsToThreeLevelsAndShrinksBackToAnEmptyRoot) {
  const int v = GetParam();
  MemoryPages pages(v == 3 ? 2048 : 4096);
  const std::uint32_t root = 1;
  pages.put(root, empty_leaf(v, 2));
  (void)pages.allocate();

  std::vector<IndexEntry> all;
  for (int i = 0; i < 1500; ++i) {
    std::string name = "Recipes " + std::to_string(i * 7919 % 100000) +
                       std::string(180, static_cast<char>('a' + i % 25));
    all.push_back(text_entry(v, name, 100 + i / 200, static_cast<std::uint8_t>(i % 200)));
  }
  std::mt19937 rng(42);
  std::shuffle(all.begin(), all.end(), rng);
  for (std::size_t i = 0; i < all.size(); ++i) {
    jet::insert_index_entry(v, pages, root, all[i]);
    if (i % 100 == 0) expect_sound_tree(v, pages, root, "insert " + std::to_string(i));
  }
  expect_sound_tree(v, pages, root, "after the inserts");
  EXPECT_EQ(jet::read_index(v, pages, root), sorted(all));
  EXPECT_EQ(chained_leaves(v, pages, root), sorted(all));
  EXPECT_GE(depth_of(v, pages, root), 3);
  EXPECT_THROW(jet::insert_index_entry(v, pages, root, all[0]), jet::Error);

  // Half at random, then the rest from both ends of the key order.
  std::vector<IndexEntry> kept;
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (i % 2 == 0) {
      kept.push_back(all[i]);
      continue;
    }
    ASSERT_TRUE(jet::remove_index_entry(v, pages, root, all[i]));
    if (i % 101 == 0) expect_sound_tree(v, pages, root, "removal " + std::to_string(i));
  }
  EXPECT_FALSE(jet::remove_index_entry(v, pages, root, all[1]));
  kept = sorted(kept);
  EXPECT_EQ(jet::read_index(v, pages, root), kept);
  EXPECT_EQ(chained_leaves(v, pages, root), kept);
  for (std::size_t i = 0; !kept.empty(); ++i) {
    const IndexEntry e = i % 2 ? kept.back() : kept.front();
    ASSERT_TRUE(jet::remove_index_entry(v, pages, root, e));
    i % 2 ? kept.pop_back() : (void)kept.erase(kept.begin());
    if (i % 37 == 0) expect_sound_tree(v, pages, root, "end removal " + std::to_string(i));
  }
  expect_sound_tree(v, pages, root, "emptied");
  auto top = jet::parse_index_page(v, pages.read(root), root);
  EXPECT_EQ(top.type, jet::kIndexLeafPageType);
  EXPECT_TRUE(top.entries.empty());
  EXPECT_EQ(pages.count(), 1u);  // every other page released
}

// Keys that arrive in order, at either end of the key order, fill whole
// pages instead of leaving each split page half empty.
TEST_P(IndexPageWrite, KeysAddedInOrderFillWholePages) {
  const int v = GetParam();
  for (bool ascending : {true, false}) {
    MemoryPages pages(v == 3 ? 2048 : 4096);
    pages.put(1, empty_leaf(v, 2));
    (void)pages.allocate();
    for (int i = 0; i < 3000; ++i) {
      IndexEntry e;
      jet::append_long_key(e.key, ascending ? i : -i, true);
      e.data_page = 100 + i / 100;
      e.data_row = static_cast<std::uint8_t>(i % 100);
      jet::insert_index_entry(v, pages, 1, e);
    }
    expect_sound_tree(v, pages, 1, ascending ? "ascending" : "descending");
    EXPECT_EQ(jet::read_index(v, pages, 1).size(), 3000u);
    // 9 bytes an entry, less the shared prefix: a page holds well over 200.
    const std::size_t per_page = (v == 3 ? 2048 - 0xF8 : 4096 - 0x1E0) / 9;
    EXPECT_LE(pages.count(), 3000 / per_page + 4) << (ascending ? "ascending" : "descending");
  }
}

INSTANTIATE_TEST_SUITE_P(Versions, IndexPageWrite, ::testing::Values(3, 4),
                         [](const auto& info) { return "Jet" + std::to_string(info.param); });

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
  expect_sound_tree(4, pages, CompIndex::kRoot, "after the inserts");
  EXPECT_TRUE(jet::remove_index_entry(4, pages, CompIndex::kRoot, high));
  EXPECT_TRUE(jet::remove_index_entry(4, pages, CompIndex::kRoot, low));
  EXPECT_EQ(jet::read_index(4, pages, CompIndex::kRoot), before);
}

// The root of compIndexTestV2003 names the last entry of its first leaf
// (page 32, CD_AGENTE 19). Removing that entry, then the whole leaf, keeps
// the root naming the leaf's new last entry, and then only the tail leaf.
TEST(IndexPageWriteAccessTree, RemovingTheLastEntryOfAMiddleLeafUpdatesItsParent) {
  CompIndex c;
  MemoryPages pages(c.file, 4096);
  expect_sound_tree(4, pages, CompIndex::kRoot, "as Access wrote it");
  auto leaf = jet::parse_index_page(4, pages.read(32), 32);
  ASSERT_EQ(leaf.next, 33u);
  const IndexEntry last = leaf.entries.back();
  ASSERT_TRUE(jet::remove_index_entry(4, pages, CompIndex::kRoot, last));
  expect_sound_tree(4, pages, CompIndex::kRoot, "without the leaf's last entry");
  auto root = jet::parse_index_page(4, pages.read(CompIndex::kRoot), CompIndex::kRoot);
  ASSERT_EQ(root.entries.size(), 1u);
  leaf = jet::parse_index_page(4, pages.read(32), 32);
  EXPECT_EQ(root.entries[0].sort_bytes(), leaf.entries.back().sort_bytes());

  // The emptied leaf leaves the tree; the root's only child becomes an entry.
  for (const auto& e : leaf.entries)
    ASSERT_TRUE(jet::remove_index_entry(4, pages, CompIndex::kRoot, e));
  expect_sound_tree(4, pages, CompIndex::kRoot, "without the first leaf");
  root = jet::parse_index_page(4, pages.read(CompIndex::kRoot), CompIndex::kRoot);
  EXPECT_EQ(root.tail, 0u);
  ASSERT_EQ(root.entries.size(), 1u);
  EXPECT_EQ(root.entries[0].child, 33u);
  EXPECT_EQ(jet::parse_index_page(4, pages.read(33), 33).prev, 0u);
  EXPECT_THROW(pages.read(32), jet::Error);  // released
  EXPECT_EQ(jet::read_index(4, pages, CompIndex::kRoot).size(), 2u);
}

// A leaf whose entries are out of order (a damaged file) takes no insert or
// removal: where an entry goes in it is anyone's guess, and a split would
// spread the disorder over two pages.
TEST(IndexPageWriteAccessTree, PagesWithEntriesOutOfOrderAreNotChanged) {
  CompIndex c;
  MemoryPages pages(c.file, 4096);
  auto leaf = jet::parse_index_page(4, pages.read(32), 32);
  std::swap(leaf.entries[10], leaf.entries[11]);
  pages.put(32, *jet::build_index_page(4, leaf));
  const ByteVector before = pages.read(32);
  IndexEntry e = leaf.entries[20];
  e.data_row = static_cast<std::uint8_t>(e.data_row + 100);
  for (int remove = 0; remove < 2; ++remove) {
    try {
      remove ? (void)jet::remove_index_entry(4, pages, CompIndex::kRoot, leaf.entries[30])
             : jet::insert_index_entry(4, pages, CompIndex::kRoot, e);
      ADD_FAILURE() << (remove ? "removed" : "inserted");
    } catch (const jet::Error& err) {
      EXPECT_EQ(err.code(), jet::ErrorCode::kDamaged);
    }
    EXPECT_EQ(pages.read(32), before);
  }
}

// The shape check finds what other writers trip over: a parent entry naming
// a key its child no longer holds, and a broken leaf link.
TEST(IndexTreeShape, StaleParentEntryAndBrokenLinkAreFound) {
  CompIndex c;
  for (const auto& corpus : {std::pair<const char*, int>{"compIndexTestV2003.mdb", 4},
                             std::pair<const char*, int>{"testIndexCodesV1997.mdb", 3}}) {
    const std::string file = ts::read_file(ts::corpus(corpus.first));
    MemoryPages pages(file, corpus.second == 3 ? 2048 : 4096);
    const std::size_t ps = corpus.second == 3 ? 2048 : 4096;
    int trees = 0;
    for (std::uint32_t n = 3; (n + 1) * ps <= file.size(); ++n) {
      auto raw = pages.read(n);
      if (raw[0] != jet::kIndexNodePageType) continue;
      expect_sound_tree(corpus.second, pages, n,
                        std::string(corpus.first) + " page " + std::to_string(n));
      ++trees;
    }
    EXPECT_GT(trees, 0) << corpus.first;
  }
  MemoryPages pages(c.file, 4096);
  auto leaf = jet::parse_index_page(4, pages.read(32), 32);
  leaf.entries.pop_back();  // as a remove that forgot the parent
  pages.put(32, *jet::build_index_page(4, leaf));
  auto problems = jet::index_tree_problems(4, pages, CompIndex::kRoot);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("as the last entry of child page 32"), std::string::npos)
      << problems[0];

  MemoryPages linked(c.file, 4096);
  auto tail = jet::parse_index_page(4, linked.read(33), 33);
  tail.prev = 0;
  linked.put(33, *jet::build_index_page(4, tail));
  problems = jet::index_tree_problems(4, linked, CompIndex::kRoot);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("index page 33"), std::string::npos) << problems[0];
}

}  // namespace
