#pragma once

// What the readers of other programs' files share: how their fields become
// the book's (servings line, headings, numbered steps), the JSON values
// they read, and the kinds of data the book has no place for.

#include <string>
#include <string_view>
#include <vector>

#include "store/recipe_io/json.h"
#include "store/recipe_io/recipe.h"

namespace savorin::recipe_io {

// The kinds of data left out, as the import's report names them.
inline constexpr char kPhotos[] = "photos";
inline constexpr char kRatings[] = "ratings";
inline constexpr char kNutrition[] = "nutrition facts";
inline constexpr char kTimes[] = "times";
inline constexpr char kTags[] = "tags";

void leave_out(ReadRecipe& r, std::string_view kind);

// The first ingredient line for a yield: "Servings: 4" for a number alone,
// "Yield: 2 loaves" otherwise; "" for an empty value.
std::string servings_line(std::string_view value);
// A group or section of the ingredients, as MealMaster import keeps them.
std::string heading_line(std::string_view name);

// Builds the Instructions field step by step: "1. ...", "2. ...", a named
// section on a line of its own after a blank line.
class NumberedSteps {
 public:
  void step(std::string_view text);
  void section(std::string_view name);
  std::string text() const { return join_lines(lines_); }

 private:
  std::vector<std::string> lines_;
  int number_ = 0;
};

// `part` trimmed after `line`, a space between; nothing when it is blank.
void append_word(std::string& line, std::string_view part);

// Lines of a text field, each trimmed, blank ones at either end left out.
std::vector<std::string> trimmed_lines(std::string_view text);

// A JSON member as text: a string's value, a number as written; "" else.
std::string json_text(const JsonValue* v);
// A member holding a name: text, or an object's "name".
std::string json_name(const JsonValue* v);
// Whether the member is there with a value (not null, "", [], {}, 0).
bool json_present(const JsonValue* v);

}  // namespace savorin::recipe_io
