// Stored text to UTF-8, a block of plain ASCII at a time where the text
// allows it, one character at a time elsewhere.

#include <atomic>
#include <cstring>

#include "store/jet/text_buffer.h"
#include "store/jet/value_text.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define SAVORIN_HAVE_AVX2_PATH 1
#endif

namespace jet {

namespace {

inline char* put_utf8(char* o, std::uint32_t cp) {
  if (cp < 0x80) {
    *o++ = static_cast<char>(cp);
  } else if (cp < 0x800) {
    *o++ = static_cast<char>(0xC0 | (cp >> 6));
    *o++ = static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    *o++ = static_cast<char>(0xE0 | (cp >> 12));
    *o++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    *o++ = static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    *o++ = static_cast<char>(0xF0 | (cp >> 18));
    *o++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    *o++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    *o++ = static_cast<char>(0x80 | (cp & 0x3F));
  }
  return o;
}

// UTF-16 code units to UTF-8: a surrogate pair is one character, a lone
// surrogate reads as U+FFFD. At most 3 bytes per unit.
class Utf16Writer {
 public:
  explicit Utf16Writer(char* out) : o_(out) {}
  void unit(std::uint32_t u) {
    if (high_) {
      const std::uint32_t high = high_;
      high_ = 0;
      if (u >= 0xDC00 && u < 0xE000) {
        o_ = put_utf8(o_, 0x10000 + ((high - 0xD800) << 10) + (u - 0xDC00));
        return;
      }
      o_ = put_utf8(o_, 0xFFFD);
    }
    if (u >= 0xD800 && u < 0xDC00) {
      high_ = u;
      return;
    }
    if (u >= 0xDC00 && u < 0xE000) u = 0xFFFD;
    o_ = put_utf8(o_, u);
  }
  // No surrogate waiting for its other half: blocks may be copied straight.
  bool clear() const { return high_ == 0; }
  char*& out() { return o_; }
  char* finish() {
    if (high_) o_ = put_utf8(o_, 0xFFFD);
    high_ = 0;
    return o_;
  }

 private:
  char* o_;
  std::uint32_t high_ = 0;
};

constexpr std::size_t kBlock = 16;

// Each byte 0x01..0xFF as the character U+0001..U+00FF in UTF-8 (one byte
// below 0x80, two from there).
struct Latin1Utf8 {
  std::uint16_t at[256];
  constexpr Latin1Utf8() : at() {
    for (unsigned b = 0; b < 256; ++b) {
      at[b] =
          static_cast<std::uint16_t>(b < 0x80 ? b : (0xC0 | (b >> 6)) | ((0x80 | (b & 0x3F)) << 8));
    }
  }
};
constexpr Latin1Utf8 kLatin1Utf8;

// One-byte characters up to the first 0x00 or the end, without a branch per
// byte: for short text, where blocks do not pay. Returns the bytes taken.
inline std::size_t latin1_bytes(const std::uint8_t* p, std::size_t n, char*& o) {
  std::size_t i = 0;
  char* w = o;
  while (i < n) {
    // Eight plain ASCII bytes (none 0x00, none from 0x80) go as they are.
    if (n - i >= 8) {
      std::uint64_t x;
      std::memcpy(&x, p + i, 8);
      const std::uint64_t zero = (x - 0x0101010101010101ULL) & ~x & 0x8080808080808080ULL;
      if (!((x & 0x8080808080808080ULL) | zero)) {
        std::memcpy(w, &x, 8);
        w += 8;
        i += 8;
        continue;
      }
    }
    const std::size_t stop = std::min(n, i + 8);
    for (; i < stop; ++i) {
      const std::uint8_t b = p[i];
      if (b == 0) {
        o = w;
        return i;
      }
      const std::uint16_t e = kLatin1Utf8.at[b];
      w[0] = static_cast<char>(e);
      w[1] = static_cast<char>(e >> 8);
      w += 1 + (b >> 7);
    }
  }
  o = w;
  return i;
}
// Decoders may write up to eight blocks past what they keep.
constexpr std::size_t kSlack = 8 * kBlock;

// How many of the 16 bytes at `p` lead with plain ASCII (0x01..0x7F, or
// 0x00..0x7F when `zero_is_plain`); those are copied to `o`, which must have
// room for 16.
inline std::size_t ascii_prefix_bytes(const std::uint8_t* p, char* o, bool zero_is_plain) {
#if defined(__SSE2__)
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(o), v);
  unsigned special = static_cast<unsigned>(_mm_movemask_epi8(v));
  if (!zero_is_plain) {
    special |= static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_setzero_si128())));
  }
  return special ? static_cast<std::size_t>(__builtin_ctz(special)) : kBlock;
