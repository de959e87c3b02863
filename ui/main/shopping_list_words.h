#pragma once

// The shopping list's own words in the user's language: aisle headings,
// units, "to taste" and the line for a recipe gone from the book. What the
// user typed (foods, recipes, own items) stays as typed.

#include <QString>
#include <string>

#include "store/plan/shopping_list.h"

namespace savorin::shopping_words {

// The words for plan::item_text() and plan::list_text() in the loaded
// translation (English when none is loaded).
plan::ListWords translated();

// An aisle's heading ("Produce"), translated.
QString aisle(const char* aisle);

// "Lentil Soup is no longer in Soups", translated.
std::string missing(const std::string& name, const std::string& category);

}  // namespace savorin::shopping_words
