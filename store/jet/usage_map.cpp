#include "store/jet/usage_map.h"

#include <algorithm>

#include "store/jet/error.h"
#include "store/jet/pager.h"
#include "store/jet/row.h"

namespace jet {

namespace {

// Bits one type-5 page holds.
std::uint32_t bits_per_map_page(const Format& f) {
  return (f.page_size - 4) * 8;
}

// Appends first + k for every bit k set in the `n` bytes at `bits` (bit 0
// of the first byte first) where that page is below `count`. Maps are
// mostly zero: eight bytes are passed over at a time.
void append_set_pages(const std::uint8_t* bits, std::size_t n, std::uint64_t first,
                      std::uint32_t count, std::vector<std::uint32_t>& out) {
  std::size_t i = 0;
  auto take = [&](std::uint64_t word, std::size_t at) {
    while (word) {
      const std::uint64_t page = first + at * 8 + static_cast<unsigned>(__builtin_ctzll(word));
      if (page < count) out.push_back(static_cast<std::uint32_t>(page));
      word &= word - 1;
    }
  };
  for (; i + 8 <= n; i += 8) {
    if (const std::uint64_t word = get_u64(bits + i)) take(word, i);
  }
  for (; i < n; ++i) take(bits[i], i);
}

}  // namespace

UsageMap UsageMap::read(Pager& pager, RowPointer where) {
  UsageMap m;
  m.where_ = where;
  PageRef p = pager.page(where.page);
  if ((*p)[0] != kPageData) {
    throw_damaged("usage map at page " + std::to_string(where.page) + " is not on a data page");
  }
  RowSlot slot = row_slot(pager.format(), *p, where.row, where.page);
  m.row_start_ = slot.start;
  m.row_length_ = slot.end - slot.start;
  if (m.row_length_ < 1)
    throw_damaged("usage map at page " + std::to_string(where.page) + " is empty");
  m.type_ = (*p)[slot.start];
  if (m.type_ != 0 && m.type_ != 1) {
    throw_damaged("usage map at page " + std::to_string(where.page) + " has unknown type " +
                  std::to_string(m.type_));
  }
  if (m.type_ == 0 && m.row_length_ < 5) {
    throw_damaged("usage map at page " + std::to_string(where.page) + " is cut short");
  }
  return m;
}

std::vector<std::uint32_t> UsageMap::pages(Pager& pager) const {
  std::vector<std::uint32_t> out;
  const std::uint32_t count = pager.page_count();
  PageRef p = pager.page(where_.page);
  const std::uint8_t* row = p->data() + row_start_;
  if (type_ == 0) {
    const std::uint32_t start = get_u32(row + 1);
    if (row_length_ > 5) append_set_pages(row + 5, row_length_ - 5, start, count, out);
    return out;
  }
  const std::uint32_t per = bits_per_map_page(pager.format());
  std::uint32_t slots = (row_length_ - 1) / 4;
  for (std::uint32_t s = 0; s < slots; ++s) {
    std::uint32_t map_page = get_u32(row + 1 + 4 * s);
    if (map_page == 0) continue;
    std::uint64_t base = static_cast<std::uint64_t>(s) * per;
    if (base >= count) break;
    if (map_page >= count) continue;  // stale pointer beyond the file: nothing mapped there
    PageRef mp = pager.page(map_page);
    if ((*mp)[0] != kPageUsageMap) {
      throw_damaged("usage map page " + std::to_string(map_page) + " is of type " +
                    std::to_string((*mp)[0]));
    }
    append_set_pages(mp->data() + 4, pager.page_size() - 4, base, count, out);
  }
  return out;
}

std::vector<std::uint32_t> UsageMap::pages_from(Pager& pager, std::uint32_t first) const {
  std::vector<std::uint32_t> out;
  const std::uint32_t count = pager.page_count();
  PageRef p = pager.page(where_.page);
  const std::uint8_t* row = p->data() + row_start_;
  // The bytes of a bitmap from the one holding `first`'s bit.
  auto from = [&](const std::uint8_t* bits, std::size_t n, std::uint64_t base) {
    const std::size_t skip =
        first > base ? static_cast<std::size_t>(std::min<std::uint64_t>((first - base) / 8, n)) : 0;
    append_set_pages(bits + skip, n - skip, base + skip * 8, count, out);
  };
  if (type_ == 0) {
    if (row_length_ > 5) from(row + 5, row_length_ - 5, get_u32(row + 1));
  } else {
    const std::uint32_t per = bits_per_map_page(pager.format());
    const std::uint32_t slots = (row_length_ - 1) / 4;
    for (std::uint32_t s = 0; s < slots; ++s) {
      const std::uint32_t map_page = get_u32(row + 1 + 4 * s);
      const std::uint64_t base = static_cast<std::uint64_t>(s) * per;
      if (base >= count) break;
      if (map_page == 0 || map_page >= count || base + per <= first) continue;
      PageRef mp = pager.page(map_page);
      if ((*mp)[0] != kPageUsageMap) {
        throw_damaged("usage map page " + std::to_string(map_page) + " is of type " +
                      std::to_string((*mp)[0]));
      }
      from(mp->data() + 4, pager.page_size() - 4, base);
    }
  }
  std::erase_if(out, [&](std::uint32_t page) { return page < first; });
  return out;
}

namespace {

// The first set bit of the `n` bytes at `bits` (bit 0 of the first byte
// first) for a page at or past `end`, or 0.
std::uint32_t first_set_from(const std::uint8_t* bits, std::size_t n, std::uint64_t first,
                             std::uint32_t end) {
  for (std::size_t i = 0; i < n; ++i) {
    if (!bits[i] || first + i * 8 + 7 < end) continue;
    for (unsigned b = 0; b < 8; ++b) {
      const std::uint64_t page = first + i * 8 + b;
      if ((bits[i] & (1u << b)) && page >= end) {
        return static_cast<std::uint32_t>(std::min<std::uint64_t>(page, UINT32_MAX));
      }
    }
  }
  return 0;
}

}  // namespace

std::uint32_t UsageMap::first_claimed_from(Pager& pager, std::uint32_t end) const {
  PageRef p = pager.page(where_.page);
  const std::uint8_t* row = p->data() + row_start_;
  if (type_ == 0) {
    if (row_length_ <= 5) return 0;
    return first_set_from(row + 5, row_length_ - 5, get_u32(row + 1), end);
  }
  const std::uint32_t per = bits_per_map_page(pager.format());
  const std::uint32_t slots = (row_length_ - 1) / 4;
  for (std::uint32_t s = 0; s < slots; ++s) {
    const std::uint32_t map_page = get_u32(row + 1 + 4 * s);
    const std::uint64_t base = static_cast<std::uint64_t>(s) * per;
    if (map_page == 0 || map_page >= pager.page_count() || base + per <= end) continue;
    PageRef mp = pager.page(map_page);
    if ((*mp)[0] != kPageUsageMap) continue;
    if (std::uint32_t page = first_set_from(mp->data() + 4, pager.page_size() - 4, base, end))
      return page;
  }
  return 0;
}

bool UsageMap::contains(Pager& pager, std::uint32_t page) const {
  PageRef p = pager.page(where_.page);
  const std::uint8_t* row = p->data() + row_start_;
  if (type_ == 0) {
    std::uint32_t start = get_u32(row + 1);
    if (page < start) return false;
    std::uint64_t bit = page - start;
    if (bit / 8 >= row_length_ - 5) return false;
    return row[5 + bit / 8] & (1 << (bit % 8));
  }
  const std::uint32_t per = bits_per_map_page(pager.format());
  std::uint32_t s = page / per;
  if (s >= (row_length_ - 1) / 4) return false;
  std::uint32_t map_page = get_u32(row + 1 + 4 * s);
  if (map_page == 0 || map_page >= pager.page_count()) return false;
  PageRef mp = pager.page(map_page);
  if ((*mp)[0] != kPageUsageMap) return false;
  std::uint32_t bit = page % per;
  return (*mp)[4 + bit / 8] & (1 << (bit % 8));
}

void UsageMap::set(Pager& pager, std::uint32_t page, bool on) {
  change(pager, page, on, on);
}

void UsageMap::clear_covering(Pager& pager, std::uint32_t page) {
  change(pager, page, false, true);
}

void UsageMap::change(Pager& pager, std::uint32_t page, bool on, bool extend) {
  auto apply = [on](std::uint8_t& byte, int bit) {
    if (on)
      byte = static_cast<std::uint8_t>(byte | (1 << bit));
    else
      byte = static_cast<std::uint8_t>(byte & ~(1 << bit));
  };
  if (type_ == 0) {
    auto& p = pager.modify(where_.page);
    std::uint8_t* row = p.data() + row_start_;
    std::uint32_t start = get_u32(row + 1);
    std::uint64_t bit = page >= start ? page - start : UINT64_MAX;
    if (bit / 8 < row_length_ - 5) {
      apply(row[5 + bit / 8], static_cast<int>(bit % 8));
      return;
    }
    if (!extend) return;  // outside the map: already clear
    convert_to_indirect(pager);
  }
  const std::uint32_t per = bits_per_map_page(pager.format());
  std::uint32_t s = page / per;
  if (s >= (row_length_ - 1) / 4) {
    if (!extend) return;
    throw Error(ErrorCode::kUnsupported,
                "The database has grown past what its page map can describe.");
  }
  std::uint32_t map_page;
  {
    PageRef p = pager.page(where_.page);
    map_page = get_u32(p->data() + row_start_ + 1 + 4 * s);
  }
  if (map_page == 0 || map_page >= pager.page_count()) {
    if (!extend) return;
    // A new type-5 page for this slot, at the end of the file so that making
    // it does not need the map it extends.
    map_page = pager.append_page();
    // As for any page appended: not one something past the end still names.
    for (int tries = 0; tries < 64 && pager.seems_in_use(map_page); ++tries)
      map_page = pager.append_page();
    auto& mp = pager.modify(map_page);
    mp[0] = kPageUsageMap;
    mp[1] = 0x01;
    auto& p = pager.modify(where_.page);
    put_u32(p.data() + row_start_ + 1 + 4 * s, map_page);
  }
  auto& mp = pager.modify(map_page);
  if (mp[0] != kPageUsageMap)
    throw_damaged("usage map page " + std::to_string(map_page) + " has the wrong type");
  std::uint32_t bit = page % per;
  apply(mp[4 + bit / 8], static_cast<int>(bit % 8));
}

void UsageMap::convert_to_indirect(Pager& pager) {
  // The inline bitmap cannot reach the page: Jet then keeps the map on
  // type-5 pages, the row holding their numbers.
  if ((row_length_ - 1) / 4 == 0) {
    throw Error(ErrorCode::kUnsupported,
                "The database has grown past what its page map can describe; compact it in "
                "Access, then try again.");
  }
  std::vector<std::uint32_t> set_pages = pages(pager);
  {
    auto& p = pager.modify(where_.page);
    std::uint8_t* row = p.data() + row_start_;
    std::fill(row, row + row_length_, 0);
    row[0] = 1;
  }
  type_ = 1;
  for (std::uint32_t page : set_pages) set(pager, page, true);
}

UsageMap global_free_map(Pager& pager) {
  return UsageMap::read(pager, RowPointer{1, 0});
}

std::uint32_t allocate_page(Pager& pager) {
  UsageMap free_map = global_free_map(pager);
  std::uint32_t page = 0;
  // A bound on pages examined, so that a map listing pages in use does not
  // make every allocation read the whole file.
  int examined = 0;
  for (std::uint32_t candidate : free_map.pages(pager)) {
    if (candidate <= 2) continue;
    if (++examined > 256) break;
    if (pager.seems_in_use(candidate)) continue;
    page = candidate;
    break;
  }
  if (page != 0) {
    free_map.set(pager, page, false);
    auto& bytes = pager.modify(page);
    std::fill(bytes.begin(), bytes.end(), 0);
    return page;
  }
  // Jet marks pages past the end of the file free; a page appended there is
  // in use from now on.
  page = pager.append_page();
  // A damaged catalog may name pages past the end of the file; leave those
  // zero-filled rather than give them to new data.
  for (int tries = 0; tries < 64 && pager.seems_in_use(page); ++tries) page = pager.append_page();
  try {
    free_map.clear_covering(pager, page);
  } catch (const Error& e) {
    if (e.code() != ErrorCode::kUnsupported) throw;
  }
  return page;
}

void free_page(Pager& pager, std::uint32_t page) {
  auto& bytes = pager.modify(page);
  std::fill(bytes.begin(), bytes.begin() + 4, 0);
  UsageMap free_map = global_free_map(pager);
  try {
    free_map.set(pager, page, true);
  } catch (const Error& e) {
    // A page the free map cannot describe stays unused until Access compacts.
    if (e.code() != ErrorCode::kUnsupported) throw;
  }
}

}  // namespace jet
