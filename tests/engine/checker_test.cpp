// The checker: every Access-made corpus file is sound, and each kind of
// damage planted in a copy is found and named.

#include "store/jet/checker.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "store/jet/error.h"
#include "store/jet/file.h"
#include "store/jet/header.h"
#include "store/jet/index_page.h"
#include "store/jet/pager.h"
#include "store/jet/row.h"
#include "store/jet/table_def.h"
#include "store/jet/usage_map.h"
#include "tests/support/test_support.h"

namespace {

using namespace jet;
using testing_support::TempDir;

// Runs check_database over sample files as they stand, then over copies with one fault written in.
// For a fault, a row of the case table names a file, a table and a plant function; the test copies
// the file, opens the copy through Damage and lets the function change a few bytes. Damage locates
// structures with the engine's own readers but writes straight to file offsets, so nothing repairs
// related counts, maps or indexes. The Damage object has to be gone before the checker opens the
// copy, and a case passes when some reported problem contains the expected text.
const char* const kCorpus[] = {
    "V2000_with-password.mdb",
    "V2000_no-password.mdb",
    "testRefGlobalV2000.mdb",
    "test2V2003.mdb",
    "overflowTestV2003.mdb",
    "delTestV2003.mdb",
    "delColTestV2003.mdb",
    "testUnicodeCompV2003.mdb",
    "indexTestV2003.mdb",
    "compIndexTestV2003.mdb",
    "fixedNumericTestV2003.mdb",
    "fixedTextTestV2003.mdb",
    "testIndexPropertiesV2003.mdb",
    "empty.mdb",
    "empty2003.mdb",
    "adox_jet4.mdb",
    "emptyJet4.mdb",
    "testV1997.mdb",
    "test2V1997.mdb",
    "testIndexCodesV1997.mdb",
    "indexTestV1997.mdb",
};

// Puts each problem on its own indented line for failure messages; a report without problems gives
// empty text.
std::string joined(const CheckReport& r) {
  std::string s;
  for (const auto& p : r.problems) s += "  " + p + "\n";
  return s;
}

TEST(CheckerTest, EveryCorpusFileIsSound) {
  for (const char* name : kCorpus) {
    SCOPED_TRACE(name);
    // The same password goes to all files in the list, so those that open without one must also
    // accept being given one.
    CheckReport r = check_database(testing_support::corpus(name).string(), "password");
    EXPECT_TRUE(r.sound()) << joined(r);
    // The two counts keep a check that looked at nothing from passing as sound.
    EXPECT_GE(r.tables, 4);
    EXPECT_GT(r.rows, 0u);
  }
}

TEST(CheckerTest, OpenFailuresAreErrorsNotProblems) {
  TempDir dir;
  // The temporary directory is new and empty, so this path names no file and the open itself must
  // throw.
  EXPECT_THROW(check_database((dir / "none.mdb").string()), Error);
  try {
    check_database(testing_support::corpus("V2000_with-password.mdb").string(), "wrong");
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.code(), ErrorCode::kWrongPassword);
  }
}

// Direct access to the structures of a corpus copy, to plant damage.
class Damage {
 public:
  // Opens the copy for writing and collects what the plant functions need: the format from the
  // header, the table's definition and its data pages. An unknown table throws here, so no plant
  // function runs against an empty definition.
  Damage(const std::filesystem::path& path, const std::string& table)
      : file_(Env::posix().open(path.string(), OpenMode::kReadWrite)) {
    std::vector<std::uint8_t> p0(4096);
    // The buffer shrinks to the bytes really read, so a file shorter than 4096 bytes does not
    // reach the header parser padded with zeros.
    p0.resize(file_->read_at(0, p0.data(), p0.size()));
    header_ = parse_header(p0);
    pager_ = std::make_unique<Pager>(*file_, *header_.format, 0, file_->size());
    for (const auto& t : catalog_tables(*pager_)) {
      if (t.name == table) def_ = read_table_def(*pager_, t.tdef_page);
    }
    // Page 0 means the catalog loop found no table of that name, since def_ was then never
    // assigned.
    if (def_.page == 0) throw std::runtime_error("no table " + table);
    for (std::uint32_t p : UsageMap::read(*pager_, def_.usage_map).pages(*pager_)) {
      PageRef page = pager_->page(p);
      // A page listed in the usage map counts only if its type byte says data and it names this
      // table as owner; other listed pages are passed over.
      if ((*page)[0] == kPageData && data_page_tdef(*page) == def_.page) data_pages_.push_back(p);
    }
  }

