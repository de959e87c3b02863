// The read path against real Access files, checked with mdbtools (or its
// stored outputs), plus passwords, encoded pages and damaged files.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <set>

#include "store/jet/database.h"
#include "store/jet/database_impl.h"
#include "store/jet/error.h"
#include "store/jet/format.h"
#include "store/jet/header.h"
#include "store/jet/long_value.h"
#include "store/jet/rc4.h"
#include "store/jet/row.h"
#include "store/jet/table_def.h"
#include "store/jet/table_rows.h"
#include "tests/support/test_support.h"

namespace {

namespace ts = testing_support;
using jet::ErrorCode;

// Reads the corpus databases through the library and the savorin-db command and compares the
// result with mdbtools or its stored output. The corpus tests run once for each file in this list;
// both exports go through parse_csv and are compared on the column types that comparable admits.
// The other tests work on single files, often on patched copies in a temporary directory. For
// those, open_error turns a full read of a file into one error code, and ole_chain finds the
// long-value pieces that the damage tests overwrite.
const std::vector<std::string> kCorpus = {"V2000_no-password.mdb",
                                          "V2000_with-password.mdb",
                                          "adox_jet4.mdb",
                                          "compIndexTestV2003.mdb",
                                          "delColTestV2003.mdb",
                                          "delTestV2003.mdb",
                                          "empty.mdb",
                                          "empty2003.mdb",
                                          "emptyJet4.mdb",
                                          "fixedNumericTestV2003.mdb",
                                          "fixedTextTestV2003.mdb",
                                          "indexTestV1997.mdb",
                                          "indexTestV2003.mdb",
                                          "overflowTestV2003.mdb",
                                          "test2V1997.mdb",
                                          "test2V2003.mdb",
                                          "testIndexCodesV1997.mdb",
                                          "testIndexPropertiesV2003.mdb",
                                          "testRefGlobalV2000.mdb",
                                          "testUnicodeCompV2003.mdb",
                                          "testV1997.mdb"};

// The other files get "", which is still passed on, as an empty --password or a bare ";Pwd=".
std::string password_of(const std::string& file) {
  return file == "V2000_with-password.mdb" ? "password" : "";
}

// Cuts the last four characters, so a name must end in a dot and three letters: "testV1997.mdb"
// gives "testV1997".
std::string stem(const std::string& file) {
  return file.substr(0, file.size() - 4);
}

// Carriage returns are dropped, blank lines are kept as empty strings, and a last line without a
// line break still counts: "a\r\nb" gives "a" and "b".
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : text) {
    if (c == '\n') {
      out.push_back(cur);
      cur.clear();
    } else if (c != '\r') {
      cur += c;
    }
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

// Names that name_less holds equal are put in byte order, so two lists with the same names sort
// the same way whatever order they came in.
std::vector<std::string> sorted_folded(std::vector<std::string> v) {
  std::sort(v.begin(), v.end(), [](const std::string& a, const std::string& b) {
    return jet::name_less(a, b) || (!jet::name_less(b, a) && a < b);
  });
  return v;
}

// mdb-export's CSV: quoted fields may hold commas, doubled quotes and line
// breaks. A field is {quoted, text}; empty unquoted is null.
using CsvRow = std::vector<std::optional<std::string>>;
std::vector<CsvRow> parse_csv(const std::string& s) {
  std::vector<CsvRow> rows;
  CsvRow row;
  std::string field;
  // in_quotes is true between the quotes; quoted stays true until the field ends, which tells ""
  // (an empty string) from nothing at all (null). any is true once the current row has a
  // character.
  bool quoted = false, in_quotes = false, any = false;
  auto end_field = [&] {
    if (quoted || !field.empty())
      row.push_back(field);
    else
      row.push_back(std::nullopt);
    field.clear();
    quoted = false;
  };
  for (std::size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    any = true;
    if (in_quotes) {
      // The doubled quote must be tested before the closing one: "a""b" is one field, a"b, and the
      // second quote of the pair is skipped.
      if (c == '"' && i + 1 < s.size() && s[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        in_quotes = false;
      } else {
        field += c;
      }
    } else if (c == '"') {
      in_quotes = quoted = true;
    } else if (c == ',') {
      end_field();
    } else if (c == '\n') {
      end_field();
      rows.push_back(std::move(row));
      // A moved-from vector has no promised content, so it is cleared before the next row is
      // collected.
      row.clear();
      any = false;
    } else if (c != '\r') {
      field += c;
    }
  }
  // Picks up a last row without a line break. When the text ends in one, any is false and no empty
  // row is added.
  if (any) {
    end_field();
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string mdb_export_or_expected(const ts::fs::path& file, const std::string& table) {
  if (ts::have_mdbtools()) return ts::mdb_export(file, table);
  return ts::read_file(
      ts::corpus("expected/" + stem(file.filename().string()) + "." + table + ".csv"));
}

std::vector<std::string> mdb_tables_or_expected(const std::string& file) {
  if (ts::have_mdbtools()) return ts::mdb_tables(ts::corpus(file));
  return lines(ts::read_file(ts::corpus("expected/" + stem(file) + ".tables.txt")));
}

// Types not listed fall to the default and are left out of the export comparison, so a new type
// isn't compared until it is added here.
bool comparable(jet::ColumnType t) {
  switch (t) {
    case jet::ColumnType::kText:
    case jet::ColumnType::kMemo:
    case jet::ColumnType::kByte:
    case jet::ColumnType::kInteger:
    case jet::ColumnType::kLong:
    case jet::ColumnType::kBoolean:
      return true;
    default:
      return false;
  }
}

std::vector<std::uint8_t> read_bytes(const ts::fs::path& p) {
  std::string s = ts::read_file(p);
  return std::vector<std::uint8_t>(s.begin(), s.end());
}

void write_bytes(const ts::fs::path& p, const std::vector<std::uint8_t>& b) {
  ts::write_file(p, std::string(b.begin(), b.end()));
}

// Opens the file and reads every field of every row, since damage in a long value shows up when
// that value is read, not when the file is opened. Returns the code of the first error. A caller
// that expects kInvalidArgument expects the whole read to succeed.
ErrorCode open_error(const ts::fs::path& p, const std::string& connect = "") {
  try {
    auto db = jet::OpenDatabase(p.string(), false, true, connect);
    for (const auto& name : db->TableDefs().names()) {
      auto rs = db->OpenRecordset(name);
      try {
        rs->MoveFirst();
      } catch (const jet::Error& e) {
        // An empty table has no first record, which is no failure here, so the loop goes on to the
        // next table. Other codes are thrown on to the outer handler, which returns them.
        if (e.code() != ErrorCode::kNoCurrentRecord) throw;
        continue;
      }
      while (!rs->EOF_()) {
        for (std::size_t i = 0; i < rs->columns().size(); ++i) rs->Fields(int(i)).Value();
        rs->MoveNext();
      }
    }
  } catch (const jet::Error& e) {
    return e.code();
  }
  return ErrorCode::kInvalidArgument;  // stands for "no error"
}

class CorpusTest : public ::testing::TestWithParam<std::string> {};

TEST_P(CorpusTest, TablesMatchMdbtools) {
  const std::string file = GetParam();
  // --all: mdb-tables -S lists the system tables too.
  auto r = ts::run({ts::savorin_db().string(), "tables", ts::corpus(file).string(), "--all",
                    "--password", password_of(file)});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  auto ours = lines(r.out);
  // This checks the order of our list. The next line sorts both sides, so it compares the names
  // alone and the order mdb-tables uses doesn't matter.
  EXPECT_EQ(ours, sorted_folded(ours)) << "tables are listed by name ignoring case";
  EXPECT_EQ(sorted_folded(ours), sorted_folded(mdb_tables_or_expected(file)));
}

TEST_P(CorpusTest, ExportMatchesMdbtoolsOnTextMemoAndIntegers) {
  const std::string file = GetParam();
  auto db = jet::OpenDatabase(ts::corpus(file).string(), false, true, ";Pwd=" + password_of(file));
  int compared = 0;
  for (const auto& name : db->TableDefs().names()) {
    // Matches the prefix alone: rfind with position 0 can't find "MSys" further on in a name.
    if (name.rfind("MSys", 0) == 0) continue;
    auto rs = db->OpenRecordset(name);
    std::vector<int> cols;
    // Positions serve as indexes into the CSV rows below, which relies on both exports writing the
    // columns in position order.
    for (const auto& c : rs->columns()) {
      if (comparable(c.type)) cols.push_back(c.position);
    }
    auto r = ts::run({ts::savorin_db().string(), "export", ts::corpus(file).string(), name,
                      "--password", password_of(file)});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    auto ours = parse_csv(r.out);
    auto theirs = parse_csv(mdb_export_or_expected(ts::corpus(file), name));
    ASSERT_EQ(ours.size(), theirs.size()) << file << " " << name;
    // The export has a header line, so it is one row longer than the table.
    ASSERT_EQ(static_cast<std::int64_t>(ours.size()) - 1, rs->RecordCount()) << name;
    auto project = [&](const std::vector<CsvRow>& rows) {
      std::vector<CsvRow> out;
      for (const auto& row : rows) {
        CsvRow p;
        // Picks the comparable columns: with cols {0, 2}, the row a,b,c becomes a,c. A row that is
        // too short gives null instead of a read past its end. The header goes through here too,
        // so the column names are compared as well.
        for (int c : cols) p.push_back(c < static_cast<int>(row.size()) ? row[c] : std::nullopt);
        out.push_back(p);
      }
      return out;
    };
    auto a = project(ours), b = project(theirs);
    if (file == "overflowTestV2003.mdb") {
      // mdbtools lists moved rows where they are stored; we follow the
      // overflow pointer and list them in their original slot.
      std::sort(a.begin() + 1, a.end());
      std::sort(b.begin() + 1, b.end());
    }
    EXPECT_EQ(a, b) << file << " " << name;
    ++compared;
  }
  // The files named here may have no table to compare. For the rest, a count of zero would mean
  // that the loop skipped everything and the test passed without checking a thing.
  if (file.find("empty") == std::string::npos && file != "adox_jet4.mdb") {
    EXPECT_GT(compared, 0);
  }
}

// Test names may not hold a dash or a dot: stem drops the extension and "V2000_no-password"
// becomes "V2000_no_password".
INSTANTIATE_TEST_SUITE_P(Corpus, CorpusTest, ::testing::ValuesIn(kCorpus), [](const auto& info) {
  std::string n = stem(info.param);
  std::replace(n.begin(), n.end(), '-', '_');
  return n;
});

TEST(ReaderTest, OverflowRowsAreReadThroughTheirPointer) {
  auto db = jet::OpenDatabase(ts::corpus("overflowTestV2003.mdb").string());
  auto rs = db->OpenRecordset("Table1");
  std::vector<std::string> first_col2;
  for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
    // A null is noted as "-", as expected for the first and the last row.
    first_col2.push_back(rs->Fields(1).Value().value_or("-"));
  }
  // Rows 3 and 5 moved to other pages; in slot order they come third and fifth.
  EXPECT_EQ(first_col2, (std::vector<std::string>{"-", "row2col3", "row3col3", "row4col2",
                                                  "row5col2", "row6col2", "-"}));
}

TEST(ReaderTest, RecordsetContract) {
  auto db = jet::OpenDatabase(ts::corpus("testV1997").string());  // ".mdb" is added
  EXPECT_EQ(db->jet_version(), 3);
  auto empty = db->OpenRecordset("table3");  // names ignore case
  EXPECT_EQ(empty->RecordCount(), 0);
  // Caught by hand rather than with EXPECT_THROW, because the error code matters too. FAIL ends
  // the test if nothing was thrown.
  try {
    empty->MoveFirst();
    FAIL();
  } catch (const jet::Error& e) {
    EXPECT_EQ(e.code(), ErrorCode::kNoCurrentRecord);
  }
  auto rs = db->OpenRecordset("Table1");
  EXPECT_EQ(rs->RecordCount(), 2);
  EXPECT_THROW(rs->Fields(0).Value(), jet::Error);  // no current record yet
  rs->MoveFirst();
  EXPECT_EQ(rs->Fields(0).Value(), "a");
  EXPECT_EQ(rs->Fields(0).info().max_chars, 50);
  EXPECT_THROW(rs->Fields(9), jet::Error);
  rs->MoveNext();
  EXPECT_EQ(rs->Fields(0).Value(), "abcdefg");
  // Stepping off the last row is allowed and sets EOF_; it is the next MoveNext from there that
  // throws.
  rs->MoveNext();
  EXPECT_TRUE(rs->EOF_());
  EXPECT_THROW(rs->MoveNext(), jet::Error);
  rs->Close();
  try {
    rs->Close();
    FAIL();
  } catch (const jet::Error& e) {
    EXPECT_EQ(e.code(), ErrorCode::kNotOpen);
  }
  try {
    db->OpenRecordset("NoSuchTable");
    FAIL();
  } catch (const jet::Error& e) {
    EXPECT_EQ(e.code(), ErrorCode::kNoSuchTable);
  }
  // The recordset of table3 is still open at this point, and closing the database must not fail
  // because of it.
  db->Close();
  EXPECT_THROW(db->Close(), jet::Error);
}

TEST(ReaderTest, MissingAndForeignFiles) {
  ts::TempDir dir;
  EXPECT_EQ(open_error(dir / "nothing.mdb"), ErrorCode::kFileMissing);
  EXPECT_EQ(open_error(dir / "nothing"), ErrorCode::kFileMissing);
  // 8192 bytes are four pages of 2048 or two of 4096, so the file has to be refused for its
  // content and not for its size.
  ts::write_file(dir / "text.mdb", std::string(8192, 'x'));
  EXPECT_EQ(open_error(dir / "text.mdb"), ErrorCode::kNotADatabase);
  ts::write_file(dir / "tiny.mdb", "");
  EXPECT_EQ(open_error(dir / "tiny.mdb"), ErrorCode::kNotADatabase);
  // Starts from a sound file and changes one byte, so that the version alone can cause the error.
  auto bytes = read_bytes(ts::corpus("empty.mdb"));
  bytes[0x14] = 0x02;  // the Access 2007 format code
  write_bytes(dir / "accdb.mdb", bytes);
  try {
    jet::OpenDatabase((dir / "accdb.mdb").string());
    FAIL();
  } catch (const jet::Error& e) {
    EXPECT_EQ(e.code(), ErrorCode::kUnsupportedVersion);
    EXPECT_NE(std::string(e.what()).find("2007"), std::string::npos) << e.what();
  }
}

// Copies `file`, sets its password in the header as Jet does.
ts::fs::path with_password(const ts::TempDir& dir, const std::string& file,
                           const std::string& pwd) {
  auto bytes = read_bytes(ts::corpus(file));
  // The first 2048 bytes are enough for the header fields, even in a file with 4096-byte pages;
  // the rest of the file is copied unchanged.
  std::vector<std::uint8_t> page0(bytes.begin(), bytes.begin() + 2048);
  jet::set_header_password(page0, pwd);
  std::copy(page0.begin(), page0.end(), bytes.begin());
  auto to = dir / ("pw-" + file);
  write_bytes(to, bytes);
  return to;
}

TEST(ReaderTest, Passwords) {
  ts::TempDir dir;
  struct Case {
    ts::fs::path file;
    std::string connect;
    ErrorCode want;  // kInvalidArgument: opens
  };
  auto jet3 = with_password(dir, "testV1997.mdb", "Sesame97");
  auto jet4 = with_password(dir, "V2000_no-password.mdb", "qehzom53704196");
  // The cases pin down an exact match: a prefix, another case or a trailing ";" is refused, while
  // the keyword itself may be Pwd or PWD. A file without a password opens with whatever is given.
  // The Jet 4 password has 14 characters and is also tried with 13, so a comparison that ignores
  // the end would be caught.
  const Case cases[] = {
      {ts::corpus("V2000_with-password.mdb"), ";Pwd=password", ErrorCode::kInvalidArgument},
      {ts::corpus("V2000_with-password.mdb"), ";PWD=password", ErrorCode::kInvalidArgument},
      // The password runs to the end of the connect string: never cut.
      {ts::corpus("V2000_with-password.mdb"), ";Pwd=password;junk", ErrorCode::kWrongPassword},
      {ts::corpus("V2000_with-password.mdb"), ";Pwd=password;", ErrorCode::kWrongPassword},
      {ts::corpus("V2000_with-password.mdb"), ";Pwd=pass", ErrorCode::kWrongPassword},
      {ts::corpus("V2000_with-password.mdb"), ";Pwd=Password", ErrorCode::kWrongPassword},
      {ts::corpus("V2000_with-password.mdb"), "", ErrorCode::kWrongPassword},
      {ts::corpus("V2000_no-password.mdb"), ";Pwd=anything", ErrorCode::kInvalidArgument},
      {ts::corpus("testV1997.mdb"), ";Pwd=anything", ErrorCode::kInvalidArgument},
      {jet3, ";Pwd=Sesame97", ErrorCode::kInvalidArgument},
      {jet3, ";Pwd=sesame97", ErrorCode::kWrongPassword},
      {jet3, "", ErrorCode::kWrongPassword},
      {jet4, ";Pwd=qehzom53704196", ErrorCode::kInvalidArgument},
      {jet4, ";Pwd=qehzom5370419", ErrorCode::kWrongPassword},
      {jet4, "", ErrorCode::kWrongPassword},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(open_error(c.file, c.connect), c.want) << c.file << " " << c.connect;
  }
  // mdb-reader checks Jet 4 passwords itself: the masked password we wrote is
  // the one it finds.
  if (ts::have_mdb_reader()) {
    EXPECT_NE(ts::mdb_reader_json(jet4, "qehzom53704196").find("Table1"), std::string::npos);
  }
}

TEST(ReaderTest, EncodedPagesReadAsPlainOnes) {
  ts::TempDir dir;
  for (const std::string file : {"testV1997.mdb", "test2V2003.mdb"}) {
    auto bytes = read_bytes(ts::corpus(file));
    // A zero in this header byte means 2048-byte pages, otherwise 4096. Encoding has to follow the
    // page size exactly, since it is done page by page.
    std::size_t ps = bytes[0x14] == 0 ? 2048 : 4096;
    const std::uint32_t key = 0x5A17C0DE;
    std::vector<std::uint8_t> page0(bytes.begin(), bytes.begin() + ps);
    // The key goes into page 0, which itself stays outside the encoding loop: a reader needs the
    // key before it can decode the other pages.
    jet::set_header_db_key(page0, key);
    std::copy(page0.begin(), page0.end(), bytes.begin());
    // RC4 is its own inverse, so applying it to plain pages yields what the reader decodes. The
    // page number goes in along with the key, so p must be the page's real place in the file.
    for (std::size_t p = 1; p < bytes.size() / ps; ++p) {
      jet::rc4_apply_page(key, static_cast<std::uint32_t>(p),
                          std::span<std::uint8_t>(bytes.data() + p * ps, ps));
    }
    auto encoded = dir / ("enc-" + file);
    write_bytes(encoded, bytes);
    auto db = jet::OpenDatabase(ts::corpus(file).string());
    for (const auto& name : db->TableDefs().names()) {
      auto plain = ts::run({ts::savorin_db().string(), "export", ts::corpus(file).string(), name});
      auto enc = ts::run({ts::savorin_db().string(), "export", encoded.string(), name});
      ASSERT_EQ(enc.exit_code, 0) << enc.err;
      EXPECT_EQ(enc.out, plain.out) << file << " " << name;
    }
  }
}

// Where in test2V1997's MSP_PROJECTS the chained OLE value's pieces are.
std::vector<jet::RowPointer> ole_chain(jet::Database& db, const std::string& table) {
  // Goes through the rows and their long-value columns until it meets a value stored as a chain,
  // then follows that chain from piece to piece. The result is the first chain with three or more
  // pieces, or empty if the table has none.
  auto& impl = db.impl();
  auto& pager = impl.pager();
  const auto* t = impl.find_table(table);
  auto def = jet::read_table_def(pager, t->tdef_page);
  jet::RowCursor cursor(pager, def);
  while (cursor.next()) {
    auto spans = jet::crack_row(pager.format(), def, cursor.row());
    for (const auto& c : def.columns) {
      const auto& s = spans[c.position];
      if (!c.is_long_value() || s.null) continue;
      auto field = cursor.row().subspan(s.offset, s.length);
      std::uint32_t head = jet::get_u32(field.data());
      // Either flag means that the value isn't chained: it lies in the row itself or on a single
      // page.
      if (head & (jet::kLongValueInline | jet::kLongValueSinglePage)) continue;
      std::vector<jet::RowPointer> chain;
      // The field starts with a 32-bit word that holds the flags, followed by the pointer to the
      // first piece. Each piece begins with the pointer to the next one, and page 0 ends the
      // chain.
      auto ptr = jet::RowPointer::decode(jet::get_u32(field.data() + 4));
      // The limit of 100 makes the walk end even if the pointers run in a circle.
      while (ptr.page != 0 && chain.size() < 100) {
        chain.push_back(ptr);
        auto page = pager.page(ptr.page);
        auto slot = jet::row_slot(pager.format(), *page, ptr.row, ptr.page);
        ptr = jet::RowPointer::decode(jet::get_u32(page->data() + slot.start));
      }
      // The damage test overwrites pieces by index up to chain[2], so a shorter chain is of no
      // use.
      if (chain.size() >= 3) return chain;
    }
  }
  return {};
}

TEST(ReaderTest, DamagedFilesGiveTheDamagedError) {
  ts::TempDir dir;
  const auto good = read_bytes(ts::corpus("test2V1997.mdb"));
  const std::size_t ps = 2048;
  std::vector<jet::RowPointer> chain;
  {
    auto db = jet::OpenDatabase(ts::corpus("test2V1997.mdb").string());
    chain = ole_chain(*db, "MSP_PROJECTS");
  }
  ASSERT_GE(chain.size(), 3u);
  // Finds where a row's bytes begin in the file. The row offsets start at byte 10 of a page, two
  // bytes each, and the mask strips the flag bits. For page 5, row 2, the offset is read at 5 *
  // 2048 + 10 + 4 = 10254, and the row starts at 10240 plus the masked value.
  auto row_start = [&](const std::vector<std::uint8_t>& b, jet::RowPointer p) {
    std::size_t at = p.page * ps + 10 + 2 * p.row;
    return p.page * ps + (jet::get_u16(b.data() + at) & jet::kRowOffsetMask);
  };
  struct Case {
    const char* what;
    std::function<void(std::vector<std::uint8_t>&)> damage;
  };
  // The catalog's definition is page 2, which begins at byte 4096; the first cut therefore leaves
  // 100 bytes of it. Bytes 4 to 7 of that page name the page it continues on, so a 2 there makes
  // it follow itself.
  const Case cases[] = {
      {"cut inside the catalog", [&](auto& b) { b.resize(2 * ps + 100); }},
      {"cut after the catalog", [&](auto& b) { b.resize(b.size() / 3); }},
      {"catalog page type flipped", [&](auto& b) { b[2 * ps] ^= 0x04; }},
      {"catalog column count huge", [&](auto& b) { jet::put_u16(b.data() + 2 * ps + 25, 0xFFF0); }},
      {"catalog continues past the file",
       [&](auto& b) { jet::put_u32(b.data() + 2 * ps + 4, 0xFFFFFF); }},
      {"catalog chain loops", [&](auto& b) { jet::put_u32(b.data() + 2 * ps + 4, 2); }},
      {"catalog row offsets outside the page",
       [&](auto& b) {
         // every row of the catalog's first data page points past the end
         for (std::size_t p = 3; p < b.size() / ps; ++p) {
           // Type 1 marks a data page, and the number at byte 4 is the page of the table
           // definition that owns it, here the catalog's.
           if (b[p * ps] == 1 && jet::get_u32(b.data() + p * ps + 4) == 2) {
             // Changes the offset of row 0: 0x1FFF is 8191, far beyond a page of 2048 bytes.
             jet::put_u16(b.data() + p * ps + 10, 0x1FFF);
             break;
           }
         }
       }},
      {"long-value chain loops",
       [&](auto& b) { jet::put_u32(b.data() + row_start(b, chain[2]), chain[0].encode()); }},
      {"long-value chain points past the file",
       [&](auto& b) { jet::put_u32(b.data() + row_start(b, chain[1]), 0xFFFFFF00u); }},
      {"long-value chain ends early",
       [&](auto& b) { jet::put_u32(b.data() + row_start(b, chain[1]), 0); }},
  };
  for (const auto& c : cases) {
    // Each case starts from a fresh copy, so the damages don't add up.
    auto bytes = good;
    c.damage(bytes);
    auto path = dir / "damaged.mdb";
    write_bytes(path, bytes);
    EXPECT_EQ(open_error(path), ErrorCode::kDamaged) << c.what;
  }
  // Every message says what was wrong.
  auto bytes = good;
  // The third piece points back to the first. The file still has to open, since nothing outside
  // this one value is touched.
  jet::put_u32(bytes.data() + row_start(bytes, chain[2]), chain[0].encode());
  write_bytes(dir / "loop.mdb", bytes);
  auto db = jet::OpenDatabase((dir / "loop.mdb").string());
  auto rs = db->OpenRecordset("MSP_PROJECTS");
  rs->MoveFirst();
  EXPECT_EQ(rs->Fields(1).Value(), "Project1");  // the damage is confined to its field
  try {
    // The looping value belongs to the first row, so reading all columns of the current record
    // must run into it.
    for (std::size_t i = 0; i < rs->columns().size(); ++i) rs->Fields(int(i)).Value();
    FAIL();
  } catch (const jet::Error& e) {
    EXPECT_EQ(e.code(), ErrorCode::kDamaged);
    EXPECT_NE(std::string(e.what()).find("loops"), std::string::npos) << e.what();
  }
}

TEST(ReaderTest, ReadingANameLeavesLongValuesUnread) {
  auto db = jet::OpenDatabase(ts::corpus("test2V2003.mdb").string());
  auto rs = db->OpenRecordset("MSP_PROJECTS");
  auto& pager = db->impl().pager();
  rs->MoveFirst();
  pager.clear_read_log();
  auto chain = ole_chain(*db, "MSP_PROJECTS");
  ASSERT_FALSE(chain.empty());
  // ole_chain has just read the long-value pages itself. With the cache dropped and the log
  // cleared after it, the log holds what the next read loads, and a page served from memory can't
  // hide.
  pager.drop_cache();
  pager.clear_read_log();
  EXPECT_EQ(rs->Fields(1).Value(), "Project1");
  for (auto p : pager.read_log()) {
    for (auto c : chain) EXPECT_NE(p, c.page) << "reading a text field loaded a long-value page";
  }
  // The bound also catches a read that goes through more of the file than one field needs.
  EXPECT_LE(pager.read_log().size(), 2u);
}

}  // namespace
