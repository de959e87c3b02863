/*
 * Converts stored column bytes to UTF-8 text and text back to stored bytes. The text decoders fill
 * a TextBuffer through the matching append function and return a copy, with append_text and
 * encode_text choosing the encoding by database version. The encoders first split their input with
 * code_points, which replaces malformed bytes instead of failing. Fixed-size values go through
 * format_fixed_value and parse_fixed_value, which switch on the column type; fewer types can be
 * parsed than formatted. No state is kept between calls.
 */
#include "store/jet/value_text.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "store/jet/error.h"
#include "store/jet/table_def.h"
#include "store/jet/text_buffer.h"

namespace jet {

// Picks the shortest form by range and does not check `cp`, so the caller must pass a valid code
// point, not a surrogate. U+20AC takes the three-byte branch and gives E2 82 AC.
void append_utf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

namespace {

// Decodes UTF-8 into code points; invalid bytes become U+FFFD.
// Malformed bytes read as U+FFFD, one each.
std::vector<std::uint32_t> code_points(const std::string& s) {
  std::vector<std::uint32_t> out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    char32_t cp = 0;
    const std::size_t n = decode_utf8_at(s, i, cp);
    out.push_back(n ? cp : 0xFFFD);
    // Stepping one byte after a failure keeps the loop moving and lets decoding resume at the next
    // good character: E2 41 gives U+FFFD and then "A".
    i += n ? n : 1;
  }
  return out;
}

}  // namespace

// Returns the bytes used (1 to 4), or 0 when the sequence at `at` is malformed; `cp` may already
// have been altered by then. `at` must be below s.size(), as the first byte is read unchecked.
std::size_t decode_utf8_at(std::string_view s, std::size_t at, char32_t& cp) {
  const auto c = static_cast<unsigned char>(s[at]);
  std::size_t extra;
  if (c < 0x80) {
    cp = c;
    return 1;
  } else if ((c & 0xE0) == 0xC0) {
    cp = c & 0x1F;
    extra = 1;
  } else if ((c & 0xF0) == 0xE0) {
    cp = c & 0x0F;
    extra = 2;
  } else if ((c & 0xF8) == 0xF0) {
    cp = c & 0x07;
    extra = 3;
  } else {
    return 0;
  }
  // at + extra is the index of the last byte needed, so a sequence cut off by the end of the text
  // is refused before anything past it is read.
  if (at + extra >= s.size()) return 0;
  for (std::size_t k = 1; k <= extra; ++k) {
    const auto d = static_cast<unsigned char>(s[at + k]);
    if ((d & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (d & 0x3F);
  }
  // Indexed by the number of continuation bytes: the smallest value that needs that length. C1 81
  // decodes to 0x41, below 0x80, and is refused as overlong; surrogates and values above 0x10FFFF
  // are refused too.
  static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
  if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return extra + 1;
}

// The strict counterpart of code_points: the first malformed byte makes the whole result nullopt.
// Empty input gives an empty string, not nullopt.
std::optional<std::u32string> utf8_to_code_points(std::string_view s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    char32_t cp = 0;
    const std::size_t n = decode_utf8_at(s, i, cp);
    if (!n) return std::nullopt;
    out.push_back(cp);
    i += n;
  }
  return out;
}

std::string utf8_from_cp1252(Bytes text) {
  TextBuffer out;
  append_utf8_from_cp1252(text, out);
  return std::string(out.view());
}

std::vector<std::uint8_t> cp1252_from_utf8(const std::string& text) {
  std::vector<std::uint8_t> out;
  out.reserve(text.size());
  for (std::uint32_t cp : code_points(text)) {
    // These ranges have the same number in Unicode and in code page 1252. Everything else must be
    // found in kCp1252High, where entry i belongs to byte 0x80 + i.
    if (cp < 0x80 || (cp >= 0xA0 && cp < 0x100)) {
      out.push_back(static_cast<std::uint8_t>(cp));
      continue;
    }
    bool found = false;
    for (int i = 0; i < 32; ++i) {
      if (kCp1252High[i] == cp) {
        out.push_back(static_cast<std::uint8_t>(0x80 + i));
        found = true;
        break;
      }
    }
    if (!found) {
      std::string ch;
      append_utf8(ch, cp);
      throw Error(ErrorCode::kInvalidArgument,
                  Sentence{"The character \"%1\" cannot be stored in an Access 97 database, "
                           "which holds only Western European (code page 1252) text.",
                           {ch}});
    }
  }
  return out;
}

std::string utf8_from_ucs2(Bytes text) {
  TextBuffer out;
  append_utf8_from_ucs2(text, out);
  return std::string(out.view());
}

std::vector<std::uint8_t> ucs2_from_utf8(const std::string& text) {
  std::vector<std::uint8_t> out;
  out.reserve(text.size() * 2);
  auto put = [&out](std::uint32_t u) {
    out.push_back(static_cast<std::uint8_t>(u));
    out.push_back(static_cast<std::uint8_t>(u >> 8));
  };
  for (std::uint32_t cp : code_points(text)) {
    // Above 0xFFFF a code point takes two units. U+1F600 less 0x10000 is 0xF600, giving D83D and
    // DE00, stored low byte first as 3D D8 00 DE.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      put(0xD800 + (cp >> 10));
      put(0xDC00 + (cp & 0x3FF));
    } else {
      put(cp);
    }
  }
  return out;
}