  const Format& f() const { return *header_.format; }
  const TableDefinition& def() const { return def_; }
  std::uint32_t first_data_page() const { return data_pages_.at(0); }
  std::uint64_t offset(std::uint32_t page, std::uint32_t in_page) const {
    // Widened before multiplying, so large page numbers do not wrap at 32 bits. With 4096-byte
    // pages, page 31 and in-page offset 10 give 126986.
    return std::uint64_t{page} * f().page_size + in_page;
  }
  std::uint32_t u32(std::uint64_t at) {
    std::uint8_t b[4];
    file_->read_at(at, b, 4);
    return get_u32(b);
  }
  // Writes at an absolute file position, bypassing the pager; positions come from offset(),
  // row_offset() or each_row().
  void put32(std::uint64_t at, std::uint32_t v) {
    std::uint8_t b[4];
    put_u32(b, v);
    file_->write_at(at, b, 4);
  }
  void put8(std::uint64_t at, std::uint8_t v) { file_->write_at(at, &v, 1); }
  void put16(std::uint64_t at, std::uint16_t v) {
    std::uint8_t b[2];
    put_u16(b, v);
    file_->write_at(at, b, 2);
  }
  // Sets or clears the bit of one page in a usage map held inside its row: a zero type byte, four
  // bytes for the first page covered, then the bits. The page must not lie before that first page.
  // With a first page of 0, page 31 is bit 7 of the fourth bitmap byte, at start + 5 + 3.
  void set_bit(RowPointer map, std::uint32_t page, bool on = true) {
    PageRef p = pager_->page(map.page);
    RowSlot s = row_slot(f(), *p, map.row, map.page);
    ASSERT_EQ((*p)[s.start], 0) << "an inline map";
    std::uint32_t first = get_u32(p->data() + s.start + 1);
    std::uint32_t bit = page - first;
    std::uint64_t at = offset(map.page, s.start + 5 + bit / 8);
    std::uint8_t b;
    // The byte is read from the file, not from the pager's page, so bits set by an earlier call
    // are kept.
    file_->read_at(at, &b, 1);
    if (on) {
      b |= static_cast<std::uint8_t>(1 << (bit % 8));
    } else {
      b &= static_cast<std::uint8_t>(~(1 << (bit % 8)));
    }
    file_->write_at(at, &b, 1);
  }
  // Calls fn(row start offset in file, spans, row bytes) for each live row.
  void each_row(const std::function<bool(std::uint64_t, const std::vector<FieldSpan>&,
                                         const std::vector<std::uint8_t>&)>& fn) {
    for (std::uint32_t p : data_pages_) {
      PageRef page = pager_->page(p);
      for (int r = 0; r < data_page_row_count(f(), *page); ++r) {
        RowSlot s = row_slot(f(), *page, r, p);
        // Slots flagged deleted or overflow are skipped, so a callback sees only rows whose bytes
        // lie in the slot itself.
        if (s.deleted() || s.overflow()) continue;
        std::vector<std::uint8_t> row(page->begin() + s.start, page->begin() + s.end);
        // A false result ends the walk over all pages, which is how a plant function limits itself
        // to one row. Span offsets count from the row start, so adding one to the first argument
        // gives a file position.
        if (!fn(offset(p, s.start), crack_row(f(), def_, row), row)) return;
      }
    }
  }
  std::uint64_t file_size() { return file_->size(); }
  std::vector<std::uint8_t> read_page(std::uint32_t n) { return *pager_->page(n); }
  void write_page(std::uint32_t n, const std::vector<std::uint8_t>& bytes) {
    file_->write_at(offset(n, 0), bytes.data(), bytes.size());
  }
  // Where the bytes of a row start in the file.
  std::uint64_t row_offset(RowPointer rp) {
    PageRef page = pager_->page(rp.page);
    return offset(rp.page, row_slot(f(), *page, rp.row, rp.page).start);
  }
  int column(const std::string& name) const {
    for (std::size_t i = 0; i < def_.columns.size(); ++i)
      if (def_.columns[i].name == name) return static_cast<int>(i);
    // Throws instead of returning a marker, because callers use the result directly as an index
    // into the spans.
    throw std::runtime_error("no column " + name);
  }

