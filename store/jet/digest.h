#pragma once

// A 128-bit digest of a stream of bytes, for telling whether what a reader
// read is still what the file holds: four independent lanes of 64 bits (as
// in xxHash's long-input loop), so that it runs at the speed the bytes
// arrive, folded into two words at the end. Not a defence against someone
// making collisions on purpose; the same whatever the pieces the bytes come in.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace jet {

using Digest128 = std::array<std::uint64_t, 2>;

class Digest {
 public:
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
    // The bytes held, as one more (zero-padded) block, and the length.
    std::uint64_t lane[4] = {lane_[0], lane_[1], lane_[2], lane_[3]};
    unsigned char last[kBlock] = {};
    std::memcpy(last, hold_, held_);
    for (int l = 0; l < 4; ++l) {
      std::uint64_t v;
      std::memcpy(&v, last + 8 * l, 8);
      lane[l] = round(lane[l], v ^ length_);
    }
    const std::uint64_t h1 =
        mix(lane[0] ^ rotl(lane[1], 17) ^ rotl(lane[2], 31) ^ rotl(lane[3], 47) ^ length_ * kP3);
    const std::uint64_t h2 =
        mix(rotl(lane[0], 29) + lane[1] * kP4 + rotl(lane[2], 11) * kP5 + (lane[3] ^ h1));
    return {h1, h2};
  }

 private:
  static constexpr std::size_t kBlock = 32;
  static constexpr std::uint64_t kP1 = 0x9E3779B185EBCA87ULL;
  static constexpr std::uint64_t kP2 = 0xC2B2AE3D27D4EB4FULL;
  static constexpr std::uint64_t kP3 = 0x165667B19E3779F9ULL;
  static constexpr std::uint64_t kP4 = 0x85EBCA77C2B2AE63ULL;
  static constexpr std::uint64_t kP5 = 0x27D4EB2F165667C5ULL;
  static std::uint64_t rotl(std::uint64_t x, int r) { return (x << r) | (x >> (64 - r)); }
  static std::uint64_t round(std::uint64_t acc, std::uint64_t v) {
    return rotl(acc + v * kP2, 31) * kP1;
  }
  static std::uint64_t mix(std::uint64_t k) {
    k ^= k >> 33;
    k *= 0xFF51AFD7ED558CCDULL;
    k ^= k >> 33;
    k *= 0xC4CEB9FE1A85EC53ULL;
    return k ^ (k >> 33);
  }
  void block(const unsigned char* p) {
    for (int l = 0; l < 4; ++l) {
      std::uint64_t v;
      std::memcpy(&v, p + 8 * l, 8);
      lane_[l] = round(lane_[l], v);
    }
  }

  std::uint64_t lane_[4] = {kP1 + kP2, kP2, 0, 0 - kP1};
  unsigned char hold_[kBlock] = {};
  std::size_t held_ = 0;
  std::uint64_t length_ = 0;
};

}  // namespace jet