// Counts 16-bit units, so it is half the byte size ucs2_from_utf8 produces for the same text.
std::size_t ucs2_length(const std::string& text) {
  std::size_t n = 0;
  for (std::uint32_t cp : code_points(text)) n += cp >= 0x10000 ? 2 : 1;
  return n;
}

// Counts code points, with each malformed byte counting as one.
std::size_t utf8_chars(const std::string& text) {
  return code_points(text).size();
}

std::string decode_jet4_text(Bytes stored) {
  TextBuffer out;
  append_jet4_text(stored, out);
  return std::string(out.view());
}

// The compressed form is FF FE and then one byte per character, so "AB" becomes FF FE 41 42. It is
// used only if every code point lies in 1 to 0xFF; otherwise, and for empty text, the plain
// two-byte form is returned, without the marker.
std::vector<std::uint8_t> encode_jet4_text(const std::string& text, bool compress) {
  if (compress) {
    auto cps = code_points(text);
    bool ok = !cps.empty();
    for (std::uint32_t cp : cps) {
      if (cp == 0 || cp > 0xFF) {
        ok = false;
        break;
      }
    }
    if (ok) {
      std::vector<std::uint8_t> out{0xFF, 0xFE};
      for (std::uint32_t cp : cps) out.push_back(static_cast<std::uint8_t>(cp));
      return out;
    }
  }
  return ucs2_from_utf8(text);
}

std::string decode_text(int version, Bytes stored) {
  TextBuffer out;
  append_text(version, stored, out);
  return std::string(out.view());
}

void append_text(int version, Bytes stored, TextBuffer& out) {
  if (version == 3) {
    append_utf8_from_cp1252(stored, out);
  } else {
    append_jet4_text(stored, out);
  }
}

// `compress` has no effect for version 3, whose encoder throws kInvalidArgument on a character it
// cannot store.
std::vector<std::uint8_t> encode_text(int version, const std::string& text, bool compress) {
  return version == 3 ? cp1252_from_utf8(text) : encode_jet4_text(text, compress);
}

