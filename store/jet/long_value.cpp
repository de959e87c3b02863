/*
 * Stores, reads and frees memo and OLE values through a 12-byte field kept in the table row. The
 * field's first word holds the length and two flags, its second a row pointer. The flags choose
 * between three forms: bytes inline after the field, one row on a long-value page, or a chain of
 * such rows. Writing picks the form by size and returns the field for the caller to store; reading
 * and freeing decode that field and reach rows through the same checked lookup.
 */
#include "store/jet/long_value.h"

#include <unordered_set>

#include "store/jet/error.h"
#include "store/jet/pager.h"
#include "store/jet/row.h"
#include "store/jet/usage_map.h"

namespace jet {

namespace {

// The slot's start and end are offsets into this page, so the two travel together and the
// reference is held while the row is used.
struct LvRow {
  PageRef page;
  RowSlot slot;
};

// `in_order`: a reader walking the file forward (see Pager::page_in_order).
LvRow lv_row(Pager& pager, RowPointer ptr, bool in_order = false) {
  if (ptr.page == 0) throw_damaged("a long value points to page 0");
  PageRef p = in_order ? pager.page_in_order(ptr.page) : pager.page(ptr.page);
  // Checked before the slot lookup, because the bytes of another kind of page would be misread as
  // a row directory.
  if ((*p)[0] != kPageData) {
    throw_damaged("long value on page " + std::to_string(ptr.page) + ", which is not a data page");
  }
  RowSlot s = row_slot(pager.format(), *p, ptr.row, ptr.page);
  if (s.deleted()) {
    throw_damaged("long value on page " + std::to_string(ptr.page) + " row " +
                  std::to_string(ptr.row) + " has been deleted");
  }
  return LvRow{std::move(p), s};
}

// Most data bytes one long-value row may hold on an otherwise empty page.
std::uint32_t lv_row_capacity(const Format& f) {
  // Two bytes go to the row's slot entry and four to the next-row pointer of a chain piece.
  // Single-page rows have no pointer but keep to the same limit.
  return f.page_size - f.data_rows_offset - 2 - 4;
}

// Puts `row` on the hint page when it fits, else on a new long-value page.
RowPointer place_lv_row(Pager& pager, Bytes row, std::uint32_t& hint) {
  const Format& f = pager.format();
  // A hint of 0 means no page yet. The tag test keeps long values out of pages holding a table's
  // rows, and the extra 2 bytes pay for the new slot entry.
  if (hint != 0 && hint < pager.page_count()) {
    PageRef p = pager.page(hint);
    if ((*p)[0] == kPageData && get_u32(p->data() + 4) == kLongValuePageTag &&
        data_page_free_space(f, *p) >= row.size() + 2) {
      auto& page = pager.modify(hint);
      if (auto slot = add_row_to_page(f, page, row)) {
        return RowPointer{hint, static_cast<std::uint8_t>(*slot)};
      }
    }
  }
  std::uint32_t n = allocate_page(pager);
  auto& page = pager.modify(n);
  init_data_page(f, page, kLongValuePageTag);
  auto slot = add_row_to_page(f, page, row);
  if (!slot) throw Error(ErrorCode::kInvalidArgument, "A long-value piece does not fit on a page.");
  // Later calls given the same hint variable try this page first, so small values can share it.
  hint = n;
  return RowPointer{n, static_cast<std::uint8_t>(*slot)};
}

}  // namespace

std::uint32_t long_value_length(Bytes field) {
  if (field.size() < kLongValueFieldSize)
    throw_damaged("a memo or OLE field shorter than 12 bytes");
  return get_u32(field.data()) & kLongValueLengthMask;
}

// Returns a view, not a copy: into `field` when inline, into the page held by `keep` for a single
// row, into `scratch` for a chain. The caller must keep the matching one alive and unchanged while
// using the result.
Bytes long_value_bytes(Pager& pager, Bytes field, PageRef& keep,
                       std::vector<std::uint8_t>& scratch) {
  std::uint32_t head = read_u32(field, 0, "memo or OLE field");
  check_range(field, 0, kLongValueFieldSize, "memo or OLE field");
  std::uint32_t length = head & kLongValueLengthMask;
  RowPointer ptr = RowPointer::decode(get_u32(field.data() + 4));
  if (head & kLongValueInline) {
    check_range(field, kLongValueFieldSize, length, "inline memo or OLE value");
    return field.subspan(kLongValueFieldSize, length);
  }
  if (head & kLongValueSinglePage) {
    LvRow r = lv_row(pager, ptr, true);
    if (r.slot.end - r.slot.start < length) {
      throw_damaged("long value on page " + std::to_string(ptr.page) +
                    " is shorter than its length");
    }
    keep = std::move(r.page);
    return Bytes(keep->data() + r.slot.start, length);
  }
  // A chain: each row is the next row's pointer and a piece of the value.
  std::unordered_set<std::uint32_t> seen;
  scratch.clear();
  // The length comes from the file and may be damaged, so at most 1 MB is reserved up front; the
  // buffer grows further only as rows are really found.
  scratch.reserve(std::min<std::uint32_t>(length, 1u << 20));
  while (scratch.size() < length) {
    if (ptr.page == 0) {
      throw_damaged("a long-value chain ends before the value's length (" + std::to_string(length) +
                    " bytes)");
    }
    // The size test alone would not end every loop: a row of just 4 bytes adds no data, so a cycle
    // of them would run forever.
    if (!seen.insert(ptr.encode()).second) {
      throw_damaged("a long-value chain loops back to page " + std::to_string(ptr.page));
    }
    LvRow r = lv_row(pager, ptr, true);
    if (r.slot.end - r.slot.start < 4) throw_damaged("a long-value chain row is too short");
    const std::uint8_t* row = r.page->data() + r.slot.start;
    std::uint32_t piece = r.slot.end - r.slot.start - 4;
    // The last row may hold more than is still needed; the surplus is ignored, and so is its next
    // pointer.
    std::uint32_t take =
        std::min<std::uint32_t>(piece, length - static_cast<std::uint32_t>(scratch.size()));
    scratch.insert(scratch.end(), row + 4, row + 4 + take);
    ptr = RowPointer::decode(get_u32(row));
  }
  return Bytes(scratch.data(), scratch.size());
}

std::vector<std::uint8_t> read_long_value(Pager& pager, Bytes field) {
  PageRef keep;
  std::vector<std::uint8_t> scratch;
  Bytes b = long_value_bytes(pager, field, keep, scratch);
  // Only a chain fills `scratch`. The other forms are copied here while `keep` still holds the
  // page.
  if (b.data() == scratch.data()) return scratch;
  return std::vector<std::uint8_t>(b.begin(), b.end());
}

std::vector<std::uint8_t> write_long_value(Pager& pager, Bytes data, std::uint32_t row_room,
                                           std::uint32_t& page_hint) {
  const Format& f = pager.format();
  // Tested before narrowing to 32 bits, and because a longer length would spill into the flag bits
  // of the same word.
  if (data.size() > kLongValueLengthMask) {
    throw Error(ErrorCode::kValueTooLong, "A memo or OLE value is at most 1 GB long.");
  }
  const auto length = static_cast<std::uint32_t>(data.size());
  std::vector<std::uint8_t> field(kLongValueFieldSize, 0);
  // `row_room` is what the table row can spare for the whole field: 20 bytes of data need 32.
  if (length <= kMaxInlineLongValue && kLongValueFieldSize + length <= row_room) {
    field.resize(kLongValueFieldSize + length);
    put_u32(field.data(), length | kLongValueInline);
    std::copy(data.begin(), data.end(), field.begin() + kLongValueFieldSize);
    return field;
  }
  const std::uint32_t cap = lv_row_capacity(f);
  if (length <= cap) {
    RowPointer at = place_lv_row(pager, data, page_hint);
    put_u32(field.data(), length | kLongValueSinglePage);
    put_u32(field.data() + 4, at.encode());
    return field;
  }
  // Write the chain from its end so that each row can name the next.
  std::uint32_t pieces = (length + cap - 1) / cap;
  // Page 0 marks the end of the chain, so the piece written first, the value's tail, gets this
  // pointer.
  RowPointer next{0, 0};
  // With a cap of 4000, a 9000-byte value makes 3 pieces: 8000 to 9000 is written first, then 4000
  // to 8000, then 0 to 4000, whose pointer goes into the field.
  for (std::uint32_t i = pieces; i-- > 0;) {
    std::uint32_t begin = i * cap;
    std::uint32_t end = std::min(length, begin + cap);
    std::vector<std::uint8_t> row(4 + (end - begin));
    put_u32(row.data(), next.encode());
    std::copy(data.begin() + begin, data.begin() + end, row.begin() + 4);
    std::uint32_t fresh = 0;  // each piece but the smallest fills a page of its own
    next = place_lv_row(pager, row, i + 1 == pieces ? page_hint : fresh);
  }
  put_u32(field.data(), length);
  put_u32(field.data() + 4, next.encode());
  return field;
}

// Deletes each row of the value and frees pages left without live rows. Inline values own no rows,
// so nothing is done for them.
void free_long_value(Pager& pager, Bytes field) {
  if (field.size() < kLongValueFieldSize) return;
  std::uint32_t head = get_u32(field.data());
  if (head & kLongValueInline) return;
  const Format& f = pager.format();
  RowPointer ptr = RowPointer::decode(get_u32(field.data() + 4));
  bool chain = !(head & kLongValueSinglePage);
  std::unordered_set<std::uint32_t> seen;
  // A pointer seen before ends the walk quietly; following it would make lv_row throw on a row
  // deleted here.
  while (ptr.page != 0 && seen.insert(ptr.encode()).second) {
    LvRow r = lv_row(pager, ptr);
    // A damaged pointer into another table's rows: leave those rows alone
    // (at worst a long value stays unfreed).
    if (data_page_tdef(*r.page) != kLongValuePageTag) return;
    RowPointer next{0, 0};
    // Read before the row is deleted. In a single-page value these bytes are data, not a pointer.
    if (chain && r.slot.end - r.slot.start >= 4)
      next = RowPointer::decode(get_u32(r.page->data() + r.slot.start));
    auto& page = pager.modify(ptr.page);
    delete_row_on_page(f, page, ptr.row);
    // Other values may share the page, so it is given back only when every slot carries the
    // deleted flag.
    bool live = false;
    std::uint16_t n = data_page_row_count(f, page);
    for (int i = 0; i < n && !live; ++i) {
      live = !(get_u16(page.data() + f.data_rows_offset + 2 * i) & kRowDeleted);
    }
    if (!live) free_page(pager, ptr.page);
    if (!chain) break;
    ptr = next;
  }
}

}  // namespace jet
