// The stored-text decoders copy blocks of plain ASCII at a time; whatever
// the mix of characters, where a block starts or ends, they must give what a
// plain one-character-at-a-time decoding gives.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "store/jet/text_buffer.h"
#include "store/jet/value_text.h"

namespace {

using Units = std::vector<std::uint32_t>;

void put(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// UTF-16 to UTF-8, one unit at a time: pairs joined, lone surrogates U+FFFD.
std::string from_units(const Units& u) {
  std::string out;
  for (std::size_t i = 0; i < u.size(); ++i) {
    if (u[i] >= 0xD800 && u[i] < 0xDC00 && i + 1 < u.size() && u[i + 1] >= 0xDC00 &&
        u[i + 1] < 0xE000) {
      put(out, 0x10000 + ((u[i] - 0xD800) << 10) + (u[i + 1] - 0xDC00));
      ++i;
    } else {
      put(out, u[i] >= 0xD800 && u[i] < 0xE000 ? 0xFFFD : u[i]);
    }
  }
  return out;
}

Units ucs2_units(const std::vector<std::uint8_t>& b, std::size_t from = 0) {
  Units u;
  for (std::size_t i = from; i + 1 < b.size(); i += 2) u.push_back(b[i] | (b[i + 1] << 8));
  return u;
}

// Jet 4's compressed form: 0x00 switches between one and two bytes a character.
std::string jet4_reference(const std::vector<std::uint8_t>& b) {
  if (b.size() < 2 || b[0] != 0xFF || b[1] != 0xFE) return from_units(ucs2_units(b));
  Units u;
  bool compressed = true;
  for (std::size_t i = 2; i < b.size();) {
    if (b[i] == 0) {
      compressed = !compressed;
      ++i;
    } else if (compressed) {
      u.push_back(b[i++]);
    } else if (i + 1 < b.size()) {
      u.push_back(b[i] | (b[i + 1] << 8));
      i += 2;
    } else {
      break;
    }
  }
  return from_units(u);
}

std::string cp1252_reference(const std::vector<std::uint8_t>& b) {
  std::string out;
  for (std::uint8_t c : b) {
    if (c >= 0x80 && c < 0xA0) {
      const std::uint16_t cp = jet::kCp1252High[c - 0x80];
      if (cp)
        put(out, cp);
      else
        out += '?';
    } else {
      put(out, c);
    }
  }
  return out;
}

// Plain ASCII with now and then something else (how often: `ascii` in
// 1000), so that block copies of every length and the character-at-a-time
// path both run, at every alignment.
std::uint32_t some_unit(std::mt19937& rng, int ascii) {
  auto in = [&](std::uint32_t lo, std::uint32_t hi) {
    return std::uniform_int_distribution<std::uint32_t>(lo, hi)(rng);
  };
  if (static_cast<int>(in(0, 999)) < ascii) return in(0x20, 0x7E);
  const int kind = std::uniform_int_distribution<int>(70, 99)(rng);
  if (kind < 78) return in(0x80, 0xFF);
  if (kind < 84) return in(0x100, 0xD7FF);
  if (kind < 90) return in(0xD800, 0xDBFF);  // a high surrogate, paired or not
  if (kind < 94) return in(0xDC00, 0xDFFF);
  if (kind < 97) return in(0xE000, 0xFFFF);
  return in(0, 0x1F);  // control characters and 0x00
}

class TextDecodeTest : public ::testing::TestWithParam<jet::Decoders> {
 protected:
  void SetUp() override {
    if (jet::use_decoders(GetParam()) != GetParam()) GTEST_SKIP() << "not on this processor";
  }
  void TearDown() override { jet::use_decoders(jet::Decoders::kAvx512); }
};

TEST_P(TextDecodeTest, BlockDecodersMatchCharacterByCharacterDecoding) {
  std::mt19937 rng(13);
  for (int round = 0; round < 4000; ++round) {
    const std::size_t units = std::uniform_int_distribution<std::size_t>(0, 200)(rng);
    const int ascii = std::array<int, 4>{700, 950, 990, 1000}[round % 4];
    // Plain UCS-2, an odd byte at the end now and then.
    std::vector<std::uint8_t> plain;
    for (std::size_t i = 0; i < units; ++i) {
      std::uint32_t u = some_unit(rng, ascii);
      if (round % 3 == 0 && u >= 0xD800 && u < 0xDC00 && i + 1 < units) {
        plain.push_back(static_cast<std::uint8_t>(u));
        plain.push_back(static_cast<std::uint8_t>(u >> 8));
        u = 0xDC00 + (u & 0x3FF);  // make it a pair
        ++i;
      }
      plain.push_back(static_cast<std::uint8_t>(u));
      plain.push_back(static_cast<std::uint8_t>(u >> 8));
    }
    if (round % 7 == 0) plain.push_back(0x41);
    ASSERT_EQ(jet::utf8_from_ucs2(plain), from_units(ucs2_units(plain))) << "round " << round;
    ASSERT_EQ(jet::decode_jet4_text(plain), jet4_reference(plain)) << "round " << round;

    // Compressed: runs of one-byte characters and of UTF-16 units.
    std::vector<std::uint8_t> packed = {0xFF, 0xFE};
    bool compressed = true;
    for (std::size_t i = 0; i < units; ++i) {
      if (std::uniform_int_distribution<int>(0, 29)(rng) == 0) {
        packed.push_back(0);
        compressed = !compressed;
      }
      const std::uint32_t u = some_unit(rng, ascii);
      if (compressed) {
        packed.push_back(static_cast<std::uint8_t>(u ? u : 'x'));
      } else {
        packed.push_back(static_cast<std::uint8_t>(u));
        packed.push_back(static_cast<std::uint8_t>(u >> 8));
      }
    }
    if (round % 5 == 0) packed.push_back(0x42);
    ASSERT_EQ(jet::decode_jet4_text(packed), jet4_reference(packed)) << "round " << round;
    // Inside a page: bytes after the text that the decoder may read, never decode.
    const std::size_t after = static_cast<std::size_t>(round % 80);
    std::vector<std::uint8_t> in_page = packed;
    for (std::size_t k = 0; k < after; ++k) in_page.push_back(static_cast<std::uint8_t>(rng()));
    jet::TextBuffer decoded;
    jet::append_jet4_text(jet::Bytes(in_page.data(), packed.size()), decoded, after);
    ASSERT_EQ(decoded.view(), jet4_reference(packed)) << "round " << round << ", " << after;

    std::vector<std::uint8_t> cp1252;
    for (std::size_t i = 0; i < 2 * units; ++i) {
      cp1252.push_back(static_cast<std::uint8_t>(some_unit(rng, ascii)));
    }
    ASSERT_EQ(jet::utf8_from_cp1252(cp1252), cp1252_reference(cp1252)) << "round " << round;
  }
}

std::string decoders_name(const ::testing::TestParamInfo<jet::Decoders>& info) {
  switch (info.param) {
    case jet::Decoders::kPlain:
      return "Plain";
    case jet::Decoders::kAvx2:
      return "Avx2";
    case jet::Decoders::kAvx512:
      return "Avx512";
  }
  return "Unknown";
}

INSTANTIATE_TEST_SUITE_P(Instructions, TextDecodeTest,
                         ::testing::Values(jet::Decoders::kPlain, jet::Decoders::kAvx2,
                                           jet::Decoders::kAvx512),
                         decoders_name);

}  // namespace
