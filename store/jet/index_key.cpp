#include "store/jet/index_key.h"

#include <algorithm>
#include <array>
#include <utility>

#include "store/jet/error.h"
#include "store/jet/index_key_codes.h"
#include "store/jet/value_text.h"

namespace jet {
namespace {

constexpr std::uint8_t kAscendingFlag = 0x7F;
constexpr std::uint8_t kDescendingFlag = 0x80;
constexpr std::uint8_t kAscendingNull = 0x00;
constexpr std::uint8_t kDescendingNull = 0xFF;

struct KeyCode {
  char32_t ch;
  std::uint8_t code;
};

// Access 97's General order, as its own index pages show it: one byte per
// character, no accent or case bytes. Sorted by code point.
constexpr KeyCode kJet3Codes[] = {
    // Code page 1252 leaves 0x81, 0x8D, 0x8F, 0x90 and 0x9D undefined; they are
    // read as the C1 code points of the same number.
    // Jet 3: code point, key byte. Ø ø Þ þ (and Ÿ ÿ below): testIndexCodesV1997,
    // whose every index entry these tables give.
    {0x0001, 0x10}, {0x0002, 0x10}, {0x0003, 0x10}, {0x0004, 0x10}, {0x0005, 0x10}, {0x0006, 0x10},
    {0x0007, 0x10}, {0x0008, 0x10}, {0x0009, 0x11}, {0x000A, 0x10}, {0x000B, 0x10}, {0x000C, 0x10},
    {0x000D, 0x10}, {0x000E, 0x10}, {0x000F, 0x10}, {0x0010, 0x10}, {0x0011, 0x10}, {0x0012, 0x10},
    {0x0013, 0x10}, {0x0014, 0x10}, {0x0015, 0x10}, {0x0016, 0x10}, {0x0017, 0x10}, {0x0018, 0x10},
    {0x0019, 0x10}, {0x001B, 0x10}, {0x001C, 0x10}, {0x001D, 0x10}, {0x001E, 0x10}, {0x001F, 0x10},
    {0x0020, 0x11}, {0x0021, 0x12}, {0x0022, 0x13}, {0x0023, 0x14}, {0x0024, 0x15}, {0x0025, 0x16},
    {0x0026, 0x17}, {0x0027, 0x18}, {0x0028, 0x19}, {0x0029, 0x1A}, {0x002A, 0x1B}, {0x002B, 0x1C},
    {0x002C, 0x1D}, {0x002D, 0x1E}, {0x002E, 0x1F}, {0x002F, 0x20}, {0x0030, 0x56}, {0x0031, 0x57},
    {0x0032, 0x58}, {0x0033, 0x59}, {0x0034, 0x5A}, {0x0035, 0x5B}, {0x0036, 0x5C}, {0x0037, 0x5D},
    {0x0038, 0x5E}, {0x0039, 0x5F}, {0x003A, 0x21}, {0x003B, 0x22}, {0x003C, 0x23}, {0x003D, 0x24},
    {0x003E, 0x25}, {0x003F, 0x26}, {0x0040, 0x27}, {0x0041, 0x60}, {0x0042, 0x61}, {0x0043, 0x62},
    {0x0044, 0x64}, {0x0045, 0x66}, {0x0046, 0x67}, {0x0047, 0x68}, {0x0048, 0x69}, {0x0049, 0x6A},
    {0x004A, 0x6B}, {0x004B, 0x6C}, {0x004C, 0x6D}, {0x004D, 0x6F}, {0x004E, 0x70}, {0x004F, 0x72},
    {0x0050, 0x73}, {0x0051, 0x74}, {0x0052, 0x75}, {0x0053, 0x76}, {0x0054, 0x77}, {0x0055, 0x78},
    {0x0056, 0x7A}, {0x0057, 0x7B}, {0x0058, 0x7C}, {0x0059, 0x7D}, {0x005A, 0x7E}, {0x005B, 0x28},
    {0x005C, 0x29}, {0x005D, 0x2A}, {0x005E, 0x2B}, {0x005F, 0x2C}, {0x0060, 0x2D}, {0x0061, 0x60},
    {0x0062, 0x61}, {0x0063, 0x62}, {0x0064, 0x64}, {0x0065, 0x66}, {0x0066, 0x67}, {0x0067, 0x68},
    {0x0068, 0x69}, {0x0069, 0x6A}, {0x006A, 0x6B}, {0x006B, 0x6C}, {0x006C, 0x6D}, {0x006D, 0x6F},
    {0x006E, 0x70}, {0x006F, 0x72}, {0x0070, 0x73}, {0x0071, 0x74}, {0x0072, 0x75}, {0x0073, 0x76},
    {0x0074, 0x77}, {0x0075, 0x78}, {0x0076, 0x7A}, {0x0077, 0x7B}, {0x0078, 0x7C}, {0x0079, 0x7D},
    {0x007A, 0x7E}, {0x007B, 0x2E}, {0x007C, 0x2F}, {0x007D, 0x30}, {0x007E, 0x31}, {0x007F, 0x10},
    {0x0081, 0x10}, {0x008D, 0x10}, {0x008F, 0x10}, {0x0090, 0x10}, {0x009D, 0x10}, {0x00A0, 0x11},
    {0x00A1, 0x3B}, {0x00A2, 0x3C}, {0x00A3, 0x3D}, {0x00A4, 0x3E}, {0x00A5, 0x3F}, {0x00A6, 0x40},
    {0x00A7, 0x41}, {0x00A8, 0x42}, {0x00A9, 0x43}, {0x00AA, 0x44}, {0x00AB, 0x13}, {0x00AC, 0x45},
    {0x00AD, 0x1E}, {0x00AE, 0x46}, {0x00AF, 0x47}, {0x00B0, 0x48}, {0x00B1, 0x49}, {0x00B2, 0x58},
    {0x00B3, 0x59}, {0x00B4, 0x4A}, {0x00B5, 0x4B}, {0x00B6, 0x4C}, {0x00B7, 0x4D}, {0x00B8, 0x4E},
    {0x00B9, 0x57}, {0x00BA, 0x4F}, {0x00BB, 0x13}, {0x00BC, 0x50}, {0x00BD, 0x51}, {0x00BE, 0x52},
    {0x00BF, 0x53}, {0x00D0, 0x65}, {0x00D7, 0x54}, {0x00D8, 0x81}, {0x00DE, 0x7F}, {0x00F0, 0x65},
    {0x00F7, 0x55}, {0x00F8, 0x81}, {0x00FE, 0x7F}, {0x017D, 0x10}, {0x017E, 0x10}, {0x0192, 0x32},
    {0x02C6, 0x36}, {0x02DC, 0x39}, {0x2013, 0x1E}, {0x2014, 0x1E}, {0x2018, 0x18}, {0x2019, 0x18},
    {0x201A, 0x18}, {0x201C, 0x13}, {0x201D, 0x13}, {0x201E, 0x13}, {0x2020, 0x34}, {0x2021, 0x35},
    {0x2022, 0x38}, {0x2026, 0x33}, {0x2030, 0x37}, {0x2039, 0x18}, {0x203A, 0x18}, {0x20AC, 0x10},
    {0x2122, 0x3A},
};

// Jet 4's text key: the in-line bytes of the characters, 0x01, then the
// accent codes (one per in-line character up to the last accented one, 0x02
// for a character without one), and, where the text has kana or unprintable
// characters, 0x01 0x01, the kana flags (three to a byte from 0x80, closed
// by FF 02 80 FF 80, and FF when unprintables follow), then 0x01 and per
// unprintable character its position (7 + 4 * its place among the accent
// codes, big-endian, with 0x8000 set), 0x06 and its code; 0x00 ends the text.
constexpr std::uint8_t kJet4EndChars = 0x01;
constexpr std::uint8_t kJet4NoAccent = 0x02;
constexpr std::uint8_t kJet4UnprintableMark = 0x06;
constexpr std::uint8_t kJet4EndText = 0x00;
constexpr std::uint8_t kJet4KanaFlagOne = 0x02;
constexpr std::uint8_t kJet4KanaFlagNone = 0x03;
constexpr std::uint8_t kJet4KanaStart = 0x80;
constexpr std::uint8_t kJet4KanaEnd[] = {0xFF, 0x02, 0x80, 0xFF, 0x80};
constexpr std::uint8_t kJet4KanaBeforeUnprintables = 0xFF;
constexpr std::size_t kKeyedChars = 255;
// Jet 3 ends with a single 0x00.
constexpr std::uint8_t kJet3EndText[] = {0x00};

}  // namespace

namespace {

std::optional<Jet4Code> find_jet4_code(char32_t ch) {
  if (ch > 0xFFFF) return std::nullopt;
  const Jet4CodeRun* end = kJet4CodeRuns + kJet4CodeRunCount;
  const Jet4CodeRun* run = std::upper_bound(
      kJet4CodeRuns, end, ch, [](char32_t c, const Jet4CodeRun& r) { return c < r.first; });
  if (run == kJet4CodeRuns) return std::nullopt;
  --run;
  const std::uint32_t step = ch - run->first;
  if (step >= run->count) return std::nullopt;
  Jet4Code code{run->kind, run->inline_size, run->extra_size, run->kana_flag_one, {}, {}};
  std::copy(std::begin(run->extra), std::end(run->extra), code.extra);
  // The in-line bytes count up along the run, as one big-endian number.
  std::uint32_t carry = step;
  for (int i = run->inline_size - 1; i >= 0; --i) {
    const std::uint32_t sum = run->inline_bytes[i] + carry;
    code.inline_bytes[i] = static_cast<std::uint8_t>(sum);
    carry = sum >> 8;
  }
  return code;
}

}  // namespace

std::optional<Jet4Code> jet4_code(char32_t ch) {
  // Most text is Latin-1: those codes are looked up once.
  static const auto latin1 = [] {
    std::array<std::optional<Jet4Code>, 0x100> t;
    for (char32_t c = 0; c < t.size(); ++c) t[c] = find_jet4_code(c);
    return t;
  }();
  if (ch < latin1.size()) return latin1[ch];
  // The halves of a character past U+FFFF each key as two bytes in line
  // (an offset from the half, a step at each quarter of the low ones) with
  // the accent code 0x3F (Jackcess's encoder).
  if (ch >= 0xD800 && ch <= 0xDFFF) {
    std::uint32_t offset = 0x27FE;
    if (ch >= 0xDC00) {
      const std::uint32_t k = ch - 0xDC00;
      offset = k < 8 ? 9992 : k < 262 ? 9990 : k < 516 ? 9988 : k < 770 ? 9986 : 9984;
    }
    const std::uint32_t v = ch - offset;
    return Jet4Code{Jet4CharKind::kAccented,
                    2,
                    1,
                    false,
                    {static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v), 0, 0},
                    {0x3F, 0}};
  }
  return find_jet4_code(ch);
}