#else
  std::size_t k = 0;
  for (; k < kBlock && p[k] < 0x80 && (zero_is_plain || p[k] != 0); ++k)
    o[k] = static_cast<char>(p[k]);
  return k;
#endif
}

// How many of the 16 UTF-16 units (32 bytes) at `p` lead with plain ASCII
// (0x01..0x7F, or 0x00..0x7F when `zero_is_plain`); those are narrowed to
// bytes at `o`, which must have room for 16.
inline std::size_t ascii_prefix_units(const std::uint8_t* p, char* o, bool zero_is_plain) {
#if defined(__SSE2__)
  const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(o), _mm_packus_epi16(a, b));
  const __m128i zero = _mm_setzero_si128();
  const __m128i high = _mm_set1_epi16(static_cast<short>(0xFF80));
  if (zero_is_plain &&
      _mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(_mm_or_si128(a, b), high), zero)) == 0xFFFF) {
    return kBlock;
  }
  __m128i ok_a = _mm_cmpeq_epi16(_mm_and_si128(a, high), zero);
  __m128i ok_b = _mm_cmpeq_epi16(_mm_and_si128(b, high), zero);
  if (!zero_is_plain) {
    ok_a = _mm_andnot_si128(_mm_cmpeq_epi16(a, zero), ok_a);
    ok_b = _mm_andnot_si128(_mm_cmpeq_epi16(b, zero), ok_b);
  }
  const unsigned special =
      ~static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(ok_a, ok_b))) & 0xFFFF;
  return special ? static_cast<std::size_t>(__builtin_ctz(special)) : kBlock;
#else
  std::size_t k = 0;
  for (; k < kBlock; ++k) {
    const std::uint16_t u = get_u16(p + 2 * k);
    if ((u == 0 && !zero_is_plain) || u >= 0x80) break;
    o[k] = static_cast<char>(u);
  }
  return k;
#endif
}

#if defined(SAVORIN_HAVE_AVX2_PATH)

// For 8 bytes whose high bits are `mask`, each as its lead and continuation
// byte side by side: the shuffle that keeps the lead alone for a plain
// byte and both for a byte from 0x80.
struct Latin1Shuffles {
  alignas(16) std::uint8_t at[256][16];
  std::uint8_t length[256];
  constexpr Latin1Shuffles() : at(), length() {
    for (int mask = 0; mask < 256; ++mask) {
      int o = 0;
      for (int k = 0; k < 8; ++k) {
        at[mask][o++] = static_cast<std::uint8_t>(2 * k);
        if (mask & (1 << k)) at[mask][o++] = static_cast<std::uint8_t>(2 * k + 1);
      }
      length[mask] = static_cast<std::uint8_t>(o);
      while (o < 16) at[mask][o++] = 0x80;
    }
  }
};
constexpr Latin1Shuffles kLatin1;

// Where the processor has AVX2: the `live` bytes (1..16) at `p` in a
// vector, the rest zero, reading nothing past them: short text ends
// anywhere on its page.
__attribute__((target("avx2"))) inline __m128i load_up_to_16(const std::uint8_t* p,
                                                             std::size_t live) {
  if (live == kBlock) return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  std::uint64_t lo = 0, hi = 0;
  if (live >= 8) {
    // Two loads that overlap, the second shifted down to what the first lacks.
    std::memcpy(&lo, p, 8);
    if (live > 8) {
      std::memcpy(&hi, p + live - 8, 8);
      hi >>= 8 * (kBlock - live);
    }
  } else if (live >= 4) {
    std::uint32_t a, b = 0;
    std::memcpy(&a, p, 4);
    if (live > 4) {
      std::memcpy(&b, p + live - 4, 4);
      b >>= 8 * (8 - live);
    }
    lo = a | static_cast<std::uint64_t>(b) << 32;
  } else {
    lo = p[0];
    if (live > 1) lo |= static_cast<std::uint64_t>(p[1]) << 8;
    if (live > 2) lo |= static_cast<std::uint64_t>(p[2]) << 16;
  }
  return _mm_set_epi64x(static_cast<long long>(hi), static_cast<long long>(lo));
}