 private:
  // The pager is built on the file and the header's format, so it is declared after both and
  // destroyed before them.
  std::unique_ptr<File> file_;
  Header header_;
  std::unique_ptr<Pager> pager_;
  TableDefinition def_;
  std::vector<std::uint32_t> data_pages_;
};

struct DamageCase {
  const char* name;
  const char* file;
  const char* table;
  std::function<void(Damage&)> plant;
  const char* expected;  // part of the problem reported
};

void add_row_count(Damage& d) {
  // The offset counts from the start of the definition; locate turns it into a page and a position
  // in that page.
  auto [page, in_page] = d.def().locate(d.f().tdef_row_count_offset);
  std::uint64_t at = d.offset(page, in_page);
  d.put32(at, d.u32(at) + 1);
}

void claim_foreign_page(Damage& d) {
  // The table's own definition page serves as the wrong page: it exists in any file and is not a
  // data page.
  d.set_bit(d.def().usage_map, d.def().page);
}

void drop_data_page(Damage& d) {
  // Only the map changes; the page still names the table as its owner, which is what contradicts
  // the map.
  d.set_bit(d.def().usage_map, d.first_data_page(), false);
}

void free_used_page(Damage& d) {
  // Row 0 of page 1 holds the map of free pages, where a set bit means free, the opposite sense to
  // a table's own map.
  d.set_bit(RowPointer{1, 0}, d.first_data_page());
}

void swap_row_offsets(Damage& d) {
  std::uint64_t at = d.offset(d.first_data_page(), d.f().data_rows_offset);
  std::uint32_t both = d.u32(at);
  // The first two 16-bit row offsets are read as one word and its halves exchanged: 0x0F000F80
  // becomes 0x0F800F00. The page needs at least two rows.
  d.put32(at, (both >> 16) | (both << 16));
}

void change_indexed_value(Damage& d) {
  int id = d.column("id");
  d.each_row([&](std::uint64_t row_at, const std::vector<FieldSpan>& spans,
                 const std::vector<std::uint8_t>&) {
    // The row changes while its index entry keeps the old key; returning false leaves the other
    // rows alone.
    d.put32(row_at + spans[id].offset, 7777777);
    return false;
  });
}

// The first row's "data" column (a double or a date) gets another value.
void change_indexed_number(Damage& d) {
  int data = d.column("data");
  d.each_row([&](std::uint64_t row_at, const std::vector<FieldSpan>& spans,
                 const std::vector<std::uint8_t>& row) {
    if (spans[data].null) return true;
    std::uint32_t high = get_u32(row.data() + spans[data].offset + 4);
    // Flips the lowest exponent bit of the little-endian double, which halves or doubles an
    // ordinary value: 1.0 has the high word 0x3FF00000, which becomes 0x3FE00000, or 0.5.
    d.put32(row_at + spans[data].offset + 4, high ^ 0x00100000);
    return false;
  });
}

