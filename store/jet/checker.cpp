/*
 * Checks a database file for damage without writing to it and gathers what it finds as problems
 * and notes. check_database opens the file, parses the header and hands a pager to a Checker,
 * whose run takes the tables from the catalog and compares each definition, usage map, page, row,
 * long value and index with the others. While tables are checked, the pages and long-value rows
 * they use are recorded under an owner's label; the passes over the whole file at the end rely on
 * those records being complete. A problem is normally reported and the walk goes on with what can
 * still be read, and a damage error that no check handles ends the run but keeps the findings so
 * far.
 */
#include "store/jet/checker.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "store/jet/autonumber.h"
#include "store/jet/damage.h"
#include "store/jet/error.h"
#include "store/jet/file.h"
#include "store/jet/file_lock.h"
#include "store/jet/format.h"
#include "store/jet/header.h"
#include "store/jet/index_key.h"
#include "store/jet/index_page.h"
#include "store/jet/long_value.h"
#include "store/jet/lv_prop.h"
#include "store/jet/pager.h"
#include "store/jet/row.h"
#include "store/jet/table_def.h"
#include "store/jet/usage_map.h"
#include "store/jet/value_text.h"

namespace jet {
namespace {

constexpr std::uint32_t kCatalogPage = 2;  // MSysObjects' definition
// The first word of a long-value field carries the kind in its top two bits and the length in the
// low 30. 0x40000064 is a single-page value of 100 bytes; with neither bit set the value is a
// chain of rows.
constexpr std::uint32_t kLvInline = 0x80000000;
constexpr std::uint32_t kLvSinglePage = 0x40000000;
constexpr std::uint32_t kLvLengthMask = 0x3FFFFFFF;
constexpr std::uint8_t kIndexIgnoreNulls = 0x02;
constexpr std::uint8_t kIndexUnique = 0x01;
constexpr std::uint8_t kIndexRequired = 0x08;
constexpr std::uint8_t kPrimaryKey = 1;  // LogicalIndex::index_type
constexpr std::uint8_t kSystemTable = 0x53;

// As OpenDatabase: ".mdb" when the file name has no extension.
std::string with_extension(const std::string& path) {
  auto slash = path.find_last_of('/');
  // Only the part after the last slash is searched for a dot, so "/data.d/book" still becomes
  // "/data.d/book.mdb".
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  return base.find('.') == std::string::npos ? path + ".mdb" : path;
}

std::string at(std::uint32_t page, int row) {
  return "page " + std::to_string(page) + " row " + std::to_string(row);
}

// A live row: where its identity lies (the slot that index entries and the
// catalog name) and where its bytes are (the same slot, or an overflow
// target).
struct LiveRow {
  RowPointer id;
  RowPointer data;
  std::vector<std::uint8_t> bytes;
};

// Lets the index readers fetch pages through the pager. A page is returned as a copy, so it stays
// valid after the page reference is gone. The three changing calls throw, so an index routine that
// tried to alter the tree would fail instead of touching the file. The pager must outlive this
// object.
class PagerIndexPages final : public IndexPages {
 public:
  explicit PagerIndexPages(Pager& p) : pager_(p) {}
  ByteVector read(std::uint32_t page_no) override {
    PageRef p = pager_.page(page_no);
    return ByteVector(p->begin(), p->end());
  }
  void write(std::uint32_t, const ByteVector&) override {
    throw Error(ErrorCode::kReadOnly, "the checker writes nothing");
  }
  std::uint32_t allocate() override {
    throw Error(ErrorCode::kReadOnly, "the checker writes nothing");
  }
  void release(std::uint32_t) override {
    throw Error(ErrorCode::kReadOnly, "the checker writes nothing");
  }

 private:
  Pager& pager_;
};

// Holds what is learned across tables: which pages are free, who uses each page and which value
// uses each long-value row. One object therefore serves one run over one file; a second run on it
// would find its long-value rows already taken. catalog_tables makes a separate one just to walk
// the catalog's rows.
class Checker {
 public:
  Checker(Pager& pager, CheckReport& report) : pager_(pager), f_(pager.format()), report_(report) {}

