#pragma once

// Reads MealMaster files: many recipes per file, each decoded from its own
// character set (UTF-8, code page 437 or 1252, see text_codec.h), as the
// store's four fields:
//   Name          the title;
//   Author        the first "From:", "Posted by", "Source:", "Recipe by" or
//                 "Author:" line of the directions (taken out of them), else
//                 empty;
//   Ingredients   the servings line first, then one ingredient per line
//                 ("1 1/2 c flour"; continuations joined, the second column
//                 after the first), sections as "-----NAME-----" lines;
//   Instructions  the directions, wrapped lines joined into paragraphs,
//                 paragraphs apart by blank lines as in the file.
// Ingredient lines found among the directions (an amount or unit of their
// own, as in a second part of a recipe) join the ingredients.
//
// The reader streams: it holds one recipe at a time, never the file, and
// gives up on a recipe larger than kMaxRecipeBytes.

#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "store/recipe_io/mealmaster_format.h"
#include "store/recipe_io/recipe.h"
#include "store/recipe_io/work_limits.h"

namespace savorin::recipe_io {

inline constexpr std::size_t kMaxRecipeBytes = 4u << 20;

struct MealMasterRecipe {
  Recipe recipe;
  std::vector<std::string> categories;
};

// One recipe from its lines after the header line, decoded, without tabs
// or control characters.
MealMasterRecipe parse_mealmaster_recipe(const std::vector<std::string>& lines);

// Raw bytes of one recipe (lines after the header, each ending in '\n') as
// clean UTF-8 lines: decoded from the character set detected for them,
// tabs expanded to 8-column stops, control characters and trailing blanks
// removed. Counts the control characters removed in *controls.
std::vector<std::string> decode_recipe_lines(std::string_view raw, std::size_t* controls = nullptr);

// Lines of any byte stream, ending at LF, CR LF or CR. Keeps at most `keep`
// bytes of a line and skips the rest.
class LineReader {
 public:
  // `prefix` is read first: bytes taken from `in` before, to tell its kind.
  explicit LineReader(std::istream& in, std::string prefix = {});
  // False at the end of the input. `clipped` tells whether bytes were skipped.
  bool next(std::string& line, std::size_t keep, bool& clipped);
  // As next, appending the line to `out`.
  bool append_next(std::string& out, std::size_t keep, bool& clipped);
  // 1-based number of the line returned last.
  std::int64_t line_number() const { return line_number_; }
  std::uint64_t bytes_read() const { return consumed_; }

 private:
  bool fill();

  std::istream& in_;
  std::vector<char> buffer_;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  bool eof_ = false;
  bool after_cr_ = false;
  std::int64_t line_number_ = 0;
  std::uint64_t consumed_ = 0;
};

class MealMasterReader {
 public:
  struct Item {
    enum class Kind { kRecipe, kSkipped };
    Kind kind = Kind::kRecipe;
    std::int64_t line = 0;  // the recipe's header line, 1-based
    MealMasterRecipe recipe;
    std::string title;   // skipped: as far as it was read
    std::string reason;  // skipped: why, as a sentence
  };

  // `stop` is asked now and then while lines are read.
  explicit MealMasterReader(std::istream& in, std::string prefix = {}, StopFn stop = {});
  // The next recipe or skipped recipe; false at the end of the input.
  // Throws Stopped when `stop` says so, however long the text between
  // recipes is.
  bool next(Item& item);
  std::uint64_t bytes_read() const { return lines_.bytes_read(); }
  // Whether any recipe header was seen so far.
  bool saw_header() const { return saw_header_; }

 private:
  bool start_recipe(const std::string& header);
  void stop_now_and_then();

  LineReader lines_;
  StopFn stop_;
  std::uint32_t lines_since_asked_ = 0;
  bool saw_header_ = false;
  bool pending_ = false;  // a header was read that starts the next recipe
  std::int64_t pending_line_ = 0;
  mm::Variant pending_variant_ = mm::Variant::kMmmmm;
};

// Every recipe of a MealMaster text, skipped ones left out (for tests and
// the writer's own check).
std::vector<MealMasterRecipe> read_mealmaster(std::string_view text);

}  // namespace savorin::recipe_io