// The first long value of `kind` (0x40000000: one page, 0: a chain) points
// at a table definition page, or (loop) the chain's first row at itself.
void redirect_long_value(Damage& d, std::uint32_t kind, bool loop) {
  bool done = false;
  d.each_row([&](std::uint64_t row_at, const std::vector<FieldSpan>& spans,
                 const std::vector<std::uint8_t>& row) {
    for (std::size_t c = 0; c < spans.size(); ++c) {
      if (!d.def().columns[c].is_long_value() || spans[c].null || spans[c].length < 12) continue;
      std::uint32_t word = get_u32(row.data() + spans[c].offset);
      // The top two bits of the first word tell how the value is stored; the pointer to its data
      // is the next word.
      if ((word & 0xC0000000) != kind) continue;
      if (loop) {
        RowPointer first = RowPointer::decode(get_u32(row.data() + spans[c].offset + 4));
        // A chained row begins with the pointer to the next one, so writing the row's own address
        // there makes the chain return to itself.
        d.put32(d.row_offset(first), first.encode());
      } else {
        d.put32(row_at + spans[c].offset + 4, RowPointer{d.def().page, 0}.encode());
      }
      done = true;
      return false;
    }
    return true;
  });
  // Fails with a clear message when the sample has no suitable value, rather than leaving the copy
  // undamaged.
  ASSERT_TRUE(done) << "no such long value";
}

// The second long value stored outside its row points at the first one's data.
void share_long_value(Damage& d) {
  std::optional<std::uint32_t> first;
  bool done = false;
  d.each_row([&](std::uint64_t row_at, const std::vector<FieldSpan>& spans,
                 const std::vector<std::uint8_t>& row) {
    for (std::size_t c = 0; c < spans.size() && !done; ++c) {
      if (!d.def().columns[c].is_long_value() || spans[c].null || spans[c].length < 12) continue;
      if (get_u32(row.data() + spans[c].offset) & 0x80000000) continue;  // inline
      std::uint32_t pointer = get_u32(row.data() + spans[c].offset + 4);
      if (!first) {
        first = pointer;
      } else {
        // Only the pointer is replaced; the second value keeps its own first word, and both now
        // lead to the same stored row.
        d.put32(row_at + spans[c].offset + 4, *first);
        done = true;
      }
    }
    return !done;
  });
  ASSERT_TRUE(done) << "fewer than two long values off the row";
}

// The first record loses its AutoNumber (and primary key): its null-mask bit
// for the first column is cleared, as an import that left the field out did.
void null_first_autonumber(Damage& d) {
  d.each_row([&](std::uint64_t row_at, const std::vector<FieldSpan>&,
                 const std::vector<std::uint8_t>& row) {
    const std::size_t columns = get_u16(row.data());
    // The null mask ends the row, one bit per column, set when a value is present. Two columns
    // take (2 + 7) / 8 = 1 byte, so 0x03 in the last byte becomes 0x02 and only the first column
    // turns null. The two-byte column count read above ties this to the Jet 4 row layout.
    const std::uint64_t mask_at = row_at + row.size() - (columns + 7) / 8;
    d.put8(mask_at, static_cast<std::uint8_t>(row[row.size() - (columns + 7) / 8] & 0xFE));
    return false;
  });
}

void counter_behind(Damage& d) {
  auto [page, in_page] = d.def().locate(d.f().tdef_autonumber_offset);
  // The sample's records go up to 3, so a counter of 1 lies behind them.
  d.put32(d.offset(page, in_page), 1);
}

// Leaf 32 of compIndexTestV2003's index loses its last entry, and its
// parent goes on naming it (as deletes did before parents were kept up).
void stale_parent_entry(Damage& d) {
  // Page 32 is fixed by the sample file, so this function fits no other one.
  auto leaf = parse_index_page(4, d.read_page(32), 32);
  leaf.entries.pop_back();
  d.write_page(32, *build_index_page(4, leaf));
}

void grow_by_a_partial_page(Damage& d) {
  // Four bytes appended at the end leave a size that is no multiple of the page size.
  d.put32(d.file_size(), 0);
}

