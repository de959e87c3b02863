/*
 * Converts text between UTF-8 and code pages 437 and 1252, guesses which of them unlabelled bytes
 * are in, and cleans and measures UTF-8 text. The guess accepts valid UTF-8 first; otherwise it
 * scores every high byte by how well its character in each code page suits the bytes beside it.
 * Both code page tables start at 0x80, so an index is the byte less 0x80 and lower bytes are
 * handled as ASCII. The measuring functions count code points by their lead bytes without checking
 * the rest, so their results hold only for valid UTF-8.
 */
#include "store/recipe_io/text_codec.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <span>

#include "store/jet/value_text.h"

namespace savorin::recipe_io {

namespace {

// Code page 437, bytes 0x80..0xFF.
constexpr char16_t kCp437High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// Code page 1252, bytes 0x80..0xFF, from the engine's own table (its five
// holes read as '?').
const std::array<char32_t, 128>& cp1252_high() {
  // Built once, at the first call, by converting each byte alone to UTF-8 and decoding it back.
  static const std::array<char32_t, 128> table = [] {
    std::array<char32_t, 128> t{};
    for (int b = 0; b < 128; ++b) {
      const std::uint8_t byte = static_cast<std::uint8_t>(0x80 + b);
      const std::string s = jet::utf8_from_cp1252(std::span<const std::uint8_t>(&byte, 1));
      char32_t cp = 0;
      jet::decode_utf8_at(s, 0, cp);
      t[b] = cp;
    }
    return t;
  }();
  return table;
}

// What a decoded character is, for judging which code page reads better.
enum class Kind { kLower, kUpper, kDegree, kFraction, kApostrophe, kQuote, kSymbol, kBad };

Kind kind_of(char32_t cp) {
  // The multiplication and division signs lie inside the two letter ranges below, so they must be
  // taken out first.
  if (cp == 0xD7 || cp == 0xF7) return Kind::kSymbol;
  if (cp >= 0xDF && cp <= 0xFF) return Kind::kLower;
  if (cp >= 0xC0 && cp <= 0xDE) return Kind::kUpper;
  switch (cp) {
    // Letters of code page 1252 that lie outside the Latin-1 ranges above.
    case 0x0161:
    case 0x0153:
    case 0x017E:
    case 0x0192:
      return Kind::kLower;
    case 0x0160:
    case 0x0152:
    case 0x017D:
    case 0x0178:
      return Kind::kUpper;
    case 0xB0:
      return Kind::kDegree;
    case 0xBC:
    case 0xBD:
    case 0xBE:
      return Kind::kFraction;
    case 0x2018:
    case 0x2019:
      return Kind::kApostrophe;
    case 0x201A:
    case 0x201C:
    case 0x201D:
    case 0x201E:
    case 0x2013:
    case 0x2014:
    case 0x2022:
    case 0x2026:
      return Kind::kQuote;
    // A hole in code page 1252 arrives here as '?', so a byte that page does not define counts
    // against it.
    case '?':
    case 0x2320:
    case 0x2321:
      return Kind::kBad;
    default:
      break;
  }
  // Line drawing and block characters, which seldom stand inside recipe text.
  if (cp >= 0x2500 && cp <= 0x25A0) return Kind::kBad;
  return Kind::kSymbol;
}

enum class Around { kLetter, kLowerLetter, kDigit, kSpace, kOther, kHigh };

Around around(int byte) {
  // A negative value means there is no neighbour; the start and end of the text count as space.
  if (byte < 0 || byte == ' ' || byte == '\t' || byte == '\n' || byte == '\r')
    return Around::kSpace;
  if (byte >= 0x80) return Around::kHigh;
  if (byte >= 'a' && byte <= 'z') return Around::kLowerLetter;
  if (byte >= 'A' && byte <= 'Z') return Around::kLetter;
  if (byte >= '0' && byte <= '9') return Around::kDigit;
  return Around::kOther;
}

bool letter(Around a) {
  return a == Around::kLetter || a == Around::kLowerLetter;
}

// The neighbours are raw bytes, so both code pages are judged in the same surroundings. In
// "cr\x8Ame" the byte is a small e grave in 437, after a letter: 3. In 1252 it is a capital S with
// caron after a small letter: -1.
int plausibility(char32_t cp, Around prev, Around next) {
  switch (kind_of(cp)) {
    case Kind::kLower:
      if (letter(prev)) return 3;
      if (prev == Around::kHigh) return 1;
      // Separates a degree sign from a letter: byte 0xF8 in "350\xF8" is a degree sign in 437 and
      // scores 3, but a small o with stroke in 1252 and scores -1.
      if (prev == Around::kDigit) return -1;
      return letter(next) ? 2 : 0;
    case Kind::kUpper:
      if (prev == Around::kLowerLetter) return -1;
      return letter(next) || prev == Around::kLetter ? 2 : 1;
    case Kind::kDegree:
      return prev == Around::kDigit || prev == Around::kSpace ? 3 : 0;
    case Kind::kFraction:
      return prev == Around::kDigit || prev == Around::kSpace ? 2 : 0;
    case Kind::kApostrophe:
      // Between letters it reads as in "don't"; elsewhere it may be a quotation mark.
      return letter(prev) && letter(next) ? 3 : 1;
    case Kind::kQuote:
      return 1;
    case Kind::kSymbol:
      return 0;
    case Kind::kBad:
      return -3;
  }
  return 0;
}

}  // namespace

bool is_ascii(std::string_view bytes) {
  // Joins all bytes by OR: the top bit ends up set when at least one byte has it. Empty text
  // counts as ASCII.
  unsigned char any = 0;
  for (char c : bytes) any |= static_cast<unsigned char>(c);
  return any < 0x80;
}

bool is_valid_utf8(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    if (static_cast<unsigned char>(bytes[i]) < 0x80) {
      ++i;
      // Eight ASCII bytes at a time.
      while (i + 8 <= bytes.size()) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + i, 8);
        // The mask picks the top bit of each of the eight bytes; if one is set, the bytes are
        // looked at singly again.
        if (word & 0x8080808080808080ull) break;
        i += 8;
      }
      continue;
    }
    char32_t cp;
    const std::size_t n = jet::decode_utf8_at(bytes, i, cp);
    if (!n) return false;
    i += n;
  }
  return true;
}

