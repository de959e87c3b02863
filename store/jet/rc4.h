#pragma once

// RC4, which Jet uses to obfuscate the header page and, when the database key
// is not zero, to encode every other page. Encoding and decoding are the same.

#include <cstdint>
#include <span>

namespace jet {

void rc4_apply(std::span<const std::uint8_t> key, std::span<std::uint8_t> data);

// The key that encodes page `page` of a database whose key is `db_key`.
void rc4_apply_page(std::uint32_t db_key, std::uint32_t page, std::span<std::uint8_t> data);

}  // namespace jet
