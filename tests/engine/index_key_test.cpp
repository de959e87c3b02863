// Keys encoded by the engine against the keys Access stored in its own files:
// MSysObjects' two indexes in every Access-made corpus file (values from
// mdb-export), and Access 97's keys of user text in testIndexCodesV1997.

#include "store/jet/index_key.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "store/jet/catalog.h"
#include "store/jet/checker.h"
#include "store/jet/create_db.h"
#include "store/jet/database.h"
#include "store/jet/ddl.h"
#include "store/jet/error.h"
#include "store/jet/file.h"
#include "store/jet/header.h"
#include "store/jet/index_page.h"
#include "store/jet/pager.h"
#include "store/jet/row.h"
#include "store/jet/table_def.h"
#include "store/jet/table_rows.h"
#include "tests/support/test_support.h"

namespace {

using jet::ByteVector;
namespace ts = testing_support;

// Raw pages of a corpus file, for reading index trees without the engine.
class FilePages : public jet::IndexPages {
 public:
  FilePages(const std::string& data, std::size_t page_size) : data_(data), page_size_(page_size) {}
  ByteVector read(std::uint32_t n) override {
    if ((n + 1) * page_size_ > data_.size()) throw jet::Error(jet::ErrorCode::kDamaged, "past end");
    auto b = reinterpret_cast<const std::uint8_t*>(data_.data()) + n * page_size_;
    return ByteVector(b, b + page_size_);
  }
  void write(std::uint32_t, const ByteVector&) override { FAIL() << "read only"; }
  std::uint32_t allocate() override { return 0; }
  void release(std::uint32_t) override {}

 private:
  const std::string& data_;
  std::size_t page_size_;
};

struct RealIndex {
  std::vector<std::pair<int, bool>> columns;  // column number, ascending
  std::uint32_t root = 0;
};

std::uint32_t le(const std::string& d, std::size_t off, int n) {
  std::uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(d[off + i]);
  return v;
}

// The column names (by column number) and physical indexes of the table
// whose definition starts on page `tdef`.
struct TableIndexes {
  std::map<int, std::string> column_names;
  std::map<int, int> column_types;
  std::vector<RealIndex> indexes;
};

TableIndexes read_table_indexes(const std::string& file, int v, std::uint32_t tdef) {
  const std::size_t ps = v == 3 ? 2048 : 4096;
  std::string d;
  for (std::uint32_t p = tdef; p != 0;) {
    std::string page = file.substr(p * ps, ps);
    d += d.empty() ? page : page.substr(8);
    p = le(page, 4, 4);
  }
  TableIndexes out;
  const bool j4 = v == 4;
  const int ncols = le(d, j4 ? 0x2d : 0x19, 2);
  const int nreal = le(d, j4 ? 0x33 : 0x1f, 4);
  std::size_t pos = (j4 ? 0x3f : 0x2b) + nreal * (j4 ? 12 : 8);
  std::vector<int> nums;
  for (int i = 0; i < ncols; ++i, pos += j4 ? 25 : 18) {
    nums.push_back(le(d, pos + (j4 ? 5 : 1), 2));
    out.column_types[nums.back()] = static_cast<std::uint8_t>(d[pos]);
  }
  for (int i = 0; i < ncols; ++i) {
    int len = le(d, pos, j4 ? 2 : 1);
    pos += j4 ? 2 : 1;
    std::string name;
    for (int k = 0; k < len; k += j4 ? 2 : 1) name += d[pos + k];  // ASCII names only
    out.column_names[nums[i]] = name;
    pos += len;
  }
  for (int i = 0; i < nreal; ++i) {
    if (j4) pos += 4;
    RealIndex r;
    for (int c = 0; c < 10; ++c, pos += 3) {
      int num = le(d, pos, 2);
      if (num != 0xFFFF) r.columns.push_back({num, d[pos + 2] == 1});
    }
    r.root = le(d, pos + 4, 4);
    pos += j4 ? 18 : 9;
    out.indexes.push_back(r);
  }
  return out;
}

// Minimal CSV reader for mdb-export output (quoted fields, doubled quotes).
std::vector<std::vector<std::optional<std::string>>> parse_csv(const std::string& text) {
  std::vector<std::vector<std::optional<std::string>>> rows(1);
  std::optional<std::string> field;
  bool quoted = false, in_quotes = false;
  auto end_field = [&] {
    rows.back().push_back(field);
    field.reset();
    quoted = false;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (in_quotes) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        *field += '"';
        ++i;
      } else if (c == '"') {
        in_quotes = false;
      } else {
        *field += c;
      }
    } else if (c == '"') {
      in_quotes = quoted = true;
      if (!field) field = "";
    } else if (c == ',') {
      end_field();
    } else if (c == '\n') {
      end_field();
      rows.emplace_back();
    } else {
      if (!field) field = "";
      *field += c;
    }
  }
  if (!rows.back().empty() || field) end_field();
  if (rows.back().empty()) rows.pop_back();
  return rows;
}