Encoding detect_encoding(std::string_view bytes) {
  // Pure ASCII text is valid UTF-8 too, so it ends here and is never scored.
  if (is_valid_utf8(bytes)) return Encoding::kUtf8;
  const auto& cp1252 = cp1252_high();
  long score437 = 0, score1252 = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) continue;
    const int p = i ? static_cast<unsigned char>(bytes[i - 1]) : -1;
    const int n = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : -1;
    // Holds only inside a run; its two ends are scored as usual. Five bytes 0xC4 alone on a line
    // give 437 three times 2 and twice -3, in all 0, and 1252 three times -2 and twice 1, in all
    // -4, so 437 wins.
    if (p == b && n == b) {
      // A run of one high byte is a drawn line in 437, noise in 1252.
      score437 += 2;
      score1252 -= 2;
      continue;
    }
    score437 += plausibility(kCp437High[b - 0x80], around(p), around(n));
    score1252 += plausibility(cp1252[b - 0x80], around(p), around(n));
  }
  // A tie goes to 437.
  return score1252 > score437 ? Encoding::kCp1252 : Encoding::kCp437;
}

std::string to_utf8(std::string_view bytes, Encoding from) {
  if (from == Encoding::kUtf8 || is_ascii(bytes)) return std::string(bytes);
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 4);
  const auto& cp1252 = cp1252_high();
  for (std::size_t i = 0; i < bytes.size();) {
    std::size_t run = i;
    while (run < bytes.size() && static_cast<unsigned char>(bytes[run]) < 0x80) ++run;
    // Stretches of ASCII are copied in one piece; the byte after them is at least 0x80, which
    // keeps the table index within 0..127.
    out.append(bytes.substr(i, run - i));
    if (run == bytes.size()) break;
    const auto b = static_cast<unsigned char>(bytes[run]);
    jet::append_utf8(out, from == Encoding::kCp437 ? kCp437High[b - 0x80] : cp1252[b - 0x80]);
    i = run + 1;
  }
  return out;
}

// `replaced` may be null and is added to, not reset, so one counter can serve several calls.
std::string utf8_to_cp437(std::string_view utf8, std::size_t* replaced) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t cp;
    std::size_t n = jet::decode_utf8_at(utf8, i, cp);
    if (!n) {
      // An invalid byte is taken alone, so the loop moves on. U+FFFD is not in the table, so it
      // comes out as '?' and is counted.
      cp = 0xFFFD;
      n = 1;
    }
    i += n;
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
      continue;
    }
    int found = -1;
    for (int b = 0; b < 128; ++b) {
      if (kCp437High[b] == cp) {
        found = b;
        break;
      }
    }
    if (found < 0) {
      out.push_back('?');
      if (replaced) ++*replaced;
    } else {
      out.push_back(static_cast<char>(0x80 + found));
    }
  }
  return out;
}