// Where the processor has AVX2: the UTF-8 of the first `take` of the 16
// one-byte characters in `v`, whose high bits are `high` (none past
// `take`), written at `o` (up to 2 * kBlock bytes beyond what it keeps).
// Returns the bytes kept.
__attribute__((target("avx2"))) inline std::size_t latin1_block(__m128i v, unsigned high,
                                                                std::size_t take, char* o) {
  if (!high) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(o), v);
    return take;
  }
  // Lead byte 0xC0 | b >> 6 (or b itself below 0x80), continuation 0x80 | (b & 0x3F);
  // bytes past `take` count as plain and are not kept.
  const __m128i zero = _mm_setzero_si128();
  const __m128i is_high = _mm_cmplt_epi8(v, zero);
  const __m128i lead = _mm_or_si128(
      _mm_and_si128(is_high, _mm_or_si128(_mm_and_si128(_mm_srli_epi16(v, 6), _mm_set1_epi8(3)),
                                          _mm_set1_epi8(static_cast<char>(0xC0)))),
      _mm_andnot_si128(is_high, v));
  const __m128i cont =
      _mm_or_si128(_mm_and_si128(v, _mm_set1_epi8(0x3F)), _mm_set1_epi8(static_cast<char>(0x80)));
  const unsigned lo_mask = high & 0xFF, hi_mask = high >> 8;
  _mm_storeu_si128(
      reinterpret_cast<__m128i*>(o),
      _mm_shuffle_epi8(_mm_unpacklo_epi8(lead, cont),
                       _mm_load_si128(reinterpret_cast<const __m128i*>(kLatin1.at[lo_mask]))));
  _mm_storeu_si128(
      reinterpret_cast<__m128i*>(o + kLatin1.length[lo_mask]),
      _mm_shuffle_epi8(_mm_unpackhi_epi8(lead, cont),
                       _mm_load_si128(reinterpret_cast<const __m128i*>(kLatin1.at[hi_mask]))));
  return take + static_cast<std::size_t>(__builtin_popcount(high));
}

// The low `k` bits set (k up to 32).
inline unsigned low_bits(std::size_t k) {
  return k >= 32 ? ~0u : (1u << k) - 1;
}

__attribute__((target("avx2"))) inline std::uint64_t high_bits(__m256i x) {
  return static_cast<std::uint32_t>(_mm256_movemask_epi8(x));
}
// The low `k` bits set (k up to 64).
inline std::uint64_t low(std::size_t k) {
  return k >= 64 ? ~0ULL : (1ULL << k) - 1;
}

