#pragma once

// A recipe as the store keeps it, and the line helpers every reader and
// writer of recipe files shares. Text is UTF-8; multi-line fields separate
// their lines with CR LF, the form the window hands to the store.

#include <string>
#include <string_view>
#include <vector>

namespace savorin::recipe_io {

struct Recipe {
  std::string name;
  std::string author;
  std::string ingredients;
  std::string instructions;
};

// A recipe read from another program's file: the four fields, the
// categories it was filed under there, and the kinds of data it held that
// the book has no place for ("photos", "ratings", ...), each once.
struct ReadRecipe {
  Recipe recipe;
  std::vector<std::string> categories;
  std::vector<std::string> left_out;
};

inline constexpr std::string_view kLineBreak = "\r\n";

// The lines of `text`, split at CR LF, LF or a lone CR.
std::vector<std::string> split_lines(std::string_view text);
// The lines joined with CR LF.
std::string join_lines(const std::vector<std::string>& lines);

// Spaces and tabs removed at both ends.
std::string_view trim_blanks(std::string_view text);
bool is_blank(std::string_view text);

}  // namespace savorin::recipe_io
