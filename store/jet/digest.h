#pragma once

// A 128-bit digest of a stream of bytes (MurmurHash3's x64 128-bit mixing,
// taken in pieces): for telling whether what a reader read is still what
// the file holds. Not a defence against someone making collisions on
// purpose; the same whatever the pieces the bytes come in.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace jet {

using Digest128 = std::array<std::uint64_t, 2>;

class Digest {
 public:
  explicit Digest(std::uint64_t seed = 0) : h1_(seed), h2_(seed ^ 0x9E3779B97F4A7C15ULL) {}

  void add(const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    length_ += n;
    if (held_ > 0) {
      const std::size_t take = n < kBlock - held_ ? n : kBlock - held_;
      std::memcpy(hold_ + held_, p, take);
      held_ += take;
      p += take;
      n -= take;
      if (held_ < kBlock) return;
      block(hold_);
      held_ = 0;
    }
    for (; n >= kBlock; p += kBlock, n -= kBlock) block(p);
    std::memcpy(hold_, p, n);
    held_ = n;
  }
  template <typename T>
  void add_value(const T& v) {
    add(&v, sizeof v);
  }
  void add_digest(const Digest128& d) { add(d.data(), sizeof d); }

  Digest128 value() const {
    std::uint64_t h1 = h1_, h2 = h2_;
    std::uint64_t k1 = 0, k2 = 0;
    for (std::size_t i = held_; i-- > 8;) k2 = (k2 << 8) | hold_[i];
    for (std::size_t i = held_ < 8 ? held_ : 8; i-- > 0;) k1 = (k1 << 8) | hold_[i];
    if (held_ > 8) h2 ^= rotl(k2 * kC2, 33) * kC1;
    if (held_ > 0) h1 ^= rotl(k1 * kC1, 31) * kC2;
    h1 ^= length_;
    h2 ^= length_;
    h1 += h2;
    h2 += h1;
    h1 = mix(h1);
    h2 = mix(h2);
    h1 += h2;
    h2 += h1;
    return {h1, h2};
  }

 private:
  static constexpr std::size_t kBlock = 16;
  static constexpr std::uint64_t kC1 = 0x87C37B91114253D5ULL;
  static constexpr std::uint64_t kC2 = 0x4CF5AD432745937FULL;
  static std::uint64_t rotl(std::uint64_t x, int r) { return (x << r) | (x >> (64 - r)); }
  static std::uint64_t mix(std::uint64_t k) {
    k ^= k >> 33;
    k *= 0xFF51AFD7ED558CCDULL;
    k ^= k >> 33;
    k *= 0xC4CEB9FE1A85EC53ULL;
    return k ^ (k >> 33);
  }
  void block(const unsigned char* p) {
    std::uint64_t k1, k2;
    std::memcpy(&k1, p, 8);
    std::memcpy(&k2, p + 8, 8);
    h1_ ^= rotl(k1 * kC1, 31) * kC2;
    h1_ = (rotl(h1_, 27) + h2_) * 5 + 0x52DCE729;
    h2_ ^= rotl(k2 * kC2, 33) * kC1;
    h2_ = (rotl(h2_, 31) + h1_) * 5 + 0x38495AB5;
  }

  std::uint64_t h1_, h2_;
  unsigned char hold_[kBlock] = {};
  std::size_t held_ = 0;
  std::uint64_t length_ = 0;
};

}  // namespace jet
