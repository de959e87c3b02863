#pragma once

// Text in the file and values as text. Jet 3 stores text in code page 1252;
// Jet 4 in UCS-2, optionally "compressed" (0xFF 0xFE, then runs of one-byte
// characters and UCS-2 characters, each 0x00 switching between them). Values
// of the other column types are shown the way mdb-export prints them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/jet/database.h"
#include "store/jet/format.h"

namespace jet {

struct ColumnDef;
class TextBuffer;

// Code page 1252 at 0x80..0x9F; 0 where the code page leaves a byte undefined
// (read as "?", as mdbtools prints it).
inline constexpr std::uint16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Decodes the UTF-8 sequence that starts at utf8[at] into `cp`; returns its
// length, or 0 when it is malformed (truncated, overlong, a surrogate or past
// U+10FFFF).
std::size_t decode_utf8_at(std::string_view utf8, std::size_t at, char32_t& cp);
// Decodes UTF-8 into code points; nullopt for malformed input.
std::optional<std::u32string> utf8_to_code_points(std::string_view utf8);
// Appends the UTF-8 form of code point `cp`.
void append_utf8(std::string& out, std::uint32_t cp);

std::string utf8_from_cp1252(Bytes text);
void append_utf8_from_cp1252(Bytes text, TextBuffer& out);
// Throws kInvalidArgument naming the first character code page 1252 lacks.
std::vector<std::uint8_t> cp1252_from_utf8(const std::string& text);
// A lone surrogate reads as U+FFFD; a trailing odd byte is ignored.
std::string utf8_from_ucs2(Bytes text);
void append_utf8_from_ucs2(Bytes text, TextBuffer& out);
std::vector<std::uint8_t> ucs2_from_utf8(const std::string& text);
// UTF-16 code units of a UTF-8 text: what a Jet 4 text size counts.
std::size_t ucs2_length(const std::string& text);
// Characters in code page 1252 (Jet 3's count); invalid UTF-8 counts bytes.
std::size_t utf8_chars(const std::string& text);

// Jet 4 text as stored: compressed when it starts with 0xFF 0xFE.
std::string decode_jet4_text(Bytes stored);
// `readable_after`: how many bytes past `stored` may be read (a field inside
// its page), so that the decoder may load whole blocks; they are not decoded.
void append_jet4_text(Bytes stored, TextBuffer& out, std::size_t readable_after = 0);
// Compressed form when `compress` and every character is U+0001..U+00FF
// (the form Jet writes for such text), plain UCS-2 otherwise.
std::vector<std::uint8_t> encode_jet4_text(const std::string& text, bool compress);

// Which instructions the decoders use: by default the widest the processor
// has. Tests pick narrower ones to check every form against the others.
enum class Decoders { kPlain, kAvx2, kAvx512 };
// Uses `want`, or where the processor lacks it the widest it has below;
// returns what is now in use.
Decoders use_decoders(Decoders want);

// Text of the given version's stored form, and back.
std::string decode_text(int version, Bytes stored);
// The same, appended to `out`.
void append_text(int version, Bytes stored, TextBuffer& out);
std::vector<std::uint8_t> encode_text(int version, const std::string& text, bool compress);

// A fixed-size value as mdb-export prints it (numbers unquoted, dates
// "%m/%d/%y %H:%M:%S", GUIDs in braces). `bytes` holds exactly the value.
std::string format_fixed_value(const ColumnDef& col, Bytes bytes);
// Date/time (days since 1899-12-30) in mdb-export's form.
std::string format_date(double value);

// The stored bytes of `text` for a fixed-size column. Throws kInvalidArgument
// when the text is not a value of the column's type.
std::vector<std::uint8_t> parse_fixed_value(const ColumnDef& col, const std::string& text);

}  // namespace jet