  // The order matters. The free map is read before the tables because stale usage-map bits are
  // excused by it, and the passes after the table loop need the finished claims: run earlier, they
  // would take pages in use for unused ones.
  void run() {
    report_.pages = pager_.page_count();
    check_page_types();
    try {
      // If the map cannot be read the set stays empty and the checks go on, with no page treated
      // as free.
      free_pages_ = to_set(global_free_map(pager_).pages(pager_));
    } catch (const Error& e) {
      problem(std::string("the database's free-page map cannot be read: ") + e.what());
    }
    for (std::uint32_t p : free_pages_) {
      if (p < 3) problem("page " + std::to_string(p) + " is marked free but is a fixed page");
    }
    std::vector<std::pair<std::string, std::uint32_t>> tables = catalog();
    std::map<std::uint32_t, std::string> seen;
    for (const auto& [name, page] : tables) {
      // The first name keeps the definition. Checking it again under the second name would report
      // its pages and long values as shared between the two, so the second is neither checked nor
      // counted.
      if (!seen.emplace(page, name).second) {
        problem("tables \"" + seen[page] + "\" and \"" + name + "\" share the definition on page " +
                std::to_string(page));
        continue;
      }
      check_table(name, page);
      ++report_.tables;
    }
    // Rows on a page the table's usage map leaves out are lost to readers.
    for (std::uint32_t n = 3; n < pager_.page_count(); ++n) {
      // What remains here is neither claimed nor free. A data page among these matters only if the
      // definition it names belongs to a table checked above.
      if (owner_.count(n) || free_pages_.count(n)) continue;
      PageRef page = pager_.page(n);
      if ((*page)[0] != kPageData) continue;
      auto it = seen.find(data_page_tdef(*page));
      if (it == seen.end()) continue;
      int live = 0;
      try {
        int count = data_page_row_count(f_, *page);
        for (int r = 0; r < count; ++r) {
          // The raw slot flag is enough for a count, so rows need not be cracked. An overflow
          // pointer without the deleted flag counts as a row.
          if (!(get_u16(page->data() + f_.data_rows_offset + 2 * r) & kRowDeleted)) ++live;
        }
      } catch (const Error&) {
        continue;
      }
      if (live > 0) {
        problem("page " + std::to_string(n) + " holds " + std::to_string(live) +
                " rows of table \"" + it->second + "\" but the table's usage map does not list it");
      }
    }
    // Claims are compared with the free map: a page in both could be handed out again while its
    // owner still uses it.
    for (const auto& [page, owner] : owner_) {
      if (free_pages_.count(page)) {
        problem("page " + std::to_string(page) + " is marked free but is used by " + owner);
      }
    }
    // Long-value rows no value uses only waste space (Access leaves some).
    std::uint32_t stray = 0;
    for (const auto& [page, owner] : owner_) {
      // Long-value pages are known by the start of their owner label, which check_long_value
      // writes. If the wording changes there, it must change here too, or this pass finds nothing.
      if (owner.rfind("long values", 0) != 0) continue;
      PageRef p = pager_.page(page);
      int count = data_page_row_count(f_, *p);
      for (int r = 0; r < count; ++r) {
        bool live = !(get_u16(p->data() + f_.data_rows_offset + 2 * r) & kRowDeleted);
        if (live && !lv_rows_.count(RowPointer{page, static_cast<std::uint8_t>(r)}.encode()))
          ++stray;
      }
    }
    if (stray) {
      report_.notes.push_back(std::to_string(stray) +
                              " long-value rows on pages in use are referenced by no value");
    }
    // Pages nothing uses are harmless (Access leaves some behind), so they
    // are noted, not counted as problems.
    std::uint32_t unused = 0, odd = 0;
    std::string list;
    for (std::uint32_t n = 3; n < pager_.page_count(); ++n) {
      if (owner_.count(n) || free_pages_.count(n)) continue;
      std::uint8_t t = (*pager_.page(n))[0];
      // Index and usage-map pages are left out of this note even when no check claimed them.
      if (t == kPageIndexNode || t == kPageIndexLeaf || t == kPageUsageMap) continue;
      // The first ten page numbers are listed and the rest only counted: with 12 unused pages the
      // note says 12, shows ten and ends in ", ...".
      if (++unused <= 10) list += (list.empty() ? "" : ", ") + std::to_string(n);
      if (t > kPageUsageMap) ++odd;
    }
    if (unused) {
      report_.notes.push_back(std::to_string(unused) +
                              " pages are used by nothing and not marked free (" + list +
                              (unused > 10 ? ", ..." : "") + ")" +
                              (odd ? "; " + std::to_string(odd) + " of an unknown type" : ""));
    }
  }

  void problem(const std::string& what) { report_.problems.push_back(what); }

  static std::set<std::uint32_t> to_set(const std::vector<std::uint32_t>& v) {
    return std::set<std::uint32_t>(v.begin(), v.end());
  }

  // Claims `page` for `owner`; two owners of one page are a problem.
  void claim(std::uint32_t page, const std::string& owner) {
    // The first owner stays on record. A repeated claim under the same label is no conflict, which
    // is needed because an index root is claimed both by itself and as part of its tree, and a
    // long-value page once for each row a table's values use on it.
    auto [it, fresh] = owner_.emplace(page, owner);
    if (!fresh && it->second != owner) {
      problem("page " + std::to_string(page) + " is used both by " + it->second + " and by " +
              owner);
    }
  }

  // Every page a structure uses is checked for its type where it is used.
  void check_page_types() {
    PageRef p0 = pager_.page(0);
    if ((*p0)[0] != kPageDatabase) problem("page 0 is not a database definition page");
    PageRef p1 = pager_.page(1);
    if ((*p1)[0] != kPageData) problem("page 1 (the free-page map) is not a data page");
  }

  std::vector<std::pair<std::string, std::uint32_t>> catalog() {
    std::vector<std::pair<std::string, std::uint32_t>> out;
    for (const CatalogTable& t : catalog_tables(pager_, &report_.problems)) {
      out.emplace_back(t.name, t.tdef_page);
    }
    // The catalog may not list itself. Its definition is added then, so that it is checked like
    // any other table, also when nothing else could be read from it.
    if (std::none_of(out.begin(), out.end(),
                     [](const auto& t) { return t.second == kCatalogPage; }))
      out.emplace_back("MSysObjects", kCatalogPage);
    return out;
  }

  std::vector<LiveRow> live_rows(const TableDefinition& def, const std::string& table) {
    // Without a page list the walk is silent about bad slots and overflow pointers; an unreadable
    // usage map is still reported.
    return rows_of(def, table, nullptr);
  }

