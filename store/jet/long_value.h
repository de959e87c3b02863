#pragma once

// Long values: memo and OLE columns. The row holds a 12-byte field: length
// (low 30 bits) and kind (top 2 bits: 0x80000000 inline, the value follows;
// 0x40000000 on one long-value page; 0 a chain of long-value pages, each row
// starting with the row pointer of the next), a row pointer, and 4 unused
// bytes. Long-value pages are data pages whose tdef field reads "LVAL".

#include <cstdint>
#include <vector>

#include "store/jet/format.h"
#include "store/jet/pager.h"

namespace jet {

constexpr std::uint32_t kLongValueFieldSize = 12;
constexpr std::uint32_t kLongValueInline = 0x80000000;
constexpr std::uint32_t kLongValueSinglePage = 0x40000000;
constexpr std::uint32_t kLongValueLengthMask = 0x3FFFFFFF;
// The most bytes Jet keeps inline in the row.
constexpr std::uint32_t kMaxInlineLongValue = 64;

// The value a field refers to; reads only the pages of that value. Throws
// kDamaged when the field or its pages contradict the format (a chain that
// loops or ends early, a length past what the pages hold).
std::vector<std::uint8_t> read_long_value(Pager& pager, Bytes field);
// The same without a copy where the value lies in one piece: in the field
// itself or on one page (which `keep` then holds); a chain is gathered into
// `scratch`. The bytes stay valid while `keep` and `scratch` do.
Bytes long_value_bytes(Pager& pager, Bytes field, PageRef& keep,
                       std::vector<std::uint8_t>& scratch);
// The length a field announces, without reading any page.
std::uint32_t long_value_length(Bytes field);

// Stores `data` as Jet would: inline when it is small and `row_room` bytes of
// the row allow it, on one long-value page when it fits there, else as a
// chain. New pages come from allocate_page(). `page_hint` names a long-value
// page to fill first (0 for none) and is updated to the last page written.
// Returns the field (and inline data) to put in the row.
std::vector<std::uint8_t> write_long_value(Pager& pager, Bytes data, std::uint32_t row_room,
                                           std::uint32_t& page_hint);

// Releases the long-value rows of a field and frees pages left empty.
void free_long_value(Pager& pager, Bytes field);

}  // namespace jet