std::string hex(const ByteVector& b) {
  std::ostringstream o;
  for (auto x : b) o << std::hex << (x < 16 ? "0" : "") << int(x) << ' ';
  return o.str();
}

struct CorpusFile {
  const char* name;
  int version;
};

const CorpusFile kAccessFiles[] = {
    {"V2000_no-password.mdb", 4},
    {"testRefGlobalV2000.mdb", 4},
    {"test2V2003.mdb", 4},
    {"overflowTestV2003.mdb", 4},
    {"delTestV2003.mdb", 4},
    {"delColTestV2003.mdb", 4},
    {"testUnicodeCompV2003.mdb", 4},
    {"indexTestV2003.mdb", 4},
    {"compIndexTestV2003.mdb", 4},
    {"fixedNumericTestV2003.mdb", 4},
    {"fixedTextTestV2003.mdb", 4},
    {"testIndexPropertiesV2003.mdb", 4},
    {"empty.mdb", 4},
    {"empty2003.mdb", 4},
    {"adox_jet4.mdb", 4},
    {"emptyJet4.mdb", 4},
    {"testV1997.mdb", 3},
    {"test2V1997.mdb", 3},
    {"testIndexCodesV1997.mdb", 3},
    {"indexTestV1997.mdb", 3},
};

class MSysObjectsKeys : public ::testing::TestWithParam<CorpusFile> {};

// Every row's (ParentId, Name) and (Id) key, encoded here, equals the key Access
// stored for that row; the two multisets match exactly.
TEST_P(MSysObjectsKeys, EncodedKeysEqualStoredEntries) {
  if (!ts::have_mdbtools()) GTEST_SKIP() << "mdbtools not installed";
  const CorpusFile& cf = GetParam();
  const std::string file = ts::read_file(ts::corpus(cf.name));
  FilePages pages(file, cf.version == 3 ? 2048 : 4096);
  TableIndexes t = read_table_indexes(file, cf.version, 2);

  auto rows = parse_csv(ts::mdb_export(ts::corpus(cf.name), "MSysObjects"));
  ASSERT_GT(rows.size(), 1u);
  const auto& header = rows[0];
  auto col = [&](const std::string& n) {
    auto it = std::find(header.begin(), header.end(), std::optional<std::string>(n));
    EXPECT_NE(it, header.end()) << n;
    return static_cast<std::size_t>(it - header.begin());
  };
  const std::size_t id_col = col("Id"), parent_col = col("ParentId"), name_col = col("Name");

  int checked = 0;
  for (const RealIndex& ix : t.indexes) {
    std::vector<ByteVector> expected;
    bool skip = false;
    for (std::size_t r = 1; r < rows.size(); ++r) {
      ByteVector key;
      for (auto [num, asc] : ix.columns) {
        const std::string& cname = t.column_names.at(num);
        const auto& cell = rows[r][cname == "Id"         ? id_col
                                   : cname == "ParentId" ? parent_col
                                                         : name_col];
        if (cname == "Name") {
          if (cell && jet::first_unkeyed_char(cf.version, *cell)) skip = true;
          if (!skip) jet::append_text_key(key, cf.version, cell, asc);
        } else {
          ASSERT_TRUE(cname == "Id" || cname == "ParentId") << cname;
          std::optional<std::int32_t> v;
          if (cell) v = static_cast<std::int32_t>(std::stoll(*cell));
          jet::append_long_key(key, v, asc);
        }
      }
      expected.push_back(key);
    }
    // A name without a proven key would make the comparison meaningless.
    ASSERT_FALSE(skip) << cf.name << ": a catalog name holds a character without a known key";
    std::vector<ByteVector> stored;
    for (const auto& e : jet::read_index(cf.version, pages, ix.root)) stored.push_back(e.key);
    std::sort(expected.begin(), expected.end());
    std::sort(stored.begin(), stored.end());
    ASSERT_EQ(stored.size(), expected.size()) << cf.name;
    for (std::size_t i = 0; i < stored.size(); ++i) {
      EXPECT_EQ(hex(stored[i]), hex(expected[i])) << cf.name << " entry " << i;
    }
    ++checked;
  }
  EXPECT_EQ(checked, 2);
}

