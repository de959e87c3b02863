/*
 * XORs data in place with a keystream that depends on the key alone, so a second pass with the
 * same key restores it.
 */
#include "store/jet/rc4.h"

#include <array>
#include <utility>

namespace jet {

void rc4_apply(std::span<const std::uint8_t> key, std::span<std::uint8_t> data) {
  // The key schedule takes an index modulo the key's size, which must not be zero.
  if (key.empty()) return;
  std::array<std::uint8_t, 256> s;
  for (int i = 0; i < 256; ++i) s[i] = static_cast<std::uint8_t>(i);
  std::uint8_t j = 0;
  for (int i = 0; i < 256; ++i) {
    j = static_cast<std::uint8_t>(j + s[i] + key[i % key.size()]);
    std::swap(s[i], s[j]);
  }
  std::uint8_t a = 0, b = 0;
  for (auto& byte : data) {
    a = static_cast<std::uint8_t>(a + 1);
    b = static_cast<std::uint8_t>(b + s[a]);
    std::swap(s[a], s[b]);
    byte ^= s[static_cast<std::uint8_t>(s[a] + s[b])];
  }
}

void rc4_apply_page(std::uint32_t db_key, std::uint32_t page, std::span<std::uint8_t> data) {
  // The key bytes go lowest first: db_key 0x01020304 and page 1 give 05 03 02 01.
  std::uint32_t k = db_key ^ page;
  const std::uint8_t key[4] = {static_cast<std::uint8_t>(k), static_cast<std::uint8_t>(k >> 8),
                               static_cast<std::uint8_t>(k >> 16),
                               static_cast<std::uint8_t>(k >> 24)};
  rc4_apply(key, data);
}

}  // namespace jet