// Where the processor has AVX2: one-byte characters to UTF-8 up to the
// first 0x00 or the end, for text of at most 64 bytes with 64 readable at
// `p`: names and the like. Without a branch on what the text holds, as
// short text gives the branches nothing to learn. Returns the bytes taken;
// `o` moves past what it kept (it may write up to 8 * kBlock bytes beyond).
__attribute__((target("avx2"))) std::size_t latin1_short(const std::uint8_t* p, std::size_t n,
                                                         char*& o) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i v[2] = {_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)),
                        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32))};
  const std::uint64_t zeros =
      (high_bits(_mm256_cmpeq_epi8(v[0], zero)) | high_bits(_mm256_cmpeq_epi8(v[1], zero)) << 32) &
      low(n);
  const std::size_t take = zeros ? static_cast<std::size_t>(__builtin_ctzll(zeros)) : n;
  const std::uint64_t high = (high_bits(v[0]) | high_bits(v[1]) << 32) & low(take);
  for (int h = 0; h < 2; ++h) {
    // Lead byte 0xC0 | b >> 6 (or b itself below 0x80), continuation 0x80 | (b & 0x3F).
    const __m256i is_high = _mm256_cmpgt_epi8(zero, v[h]);
    const __m256i lead = _mm256_or_si256(
        _mm256_and_si256(is_high, _mm256_or_si256(_mm256_and_si256(_mm256_srli_epi16(v[h], 6),
                                                                   _mm256_set1_epi8(3)),
                                                  _mm256_set1_epi8(static_cast<char>(0xC0)))),
        _mm256_andnot_si256(is_high, v[h]));
    const __m256i cont = _mm256_or_si256(_mm256_and_si256(v[h], _mm256_set1_epi8(0x3F)),
                                         _mm256_set1_epi8(static_cast<char>(0x80)));
    // In each 128-bit lane: its first 8 bytes, then its last 8, lead and
    // continuation side by side.
    const __m256i pairs[2] = {_mm256_unpacklo_epi8(lead, cont), _mm256_unpackhi_epi8(lead, cont)};
    for (int g = 0; g < 4; ++g) {
      const int group = 4 * h + g;  // of 8 bytes, in text order
      const unsigned mask = static_cast<unsigned>(high >> (8 * group)) & 0xFF;
      const __m256i& pair = pairs[g % 2];
      const __m128i lane = g < 2 ? _mm256_castsi256_si128(pair) : _mm256_extracti128_si256(pair, 1);
      // Where this group's bytes go: independent of the other groups'.
      char* at = o + 8 * group + __builtin_popcountll(high & low(8 * group));
      _mm_storeu_si128(
          reinterpret_cast<__m128i*>(at),
          _mm_shuffle_epi8(lane,
                           _mm_load_si128(reinterpret_cast<const __m128i*>(kLatin1.at[mask]))));
    }
  }
  o += take + static_cast<std::size_t>(__builtin_popcountll(high));
  return take;
}

// Where the processor has AVX2: one-byte characters to UTF-8 up to the
// first 0x00 or the end. 32 at a time where 32 bytes may be read from
// there (`readable_after`: how many past the end may be read, though they
// are not decoded), else 16 at a time to the end. Returns the bytes taken;
// `o` moves past what it kept (it may write up to 8 * kBlock bytes beyond).
__attribute__((target("avx2"))) std::size_t latin1_all(const std::uint8_t* p, std::size_t n,
                                                       std::size_t readable_after, char*& o) {
  if (n <= 4 * kBlock && n + readable_after >= 4 * kBlock) return latin1_short(p, n, o);
  std::size_t done = 0;
  // Whole blocks of 32 without a 0x00, as most are: no bookkeeping for
  // where the run ends.
  while (n - done >= 2 * kBlock) {
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + done));
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi8(v, _mm256_setzero_si256()))) break;
    const unsigned high = static_cast<unsigned>(_mm256_movemask_epi8(v));
    if (!high) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(o), v);
      o += 2 * kBlock;
    } else {
      o += latin1_block(_mm256_castsi256_si128(v), high & 0xFFFF, kBlock, o);
      o += latin1_block(_mm256_extracti128_si256(v, 1), high >> 16, kBlock, o);
    }
    done += 2 * kBlock;
  }
  while (done < n) {
    const std::size_t left = n - done;
    if (left + readable_after >= 2 * kBlock) {
      const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + done));
      const std::size_t live = std::min(2 * kBlock, left);
      const unsigned zeros = static_cast<unsigned>(_mm256_movemask_epi8(
                                 _mm256_cmpeq_epi8(v, _mm256_setzero_si256()))) &
                             low_bits(live);
      const std::size_t take = zeros ? static_cast<std::size_t>(__builtin_ctz(zeros)) : live;
      const unsigned high = static_cast<unsigned>(_mm256_movemask_epi8(v)) & low_bits(take);
      if (!high) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(o), v);
        o += take;
      } else {
        o += latin1_block(_mm256_castsi256_si128(v), high & 0xFFFF, std::min(kBlock, take), o);
        if (take > kBlock)
          o += latin1_block(_mm256_extracti128_si256(v, 1), high >> 16, take - kBlock, o);
      }
      done += take;
      if (take < live) break;
      continue;
    }
    const std::size_t live = std::min(kBlock, left);
    const __m128i v = load_up_to_16(p + done, live);
    const unsigned zeros =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_setzero_si128()))) &
        low_bits(live);
    const std::size_t take = zeros ? static_cast<std::size_t>(__builtin_ctz(zeros)) : live;
    const unsigned high = static_cast<unsigned>(_mm_movemask_epi8(v)) & low_bits(take);
    o += latin1_block(v, high, take, o);
    done += take;
    if (take < live) break;
  }
  return done;
}