INSTANTIATE_TEST_SUITE_P(Corpus, MSysObjectsKeys, ::testing::ValuesIn(kAccessFiles),
                         [](const auto& info) {
                           std::string n = info.param.name;
                           n = n.substr(0, n.find('.'));
                           std::replace(n.begin(), n.end(), '-', '_');
                           return n;
                         });

// Every index of every table in the file: the key computed from each row
// (its stored column values) equals the key Access stored for that row,
// wherever the encoder knows the key columns' types and characters.
TEST_P(MSysObjectsKeys, EveryIndexEntryMatchesItsRow) {
  const CorpusFile& cf = GetParam();
  auto file = jet::Env::posix().open(ts::corpus(cf.name).string(), jet::OpenMode::kReadOnly);
  std::vector<std::uint8_t> p0(4096);
  file->read_at(0, p0.data(), p0.size());
  jet::Header h = jet::parse_header(jet::Bytes(p0.data(), p0.size()));
  const jet::Format& f = *h.format;
  jet::Pager pager(*file, f, h.db_key, file->size());
  struct Pages : jet::IndexPages {
    jet::Pager& p;
    explicit Pages(jet::Pager& x) : p(x) {}
    ByteVector read(std::uint32_t n) override { return *p.page(n); }
    void write(std::uint32_t, const ByteVector&) override {}
    std::uint32_t allocate() override { return 0; }
    void release(std::uint32_t) override {}
  } pages(pager);
  int compared = 0;
  for (const auto& t : jet::read_catalog(pager)) {
    const jet::TableDefinition def = jet::read_table_def(pager, t.tdef_page);
    for (const auto& ix : def.real_indexes) {
      bool supported = true;
      try {
        std::vector<jet::FieldValue> none(def.columns.size());
        (void)jet::row_index_key(f, def, ix, none);
      } catch (const jet::Error&) {
        supported = false;  // e.g. a binary or GUID key column
      }
      if (!supported) continue;
      for (const auto& e : jet::read_index(f.version, pages, ix.root_page)) {
        auto loc = jet::locate_row(pager, def, jet::RowPointer{e.data_page, e.data_row});
        const jet::Bytes row = loc.bytes();
        std::vector<jet::FieldValue> values;
        for (const auto& span : jet::crack_row(f, def, row)) {
          jet::FieldValue v;
          v.null = span.null;
          v.bool_value = span.bool_value;
          if (!span.null)
            v.bytes.assign(row.begin() + span.offset, row.begin() + span.offset + span.length);
          values.push_back(v);
        }
        auto key = jet::row_index_key(f, def, ix, values);
        if (!key) continue;  // a character without a proven key
        EXPECT_EQ(hex(*key), hex(e.key)) << cf.name << " table " << t.name << " index " << ix.number
                                         << " row " << e.data_page << "/" << int(e.data_row);
        ++compared;
      }
    }
  }
  EXPECT_GT(compared, 0) << cf.name;
}

// Access 97's keys of accented and punctuated text: every value of an
// indexed text column whose characters all have a known key is found among
// the stored keys of that index, ascending and descending alike.
TEST(Jet3TextKeys, UserTextOfIndexCodesFileIsFoundInItsIndexes) {
  if (!ts::have_mdbtools()) GTEST_SKIP() << "mdbtools not installed";
  const char* kFile = "testIndexCodesV1997.mdb";
  const std::string file = ts::read_file(ts::corpus(kFile));
  FilePages pages(file, 2048);
  TableIndexes catalog = read_table_indexes(file, 3, 2);
  // User tables: their Id's low 24 bits are the definition page.
  auto objects = parse_csv(ts::mdb_export(ts::corpus(kFile), "MSysObjects"));
  int found = 0, refused = 0;
  for (std::size_t r = 1; r < objects.size(); ++r) {
    const auto& name = objects[r][2];
    if (objects[r][3] != std::optional<std::string>("1") || !name || name->rfind("MSys", 0) == 0)
      continue;
    const auto tdef = static_cast<std::uint32_t>(std::stoll(*objects[r][0]) & 0xFFFFFF);
    TableIndexes t = read_table_indexes(file, 3, tdef);
    auto rows = parse_csv(ts::mdb_export(ts::corpus(kFile), *name));
    for (const RealIndex& ix : t.indexes) {
      if (ix.columns.size() != 1 || t.column_types.at(ix.columns[0].first) != 0x0A) continue;
      const std::string& cname = t.column_names.at(ix.columns[0].first);
      auto hit = std::find(rows[0].begin(), rows[0].end(), std::optional<std::string>(cname));
      ASSERT_NE(hit, rows[0].end());
      const std::size_t c = hit - rows[0].begin();
      std::vector<ByteVector> stored;
      for (const auto& e : jet::read_index(3, pages, ix.root)) stored.push_back(e.key);
      std::sort(stored.begin(), stored.end());
      for (std::size_t i = 1; i < rows.size(); ++i) {
        const auto& cell = rows[i][c];
        if (cell && (cell->empty() || cell->find('?') != std::string::npos)) continue;
        if (cell && jet::first_unkeyed_char(3, *cell)) {
          ++refused;
          continue;
        }
        ByteVector key;
        jet::append_text_key(key, 3, cell, ix.columns[0].second);
        EXPECT_TRUE(std::binary_search(stored.begin(), stored.end(), key))
            << *name << "." << cname << " value [" << cell.value_or("(null)") << "] key "
            << hex(key);
        ++found;
      }
    }
  }
  (void)catalog;
  EXPECT_GT(found, 1500);
  EXPECT_EQ(refused, 0);  // every character of the file has a proven key
}