 private:
  // The live rows of a table in page order; reports slot and overflow problems
  // when `data_pages` is given.
  std::vector<LiveRow> rows_of(const TableDefinition& def, const std::string& table,
                               std::vector<std::uint32_t>* data_pages) {
    // Works in two passes over the table's pages. The first collects the targets of overflow
    // pointers and the second builds the rows, because a target can lie on an earlier page than
    // its pointer and must be known before it is met.
    std::vector<LiveRow> out;
    std::vector<std::uint32_t> owned;
    try {
      owned = UsageMap::read(pager_, def.usage_map).pages(pager_);
    } catch (const Error& e) {
      problem("table \"" + table + "\": its usage map cannot be read: " + e.what());
      return out;
    }
    // Overflow targets hold the bytes of a row whose identity lies elsewhere.
    std::set<std::pair<std::uint32_t, int>> targets;
    std::vector<std::uint32_t> pages;
    for (std::uint32_t p : owned) {
      PageRef page = pager_.page(p);
      if ((*page)[0] != kPageData) continue;  // reported by the table check
      // The usage map also lists long-value pages, and may keep stale bits; only pages that name
      // this definition hold its rows.
      if (data_page_tdef(*page) != def.page) continue;
      pages.push_back(p);
      int n = data_page_row_count(f_, *page);
      for (int r = 0; r < n; ++r) {
        RowSlot s;
        try {
          s = row_slot(f_, *page, r, p);
        } catch (const Error&) {
          continue;
        }
        // Deleted slots point nowhere that counts, and a pointer needs four bytes to be read.
        if (s.deleted() || !s.overflow() || s.end - s.start < 4) continue;
        RowPointer to = RowPointer::decode(get_u32(page->data() + s.start));
        targets.emplace(to.page, to.row);
      }
    }
    if (data_pages) *data_pages = pages;
    for (std::uint32_t p : pages) {
      PageRef page = pager_.page(p);
      int n = data_page_row_count(f_, *page);
      for (int r = 0; r < n; ++r) {
        RowSlot s;
        try {
          s = row_slot(f_, *page, r, p);
        } catch (const Error& e) {
          if (data_pages) problem("table \"" + table + "\": " + e.what());
          continue;
        }
        // This test comes before the one for deleted rows, since a target normally carries the
        // deleted flag and would otherwise be reported below. If page 40 row 2 points at page 55
        // row 0, the row is listed once, under page 40 row 2.
        if (targets.count({p, r})) continue;
        if (s.deleted()) {
          // Access marks a deleted row with both flags; other readers skip a
          // row by the overflow flag alone, and would still show this one.
          if (!s.overflow() && data_pages) {
            problem("table \"" + table + "\": " + at(p, r) +
                    " is marked deleted without the flag other readers go by, and is no overflow "
                    "target");
          }
          continue;
        }
        LiveRow row;
        row.id = RowPointer{p, static_cast<std::uint8_t>(r)};
        row.data = row.id;
        if (s.overflow()) {
          if (s.end - s.start < 4) {
            if (data_pages)
              problem("table \"" + table + "\": overflow pointer at " + at(p, r) + " is cut short");
            continue;
          }
          row.data = RowPointer::decode(get_u32(page->data() + s.start));
          // Only the data pointer moves to the target. The identity stays with the slot holding
          // the pointer, because check_indexes looks rows up by it.
          std::string err = fetch_target(def, row.data, row.bytes);
          if (!err.empty()) {
            if (data_pages)
              problem("table \"" + table + "\": the row moved from " + at(p, r) + " " + err);
            continue;
          }
        } else {
          row.bytes.assign(page->begin() + s.start, page->begin() + s.end);
        }
        out.push_back(std::move(row));
      }
    }
    return out;
  }

  // The bytes of an overflow target, or why there are none.
  std::string fetch_target(const TableDefinition& def, RowPointer to,
                           std::vector<std::uint8_t>& bytes) {
    // The bounds come first, as the pointer may be damaged and the page is fetched right after. An
    // empty result string means success; otherwise the text completes the caller's sentence.
    if (to.page == 0 || to.page >= pager_.page_count()) {
      return "points at page " + std::to_string(to.page) + ", outside the file";
    }
    PageRef page = pager_.page(to.page);
    // The target must lie on a page of the same table, or another table's bytes would be cracked
    // with this table's columns.
    if ((*page)[0] != kPageData || data_page_tdef(*page) != def.page) {
      return "points at page " + std::to_string(to.page) +
             ", which is not a data page of the table";
    }
    try {
      RowSlot s = row_slot(f_, *page, to.row, to.page);
      // Jet flags the target itself as deleted, so that a scan in storage
      // order does not see the row twice.
      if (s.overflow()) return "points at another overflow pointer (" + at(to.page, to.row) + ")";
      bytes.assign(page->begin() + s.start, page->begin() + s.end);
    } catch (const Error& e) {
      return std::string("points at a row that is not there: ") + e.what();
    }
    return "";
  }