std::string format_date(double value) {
  // NaN is the one value unequal to itself. It and out-of-range numbers must leave here, because
  // the integer conversions below have no defined result for them.
  if (!(value == value) || value > 2958466.0 || value < -657435.0) return "";
  // Whole days count from 1899-12-30; the fraction's sign does not follow
  // the day's (-1.25 is 1899-12-29 06:00).
  double day = std::trunc(value);
  double frac = std::fabs(value - day);
  // Rounded because a binary fraction can fall just short of a whole second, and truncation would
  // then show one second less.
  std::int64_t secs = static_cast<std::int64_t>(std::llround(frac * 86400.0));
  std::int64_t d = static_cast<std::int64_t>(day);
  if (secs >= 86400) {
    secs -= 86400;
    d += value < 0 ? -1 : 1;
  }
  // Civil date from days since 1970-01-01 (1899-12-30 is day -25569).
  std::int64_t z = d - 25569 + 719468;
  // Works in 400-year eras of 146097 days, with years starting on 1 March so that a leap day comes
  // last. For value 0, z is 693899: era 4, doe 109511, yoe 299, y 1899, doy 304, mp 9, and so 30
  // December 1899.
  std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  std::int64_t doe = z - era * 146097;
  std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  std::int64_t y = yoe + era * 400;
  std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  std::int64_t mp = (5 * doy + 2) / 153;
  std::int64_t dd = doy - (153 * mp + 2) / 5 + 1;
  std::int64_t mm = mp < 10 ? mp + 3 : mp - 9;
  // January and February close the March-based year, so they belong to the next calendar year.
  if (mm <= 2) ++y;
  char buf[64];
  // Only the last two digits of the year are printed: value 0 gives "12/30/99 00:00:00".
  std::snprintf(buf, sizeof buf, "%02d/%02d/%02d %02d:%02d:%02d", static_cast<int>(mm),
                static_cast<int>(dd), static_cast<int>(((y % 100) + 100) % 100),
                static_cast<int>(secs / 3600), static_cast<int>((secs / 60) % 60),
                static_cast<int>(secs % 60));
  return buf;
}