TEST(CheckerTest, FindsPlantedDamage) {
  const DamageCase cases[] = {
      {"row count, Jet 4", "indexTestV2003.mdb", "Table1", add_row_count, "rows but"},
      {"row count, Jet 3", "indexTestV1997.mdb", "Table1", add_row_count, "rows but"},
      {"usage map claims a definition page", "indexTestV2003.mdb", "Table1", claim_foreign_page,
       "usage map claims page"},
      {"usage map, Jet 3", "testV1997.mdb", "Table1", claim_foreign_page, "usage map claims page"},
      {"data page left out of the usage map", "delTestV2003.mdb", "Table", drop_data_page,
       "usage map does not list it"},
      {"data page left out, Jet 3", "testV1997.mdb", "Table1", drop_data_page,
       "usage map does not list it"},
      {"used page marked free", "indexTestV2003.mdb", "Table1", free_used_page,
       "marked free but is used"},
      {"used page marked free, Jet 3", "indexTestV1997.mdb", "Table1", free_used_page,
       "marked free but is used"},
      {"row offsets out of order", "indexTestV2003.mdb", "Table1", swap_row_offsets,
       "outside the space"},
      {"row offsets, Jet 3", "indexTestV1997.mdb", "Table1", swap_row_offsets, "outside the space"},
      {"index entry against row, Jet 4", "indexTestV2003.mdb", "Table1", change_indexed_value,
       "index"},
      {"index entry against row, Jet 3", "indexTestV1997.mdb", "Table1", change_indexed_value,
       "index"},
      {"double index entry against row", "testIndexCodesV1997.mdb", "Table4", change_indexed_number,
       "does not match the row's values"},
      {"date index entry against row", "testIndexCodesV1997.mdb", "Table6", change_indexed_number,
       "does not match the row's values"},
      {"long value on a wrong page", "test2V2003.mdb", "MSP_PROJECTS",
       [](Damage& d) { redirect_long_value(d, 0x40000000, false); }, "not a long-value page"},
      {"long-value chain loops", "test2V2003.mdb", "MSP_PROJECTS",
       [](Damage& d) { redirect_long_value(d, 0, true); }, "loops"},
      {"long-value chain loops, Jet 3", "test2V1997.mdb", "MSP_PROJECTS",
       [](Damage& d) { redirect_long_value(d, 0, true); }, "loops"},
      {"two values share a long-value row", "test2V2003.mdb", "MSP_PROJECTS", share_long_value,
       "uses too"},
      {"two values share a long-value row, Jet 3", "test2V1997.mdb", "MSP_PROJECTS",
       share_long_value, "uses too"},
      {"partial page", "delTestV2003.mdb", "Table", grow_by_a_partial_page,
       "whole number of pages"},
      {"record without its AutoNumber", "V2000_no-password.mdb", "Table1", null_first_autonumber,
       "AutoNumber field \"ID\": the record at page 31 row 0 has no number"},
      {"primary key null", "V2000_no-password.mdb", "Table1", null_first_autonumber,
       "the primary key is null in the record at page 31 row 0"},
      {"AutoNumber counter behind the numbers", "V2000_no-password.mdb", "Table1", counter_behind,
       "a record holds 3 but the table's counter is at 1"},
      {"parent entry not its child's last", "compIndexTestV2003.mdb", "Table1", stale_parent_entry,
       "as the last entry of child page 32"},
  };
  // Each case works on a fresh copy in its own directory, so damage never adds up between cases.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    auto path = testing_support::copy_corpus(c.file, dir.path());
    {
      // The inner block closes the file before the checker opens it.
      Damage d(path, c.table);
      c.plant(d);
    }
    CheckReport r = check_database(path.string());
    // A copy reported as sound ends the whole test here, skipping later cases; a missing text
    // below only fails its own case.
    ASSERT_FALSE(r.sound());
    bool found = false;
    // One fault can raise several problems, so the expected text may be in any of them. The null
    // AutoNumber relies on this: two cases plant the same damage and look for different messages.
    for (const auto& p : r.problems) found |= p.find(c.expected) != std::string::npos;
    EXPECT_TRUE(found) << "expected \"" << c.expected << "\" in:\n" << joined(r);
  }
}

}  // namespace