// Keys that the General order must give, independent of any file.
TEST(IndexKeyOrder, LongKeysSortNumericallyAndDescendingReverses) {
  const std::int32_t values[] = {INT32_MIN, -2, -1, 0, 1, 0x0F000000, INT32_MAX};
  ByteVector prev_asc, prev_desc;
  for (std::int32_t v : values) {
    ByteVector asc, desc;
    jet::append_long_key(asc, v, true);
    jet::append_long_key(desc, v, false);
    if (!prev_asc.empty()) {
      EXPECT_LT(prev_asc, asc) << v;
      EXPECT_GT(prev_desc, desc) << v;
    }
    prev_asc = asc;
    prev_desc = desc;
  }
  ByteVector null_asc, null_desc;
  jet::append_long_key(null_asc, std::nullopt, true);
  jet::append_long_key(null_desc, std::nullopt, false);
  EXPECT_EQ(null_asc, ByteVector{0x00});
  EXPECT_EQ(null_desc, ByteVector{0xFF});
}

TEST(IndexKeyText, CaseIsIgnoredAndUnknownCharactersAreRefused) {
  for (int v : {3, 4}) {
    ByteVector a, b;
    jet::append_text_key(a, v, std::string("Soups"), true);
    jet::append_text_key(b, v, std::string("SOUPS"), true);
    EXPECT_EQ(a, b) << "Jet " << v;
  }
  struct Case {
    int version;
    const char* text;
    std::optional<char32_t> unkeyed;
  };
  const Case cases[] = {
      {4, "Main Dishes 2", std::nullopt},
      {4, "Pizza & Pasta (2)", std::nullopt},
      {4, "Stir-fry", std::nullopt},
      {4, "Caf\u00e9", std::nullopt},
      {4, "Mom's", std::nullopt},
      {4, "Price \u20ac", std::nullopt},
      {4, "\u041c\u0438\u0440", std::nullopt},
      {4, "Cake \U0001F370", std::nullopt},  // past U+FFFF: as its two halves
      {3, "Pizza & Pasta's (2)", std::nullopt},
      {3, "Caf\u00e9", std::nullopt},  // accent nibbles after the letters
      {3, "Cr\u00e8me br\u00fbl\u00e9e", std::nullopt},
      {3, "Price \u20ac", std::nullopt},     // code page 1252 has the euro sign
      {3, "\u041c\u0438\u0440", U'\u041c'},  // not in code page 1252
      {3, "Cake \U0001F370", U'\U0001F370'},
      {3, "\xff", U'\uFFFD'},  // not UTF-8
  };
  for (const Case& c : cases) {
    EXPECT_EQ(jet::first_unkeyed_char(c.version, c.text), c.unkeyed) << c.text;
    ByteVector k;
    if (c.unkeyed) {
      EXPECT_THROW(jet::append_text_key(k, c.version, std::string(c.text), true), jet::Error);
    } else {
      EXPECT_NO_THROW(jet::append_text_key(k, c.version, std::string(c.text), true));
    }
  }
}

