#pragma once

// Character sets of recipe files: UTF-8, and the two code pages old recipe
// files were written in, DOS code page 437 (MealMaster's own) and Windows
// code page 1252. Columns of fixed-layout text count characters, not bytes.

#include <cstddef>
#include <string>
#include <string_view>

namespace savorin::recipe_io {

enum class Encoding { kUtf8, kCp437, kCp1252 };

bool is_ascii(std::string_view bytes);
bool is_valid_utf8(std::string_view bytes);

// The character set `bytes` were most likely written in: UTF-8 when they are
// valid UTF-8; otherwise code page 437 or 1252, whichever reads as more
// plausible text (letters among letters, a degree sign after a number, box
// drawing only in runs). Ties go to 437.
Encoding detect_encoding(std::string_view bytes);

// `bytes` in UTF-8. UTF-8 input must be valid (see is_valid_utf8).
std::string to_utf8(std::string_view bytes, Encoding from);

// Code page 437 bytes of UTF-8 text; a character that code page lacks
// becomes '?' and is counted in *replaced.
std::string utf8_to_cp437(std::string_view utf8, std::size_t* replaced);

// Text fit for a field: control characters (other than tabs) and U+FEFF
// left out, malformed UTF-8 as U+FFFD, each tab expanded to the next
// 8-column stop or made one space. Adds the control characters left out
// (the form feed and DOS end-of-file mark aside) to *controls.
enum class Tabs { kToStops, kToSpace };
std::string clean_text(std::string_view utf8, Tabs tabs, std::size_t* controls = nullptr);

// Bytes of the UTF-8 sequence a lead byte starts.
inline std::size_t utf8_sequence_length(unsigned char lead) {
  return lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : 4;
}

// Characters (code points) of valid UTF-8 text.
std::size_t char_count(std::string_view utf8);
// The characters [from, to) of valid UTF-8 text, clipped to its end.
std::string_view char_range(std::string_view utf8, std::size_t from, std::size_t to);
// Whether valid UTF-8 text has more than `chars` characters.
bool longer_than(std::string_view utf8, std::size_t chars);

}  // namespace savorin::recipe_io