  void check_data_page_layout(const std::string& table, std::uint32_t p) {
    PageRef page = pager_.page(p);
    int n;
    try {
      n = data_page_row_count(f_, *page);
    } catch (const Error& e) {
      problem("table \"" + table + "\": page " + std::to_string(p) + ": " + e.what());
      return;
    }
    // Offsets descend in slot order, rows packed from the page's end.
    std::uint32_t prev = f_.page_size;
    // The offset table takes two bytes a slot, and no row may start inside it.
    std::uint32_t table_end = f_.data_rows_offset + 2u * static_cast<std::uint32_t>(n);
    for (int r = 0; r < n; ++r) {
      std::uint16_t raw = get_u16(page->data() + f_.data_rows_offset + 2 * r);
      std::uint32_t start = raw & kRowOffsetMask;
      if (raw & kRowDeleted) {
        continue;
      }
      // A start equal to the one before is accepted, as an empty row takes no space. On a
      // 4096-byte page, starts of 4000 and 3900 pass and a following 3950 is reported. The limit
      // then stays at 3900, so one bad offset does not throw off the slots after it.
      if (start < table_end || start > prev) {
        problem("table \"" + table + "\": " + at(p, r) + " starts at " + std::to_string(start) +
                ", outside the space between the offset table and the row before it");
        continue;
      }
      // Deleted slots never get here, so their offsets neither raise a problem nor move the limit.
      prev = start;
    }
  }

  // Checks one value from its 12-byte field to its last row and stops at the first problem, since
  // what follows a bad pointer means nothing. On the way it records the pages and rows used, which
  // run needs for its last passes.
  void check_long_value(const std::string& table, const LiveRow& r, const ColumnDef& col,
                        const FieldSpan& span) {
    const std::string where =
        "table \"" + table + "\", " + at(r.id.page, r.id.row) + ", column \"" + col.name + "\": ";
    if (span.length < 12) {
      problem(where + "the long-value field is " + std::to_string(span.length) + " bytes, not 12");
      return;
    }
    const std::uint8_t* fld = r.bytes.data() + span.offset;
    std::uint32_t word = get_u32(fld);
    std::uint32_t length = word & kLvLengthMask;
    std::uint32_t kind = word & ~kLvLengthMask;
    if (kind == kLvInline) {
      // An inline value follows the 12 bytes directly: a field of 20 bytes must claim a length of
      // 8.
      if (span.length - 12 != length) {
        problem(where + "the inline value claims " + std::to_string(length) + " bytes but holds " +
                std::to_string(span.length - 12));
      }
      return;
    }
    if (kind != kLvSinglePage && kind != 0) {
      problem(where + "unknown long-value kind");
      return;
    }
    RowPointer next = RowPointer::decode(get_u32(fld + 4));
    // Kept in 64 bits so that the sum over a long damaged chain cannot wrap round to the claimed
    // length.
    std::uint64_t total = 0;
    std::set<std::uint32_t> visited;
    for (int step = 0;; ++step) {
      // The rows of this value are tracked apart from those of other values. The test comes before
      // the shared-row test, so a chain that returns to itself is called a loop and not a clash
      // with another value. It also bounds the walk.
      if (!visited.insert(next.encode()).second) {
        problem(where + "its long-value chain loops at " + at(next.page, next.row));
        return;
      }
      if (next.page == 0 || next.page >= pager_.page_count()) {
        problem(where + "its long value points at page " + std::to_string(next.page) +
                ", outside the file");
        return;
      }
      PageRef page = pager_.page(next.page);
      if ((*page)[0] != kPageData || data_page_tdef(*page) != kLongValuePageTag) {
        problem(where + "its long value points at page " + std::to_string(next.page) +
                ", which is not a long-value page");
        return;
      }
      // Claimed before the slot is read, so the page counts as used even if the row on it turns
      // out bad. The label names the table and not the value, as the values of one table may share
      // a page.
      claim(next.page, "long values of table \"" + table + "\"");
      RowSlot s;
      try {
        s = row_slot(f_, *page, next.row, next.page);
      } catch (const Error& e) {
        problem(where + e.what());
        return;
      }
      if (s.deleted()) {
        problem(where + "its long value lies in a deleted row (" + at(next.page, next.row) + ")");
        return;
      }
      // Two values sharing one long-value row: changing either breaks the other.
      auto [other, fresh] = lv_rows_.emplace(next.encode(), where);
      if (!fresh) {
        // The stored text ends in ": ", and those two characters are cut off to fit it into this
        // sentence.
        problem(where + "its long value uses " + at(next.page, next.row) + ", which " +
                other->second.substr(0, other->second.size() - 2) + " uses too");
        return;
      }
      std::uint32_t len = s.end - s.start;
      if (kind == kLvSinglePage) {
        // Only a row that is too short is a problem here; a longer one still holds the whole
        // value. A chain, by contrast, must add up exactly.
        if (len < length) {
          problem(where + "the value claims " + std::to_string(length) + " bytes but its row at " +
                  at(next.page, next.row) + " holds " + std::to_string(len));
        }
        return;
      }
      if (len < 4) {
        problem(where + "a long-value chain row at " + at(next.page, next.row) + " is cut short");
        return;
      }
      // Each chain row starts with a four-byte link to the next, which is no part of the value.
      // Rows of 2004 and 504 bytes hold 2000 + 500 = 2500 bytes. A link of 0 ends the chain.
      total += len - 4;
      std::uint32_t link = get_u32(page->data() + s.start);
      if (link == 0) break;
      next = RowPointer::decode(link);
    }
    if (total != length) {
      problem(where + "the value claims " + std::to_string(length) + " bytes but its chain holds " +
              std::to_string(total));
    }
  }

