#pragma once

// The meal plan, kept in a SQLite file beside the book (never inside it: every
// table of the book is a category to this program and to other Jet readers).
// The file holds what the user planned and their shopping list's own state,
// and of the recipes only how to find them again: category and name.
//
// Every call is one transaction of its own, so two programs planning in one
// file at once lose nothing (a writer waits for the other's lock a while),
// and a kill at any moment leaves the file as it was before or after the call
// (the write-ahead log). Errors are PlanError with a message a user can act on.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct sqlite3;

namespace savorin::plan {

enum class PlanErrorCode {
  kCannotCreate,  // the folder cannot be written, or the name is a link
  kLocked,        // another program holds the file too long
  kDamaged,       // not a plan file, or a damaged one
  kNewer,         // made by a newer version of the program
  kIo,            // anything else the disk refused
};

class PlanError : public std::runtime_error {
 public:
  PlanError(PlanErrorCode code, const std::string& message)
      : std::runtime_error(message), code_(code) {}
  PlanErrorCode code() const { return code_; }

 private:
  PlanErrorCode code_;
};

// The meals of a day, in the order a day shows them.
enum class Meal : int { kBreakfast = 0, kLunch = 1, kDinner = 2 };
inline constexpr int kMealCount = 3;
// "Breakfast", "Lunch", "Dinner".
const char* meal_name(Meal meal);

struct PlanEntry {
  std::int64_t id = 0;  // given by add
  std::string day;      // YYYY-MM-DD
  Meal meal = Meal::kDinner;
  std::string category;
  std::string name;
  // None: as many as the recipe is written for.
  std::optional<double> servings;
};

// A user's own line on the shopping list.
struct OwnItem {
  std::int64_t id = 0;
  std::string text;
  bool checked = false;
};

class PlanStore {
 public:
  // "<folder>/<stem>.plan.db" for the book at `book_path` ("Recipe" or
  // "Recipe.mdb" both give "Recipe.plan.db").
  static std::string path_for_book(const std::string& book_path);

  // Opens the plan file, making it (0600, never through a link) when it is
  // missing. A call waits up to `busy_ms` for another program's write to
  // end, then throws PlanError kLocked. Throws PlanError.
  explicit PlanStore(const std::string& path, int busy_ms = 5000);
  ~PlanStore();
  PlanStore(const PlanStore&) = delete;
  PlanStore& operator=(const PlanStore&) = delete;

  const std::string& path() const { return path_; }

  // Adds an entry at the end of its day's meal; returns its id. The day must
  // be a valid date (see is_valid_day); throws std::invalid_argument if not.
  std::int64_t add(const PlanEntry& entry);
  // The entries from `from` to `to` (days, both included), by day, meal and
  // the order they were added or moved in.
  std::vector<PlanEntry> entries(const std::string& from, const std::string& to) const;
  std::optional<PlanEntry> entry(std::int64_t id) const;
  // Whether an entry was removed.
  bool remove(std::int64_t id);
  // Removes every entry of that recipe on that day; returns how many.
  int remove(const std::string& day, const std::string& category, const std::string& name);
  // Moves an entry to the end of another day's meal.
  bool move(std::int64_t id, const std::string& day, Meal meal);
  bool set_servings(std::int64_t id, std::optional<double> servings);

  // Following the book: what this program did to a recipe, the plan does to
  // its entries. Each returns how many entries changed.
  int recipe_renamed(const std::string& category, const std::string& old_name,
                     const std::string& new_name);
  int recipe_moved(const std::string& old_category, const std::string& name,
                   const std::string& new_category);
  int recipe_deleted(const std::string& category, const std::string& name);
  int category_deleted(const std::string& category);

  // The shopping list's own state. Items are named by a key the list gives
  // them (its food and unit), foods by their folded name.
  bool checked(const std::string& item) const;
  std::vector<std::string> checked_items() const;
  void set_checked(const std::string& item, bool checked);
  // The aisle the user moved a food to, or none.
  std::optional<std::string> aisle_of(const std::string& food) const;
  std::vector<std::pair<std::string, std::string>> moved_aisles() const;
  void set_aisle(const std::string& food, const std::string& aisle);
  bool at_home(const std::string& food) const;
  std::vector<std::string> at_home_foods() const;
  void set_at_home(const std::string& food, bool at_home);
  std::vector<OwnItem> own_items() const;
  std::int64_t add_own_item(const std::string& text);
  bool remove_own_item(std::int64_t id);
  bool set_own_item_checked(std::int64_t id, bool checked);

  // SQLite's integrity check: empty when the file is sound.
  std::string problems() const;

 private:
  class Statement;
  Statement prepare(const char* sql) const;
  void exec(const char* sql) const;
  void create_schema();
  std::int64_t schema_version() const;
  void refuse_newer() const;
  // One statement with its values bound in order, as one transaction;
  // returns how many rows it changed.
  template <typename... Values>
  int change(const char* sql, const Values&... values);
  // Runs `body` inside BEGIN IMMEDIATE ... COMMIT, rolled back on a throw.
  template <typename Body>
  auto write(Body&& body);
  [[noreturn]] void fail(int rc, const char* doing) const;

  std::string path_;
  sqlite3* db_ = nullptr;
};

// Whether `day` is a real date written as YYYY-MM-DD.
bool is_valid_day(const std::string& day);
// The day `days` after `day` (negative: before). `day` must be valid.
std::string add_days(const std::string& day, int days);
// The Monday of the week `day` lies in.
std::string week_start(const std::string& day);
// 0 Monday .. 6 Sunday.
int weekday(const std::string& day);
// Today, in local time.
std::string today();

}  // namespace savorin::plan