// Meant for a single line: a newline is dropped as a control character like the others. `controls`
// is added to, not reset, and may be null.
std::string clean_text(std::string_view utf8, Tabs tabs, std::size_t* controls) {
  // Most lines hold nothing to clean.
  bool ascii = true, plain = true;
  for (std::size_t i = 0; plain && i < utf8.size(); ++i) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    if (b < 0x80) {
      plain = b >= 0x20 && b != 0x7F;
      continue;
    }
    ascii = false;
    const auto next = i + 1 < utf8.size() ? static_cast<unsigned char>(utf8[i + 1]) : 0;
    // 0xC2 followed by 0x80..0x9F is a control character, and 0xEF 0xBB may begin a byte order
    // mark. Other characters starting 0xEF 0xBB merely take the slower way and come out unchanged.
    if ((b == 0xC2 && (next & 0xE0) == 0x80) || (b == 0xEF && next == 0xBB)) plain = false;
  }
  // Text that is not ASCII must also be valid, or its bad bytes would pass through unreplaced.
  if (plain && (ascii || is_valid_utf8(utf8))) return std::string(utf8);
  std::string out;
  out.reserve(utf8.size());
  std::size_t column = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    if (b >= 0x20 && b < 0x7F) {
      out.push_back(static_cast<char>(b));
      ++column;
      ++i;
      continue;
    }
    char32_t cp = b;
    std::size_t n = b < 0x80 ? 1 : jet::decode_utf8_at(utf8, i, cp);
    if (!n) {
      cp = 0xFFFD;
      n = 1;
    }
    if (cp == '\t') {
      if (tabs == Tabs::kToSpace) {
        out.push_back(' ');
        ++column;
      } else {
        // Writes at least one space and goes on to the next multiple of 8: a tab at column 3 gives
        // 5 spaces, at column 8 it gives 8.
        do {
          out.push_back(' ');
        } while (++column % 8);
      }
    } else if (cp < 0x20 || cp == 0x7F) {
      // Form feed and 0x1A, the DOS end-of-file mark, are dropped without being counted.
      if (controls && cp != '\f' && cp != 0x1A) ++*controls;
    } else if (!((cp >= 0x80 && cp <= 0x9F) || cp == 0xFEFF)) {
      // A length of 1 marks a bad byte. A real U+FFFD in the text is three bytes long and is
      // copied like other characters.
      if (cp == 0xFFFD && n == 1) {
        jet::append_utf8(out, cp);
      } else {
        out.append(utf8.substr(i, n));
      }
      ++column;
    }
    i += n;
  }
  return out;
}

std::size_t char_count(std::string_view utf8) {
  std::size_t n = 0;
  for (char c : utf8) {
    // Continuation bytes have the form 10xxxxxx and are passed over: "crème" has 6 bytes and
    // counts 5.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  }
  return n;
}

// Columns count from 0 and `to` is not included: columns 2 to 4 of "crème" are "èm". A start
// beyond the end gives empty text.
std::string_view char_range(std::string_view utf8, std::size_t from, std::size_t to) {
  // Walks only as far as `to`: fixed columns sit at the start of a line.
  std::size_t i = 0, col = 0;
  while (i < utf8.size() && col < from) {
    i += utf8_sequence_length(static_cast<unsigned char>(utf8[i]));
    ++col;
  }
  // A sequence cut off at the end of the text can carry i past it, and substr would then throw.
  const std::size_t begin = std::min(i, utf8.size());
  if (to == std::string_view::npos) return utf8.substr(begin);
  while (i < utf8.size() && col < to) {
    i += utf8_sequence_length(static_cast<unsigned char>(utf8[i]));
    ++col;
  }
  const std::size_t end = std::min(i, utf8.size());
  return begin < end ? utf8.substr(begin, end - begin) : std::string_view();
}

bool longer_than(std::string_view utf8, std::size_t chars) {
  // Text never has more characters than bytes, so short text needs no walk.
  if (utf8.size() <= chars) return false;
  std::size_t i = 0, col = 0;
  // Stops one character past the limit, so the cost depends on `chars` and not on the length of
  // the text.
  while (i < utf8.size() && col <= chars) {
    i += utf8_sequence_length(static_cast<unsigned char>(utf8[i]));
    ++col;
  }
  return col > chars;
}

}  // namespace savorin::recipe_io