  void check_property_blob(const LiveRow& r, const FieldSpan& span) {
    const std::string where =
        "table \"MSysObjects\", " + at(r.id.page, r.id.row) + ", column \"LvProp\": ";
    std::vector<std::uint8_t> blob;
    try {
      blob = read_long_value(pager_, Bytes(r.bytes.data() + span.offset, span.length));
    } catch (const Error&) {
      return;  // reported with the long value
    }
    // An empty value has no properties to parse and is no problem.
    if (blob.empty()) return;
    std::string why = property_blob_problem(f_.version, blob);
    if (!why.empty()) problem(where + "the properties cannot be read: " + why);
  }

  // The key of `row` for `index`, or nullopt when this engine cannot encode it.
  std::optional<ByteVector> key_of(const TableDefinition& def, const RealIndex& index,
                                   const LiveRow& row, const std::vector<FieldSpan>& spans) {
    // Column keys are appended in the order of the index's columns, giving one byte string to
    // compare with the stored entry. If any column cannot be encoded the whole key is given up: a
    // partial key would differ from every good entry and raise a false problem.
    ByteVector key;
    for (const IndexColumn& ic : index.columns) {
      auto it = std::find_if(def.columns.begin(), def.columns.end(),
                             [&](const ColumnDef& c) { return c.col_num == ic.col_num; });
      if (it == def.columns.end()) return std::nullopt;
      const FieldSpan& s = spans[static_cast<std::size_t>(it - def.columns.begin())];
      const std::uint8_t* v = row.bytes.data() + s.offset;
      if (it->type == ColumnType::kLong) {
        std::optional<std::int32_t> value;
        if (!s.null) {
          // A Long of another width has no certain value, so its key counts as unknown.
          if (s.length != 4) return std::nullopt;
          value = static_cast<std::int32_t>(get_u32(v));
        }
        // Null is passed on as an empty optional rather than as 0, so the two are not confused.
        append_long_key(key, value, ic.ascending);
      } else if (it->type == ColumnType::kText) {
        std::optional<std::string> value;
        if (!s.null) value = decode_text(f_.version, Bytes(v, s.length));
        // Bytes code page 1252 leaves undefined do not survive decoding: their key is unknown.
        if (f_.version == 3 && !s.null) {
          for (std::uint32_t b = 0; b < s.length; ++b) {
            if (v[b] == 0x81 || v[b] == 0x8D || v[b] == 0x8F || v[b] == 0x90 || v[b] == 0x9D)
              return std::nullopt;
          }
        }
        // These bytes are U+FFFD, the replacement character. Text that contains it may have lost
        // its original bytes in decoding, so a key built from it proves nothing.
        if (value && value->find("\xEF\xBF\xBD") != std::string::npos) return std::nullopt;
        if (value && first_unkeyed_char(f_.version, *value)) return std::nullopt;
        try {
          append_text_key(key, f_.version, value, ic.ascending);
        } catch (const Error&) {
          return std::nullopt;
        }
      } else {
        std::optional<ByteVector> stored;
        if (!s.null) stored = ByteVector(v, v + s.length);
        if (!append_fixed_key(key, static_cast<std::uint8_t>(it->type), stored, ic.ascending)) {
          return std::nullopt;  // a key this engine cannot encode
        }
      }
    }
    return key;
  }

  // One null column is enough, even in a key of several. The spans must not be empty, as they are
  // indexed by column; callers test for rows that could not be cracked first.
  static bool has_null_key_column(const TableDefinition& def, const RealIndex& index,
                                  const std::vector<FieldSpan>& spans) {
    for (const IndexColumn& ic : index.columns) {
      for (std::size_t c = 0; c < def.columns.size(); ++c) {
        if (def.columns[c].col_num == ic.col_num && spans[c].null) return true;
      }
    }
    return false;
  }