// Where the processor has AVX2: 16 UTF-16 units, none from 0x800, to
// UTF-8 at `w` (one byte below 0x80, two from there; up to 2 * kBlock
// bytes written). The first `live` are kept; returns the bytes kept.
__attribute__((target("avx2"))) inline std::size_t two_byte_block(__m256i v, std::size_t live,
                                                                  char* w) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i multi = _mm256_xor_si256(
      _mm256_cmpeq_epi16(_mm256_and_si256(v, _mm256_set1_epi16(static_cast<short>(0xFF80))), zero),
      _mm256_set1_epi16(-1));
  // Lead byte 0xC0 | u >> 6 in the low half, continuation 0x80 | (u & 0x3F)
  // in the high half: in memory order, as UTF-8 has them.
  const __m256i lead = _mm256_or_si256(_mm256_srli_epi16(v, 6), _mm256_set1_epi16(0xC0));
  const __m256i cont =
      _mm256_or_si256(_mm256_and_si256(v, _mm256_set1_epi16(0x3F)), _mm256_set1_epi16(0x80));
  const __m256i words =
      _mm256_blendv_epi8(v, _mm256_or_si256(lead, _mm256_slli_epi16(cont, 8)), multi);
  // One bit per unit: units 0..7 in bits 0..7, units 8..15 in bits 16..23.
  const unsigned bits =
      static_cast<unsigned>(_mm256_movemask_epi8(_mm256_packs_epi16(multi, multi)));
  const unsigned lo = bits & 0xFF, hi = (bits >> 16) & 0xFF;
  _mm_storeu_si128(
      reinterpret_cast<__m128i*>(w),
      _mm_shuffle_epi8(_mm256_castsi256_si128(words),
                       _mm_load_si128(reinterpret_cast<const __m128i*>(kLatin1.at[lo]))));
  _mm_storeu_si128(
      reinterpret_cast<__m128i*>(w + kLatin1.length[lo]),
      _mm_shuffle_epi8(_mm256_extracti128_si256(words, 1),
                       _mm_load_si128(reinterpret_cast<const __m128i*>(kLatin1.at[hi]))));
  const unsigned kept = (lo | hi << 8) & low_bits(live);
  return live + static_cast<std::size_t>(__builtin_popcount(kept));
}

// Where the processor has AVX2: the `units` UTF-16 units at `p` to UTF-8,
// a block at a time, up to the first block of 16 (or the last few) that
// holds a unit from 0x800 (three bytes, or half a pair), which it leaves.
// Returns the units taken; `o` moves past what it kept (it may write up to
// 2 * kBlock bytes beyond). Reads nothing past the units.
__attribute__((target("avx2"))) std::size_t ucs2_blocks(const std::uint8_t* p, std::size_t units,
                                                        char*& o) {
  const __m256i ascii_mask = _mm256_set1_epi16(static_cast<short>(0xFF80));
  const __m256i two_mask = _mm256_set1_epi16(static_cast<short>(0xF800));
  char* w = o;
  std::size_t done = 0;
  while (units - done >= 2 * kBlock) {
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 2 * done));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 2 * done + 32));
    const __m256i both = _mm256_or_si256(a, b);
    if (_mm256_testz_si256(both, ascii_mask)) {
      // packus works per 128-bit lane; the permute puts the halves in order.
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(w),
                          _mm256_permute4x64_epi64(_mm256_packus_epi16(a, b), 0xD8));
      w += 2 * kBlock;
      done += 2 * kBlock;
      continue;
    }
    if (!_mm256_testz_si256(both, two_mask)) break;
    w += two_byte_block(a, kBlock, w);
    w += two_byte_block(b, kBlock, w);
    done += 2 * kBlock;
  }
  while (done < units) {
    const std::size_t live = std::min(kBlock, units - done);
    __m256i v;
    if (live == kBlock) {
      v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 2 * done));
    } else {
      // The last few, the rest of the block zero.
      alignas(32) std::uint8_t tail[2 * kBlock] = {};
      std::memcpy(tail, p + 2 * done, 2 * live);
      v = _mm256_load_si256(reinterpret_cast<const __m256i*>(tail));
    }
    if (!_mm256_testz_si256(v, two_mask)) break;
    w += two_byte_block(v, live, w);
    done += live;
  }
  o = w;
  return done;
}

