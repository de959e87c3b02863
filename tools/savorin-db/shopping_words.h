#pragma once

// The shopping list's own words (aisles, units, "to taste", a recipe gone
// from the book) in savorin-db's language; foods and recipes stay as typed.

#include <string>

#include "store/plan/shopping_list.h"

namespace savorin_db {

savorin::plan::ListWords shopping_words();

// "Lentil Soup is no longer in Soups", in savorin-db's language.
std::string missing_sentence(const std::string& name, const std::string& category);

}  // namespace savorin_db