  // Compares each index with the rows in both directions: every entry must point at a live row and
  // match its values, and every row must have an entry unless the index skips nulls. `rows` and
  // `spans` run in parallel.
  void check_indexes(const std::string& table, const TableDefinition& def,
                     const std::vector<LiveRow>& rows,
                     const std::vector<std::vector<FieldSpan>>& spans) {
    std::map<std::uint32_t, std::size_t> by_id;
    // Keyed by the identity slot, since entries name that slot even when the row's bytes have
    // moved.
    for (std::size_t i = 0; i < rows.size(); ++i) by_id[rows[i].id.encode()] = i;
    PagerIndexPages pages(pager_);
    for (const RealIndex& index : def.real_indexes) {
      const std::string where =
          "table \"" + table + "\", index " + std::to_string(index.number) + ": ";
      if (index.root_page == 0 || index.root_page >= pager_.page_count()) {
        problem(where + "its root page " + std::to_string(index.root_page) + " is not in the file");
        continue;
      }
      std::vector<IndexEntry> entries;
      try {
        // Without its entries an index cannot be compared with anything, so a failure here skips
        // to the next index.
        entries = read_index(f_.version, pages, index.root_page);
      } catch (const Error& e) {
        problem(where + e.what());
        continue;
      }
      const std::string owner =
          "index " + std::to_string(index.number) + " of table \"" + table + "\"";
      claim(index.root_page, owner);
      try {
        // The tree's structure is checked in a try block of its own: if that fails, the entries
        // already read are still compared with the rows.
        for (const std::string& p : index_tree_problems(f_.version, pages, index.root_page)) {
          problem(where + p);
        }
        for (std::uint32_t p : index_tree_pages(f_.version, pages, index.root_page))
          claim(p, owner);
      } catch (const Error& e) {
        problem(where + e.what());
      }
      // Holds the positions of rows that some entry points at. It finds both a row named twice
      // and, after the loop, a row not named at all.
      std::set<std::size_t> covered;
      for (std::size_t e = 0; e < entries.size(); ++e) {
        const IndexEntry& entry = entries[e];
        // Neighbours may be equal here; only a falling order is wrong. The test for duplicate keys
        // in a unique index also looks at neighbours alone, which is enough while the entries are
        // in order.
        if (e > 0 && entries[e - 1].sort_bytes() > entry.sort_bytes()) {
          problem(where + "entries are out of order at entry " + std::to_string(e));
        }
        RowPointer rp{entry.data_page, entry.data_row};
        auto it = by_id.find(rp.encode());
        if (it == by_id.end()) {
          problem(where + "an entry points at " + at(rp.page, rp.row) + ", which holds no row");
          continue;
        }
        // A unique index may hold several keys with a null column.
        if (e > 0 && (index.flags & kIndexUnique) && entries[e - 1].key == entry.key &&
            !spans[it->second].empty() && !has_null_key_column(def, index, spans[it->second])) {
          problem(where + "a unique index holds the same key twice (entry " + std::to_string(e) +
                  ")");
        }
        if (!covered.insert(it->second).second) {
          problem(where + "two entries point at " + at(rp.page, rp.row));
        }
        // A row that could not be cracked has no values to compare, but it was marked covered
        // above, so it is not also reported as lacking an entry.
        if (spans[it->second].empty()) continue;
        std::optional<ByteVector> key = key_of(def, index, rows[it->second], spans[it->second]);
        // An unknown key is passed over in silence; only a key that was built and differs is a
        // problem.
        if (key && *key != entry.key) {
          problem(where + "the entry for " + at(rp.page, rp.row) +
                  " does not match the row's values");
        }
      }
      // An index that ignores nulls may rightly leave rows out, so this half of the comparison is
      // dropped for it as a whole.
      if (!(index.flags & kIndexIgnoreNulls)) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
          if (!covered.count(i)) {
            problem(where + "no entry for the row at " + at(rows[i].id.page, rows[i].id.row));
          }
        }
      }
    }
  }

  // Goes from the outside in: definition, maps, pages, rows, then what depends on cracked rows. An
  // unreadable definition or usage map ends the check of this table, as nothing further could be
  // located; an unreadable free-space map does not.
  void check_table(const std::string& table, std::uint32_t tdef_page) {
    const std::string name = "table \"" + table + "\"";
    TableDefinition def;
    try {
      def = read_table_def(pager_, tdef_page);
    } catch (const Error& e) {
      problem(name + ": its definition cannot be read: " + e.what());
      return;
    }
    for (std::uint32_t p : def.pages) claim(p, "the definition of " + name);
    std::vector<std::uint32_t> owned, with_space;
    // Other readers give up on a table whose map reaches past the file.
    auto past_end = [&](const UsageMap& map, const char* which) {
      // A result of 0 means that the map claims nothing from that page on.
      if (std::uint32_t p = map.first_claimed_from(pager_, pager_.page_count())) {
        problem(name + ": its " + which + " claims page " + std::to_string(p) +
                ", past the end of the file (" + std::to_string(pager_.page_count()) + " pages)");
      }
    };
    try {
      UsageMap map = UsageMap::read(pager_, def.usage_map);
      owned = map.pages(pager_);
      past_end(map, "usage map");
      // All tables use the same label, so maps of several tables on one page are not reported as a
      // clash.
      claim(def.usage_map.page, "usage maps");
    } catch (const Error& e) {
      problem(name + ": its usage map cannot be read: " + e.what());
      return;
    }
    try {
      UsageMap map = UsageMap::read(pager_, def.free_map);
      with_space = map.pages(pager_);
      past_end(map, "free-space map");
    } catch (const Error& e) {
      problem(name + ": its free-space map cannot be read: " + e.what());
    }
    // The last argument leaves out the table's own two maps and the index roots, which are checked
    // elsewhere in this class. What remains are the page maps of indexes and of long values.
    const std::string reach = reaches_past(pager_, def, pager_.page_count(), false);
    if (!reach.empty()) problem(name + " " + reach);
    std::set<std::uint32_t> owned_set = to_set(owned);
    for (std::uint32_t p : with_space) {
      if (!owned_set.count(p)) {
        problem(name + ": its free-space map lists page " + std::to_string(p) +
                ", which the table does not own");
      }
    }
    for (std::uint32_t p : owned) {
      PageRef page = pager_.page(p);
      std::uint32_t owner = (*page)[0] == kPageData ? data_page_tdef(*page) : 0;
      // Besides its own data pages a table may own long-value pages. Those pass here but are not
      // claimed; check_long_value claims them once a value leads there, so one that no value
      // reaches stays unclaimed.
      if ((*page)[0] != kPageData || (owner != def.page && owner != kLongValuePageTag)) {
        // A stale bit on a free page: one Access freed, or one freed (its type
        // cleared) after reuse.
        if (((*page)[0] == kPageData || (*page)[0] == kPageDatabase) && free_pages_.count(p))
          continue;
        problem(name + ": its usage map claims page " + std::to_string(p) +
                ", which is not one of its data pages");
        continue;
      }
      if (owner == def.page) {
        claim(p, name);
        check_data_page_layout(table, p);
      }
    }

    std::vector<std::uint32_t> data_pages;
    std::vector<LiveRow> rows = rows_of(def, table, &data_pages);
    report_.rows += rows.size();
    // Overflow targets and rows that could not be fetched are not in `rows`, so a broken overflow
    // pointer usually shows up here as well.
    if (rows.size() != def.row_count) {
      std::string what = name + ": its definition counts " + std::to_string(def.row_count) +
                         " rows but " + std::to_string(rows.size()) + " are stored";
      // Access does not keep the count of some system tables (MSysACEs) right.
      if (def.table_type == kSystemTable && tdef_page != kCatalogPage) {
        report_.notes.push_back(what);
      } else {
        problem(what);
      }
    }
    // Starts with an empty list for each row, and a row that cannot be cracked keeps it. The later
    // checks take an empty list as the sign to skip that row's values.
    std::vector<std::vector<FieldSpan>> spans(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
      try {
        spans[i] = crack_row(f_, def, rows[i].bytes);
      } catch (const Error& e) {
        // Names the place of the bytes, not the identity, since for a moved row the bytes that
        // failed lie at the target.
        problem(name + ", " + at(rows[i].data.page, rows[i].data.row) + ": " + e.what());
        continue;
      }
      for (std::size_t c = 0; c < def.columns.size(); ++c) {
        if (!def.columns[c].is_long_value() || spans[i][c].null) continue;
        check_long_value(table, rows[i], def.columns[c], spans[i][c]);
        if (tdef_page == kCatalogPage && def.columns[c].name == "LvProp")
          check_property_blob(rows[i], spans[i][c]);
      }
    }
    check_indexes(table, def, rows, spans);
    check_autonumbers(table, def, rows, spans);
    check_required_keys(table, def, rows, spans);
  }

