// plan: adds, lists and removes the planned recipes of the plan file beside
// a book; shopping-list: the merged list for a range of its days. The book
// is read, never written.

#include "tools/savorin-db/plan_commands.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <string>

#include "store/plan/plan_book.h"
#include "store/plan/plan_follower.h"
#include "store/plan/plan_store.h"
#include "store/plan/shopping_list.h"
#include "tools/savorin-db/shopping_words.h"

namespace savorin_db {

namespace {

using savorin::plan::PlanStore;

// Returns the day unchanged or throws a usage error, so that callers can pass it straight on. Days
// stay strings throughout: with the year first and fixed widths, comparing them as text follows
// the calendar.
std::string day_argument(const std::string& text) {
  if (!savorin::plan::is_valid_day(text))
    throw UsageError{i18n("not a date (YYYY-MM-DD): %1", {text})};
  return text;
}

// No --servings is not an error: the entry then carries no number, and the list shows an empty
// column for it.
std::optional<double> servings_option(const Args& args) {
  if (!args.has("--servings")) return std::nullopt;
  const std::string text = args.option("--servings");
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that does not fit, so "4x" parses as 4 and only the
  // end check refuses it. Writing !(value > 0) also refuses "nan", which fails every comparison;
  // "inf" falls to the upper bound, while 10000 itself passes.
  if (ec != std::errc() || end != text.data() + text.size() || !(value > 0) || value > 10000) {
    throw UsageError{i18n("--servings needs a number above 0")};
  }
  return value;
}

// Falls back to dinner when --meal is absent; an unknown word is a usage error, not dinner.
savorin::plan::Meal meal_option(const Args& args) {
  if (!args.has("--meal")) return savorin::plan::Meal::kDinner;
  const std::string text = args.option("--meal");
  // Tries each number from 0 as a Meal, so the enum's values must run without gaps up to
  // kMealCount.
  for (int m = 0; m < savorin::plan::kMealCount; ++m) {
    const auto meal = static_cast<savorin::plan::Meal>(m);
    std::string name = savorin::plan::meal_name(meal);
    // The cast matters because tolower is undefined for negative char values. Only the meal's name
    // is lowered, not what was typed, so "dinner" matches and "Dinner" does not.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (text == name) return meal;
  }
  throw UsageError{i18n("--meal is breakfast, lunch or dinner")};
}

std::string servings_text(const std::optional<double>& servings) {
  if (!servings) return "";
  char out[32];
  // %g drops trailing zeros and keeps six significant digits: 4 gives "4", 2.5 gives "2.5" and
  // 1234.567 gives "1234.57".
  std::snprintf(out, sizeof out, "%g", *servings);
  return out;
}

// The five positionals are the book, the word add, DATE, CATEGORY and NAME. Options and day are
// checked before the book is read, and a recipe the book lacks returns 1 before anything is added
// to the plan.
int plan_add(const Args& args, PlanStore& plan) {
  if (args.positional.size() != 5) throw UsageError{i18n("add needs DATE CATEGORY NAME")};
  savorin::plan::PlanEntry entry;
  entry.day = day_argument(args.positional[2]);
  entry.category = args.positional[3];
  entry.name = args.positional[4];
  entry.servings = servings_option(args);
  entry.meal = meal_option(args);
  const auto tree = savorin::plan::read_book_tree(args.positional[0], connect_string(args));
  if (!savorin::plan::recipe_present(*tree, entry.category, entry.name)) {
    std::cerr << "savorin-db: " << i18n("%1 is not in %2", {entry.name, entry.category}) << "\n";
    return 1;
  }
  plan.add(entry);
  return 0;
}

// Prints the rows before opening the book, so an unreadable book still leaves the list on stdout
// and only changes the exit status to 1. Recipes missing from the book are warnings and leave it
// at 0.
int plan_list(const Args& args, PlanStore& plan) {
  if (args.positional.size() > 4) throw UsageError{i18n("list takes at most FROM and TO")};
  if (args.has("--servings") || args.has("--meal")) {
    throw UsageError{i18n("--servings and --meal are for add")};
  }
  // An absent bound leaves that end open: these strings sort before and after the days in between.
  // They skip day_argument because they are not real dates.
  const std::string from =
      args.positional.size() > 2 ? day_argument(args.positional[2]) : "0000-00-00";
  const std::string to =
      args.positional.size() > 3 ? day_argument(args.positional[3]) : "9999-99-99";
  const auto entries = plan.entries(from, to);
  std::string out;
  for (const auto& e : entries) {
    out += e.day + '\t' + e.category + '\t' + e.name + '\t' + servings_text(e.servings) + '\n';
  }
  // Flushed before anything goes to stderr, so that on a terminal the rows come ahead of the
  // warnings.
  std::cout << out << std::flush;
  // Gone from the book since they were planned: said, never dropped.
  std::shared_ptr<const savorin::TreeContent> tree;
  try {
    tree = savorin::plan::read_book_tree(args.positional[0], connect_string(args));
  } catch (const std::exception& e) {
    std::cerr << "savorin-db: "
              << i18n("the book could not be read to check the planned recipes: %1",
                      {engine_text(e)})
              << "\n";
    return 1;
  }
  for (const auto& e : entries) {
    if (!savorin::plan::recipe_present(*tree, e.category, e.name)) {
      std::cerr << "savorin-db: " << e.day << ": " << missing_sentence(e.name, e.category) << "\n";
    }
  }
  return 0;
}

// Never reads the book, so a recipe that has since gone from it can still be taken off the plan.
// When nothing matches, it says so and returns 1.
int plan_remove(const Args& args, PlanStore& plan) {
  if (args.positional.size() != 5) throw UsageError{i18n("remove needs DATE CATEGORY NAME")};
  if (args.has("--servings") || args.has("--meal")) {
    throw UsageError{i18n("--servings and --meal are for add")};
  }
  const std::string day = day_argument(args.positional[2]);
  if (plan.remove(day, args.positional[3], args.positional[4]) == 0) {
    std::cerr << "savorin-db: "
              << i18n("%1 from %2 is not planned on %3",
                      {args.positional[4], args.positional[3], day})
              << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int cmd_plan(const Args& args) {
  if (args.positional.size() < 2)
    throw UsageError{i18n("expected a database file and add, list or remove")};
  const std::string& what = args.positional[1];
  // Checked before the plan store is built, so a mistyped word ends as a usage error first. The
  // final return relies on this check: by then only remove is left.
  if (what != "add" && what != "list" && what != "remove") {
    throw UsageError{i18n("expected add, list or remove after the database file")};
  }
  PlanStore plan(PlanStore::path_for_book(args.positional[0]));
  if (what == "add") return plan_add(args, plan);
  if (what == "list") return plan_list(args, plan);
  return plan_remove(args, plan);
}

int cmd_shopping_list(const Args& args) {
  if (args.positional.size() != 3) throw UsageError{i18n("expected a database file, FROM and TO")};
  const std::string from = day_argument(args.positional[1]);
  const std::string to = day_argument(args.positional[2]);
  // Text comparison is enough here: the last day of month 01 sorts below the first of month 02,
  // because the month is compared before the day. Equal days pass and give a one-day list.
  if (to < from) throw UsageError{i18n("TO comes before FROM")};
  PlanStore plan(PlanStore::path_for_book(args.positional[0]));
  const auto entries = plan.entries(from, to);
  const auto list = savorin::plan::shopping_list_from_book(args.positional[0], connect_string(args),
                                                           entries, &plan, from + ".." + to);
  std::cout << (args.has("--tsv") ? savorin::plan::list_tsv(list)
                                  : savorin::plan::list_text(list, false, shopping_words()))
            << std::flush;
  // Said on stderr too, so that a script sees what the list lacks.
  for (const auto& m : list.missing_recipes) {
    std::cerr << "savorin-db: " << missing_sentence(m.name, m.category) << "\n";
  }
  return 0;
}

}  // namespace savorin_db