#define SAVORIN_AVX512 __attribute__((target("avx512f,avx512bw,avx512vl,avx512vbmi2,bmi2,popcnt")))

// Where the processor has AVX-512 (with VBMI2): the first `live` (up to 32)
// of the UTF-16 units in `v`, all below 0x800 and the rest zero, to UTF-8
// at `w` (up to 64 bytes written). Each unit is made its lead byte (or
// itself below 0x80) and continuation side by side, and the bytes not kept
// are squeezed out, with no branch on what the text holds. Returns the
// bytes kept.
SAVORIN_AVX512 inline std::size_t units_512(__m512i v, std::size_t live, char* w) {
  const __mmask32 multi = _mm512_test_epi16_mask(v, _mm512_set1_epi16(static_cast<short>(0xFF80)));
  const __m512i lead = _mm512_or_si512(_mm512_srli_epi16(v, 6), _mm512_set1_epi16(0xC0));
  const __m512i cont =
      _mm512_or_si512(_mm512_and_si512(v, _mm512_set1_epi16(0x3F)), _mm512_set1_epi16(0x80));
  const __m512i words =
      _mm512_mask_blend_epi16(multi, v, _mm512_or_si512(lead, _mm512_slli_epi16(cont, 8)));
  // Every lead byte, and the continuation of a unit from 0x80; the zeros
  // past `live` come out last, as bytes not kept.
  const __mmask64 keep = _mm512_movepi8_mask(_mm512_mask_blend_epi16(
      multi, _mm512_set1_epi16(0x0080), _mm512_set1_epi16(static_cast<short>(0x8080))));
  _mm512_storeu_si512(w, _mm512_maskz_compress_epi8(keep, words));
  return live + static_cast<std::size_t>(_mm_popcnt_u32(multi));
}

// Where the processor has AVX-512: the `units` UTF-16 units at `p` to
// UTF-8, 32 at a time, up to the first 32 (or the last few) that hold a
// unit from 0x800, which it leaves. Returns the units taken; `o` moves past
// what it kept (it may write up to 64 bytes beyond). Reads nothing past
// the units.
SAVORIN_AVX512 std::size_t ucs2_blocks_512(const std::uint8_t* p, std::size_t units, char*& o) {
  const __m512i high = _mm512_set1_epi16(static_cast<short>(0xF800));
  char* w = o;
  std::size_t done = 0;
  while (units - done >= 64) {
    const __m512i a = _mm512_loadu_si512(p + 2 * done);
    const __m512i b = _mm512_loadu_si512(p + 2 * done + 64);
    if (_mm512_test_epi16_mask(_mm512_or_si512(a, b), high)) break;
    w += units_512(a, 32, w);
    w += units_512(b, 32, w);
    done += 64;
  }
  while (done < units) {
    const std::size_t live = std::min<std::size_t>(32, units - done);
    const __mmask32 lanes = live == 32 ? ~__mmask32{0} : (__mmask32{1} << live) - 1;
    const __m512i v = _mm512_maskz_loadu_epi16(lanes, p + 2 * done);
    if (_mm512_test_epi16_mask(v, high)) break;
    w += units_512(v, live, w);
    done += live;
  }
  o = w;
  return done;
}