  // Every record has its AutoNumber, and the counter is past all of them
  // (else the next record another writer adds collides with one stored).
  void check_autonumbers(const std::string& table, const TableDefinition& def,
                         const std::vector<LiveRow>& rows,
                         const std::vector<std::vector<FieldSpan>>& spans) {
    // Spans are indexed by the column's position in the definition. Both kinds of AutoNumber are
    // checked for nulls, and only the long kind against the counter.
    for (std::size_t c = 0; c < def.columns.size(); ++c) {
      const ColumnDef& col = def.columns[c];
      if (!is_autonumber(col)) continue;
      const std::string where = "table \"" + table + "\", AutoNumber field \"" + col.name + "\": ";
      std::size_t nulls = 0;
      std::optional<std::int32_t> top;
      for (std::size_t r = 0; r < rows.size(); ++r) {
        if (spans[r].empty()) continue;
        const FieldSpan& s = spans[r][c];
        if (s.null) {
          // Names the first record only. The total follows after the loop when there is more than
          // one, so a table full of nulls gives two messages and not thousands.
          if (++nulls == 1)
            problem(where + "the record at " + at(rows[r].id.page, rows[r].id.row) +
                    " has no number");
          continue;
        }
        if (is_long_autonumber(col) && s.length == 4) {
          const auto v = static_cast<std::int32_t>(get_u32(rows[r].bytes.data() + s.offset));
          // The first number is taken as it is instead of being compared with 0, so a table
          // holding only negative numbers gets its true maximum.
          top = top ? std::max(*top, v) : v;
        }
      }
      if (nulls > 1) problem(where + std::to_string(nulls) + " records in all have no number");
      // With no number stored there is nothing the counter could collide with.
      if (!is_long_autonumber(col) || !top) continue;
      const std::int32_t counter = autonumber_counter(f_, def);
      // The counter is the last number given, so being equal is right. With a highest record of 12
      // and a counter of 10, the next records would get 11 and then 12, which is taken.
      if (*top > counter) {
        problem(where + "a record holds " + std::to_string(*top) +
                " but the table's counter is at " + std::to_string(counter) +
                ", so the next record added would be numbered as one already stored");
      }
    }
  }

  // Primary keys and required indexes hold no null.
  void check_required_keys(const std::string& table, const TableDefinition& def,
                           const std::vector<LiveRow>& rows,
                           const std::vector<std::vector<FieldSpan>>& spans) {
    for (const RealIndex& index : def.real_indexes) {
      bool primary = false;
      // Whether a key is primary is recorded on the logical index, while the columns and flags are
      // on the real one. Several logical indexes may name the same real index, and one primary
      // among them is enough.
      for (const LogicalIndex& li : def.indexes) {
        if (li.real_index == static_cast<std::uint32_t>(index.number) &&
            li.index_type == kPrimaryKey)
          primary = true;
      }
      if (!primary && !(index.flags & kIndexRequired)) continue;
      std::size_t nulls = 0;
      for (std::size_t r = 0; r < rows.size(); ++r) {
        // The test for empty spans must come first, because has_null_key_column reads them by
        // column position.
        if (spans[r].empty() || !has_null_key_column(def, index, spans[r])) continue;
        if (++nulls == 1) {
          problem("table \"" + table + "\", index " + std::to_string(index.number) + ": the " +
                  (primary ? "primary key" : "required index") + " is null in the record at " +
                  at(rows[r].id.page, rows[r].id.row));
        }
      }
      if (nulls > 1) {
        problem("table \"" + table + "\", index " + std::to_string(index.number) + ": " +
                std::to_string(nulls) + " records in all have a null key");
      }
    }
  }