namespace {

// Jet 3: the key byte of one character, or an empty result when none is proven.
std::vector<std::uint8_t> jet3_code(char32_t ch) {
  auto it = std::lower_bound(std::begin(kJet3Codes), std::end(kJet3Codes), ch,
                             [](const KeyCode& k, char32_t c) { return k.ch < c; });
  if (it != std::end(kJet3Codes) && it->ch == ch) return {it->code};
  return {};
}

// Access 97 keys an accented letter as its base letter, and adds nibbles
// after the characters: the accent's code for an accented letter, 2 for a
// plain letter that has accented forms; trailing 2s are left out, and the
// nibbles are framed by zero nibbles.
struct Accented {
  char32_t ch;
  std::uint8_t base;    // the base letter's key byte
  std::uint8_t accent;  // its nibble
};
constexpr Accented kJet3Accented[] = {
    {0x00C0, 0x60, 3}, {0x00C1, 0x60, 4},   {0x00C2, 0x60, 5},   {0x00C3, 0x60, 7},
    {0x00C4, 0x60, 6}, {0x00C5, 0x60, 8},   {0x00C7, 0x62, 9},   {0x00C8, 0x66, 3},
    {0x00C9, 0x66, 4}, {0x00CA, 0x66, 5},   {0x00CB, 0x66, 6},   {0x00CC, 0x6A, 3},
    {0x00CD, 0x6A, 4}, {0x00CE, 0x6A, 5},   {0x00CF, 0x6A, 6},   {0x00D1, 0x70, 7},
    {0x00D2, 0x72, 3}, {0x00D3, 0x72, 4},   {0x00D4, 0x72, 5},   {0x00D5, 0x72, 7},
    {0x00D6, 0x72, 6}, {0x00D9, 0x78, 3},   {0x00DA, 0x78, 4},   {0x00DB, 0x78, 5},
    {0x00DC, 0x78, 6}, {0x00DD, 0x7D, 4},   {0x00E0, 0x60, 3},   {0x00E1, 0x60, 4},
    {0x00E2, 0x60, 5}, {0x00E3, 0x60, 7},   {0x00E4, 0x60, 6},   {0x00E5, 0x60, 8},
    {0x00E7, 0x62, 9}, {0x00E8, 0x66, 3},   {0x00E9, 0x66, 4},   {0x00EA, 0x66, 5},
    {0x00EB, 0x66, 6}, {0x00EC, 0x6A, 3},   {0x00ED, 0x6A, 4},   {0x00EE, 0x6A, 5},
    {0x00EF, 0x6A, 6}, {0x00F1, 0x70, 7},   {0x00F2, 0x72, 3},   {0x00F3, 0x72, 4},
    {0x00F4, 0x72, 5}, {0x00F5, 0x72, 7},   {0x00F6, 0x72, 6},   {0x00F9, 0x78, 3},
    {0x00FA, 0x78, 4}, {0x00FB, 0x78, 5},   {0x00FC, 0x78, 6},   {0x00FD, 0x7D, 4},
    {0x00FF, 0x7D, 6}, {0x0160, 0x76, 0xA}, {0x0161, 0x76, 0xA}, {0x0178, 0x7D, 6},
};
constexpr std::uint8_t kPlainLetter = 2;
// The plain letters that take a nibble: those with accented forms. Every other
// character takes none. Published (Jackcess, index_codes_gen_97.txt, its "G"
// letters); the corpus agrees for A, the hyphen, U+00A0 and U+0192
// (testIndexCodesV1997).
constexpr char32_t kJet3AccentLetters[] = {U'A', U'C', U'E', U'I', U'N', U'O', U'S', U'U', U'Y',
                                           U'a', U'c', U'e', U'i', U'n', U'o', U's', U'u', U'y'};
// Ligatures keyed as two letters (outside accented text).
constexpr std::pair<char32_t, std::array<std::uint8_t, 2>> kJet3Ligatures[] = {
    {0x00C6, {0x60, 0x66}}, {0x00DF, {0x76, 0x76}}, {0x00E6, {0x60, 0x66}},
    {0x0152, {0x72, 0x66}}, {0x0153, {0x72, 0x66}},
};

struct TextBody {
  ByteVector bytes;                 // the key bytes after the flag
  std::optional<char32_t> unkeyed;  // the first character without a known key
};

TextBody jet4_text_body(const std::u32string& cps) {
  TextBody out;
  ByteVector accents;            // the accent section
  std::size_t accent_chars = 0;  // in-line characters it speaks for
  std::size_t accent_lead = 0;   // modifier bytes before any accent
  bool accent_section = false;
  ByteVector unprintables;
  ByteVector kana;
  std::size_t in_line = 0;  // characters written in line so far
  auto pad_accents = [&](std::size_t upto) {
    if (accent_chars < upto) accents.insert(accents.end(), upto - accent_chars, kJet4NoAccent);
    accent_chars = std::max(accent_chars, upto);
    accent_section = true;
  };
  for (std::size_t i = 0; i < cps.size(); ++i) {
    const auto code = jet4_code(cps[i]);
    if (!code) {
      out.unkeyed = cps[i];
      return out;
    }
    const std::size_t at = in_line;
    out.bytes.insert(out.bytes.end(), code->inline_bytes, code->inline_bytes + code->inline_size);
    if (code->inline_size) ++in_line;
    switch (code->kind) {
      case Jet4CharKind::kSimple:
      case Jet4CharKind::kIgnored:
        break;
      case Jet4CharKind::kAccented:
      case Jet4CharKind::kKana:
        if (code->extra_size) {
          pad_accents(at);
          accents.insert(accents.end(), code->extra, code->extra + code->extra_size);
          ++accent_chars;
        }
        if (code->kind == Jet4CharKind::kKana)
          kana.push_back(code->kana_flag_one ? kJet4KanaFlagOne : kJet4KanaFlagNone);
        break;
      case Jet4CharKind::kModifier:
        pad_accents(at);
        if (accents.empty()) {
          accents.push_back(code->extra[0]);
          accent_lead = 1;
        } else {
          accents.back() = static_cast<std::uint8_t>(accents.back() + code->extra[0]);
        }
        break;
      case Jet4CharKind::kUnprintable: {
        const std::size_t place =
            accent_section ? accents.size() + (at - accent_chars) - accent_lead : at;
        const auto mark = static_cast<std::uint16_t>((7 + 4 * place) | 0x8000);
        unprintables.push_back(static_cast<std::uint8_t>(mark >> 8));
        unprintables.push_back(static_cast<std::uint8_t>(mark & 0xFF));
        unprintables.push_back(kJet4UnprintableMark);
        unprintables.insert(unprintables.end(), code->extra, code->extra + code->extra_size);
        break;
      }
    }
  }
  out.bytes.push_back(kJet4EndChars);
  while (!accents.empty() && accents.back() <= kJet4NoAccent) accents.pop_back();
  out.bytes.insert(out.bytes.end(), accents.begin(), accents.end());
  if (!kana.empty() || !unprintables.empty()) {
    out.bytes.push_back(kJet4EndChars);
    out.bytes.push_back(kJet4EndChars);
    if (!kana.empty()) {
      while (!kana.empty() && kana.back() == kJet4KanaFlagNone) kana.pop_back();
      for (std::size_t k = 0; k < kana.size(); k += 3) {
        std::uint8_t b = kJet4KanaStart;
        for (std::size_t j = 0; j < 3 && k + j < kana.size(); ++j)
          b = static_cast<std::uint8_t>(b | (kana[k + j] << (2 * (2 - j))));
        out.bytes.push_back(b);
      }
      out.bytes.insert(out.bytes.end(), std::begin(kJet4KanaEnd), std::end(kJet4KanaEnd));
      if (!unprintables.empty()) out.bytes.push_back(kJet4KanaBeforeUnprintables);
    }
    if (!unprintables.empty()) {
      out.bytes.push_back(kJet4EndChars);
      out.bytes.insert(out.bytes.end(), unprintables.begin(), unprintables.end());
    }
  }
  out.bytes.push_back(kJet4EndText);
  return out;
}

bool jet3_accent_letter(char32_t ch) {
  return std::find(std::begin(kJet3AccentLetters), std::end(kJet3AccentLetters), ch) !=
         std::end(kJet3AccentLetters);
}

// The part of a text its key is made of: the first 255 characters, without
// the spaces they end in.
std::u32string keyed_part(std::u32string cps) {
  if (cps.size() > kKeyedChars) cps.resize(kKeyedChars);
  while (!cps.empty() && cps.back() == U' ') cps.pop_back();
  return cps;
}

// Jet 4 keys the UTF-16 units of a text, as they are stored.
std::u32string utf16_units(const std::u32string& cps) {
  std::u32string out;
  for (char32_t c : cps) {
    if (c > 0xFFFF) {
      out.push_back(0xD800 + ((c - 0x10000) >> 10));
      out.push_back(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      out.push_back(c);
    }
  }
  return out;
}

TextBody text_body(int jet_version, const std::u32string& text) {
  if (jet_version != 3) return jet4_text_body(keyed_part(utf16_units(text)));
  const std::u32string cps = keyed_part(text);
  TextBody out;
  std::vector<std::uint8_t> nibbles;
  bool accented = false;
  for (char32_t ch : cps) {
    auto acc = std::find_if(std::begin(kJet3Accented), std::end(kJet3Accented),
                            [&](const Accented& a) { return a.ch == ch; });
    if (acc != std::end(kJet3Accented)) {
      out.bytes.push_back(acc->base);
      nibbles.push_back(acc->accent);
      accented = true;
      continue;
    }
    auto code = jet3_code(ch);
    auto lig = std::find_if(std::begin(kJet3Ligatures), std::end(kJet3Ligatures),
                            [&](const auto& l) { return l.first == ch; });
    if (code.empty() && lig != std::end(kJet3Ligatures)) {
      code.assign(lig->second.begin(), lig->second.end());
    }
    if (code.empty()) {
      out.unkeyed = ch;
      return out;
    }
    if (jet3_accent_letter(ch)) nibbles.push_back(kPlainLetter);
    out.bytes.insert(out.bytes.end(), code.begin(), code.end());
  }
  if (!accented) {
    out.bytes.insert(out.bytes.end(), std::begin(kJet3EndText), std::end(kJet3EndText));
    return out;
  }
  while (!nibbles.empty() && nibbles.back() == kPlainLetter) nibbles.pop_back();
  std::vector<std::uint8_t> stream = {0};
  stream.insert(stream.end(), nibbles.begin(), nibbles.end());
  stream.push_back(0);
  if (stream.size() % 2) stream.push_back(0);
  for (std::size_t i = 0; i < stream.size(); i += 2) {
    out.bytes.push_back(static_cast<std::uint8_t>(stream[i] << 4 | stream[i + 1]));
  }
  return out;
}

}  // namespace

std::optional<char32_t> first_unkeyed_char(int jet_version, std::string_view text) {
  auto cps = utf8_to_code_points(text);
  if (!cps) return U'\uFFFD';
  return text_body(jet_version, *cps).unkeyed;
}

void append_long_key(ByteVector& out, std::optional<std::int32_t> value, bool ascending) {
  if (!value) {
    out.push_back(ascending ? kAscendingNull : kDescendingNull);
    return;
  }
  out.push_back(ascending ? kAscendingFlag : kDescendingFlag);
  // Big-endian with the sign bit flipped, so that byte order is numeric order.
  std::uint32_t v = static_cast<std::uint32_t>(*value) ^ 0x80000000u;
  for (int shift = 24; shift >= 0; shift -= 8) {
    auto b = static_cast<std::uint8_t>(v >> shift);
    out.push_back(ascending ? b : static_cast<std::uint8_t>(~b));
  }
}

bool append_fixed_key(ByteVector& out, std::uint8_t column_type,
                      const std::optional<ByteVector>& stored, bool ascending) {
  std::size_t size = 0;
  bool is_signed = true, is_float = false;
  switch (column_type) {
    case 0x02:
      size = 1;
      is_signed = false;
      break;
    case 0x03:
      size = 2;
      break;
    case 0x04:
      size = 4;
      break;
    case 0x05:
      size = 8;
      break;
    case 0x06:
      size = 4;
      is_float = true;
      break;
    case 0x07:
    case 0x08:
      size = 8;
      is_float = true;
      break;
    default:
      return false;
  }
  if (!stored) {
    out.push_back(ascending ? kAscendingNull : kDescendingNull);
    return true;
  }
  if (stored->size() != size) {
    throw Error(ErrorCode::kInvalidArgument, "A numeric value has the wrong size for its field.");
  }
  // Big-endian, so that byte order is numeric order: integers with the sign
  // bit flipped; floating point with the sign bit flipped when positive and
  // every bit flipped when negative.
  ByteVector be(stored->rbegin(), stored->rend());
  if (is_float && (be[0] & 0x80)) {
    for (auto& b : be) b = static_cast<std::uint8_t>(~b);
  } else if (is_signed) {
    be[0] ^= 0x80;
  }
  out.push_back(ascending ? kAscendingFlag : kDescendingFlag);
  for (std::uint8_t b : be) out.push_back(ascending ? b : static_cast<std::uint8_t>(~b));
  return true;
}

void append_text_key(ByteVector& out, int jet_version, const std::optional<std::string>& value,
                     bool ascending) {
  if (!value) {
    out.push_back(ascending ? kAscendingNull : kDescendingNull);
    return;
  }
  auto cps = utf8_to_code_points(*value);
  if (!cps) throw Error(ErrorCode::kInvalidArgument, "The text is not valid UTF-8.");
  TextBody body = text_body(jet_version, *cps);
  if (body.unkeyed) {
    throw Error(ErrorCode::kInvalidArgument,
                "The text holds a character this engine cannot index.");
  }
  out.push_back(ascending ? kAscendingFlag : kDescendingFlag);
  for (std::uint8_t b : body.bytes) out.push_back(ascending ? b : static_cast<std::uint8_t>(~b));
  // Jet 4 ends a descending text with 0x00 after the complemented bytes
  // (published: Jackcess, checked by it against Access's descending indexes).
  if (!ascending && jet_version != 3) out.push_back(kJet4EndText);
}

}  // namespace jet