// Where the processor has AVX-512: one-byte characters to UTF-8 up to the
// first 0x00 or the end, 32 at a time. Returns the bytes taken; `o` moves
// past what it kept (it may write up to 64 bytes beyond). Reads nothing
// past the `n` bytes.
SAVORIN_AVX512 std::size_t latin1_512(const std::uint8_t* p, std::size_t n, char*& o) {
  char* w = o;
  std::size_t done = 0;
  while (n - done >= 64) {
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + done));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + done + 32));
    if (_mm256_testn_epi8_mask(a, a) | _mm256_testn_epi8_mask(b, b)) break;  // a 0x00
    w += units_512(_mm512_cvtepu8_epi16(a), 32, w);
    w += units_512(_mm512_cvtepu8_epi16(b), 32, w);
    done += 64;
  }
  while (done < n) {
    const std::size_t live = std::min<std::size_t>(32, n - done);
    const __mmask32 lanes = live == 32 ? ~__mmask32{0} : (__mmask32{1} << live) - 1;
    const __m256i b = _mm256_maskz_loadu_epi8(lanes, p + done);
    const __mmask32 zeros = _mm256_mask_cmpeq_epi8_mask(lanes, b, _mm256_setzero_si256());
    const std::size_t take = zeros ? static_cast<std::size_t>(__builtin_ctz(zeros)) : live;
    const __mmask32 taken = take == 32 ? ~__mmask32{0} : (__mmask32{1} << take) - 1;
    w += units_512(_mm512_maskz_cvtepu8_epi16(taken, b), take, w);
    done += take;
    if (take < live) break;
  }
  o = w;
  return done;
}

// Asked once; the processor's features are read first, as this may run
// before other constructors.
const bool kHaveAvx2 = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
const bool kHaveAvx512 = kHaveAvx2 && __builtin_cpu_supports("avx512bw") &&
                         __builtin_cpu_supports("avx512vl") &&
                         __builtin_cpu_supports("avx512vbmi2") && __builtin_cpu_supports("bmi2");
const Decoders kWidest = kHaveAvx512 ? Decoders::kAvx512
                         : kHaveAvx2 ? Decoders::kAvx2
                                     : Decoders::kPlain;
std::atomic<Decoders> decoders{kWidest};
inline bool use_avx2() {
  return decoders.load(std::memory_order_relaxed) >= Decoders::kAvx2;
}
inline bool use_avx512() {
  return decoders.load(std::memory_order_relaxed) == Decoders::kAvx512;
}
#endif

}  // namespace

Decoders use_decoders(Decoders want) {
#if defined(SAVORIN_HAVE_AVX2_PATH)
  const Decoders d = std::min(want, kWidest);
  decoders.store(d, std::memory_order_relaxed);
  return d;
#else
  (void)want;
  return Decoders::kPlain;
#endif
}

void append_utf8_from_cp1252(Bytes text, TextBuffer& out) {
  const std::uint8_t* p = text.data();
  const std::size_t n = text.size();
  char* const start = out.room(3 * n + kSlack);
  char* o = start;
  std::size_t i = 0;
  while (i < n) {
    if (n - i >= kBlock) {
      const std::size_t k = ascii_prefix_bytes(p + i, o, true);
      i += k;
      o += k;
      if (k == kBlock) continue;
    }
    const std::uint8_t b = p[i++];
    if (b < 0x80) {
      *o++ = static_cast<char>(b);
    } else if (b >= 0xA0) {
      o = put_utf8(o, b);
    } else if (const std::uint16_t cp = kCp1252High[b - 0x80]) {
      o = put_utf8(o, cp);
    } else {
      *o++ = '?';
    }
  }
  out.grow(static_cast<std::size_t>(o - start));
}