namespace {

// Copying the bits avoids the undefined behavior of reading an integer through a double pointer.
double as_double(std::uint64_t bits) {
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

float as_float(std::uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

// `digits` counts significant digits, not decimals; %g drops trailing zeros and turns to an
// exponent for very large or small numbers.
std::string format_real(double v, int digits) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*g", digits, v);
  return buf;
}

// A decimal number held as four 32-bit words, most significant first, as text with `scale` digits
// after the point.
std::string decimal_text(std::uint32_t words[4], bool negative, int scale) {
  // Each pass divides the whole number by ten, carrying the remainder from word to word, and puts
  // the final remainder in front as the next digit. This uses up `words`, which end as zeros. Zero
  // still gets one pass and yields "0".
  std::string digits;
  bool zero = false;
  while (!zero) {
    std::uint64_t rem = 0;
    zero = true;
    for (int k = 0; k < 4; ++k) {
      std::uint32_t& w = words[k];
      std::uint64_t cur = (rem << 32) | w;
      w = static_cast<std::uint32_t>(cur / 10);
      rem = cur % 10;
      if (w) zero = false;
    }
    digits.insert(digits.begin(), static_cast<char>('0' + rem));
  }
  // Padding guarantees a digit before the point: 5 with scale 2 becomes "005" and then "0.05".
  if (scale > 0) {
    while (static_cast<int>(digits.size()) <= scale) digits.insert(digits.begin(), '0');
    digits.insert(digits.end() - scale, '.');
  }
  // A zero is written without a minus sign even if its sign bit is set.
  bool all_zero = digits.find_first_not_of("0.") == std::string::npos;
  return (negative && !all_zero ? "-" : "") + digits;
}

std::string hex2(std::uint8_t b) {
  static const char* kHex = "0123456789ABCDEF";
  return std::string{kHex[b >> 4], kHex[b & 15]};
}

}  // namespace

// Throws kDamaged when the value is shorter than its type needs; extra bytes are ignored for the
// types with a fixed width.
std::string format_fixed_value(const ColumnDef& col, Bytes b) {
  const std::uint8_t* p = b.data();
  auto need = [&](std::size_t n) {
    if (b.size() < n) throw_damaged("column " + col.name + ": value shorter than its type");
  };
  char buf[64];
  switch (col.type) {
    case ColumnType::kBoolean:
      return "";  // held in the null mask; the row decoder answers
    case ColumnType::kByte:
      need(1);
      return std::to_string(p[0]);
    case ColumnType::kInteger:
      need(2);
      return std::to_string(static_cast<std::int16_t>(get_u16(p)));
    case ColumnType::kLong:
    case ColumnType::kComplexKey:
      need(4);
      return std::to_string(static_cast<std::int32_t>(get_u32(p)));
    case ColumnType::kCurrency: {
      need(8);
      auto v = static_cast<std::int64_t>(get_u64(p));
      // Negating as unsigned keeps the lowest 64-bit value from overflowing. The sign is printed
      // apart because the whole part may be zero: -5 gives "-0.0005".
      std::uint64_t mag = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
      std::snprintf(buf, sizeof buf, "%s%llu.%04llu", v < 0 ? "-" : "",
                    static_cast<unsigned long long>(mag / 10000),
                    static_cast<unsigned long long>(mag % 10000));
      return buf;
    }
    case ColumnType::kSingle:
      need(4);
      return format_real(as_float(get_u32(p)), 8);
    case ColumnType::kDouble:
      need(8);
      return format_real(as_double(get_u64(p)), 16);
    case ColumnType::kDateTime:
      need(8);
      return format_date(as_double(get_u64(p)));
    case ColumnType::kGuid: {
      need(16);
      std::string s = "{";
      // The first three groups are stored low byte first and so are printed reversed; the last two
      // are printed in stored order.
      for (int i : {3, 2, 1, 0}) s += hex2(p[i]);
      s += "-";
      for (int i : {5, 4}) s += hex2(p[i]);
      s += "-";
      for (int i : {7, 6}) s += hex2(p[i]);
      s += "-";
      for (int i : {8, 9}) s += hex2(p[i]);
      s += "-";
      for (int i = 10; i < 16; ++i) s += hex2(p[i]);
      return s + "}";
    }
    case ColumnType::kNumeric: {
      need(17);
      // A sign byte, then four little-endian 32-bit words, most significant first.
      std::uint32_t words[4];
      for (int w = 0; w < 4; ++w) words[w] = get_u32(p + 1 + 4 * w);
      return decimal_text(words, p[0] & 0x80, col.scale > 28 ? 28 : col.scale);
    }
    default:
      return std::string(reinterpret_cast<const char*>(p), b.size());
  }
}

std::vector<std::uint8_t> parse_fixed_value(const ColumnDef& col, const std::string& text) {
  auto bad = [&]() -> Error {
    return Error(ErrorCode::kInvalidArgument,
                 "\"" + text + "\" is not a valid value for " + col.name + ".");
  };
  std::vector<std::uint8_t> out(col.size, 0);
  auto parse_int = [&](long long lo, long long hi) {
    char* end = nullptr;
    // strtoll sets errno on overflow but never clears it, so an older error would otherwise reject
    // good text.
    errno = 0;
    long long v = std::strtoll(text.c_str(), &end, 10);
    // Empty text needs its own test: nothing is consumed, so *end is the terminator, as after a
    // complete number.
    if (text.empty() || *end || errno || v < lo || v > hi) throw bad();
    return v;
  };
  auto parse_real = [&]() {
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    if (text.empty() || *end) throw bad();
    return v;
  };
  switch (col.type) {
    case ColumnType::kByte:
      out.resize(1);
      out[0] = static_cast<std::uint8_t>(parse_int(0, 255));
      break;
    case ColumnType::kInteger:
      out.resize(2);
      put_u16(out.data(), static_cast<std::uint16_t>(parse_int(-32768, 32767)));
      break;
    case ColumnType::kLong:
      out.resize(4);
      // A negative number is stored as two's complement, which format_fixed_value undoes with its
      // signed cast.
      put_u32(out.data(), static_cast<std::uint32_t>(parse_int(INT32_MIN, INT32_MAX)));
      break;
    case ColumnType::kCurrency: {
      out.resize(8);
      double v = parse_real();
      // Stored as a count of ten-thousandths, so 1.2345 becomes 12345; rounding absorbs a product
      // that lands just below the whole number.
      put_u64(out.data(), static_cast<std::uint64_t>(std::llround(v * 10000.0)));
      break;
    }
    case ColumnType::kSingle: {
      out.resize(4);
      float f = static_cast<float>(parse_real());
      std::uint32_t bits;
      std::memcpy(&bits, &f, 4);
      put_u32(out.data(), bits);
      break;
    }
    case ColumnType::kDouble: {
      out.resize(8);
      double d = parse_real();
      std::uint64_t bits;
      std::memcpy(&bits, &d, 8);
      put_u64(out.data(), bits);
      break;
    }
    default:
      throw Error(ErrorCode::kUnsupported,
                  "Values of " + col.name +
                      "'s type cannot be changed by this program; change it in Access.");
  }
  return out;
}

}  // namespace jet
