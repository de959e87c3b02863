#pragma once

// Building MealMaster text in tests: ingredient lines in their columns and
// whole recipes around a body.

#include <string>
#include <vector>

namespace recipe_io_test {

// Amount right-aligned in columns 1-7, unit in 9-10, text from 12.
inline std::string cell(const std::string& amount, const std::string& unit,
                        const std::string& text) {
  std::string line = std::string(7 - amount.size(), ' ') + amount + " " + unit +
                     std::string(2 - unit.size(), ' ') + " " + text;
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

// Two ingredients on one line as MealMaster writes them: the second's
// amount field from column 42 (`at` 40 for the narrower layout of some
// other programs).
inline std::string two(const std::string& left, const std::string& right, std::size_t at = 41) {
  return left + std::string(left.size() < at ? at - left.size() : 1, ' ') + right;
}

inline std::string lines(const std::vector<std::string>& ls, const char* end = "\n") {
  std::string out;
  for (const auto& l : ls) out += l + end;
  return out;
}

// An "MMMMM" recipe: header, title, categories, servings, a blank line,
// the body, the footer.
inline std::string recipe(const std::string& title, const std::vector<std::string>& body,
                          const std::string& servings = "   Servings: 4") {
  std::vector<std::string> all{"MMMMM----- Recipe via Meal-Master (tm) v8.05",
                               "",
                               "      Title: " + title,
                               " Categories: Tests",
                               servings,
                               ""};
  all.insert(all.end(), body.begin(), body.end());
  all.push_back("MMMMM");
  return lines(all);
}

}  // namespace recipe_io_test