  Pager& pager_;
  const Format& f_;
  CheckReport& report_;
  std::set<std::uint32_t> free_pages_;
  // Page number to the label of its first owner. The labels go into messages, and run also picks
  // out long-value pages by them.
  std::map<std::uint32_t, std::string> owner_;
  // Keyed by the encoded row pointer; the text is the message prefix of the value that uses the
  // row, quoted when a second value claims it.
  std::map<std::uint32_t, std::string> lv_rows_;  // long-value rows in use, by whom
};

}  // namespace

// Returns the tables whose rows can be read and leaves out the others, so a damaged catalog gives
// a shorter list and not an error. `problems` may be null for a caller that wants only the list.
std::vector<CatalogTable> catalog_tables(Pager& pager, std::vector<std::string>* problems) {
  const Format& f = pager.format();
  std::vector<CatalogTable> out;
  auto problem = [&](const std::string& what) {
    if (problems) problems->push_back(what);
  };
  TableDefinition def;
  try {
    def = read_table_def(pager, kCatalogPage);
  } catch (const Error& e) {
    problem(std::string("the catalog (MSysObjects) cannot be read: ") + e.what());
    return out;
  }
  const ColumnDef* id = nullptr;
  const ColumnDef* name = nullptr;
  const ColumnDef* type = nullptr;
  for (const auto& c : def.columns) {
    if (c.name == "Id") id = &c;
    if (c.name == "Name") name = &c;
    if (c.name == "Type") type = &c;
  }
  if (!id || !name || !type) {
    problem("the catalog (MSysObjects) lacks its Id, Name or Type column");
    return out;
  }
  // What the walker itself reports ends up here and is dropped. In a full check the same faults
  // come up again when MSysObjects is checked as a table, so passing them on would list them
  // twice.
  CheckReport scratch;
  Checker walker(pager, scratch);
  for (const LiveRow& r : walker.live_rows(def, "MSysObjects")) {
    std::vector<FieldSpan> spans;
    try {
      spans = crack_row(f, def, r.bytes);
    } catch (const Error&) {
      continue;  // reported by the table check
    }
    auto field = [&](const ColumnDef* c) -> const FieldSpan& {
      // The column's index is its distance from the start of the vector, so the pointers found
      // above hold only while def.columns is unchanged.
      return spans[static_cast<std::size_t>(c - def.columns.data())];
    };
    const FieldSpan& t = field(type);
    if (t.null || t.length != 2) continue;
    std::uint16_t kind = get_u16(r.bytes.data() + t.offset);
    // The top bit is ignored: both 0x0001 and 0x8001 count as a table.
    if ((kind & 0x7FFF) != 1) continue;  // tables only
    const FieldSpan& i = field(id);
    const FieldSpan& n = field(name);
    if (i.null || i.length != 4 || n.null) {
      problem("a table row of the catalog at " + at(r.id.page, r.id.row) + " lacks its id or name");
      continue;
    }
    // The definition's page is the low 24 bits of the Id. It is tested against the file's size
    // below, before anyone fetches it.
    std::uint32_t page = get_u32(r.bytes.data() + i.offset) & 0x00FFFFFF;
    std::string text = decode_text(f.version, Bytes(r.bytes.data() + n.offset, n.length));
    if (page == 0 || page >= pager.page_count()) {
      problem("table \"" + text + "\" names definition page " + std::to_string(page) +
              ", which is not in the file");
      continue;
    }
    out.push_back({text, page});
  }
  return out;
}

// Wrong passwords and errors other than damage are thrown; damage found after the header has been
// parsed goes into the report. A null `env_in` means the POSIX environment.
CheckReport check_database(const std::string& name, const std::string& password, Env* env_in) {
  Env& env = env_in ? *env_in : Env::posix();
  const std::string path = with_extension(name);
  // The access and its read scope are declared before the file, so they are released only after
  // the file is closed and cover the whole check.
  SharedAccess access(env, path, false, true);
  ReadScope scope(access);
  std::unique_ptr<File> file = env.open(path, OpenMode::kReadOnly);
  std::vector<std::uint8_t> page0(4096);
  // Cut to the bytes actually read, so parse_header sees the true length of a file shorter than
  // 4096 bytes.
  page0.resize(file->read_at(0, page0.data(), page0.size()));
  Header header = parse_header(page0);
  if (!header.password.empty() && header.password != password) {
    throw wrong_password_error(path);
  }
  CheckReport report;
  std::uint64_t size = file->size();
  // Reported but not fatal: the pages that are there are still checked.
  if (size % header.format->page_size != 0) {
    report.problems.push_back("the file's size, " + std::to_string(size) +
                              " bytes, is not a whole number of pages");
  }
  Pager pager(*file, *header.format, header.db_key, size);
  try {
    Checker(pager, report).run();
  } catch (const Error& e) {
    // Damage that no single check caught ends the walk. Its message joins the problems found
    // before it, so the report is still returned, though tables and passes after that point were
    // not reached.
    if (e.code() != ErrorCode::kDamaged) throw;
    report.problems.push_back(e.what());
  }
  return report;
}

}  // namespace jet
