#pragma once

// Jet's index key encoding. An index entry's key is the concatenation of one
// encoded value per index column; entries sort by plain byte comparison, so a
// descending column stores the one's complement of its ascending bytes.
//
// Text keys follow the General sort order (0x409): in Jet 4 for every
// character (published code tables for the Basic Multilingual Plane, which
// Access's own files agree with wherever they show a key, and the halves of
// characters past it as Jackcess keys them), in Jet 3 for code page 1252,
// outside which no source gives a key and encoding refuses. A key is made
// of the first 255 characters without the spaces they end in.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace jet {

using ByteVector = std::vector<std::uint8_t>;

// The first character of `text` (UTF-8) without a known key in the General
// sort order of `jet_version` (3 or 4), or nullopt when every character has
// one. Malformed UTF-8 yields U+FFFD.
std::optional<char32_t> first_unkeyed_char(int jet_version, std::string_view text);

// Appends the key of a long integer (type 0x04) column value.
void append_long_key(ByteVector& out, std::optional<std::int32_t> value, bool ascending);

// Appends the key of a fixed-size numeric column value given as stored in a
// row (little-endian): byte (0x02), integer (0x03), long (0x04), currency
// (0x05), single (0x06), double (0x07) and date/time (0x08); nullopt for
// null. Returns false (appending nothing) for other types.
bool append_fixed_key(ByteVector& out, std::uint8_t column_type,
                      const std::optional<ByteVector>& stored, bool ascending);

// Appends the key of a text column value (UTF-8). Throws
// Error(kInvalidArgument) when a character has no known key; callers that
// take names from users check first_unkeyed_char first.
void append_text_key(ByteVector& out, int jet_version, const std::optional<std::string>& value,
                     bool ascending);

}  // namespace jet