// Access 2003's own keys of Latin-1 text: testUnicodeCompV2003 holds a row
// with every code point from U+0001 to U+00FF in order (control characters,
// the apostrophe, the hyphen, every accented letter), and rows of Finnish and
// German words; the keys encoded here are among those Access stored.
TEST(Jet4TextKeys, LatinTextKeysAreThoseAccessStored) {
  auto file = jet::Env::posix().open(ts::corpus("testUnicodeCompV2003.mdb").string(),
                                     jet::OpenMode::kReadOnly);
  std::vector<std::uint8_t> p0(4096);
  file->read_at(0, p0.data(), p0.size());
  jet::Header h = jet::parse_header(jet::Bytes(p0.data(), p0.size()));
  jet::Pager pager(*file, *h.format, h.db_key, file->size());
  struct Pages : jet::IndexPages {
    jet::Pager& p;
    explicit Pages(jet::Pager& x) : p(x) {}
    ByteVector read(std::uint32_t n) override { return *p.page(n); }
    void write(std::uint32_t, const ByteVector&) override {}
    std::uint32_t allocate() override { return 0; }
    void release(std::uint32_t) override {}
  } pages(pager);
  std::vector<ByteVector> stored;
  for (const auto& t : jet::read_catalog(pager)) {
    if (t.name != "Table") continue;
    const jet::TableDefinition def = jet::read_table_def(pager, t.tdef_page);
    for (const auto& ix : def.real_indexes) {
      for (const auto& e : jet::read_index(4, pages, ix.root_page)) stored.push_back(e.key);
    }
  }
  std::sort(stored.begin(), stored.end());
  ASSERT_FALSE(stored.empty());
  std::string latin1;
  for (char32_t c = 1; c <= 0xFF; ++c) {
    if (c < 0x80) {
      latin1 += static_cast<char>(c);
    } else {
      latin1 += static_cast<char>(0xC0 | (c >> 6));
      latin1 += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  // Its rows of Russian, Homeric Greek (breathings and accents) and Japanese
  // (kanji and hiragana) prove keys beyond Latin-1 too.
  for (const std::string& text :
       {latin1, std::string("\u00e4\u00e4kk\u00f6si\u00e4"), std::string("\u00fcmlaut"),
        std::string("\u041c\u0438\u0440"),
        std::string("\u03f0\u03b1\u1f76 \u03c4\u1f79\u03c4' \u1f10\u03b3\u1f7c "
                    "\u039a\u1f7b\u03f0\u03bb\u03c9\u03c0\u03b1"),
        std::string("\u6f22\u5b57\u4eee\u540d\u4ea4\u3058\u308a\u6587")}) {
    ASSERT_FALSE(jet::first_unkeyed_char(4, text)) << text;
    ByteVector key;
    jet::append_text_key(key, 4, text, true);
    EXPECT_TRUE(std::binary_search(stored.begin(), stored.end(), key)) << text << ": " << hex(key);
  }
}

// Names a French, German, Spanish or Italian cook would give, in both
// versions: accepted where every character's key is proven, and keyed
// without regard to case but with regard to accents, as the catalog's unique
// index compares them.
TEST(IndexKeyText, NamesOfCooksAcceptedAndStillRefused) {
  struct Case {
    const char* text;
    std::optional<char32_t> jet4, jet3;  // the character refused, if any
  };
  const Case cases[] = {
      {"Mom's Recipes", std::nullopt, std::nullopt},
      {"Stir-fry", std::nullopt, std::nullopt},
      {"Cr\u00e8me br\u00fbl\u00e9e", std::nullopt, std::nullopt},
      {"P\u00e2tes", std::nullopt, std::nullopt},
      {"M\u00fcsli 2", std::nullopt, std::nullopt},
      {"Stra\u00dfe", std::nullopt, std::nullopt},
      {"Pi\u00f1a colada", std::nullopt, std::nullopt},
      {"\u00c6bleskiver & \u00d8llebr\u00f8d", std::nullopt, std::nullopt},
      {"Caf\u00e9 \u2013 th\u00e9", std::nullopt, std::nullopt},
      {"\u0152ufs", std::nullopt, std::nullopt},
      {"Pierogi \u0141\u00f3d\u017a", std::nullopt, U'\u0141'},
      {"\u0421\u044b\u0440\u043d\u0438\u043a\u0438", std::nullopt, U'\u0421'},
      {"Birthday \U0001F382", std::nullopt, U'\U0001F382'},
      {"\u00bfQu\u00e9?", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(jet::first_unkeyed_char(4, c.text), c.jet4) << c.text;
    EXPECT_EQ(jet::first_unkeyed_char(3, c.text), c.jet3) << c.text;
  }
  struct Pair {
    const char* a;
    const char* b;
    bool same;
  };
  const Pair pairs[] = {
      {"Cr\u00e8me", "CR\u00c8ME", true},
      {"Cr\u00e8me", "Creme", false},
      {"Cr\u00e8me", "Cr\u00e9me", false},
      {"Stir-fry", "Stirfry", false},
      {"Mom's", "Moms", false},
      {"Mom's", "MOM'S", true},
      {"Soups", "Soups  ", true},  // trailing spaces are not part of a key
      {"Soups", " Soups", false},
  };
  for (int v : {3, 4}) {
    for (const Pair& p : pairs) {
      ByteVector a, b;
      jet::append_text_key(a, v, std::string(p.a), true);
      jet::append_text_key(b, v, std::string(p.b), true);
      EXPECT_EQ(a == b, p.same) << "Jet " << v << ": " << p.a << " / " << p.b;
    }
  }
  // Accents and apostrophes weigh less than letters: the order is that of the
  // base letters first; descending keys sort the other way round.
  const char* const ordered[] = {"Creme", "Cr\u00e8me", "Cremes", "Moms", "Mom's", "Momt"};
  for (std::size_t i = 1; i < std::size(ordered); ++i) {
    ByteVector a, b, a_desc, b_desc;
    jet::append_text_key(a, 4, std::string(ordered[i - 1]), true);
    jet::append_text_key(b, 4, std::string(ordered[i]), true);
    jet::append_text_key(a_desc, 4, std::string(ordered[i - 1]), false);
    jet::append_text_key(b_desc, 4, std::string(ordered[i]), false);
    EXPECT_LT(a, b) << ordered[i - 1] << " / " << ordered[i];
    EXPECT_GT(a_desc, b_desc) << ordered[i - 1] << " / " << ordered[i];
  }
}

// New Jet 4 files with such names: mdbtools and mdb-reader list them, and the
// checker finds every catalog index entry equal to the key of its row.
TEST(Jet4TextKeys, NewFilesWithAccentedNamesAreSound) {
  const std::vector<std::string> names = {
      "Mom's Recipes", "Stir-fry", "Cr\u00e8me", "P\u00e2tes", "M\u00fcsli", "Cr\u00eapes",
      "Stra\u00dfen-K\u00fcche", "Pi\u00f1a", "Ni\u00e7oise's",
      // the longest keys a name can have: four bytes per apostrophe or hyphen
      "a" + std::string(63, '\''), std::string(32, '-') + std::string(32, '\'')};
  ts::TempDir dir;
  const auto file = dir / "book.mdb";
  jet::CreateDatabase(file.string());
  {
    auto db = jet::OpenDatabase(file.string());
    for (const auto& name : names) {
      jet::TableDef def(name);
      def.Fields().Append(def.CreateField("Name", jet::ColumnType::kText));
      db->TableDefs().Append(def);
    }
    jet::TableDef again("CR\u00c8ME");
    again.Fields().Append(again.CreateField("Name", jet::ColumnType::kText));
    EXPECT_THROW(db->TableDefs().Append(again), jet::Error);
  }
  auto report = jet::check_database(file.string());
  for (const auto& p : report.problems) ADD_FAILURE() << p;
  EXPECT_EQ(report.tables, 4 + static_cast<int>(names.size()));
  auto check = ts::run({ts::savorin_db().string(), "check", file.string()});
  EXPECT_EQ(check.exit_code, 0) << check.out << check.err;
  if (ts::have_mdbtools()) {
    auto tables = ts::mdb_tables(file);
    for (const auto& n : names) {
      EXPECT_NE(std::find(tables.begin(), tables.end(), n), tables.end()) << n;
    }
  }
  if (ts::have_mdb_reader()) {
    const std::string json = ts::mdb_reader_json(file);
    for (const auto& n : names) {
      std::string quoted = "\"" + n + "\"";
      EXPECT_NE(json.find(quoted), std::string::npos) << n << " in " << json.substr(0, 400);
    }
  }
}

// The committed table of Jet 4 codes is what its generator makes of the
// published tables (which the judge's jar carries).
TEST(Jet4CodeTable, IsWhatItsGeneratorMakesOfThePublishedTables) {
  const ts::fs::path jar = ts::jetjudge_jar();  // skips, or fails under CI, without it
  auto r = ts::run({"python3", SAVORIN_SOURCE_DIR "/store/jet/index_key_codes.py", "--jar",
                    jar.string(), "--check"});
  EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
}

}  // namespace