void append_utf8_from_ucs2(Bytes text, TextBuffer& out) {
  const std::uint8_t* p = text.data();
  const std::size_t n = text.size() / 2;
  char* const start = out.room(3 * n + kSlack);
  // Short plain ASCII (column and table names): narrowed in one pass.
  if (n < kBlock) {
    std::uint32_t any = 0;
    for (std::size_t k = 0; k < n; ++k) any |= get_u16(p + 2 * k);
    if (any < 0x80) {
      for (std::size_t k = 0; k < n; ++k) start[k] = static_cast<char>(p[2 * k]);
      out.grow(n);
      return;
    }
  }
  Utf16Writer w(start);
  std::size_t i = 0;
  while (i < n) {
#if defined(SAVORIN_HAVE_AVX2_PATH)
    if (use_avx512() && w.clear()) i += ucs2_blocks_512(p + 2 * i, n - i, w.out());
    if (use_avx2() && w.clear()) {
      i += ucs2_blocks(p + 2 * i, n - i, w.out());
      if (i == n) break;
      // A block holding a unit from 0x800: a unit at a time.
      const std::size_t stop = std::min(n, i + kBlock);
      while (i < stop) w.unit(get_u16(p + 2 * i++));
      continue;
    }
#endif
    if (w.clear() && n - i >= kBlock) {
      const std::size_t k = ascii_prefix_units(p + 2 * i, w.out(), true);
      i += k;
      w.out() += k;
      if (k == kBlock) continue;
    }
    w.unit(get_u16(p + 2 * i++));
  }
  out.grow(static_cast<std::size_t>(w.finish() - start));
}

void append_jet4_text(Bytes stored, TextBuffer& out, std::size_t readable_after) {
  if (stored.size() < 2 || stored[0] != 0xFF || stored[1] != 0xFE) {
    append_utf8_from_ucs2(stored, out);
    return;
  }
  // After the 0xFF 0xFE mark: one byte per character (U+0001..U+00FF) until
  // a 0x00 switches to two bytes per character, and back.
  const std::uint8_t* p = stored.data();
  const std::size_t n = stored.size();
  char* const start = out.room(2 * n + 3 + kSlack);
#if defined(SAVORIN_HAVE_AVX2_PATH)
  // A name: one-byte characters only, decoded at once. Else from the start
  // below, over what this wrote.
  if (n - 2 <= 4 * kBlock && n - 2 + readable_after >= 4 * kBlock && use_avx2() && !use_avx512()) {
    char* o = start;
    if (latin1_short(p + 2, n - 2, o) == n - 2) {
      out.grow(static_cast<std::size_t>(o - start));
      return;
    }
  }
#endif
  Utf16Writer w(start);
  bool compressed = true;
  std::size_t i = 2;
  while (i < n) {
    if (compressed) {
#if defined(SAVORIN_HAVE_AVX2_PATH)
      if (use_avx512() && w.clear()) {
        i += latin1_512(p + i, n - i, w.out());
        if (i == n) break;
      } else if (use_avx2() && w.clear()) {
        i += latin1_all(p + i, n - i, readable_after, w.out());
        if (i == n) break;
      }
#endif
      if (w.clear() && n - i < 4 * kBlock) {
        i += latin1_bytes(p + i, n - i, w.out());
        if (i == n) break;
      }
      if (w.clear() && n - i >= kBlock) {
        const std::size_t k = ascii_prefix_bytes(p + i, w.out(), false);
        i += k;
        w.out() += k;
        if (k == kBlock) continue;
      }
      const std::uint8_t b = p[i++];
      if (b == 0) {
        compressed = false;
      } else if (!w.clear()) {
        w.unit(b);
      } else if (b < 0x80) {
        *w.out()++ = static_cast<char>(b);
      } else {
        char*& o = w.out();
        o[0] = static_cast<char>(0xC0 | (b >> 6));  // U+0080..U+00FF
        o[1] = static_cast<char>(0x80 | (b & 0x3F));
        o += 2;
      }
      continue;
    }
    if (w.clear() && n - i >= 2 * kBlock) {
      const std::size_t k = ascii_prefix_units(p + i, w.out(), false);
      i += 2 * k;
      w.out() += k;
      if (k == kBlock) continue;
    }
    if (p[i] == 0) {
      compressed = true;
      ++i;
    } else if (i + 1 < n) {
      w.unit(get_u16(p + i));
      i += 2;
    } else {
      i = n;  // half a character at the end
    }
  }
  out.grow(static_cast<std::size_t>(w.finish() - start));
}

}  // namespace jet
