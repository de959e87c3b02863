#include "store/jet/table_rows.h"

#include <algorithm>
#include <optional>

#include "store/jet/error.h"
#include "store/jet/long_value.h"
#include "store/jet/row.h"
#include "store/jet/table_def.h"
#include "store/jet/usage_map.h"

namespace jet {

namespace {

// A row may be reached over at most this many pointers; a longer chain is treated as a circle.
constexpr int kMaxOverflowHops = 4;

// A usage map can list a page that now has another type or owner, so callers test the page's own
// header: the type byte, and the definition page number at offset 4.
bool is_table_page(Bytes page, std::uint32_t tdef) {
  return page[0] == kPageData && get_u32(page.data() + 4) == tdef;
}

// A page of the table that takes `row` (plus its offset entry), or 0.
std::uint32_t find_page_with_room(Pager& pager, TableDefinition& def, std::size_t need) {
  const Format& f = pager.format();
  UsageMap free_map = UsageMap::read(pager, def.free_map);
  std::optional<UsageMap> owned;
  // Pages before the last row's had too little room for any row needing more
  // than the most of them had (rows added since only took room away).
  const bool skip = need + 2 > def.room_before;
  std::uint32_t room_before = skip ? def.room_before : 0;
  for (std::uint32_t p : free_map.pages_from(pager, skip ? def.room_from : 0)) {
    // Which table's data page it is, and its room: noted when last read, as
    // a long change visits every page of the map for every row.
    std::optional<std::uint64_t> seen = pager.note(p);
    if (!seen) {
      PageRef page = pager.page(p);
      const std::uint64_t owner = (*page)[0] == kPageData ? get_u32(page->data() + 4) : 0;
      seen = owner << 32 | (owner ? data_page_free_space(f, *page) : 0);
      pager.set_note(p, *seen);
    }
    if (*seen >> 32 != def.page) continue;
    const std::uint32_t room = static_cast<std::uint32_t>(*seen & 0xFFFFFFFFu);
    if (room < need + 2) {
      room_before = std::max(room_before, room);
      continue;
    }
    // A damaged free-space map may list a page the usage map does not: rows
    // put there would not be read back.
    if (!owned) owned = UsageMap::read(pager, def.usage_map);
    if (owned->contains(pager, p)) {
      def.room_from = p;
      def.room_before = room_before;
      return p;
    }
  }
  // Every page looked at is too full: the new one comes next (see place_row).
  def.room_before = room_before;
  return 0;
}

// Takes a page from the database's free pages, formats it as a data page owned by this table, and
// enters it in both maps: without the owned-pages entry a cursor would not visit it, without the
// free-space entry later inserts would not find it.
std::uint32_t new_table_page(Pager& pager, TableDefinition& def) {
  const Format& f = pager.format();
  std::uint32_t p = allocate_page(pager);
  init_data_page(f, pager.modify(p), def.page);
  UsageMap::read(pager, def.usage_map).set(pager, p, true);
  UsageMap::read(pager, def.free_map).set(pager, p, true);
  return p;
}

// Puts a row on some page of the table; returns where.
RowPointer place_row(Pager& pager, TableDefinition& def, Bytes row, std::uint16_t flags) {
  const Format& f = pager.format();
  if (row.size() > f.max_row_size) {
    throw Error(ErrorCode::kValueTooLong,
                "The record is too large for one page of the database; shorten its text.");
  }
  std::uint32_t p = find_page_with_room(pager, def, row.size());
  if (p == 0) p = def.room_from = new_table_page(pager, def);
  auto& page = pager.modify(p);
  auto slot = add_row_to_page(f, page, row, flags);
  if (!slot) {
    // The free-space count promised room that compaction could not find.
    UsageMap::read(pager, def.free_map).set(pager, p, false);
    p = def.room_from = new_table_page(pager, def);
    auto& fresh = pager.modify(p);
    slot = add_row_to_page(f, fresh, row, flags);
    if (!slot) throw Error(ErrorCode::kValueTooLong, "The record is too large for one page.");
  }
  if (*slot > 0xFF) throw_damaged("page " + std::to_string(p) + " holds more than 255 rows");
  // A page that can take no further row leaves the free-space map.
  if (data_page_free_space(f, pager.modify(p)) < 16) {
    UsageMap::read(pager, def.free_map).set(pager, p, false);
  }
  return RowPointer{p, static_cast<std::uint8_t>(*slot)};
}

// A definition that contradicts itself (its column counts, say) can build a
// row it then reads as other values; such a row is not written.
void expect_row_reads_back(const Format& f, const TableDefinition& def, Bytes row) {
  // Splits the image into field values, builds a row from them again and compares the two byte for
  // byte.
  if (build_row(f, def, row_field_values(f, def, row)) ==
      std::vector<std::uint8_t>(row.begin(), row.end()))
    return;
  throw_damaged("the definition of the table on page " + std::to_string(def.page) +
                " does not read back the rows it describes");
}

// The row count as the definition page holds it now: another recordset of
// this process may have changed it since `def` was read.
std::uint32_t stored_row_count(Pager& pager, const TableDefinition& def) {
  return get_u32(pager.page(def.page)->data() + pager.format().tdef_row_count_offset);
}

}  // namespace

RowCursor::RowCursor(Pager& pager, const TableDefinition& def)
    : pager_(pager), format_(pager.format()), def_(def) {
  pages_ = UsageMap::read(pager, def.usage_map).pages(pager);
}

void RowCursor::reset() {
  page_index_ = 0;
  next_slot_ = 0;
  current_.reset();
  moved_.reset();
  row_data_ = nullptr;
}

void RowCursor::seek_to(RowPointer at) {
  // pages_ is ascending, which the binary search relies on. If the page is no longer listed, the
  // cursor stands at slot 0 of the next higher one: with pages 5 and 9, seeking to page 7, row 3
  // continues at page 9, row 0.
  auto it = std::lower_bound(pages_.begin(), pages_.end(), at.page);
  page_index_ = static_cast<std::size_t>(it - pages_.begin());
  next_slot_ = it != pages_.end() && *it == at.page ? at.row : 0;
  current_.reset();
  moved_.reset();
  row_data_ = nullptr;
}

void RowCursor::seek_after(RowPointer at) {
  seek_to(at);
  // Steps past the row only if its page was found; otherwise seek_to has already gone beyond it,
  // and adding one would skip a row on another page.
  if (page_index_ < pages_.size() && pages_[page_index_] == at.page) next_slot_ = at.row + 1;
}

bool RowCursor::load_page() {
  while (page_index_ < pages_.size()) {
    const std::uint32_t pno = pages_[page_index_];
    // Data pages that lie side by side are read in one go.
    std::uint32_t run = 1;
    while (run < Pager::kReadAhead && page_index_ + run < pages_.size() &&
           pages_[page_index_ + run] == pno + run)
      ++run;
    current_ = pager_.page_run(pno, run);
    if (!is_table_page(*current_, def_.page)) {
      current_.reset();
      ++page_index_;
      next_slot_ = 0;
      continue;
    }
    page_no_ = pno;
    rows_on_page_ = data_page_row_count(format_, *current_);
    return true;
  }
  return false;
}

void RowCursor::follow_overflow() {
  RowLocation loc = locate_row(pager_, def_, slot_);
  location_ = loc.at;
  moved_ = loc.page;
  row_data_ = moved_->data() + loc.start;
  row_size_ = loc.end - loc.start;
}

RowLocation locate_row(Pager& pager, const TableDefinition& def, RowPointer slot) {
  const Format& f = pager.format();
  RowLocation loc;
  loc.at = slot;
  for (int hop = 0; hop <= kMaxOverflowHops; ++hop) {
    loc.page = pager.page(loc.at.page);
    if (!is_table_page(*loc.page, def.page)) {
      throw_damaged("page " + std::to_string(loc.at.page) +
                    " should hold rows of the table on page " + std::to_string(def.page));
    }
    RowSlot rs = row_slot(f, *loc.page, loc.at.row, loc.at.page);
    // Only the first slot may not be deleted: a moved copy carries the deleted flag by design, so
    // the flag means nothing on later hops.
    if (hop == 0 && rs.deleted()) {
      throw_damaged("page " + std::to_string(slot.page) + ", row " + std::to_string(slot.row) +
                    " has been deleted");
    }
    loc.start = rs.start;
    loc.end = rs.end;
    if (!rs.overflow()) return loc;
    if (rs.end - rs.start < 4) throw_damaged("an overflow row pointer is cut short");
    loc.at = RowPointer::decode(get_u32(loc.page->data() + rs.start));
    loc.overflowed = true;
  }
  throw_damaged("overflow row pointers from page " + std::to_string(slot.page) +
                " go round in circles");
}

std::vector<FieldValue> row_field_values(const Format& f, const TableDefinition& def, Bytes row) {
  std::vector<FieldValue> out;
  // Span offsets count from the start of the row image, not from the page.
  for (const FieldSpan& s : crack_row(f, def, row)) {
    FieldValue v;
    v.null = s.null;
    v.bool_value = s.bool_value;
    if (!s.null) v.bytes.assign(row.begin() + s.offset, row.begin() + s.offset + s.length);
    out.push_back(std::move(v));
  }
  return out;
}

RowPointer insert_row(Pager& pager, TableDefinition& def, Bytes row) {
  expect_row_reads_back(pager.format(), def, row);
  RowPointer at = place_row(pager, def, row, 0);
  write_row_count(pager, def, stored_row_count(pager, def) + 1);
  return at;
}

void update_row(Pager& pager, TableDefinition& def, RowPointer slot, Bytes row) {
  const Format& f = pager.format();
  expect_row_reads_back(f, def, row);
  RowLocation loc = locate_row(pager, def, slot);
  // A copy that already lives away from its slot must keep the deleted flag, or a scan would
  // return the row twice.
  std::uint16_t flags = loc.overflowed ? kRowDeleted : 0;
  {
    auto& page = pager.modify(loc.at.page);
    // When the new image fits where the bytes lie now, the slot and any pointer to it stay valid
    // and nothing else changes.
    if (replace_row_on_page(f, page, loc.at.row, row, flags)) return;
  }
  if (loc.overflowed) {
    // Release the old moved copy; the slot will point at the new one.
    auto& old = pager.modify(loc.at.page);
    replace_row_on_page(f, old, loc.at.row, Bytes(), kRowDeleted | kRowOverflow);
  }
  // The new copy is placed first because the slot's pointer needs its address.
  RowPointer moved = place_row(pager, def, row, kRowDeleted);
  std::uint8_t ptr[4];
  put_u32(ptr, moved.encode());
  auto& page = pager.modify(slot.page);
  if (!replace_row_on_page(f, page, slot.row, Bytes(ptr, 4), kRowOverflow)) {
    throw_damaged("page " + std::to_string(slot.page) + " has no room for an overflow pointer");
  }
}

void delete_row(Pager& pager, TableDefinition& def, RowPointer slot, bool free_long_values) {
  const Format& f = pager.format();
  RowLocation loc = locate_row(pager, def, slot);
  if (free_long_values) {
    // The row is copied out, so the spans stay usable while free_long_value changes pages through
    // the same pager.
    std::vector<std::uint8_t> bytes(loc.bytes().begin(), loc.bytes().end());
    auto spans = crack_row(f, def, bytes);
    for (std::size_t i = 0; i < def.columns.size(); ++i) {
      // spans runs parallel to def.columns, one entry for each column. Null values have no long
      // value to release.
      if (!def.columns[i].is_long_value() || spans[i].null) continue;
      free_long_value(pager, Bytes(bytes.data() + spans[i].offset, spans[i].length));
    }
  }
  if (loc.overflowed) {
    auto& moved = pager.modify(loc.at.page);
    replace_row_on_page(f, moved, loc.at.row, Bytes(), kRowDeleted | kRowOverflow);
  }
  auto& page = pager.modify(slot.page);
  delete_row_on_page(f, page, slot.row);
  // The page has room again for new rows.
  UsageMap::read(pager, def.free_map).set(pager, slot.page, true);
  const std::uint32_t count = stored_row_count(pager, def);
  // A stored count of 0 stays 0 instead of wrapping round to the largest 32-bit number.
  write_row_count(pager, def, count > 0 ? count - 1 : 0);
}

}  // namespace jet
