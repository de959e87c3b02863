/*
 * Keeps the meal plan and the shopping list's state in one SQLite file. The constructor makes the
 * file, refuses a newer format and creates the tables, so the other methods can rely on an open,
 * current database. Reads prepare a Statement and step through its rows; data changes run inside
 * write, mostly by way of change, which binds the values and counts the rows. Errors from
 * preparing, stepping or executing SQL become a PlanError in fail. Days are stored as YYYY-MM-DD
 * text, so that comparing the text compares the dates.
 */
#include "store/plan/plan_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <utility>

namespace savorin::plan {

namespace {

constexpr int kSchemaVersion = 1;

// `meal` holds the number of the Meal value, `position` orders the entries within one day and
// meal, and a null `servings` means none was set. In checked_item and at_home the row itself is
// the information: it is there or it is not.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS entry(
  id INTEGER PRIMARY KEY,
  day TEXT NOT NULL,
  meal INTEGER NOT NULL,
  position INTEGER NOT NULL,
  category TEXT NOT NULL,
  name TEXT NOT NULL,
  servings REAL);
CREATE INDEX IF NOT EXISTS entry_by_day ON entry(day, meal, position);
CREATE INDEX IF NOT EXISTS entry_by_recipe ON entry(category, name);
CREATE TABLE IF NOT EXISTS checked_item(item TEXT PRIMARY KEY) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS food_aisle(food TEXT PRIMARY KEY, aisle TEXT NOT NULL) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS at_home(food TEXT PRIMARY KEY) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS own_item(id INTEGER PRIMARY KEY, text TEXT NOT NULL,
                                    checked INTEGER NOT NULL DEFAULT 0);
)";

// Gives a date that is not ok() for text of the wrong shape. A well-shaped but impossible day such
// as "2024-02-30" is still returned, so callers have to test ok().
std::chrono::year_month_day parse_day(const std::string& day) {
  unsigned y = 0, m = 0, d = 0;
  char tail = 0;
  // The size is tested first, so that indexes 4 and 7 exist. A result of 3 means that nothing
  // followed the day number.
  if (day.size() != 10 || day[4] != '-' || day[7] != '-' ||
      std::sscanf(day.c_str(), "%4u-%2u-%2u%c", &y, &m, &d, &tail) != 3) {
    return std::chrono::year_month_day{};  // not ok()
  }
  // sscanf skips spaces and takes signs before a number: "2024- 3-05" passes the test above and is
  // turned away here.
  for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (day[i] < '0' || day[i] > '9') return std::chrono::year_month_day{};
  }
  return std::chrono::year_month_day{std::chrono::year(static_cast<int>(y)), std::chrono::month(m),
                                     std::chrono::day(d)};
}

// The zero padding keeps text order equal to date order: "2024-09-30" sorts before "2024-10-01".
std::string format_day(std::chrono::year_month_day ymd) {
  char out[16];
  std::snprintf(out, sizeof out, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
  return out;
}

// Called before a day is written, since the range query and the sorting in entries depend on the
// exact form.
void require_day(const std::string& day) {
  if (!is_valid_day(day)) throw std::invalid_argument("not a date (YYYY-MM-DD): " + day);
}

}  // namespace

const char* meal_name(Meal meal) {
  switch (meal) {
    case Meal::kBreakfast:
      return "Breakfast";
    case Meal::kLunch:
      return "Lunch";
    case Meal::kDinner:
      return "Dinner";
  }
  // Reached only by a value outside the enum; entries also falls back to dinner.
  return "Dinner";
}

// The calendar types accept year 0, so "0000-01-01" is ruled out by the year test.
bool is_valid_day(const std::string& day) {
  const auto ymd = parse_day(day);
  return ymd.ok() && static_cast<int>(ymd.year()) >= 1;
}

// Counts in whole days since the epoch, so month ends and leap years come out right: "2024-02-28"
// plus 2 is "2024-03-01". `day` must be valid, as it is not checked here.
std::string add_days(const std::string& day, int days) {
  const std::chrono::sys_days d{parse_day(day)};
  return format_day(std::chrono::year_month_day{d + std::chrono::days(days)});
}

// ISO numbering runs from Monday 1 to Sunday 7, so the result is 0 for Monday to 6 for Sunday.
int weekday(const std::string& day) {
  const std::chrono::weekday wd{std::chrono::sys_days{parse_day(day)}};
  return static_cast<int>(wd.iso_encoding()) - 1;
}

// Goes back to Monday: "2024-05-16" is a Thursday, weekday 3, which gives "2024-05-13".
std::string week_start(const std::string& day) {
  return add_days(day, -weekday(day));
}

// Uses local time, so the day changes at the user's midnight and not at UTC's.
std::string today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char out[16];
  std::strftime(out, sizeof out, "%Y-%m-%d", &local);
  return out;
}

// A prepared statement, finalized when it goes.
class PlanStore::Statement {
 public:
  // When preparing fails, SQLite leaves the statement null, so nothing is leaked although the
  // destructor does not run after the throw.
  Statement(const PlanStore& store, const char* sql) : store_(store) {
    const int rc = sqlite3_prepare_v2(store.db_, sql, -1, &stmt_, nullptr);
    if (rc != SQLITE_OK) store.fail(rc, "reading");
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  // The source is emptied so that the statement is finalized once.
  Statement(Statement&& other) noexcept : store_(other.store_), stmt_(other.stmt_) {
    other.stmt_ = nullptr;
  }

  // SQLITE_TRANSIENT makes SQLite take its own copy, so `text` may be gone before the statement
  // runs. Parameters count from 1, while the columns read below count from 0.
  Statement& bind(int i, const std::string& text) {
    sqlite3_bind_text(stmt_, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Statement& bind(int i, std::int64_t value) {
    sqlite3_bind_int64(stmt_, i, value);
    return *this;
  }
  Statement& bind(int i, std::optional<double> value) {
    if (value) {
      sqlite3_bind_double(stmt_, i, *value);
    } else {
      sqlite3_bind_null(stmt_, i);
    }
    return *this;
  }
  // True while a row is there.
  bool step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // fail throws in every case, so no return is needed after it.
    store_.fail(rc, "using");
  }
  // Steps to the end, dropping any rows; a statement that changes data takes effect only when
  // stepped.
  void run() {
    while (step()) {
    }
  }
  // A null column gives "". The text is fetched before its size, so that the byte count belongs to
  // the UTF-8 form.
  std::string text(int col) const {
    const auto* p = sqlite3_column_text(stmt_, col);
    return p ? std::string(reinterpret_cast<const char*>(p),
                           static_cast<std::size_t>(sqlite3_column_bytes(stmt_, col)))
             : std::string();
  }
  std::int64_t integer(int col) const { return sqlite3_column_int64(stmt_, col); }
  // The type is tested first because SQLite reads a null as 0.0, which would look like a real
  // number of servings.
  std::optional<double> real(int col) const {
    if (sqlite3_column_type(stmt_, col) == SQLITE_NULL) return std::nullopt;
    return sqlite3_column_double(stmt_, col);
  }

 private:
  // The statement must be gone before the store is: sqlite3_close refuses to close while
  // statements remain.
  const PlanStore& store_;
  sqlite3_stmt* stmt_ = nullptr;
};

// Only a final ".mdb", in any case, is dropped: "/a/Book.MDB" gives "/a/Book.plan.db", but
// "/a/Book.v2" gives "/a/Book.v2.plan.db". Splitting off the directory first keeps a dot in a
// folder's name from being taken for the extension.
std::string PlanStore::path_for_book(const std::string& book_path) {
  const std::size_t slash = book_path.rfind('/');
  const std::size_t name_at = slash == std::string::npos ? 0 : slash + 1;
  std::string stem = book_path.substr(name_at);
  const std::size_t dot = stem.rfind('.');
  // A dot in first place starts a hidden file's name, so ".mdb" is kept whole and gives
  // ".mdb.plan.db".
  if (dot != std::string::npos && dot > 0) {
    std::string ext = stem.substr(dot);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == ".mdb") stem.erase(dot);
  }
  return book_path.substr(0, name_at) + stem + ".plan.db";
}

// The destructor does not run when a constructor throws, so each failure after sqlite3_open_v2
// closes the handle here.
PlanStore::PlanStore(const std::string& path, int busy_ms) : path_(path) {
  // Made here, so that it is the user's alone and never a link's target;
  // SQLite gives its log files the same permissions.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    // Saved at once, since building the message may change errno.
    const int err = errno;
    // What O_NOFOLLOW reports when the last part of the path is a link.
    if (err == ELOOP) {
      throw PlanError(PlanErrorCode::kCannotCreate,
                      "The plan file " + path + " is a link, so it was not opened.");
    }
    throw PlanError(
        PlanErrorCode::kCannotCreate,
        "The plan file " + path + " could not be opened or made: " + std::strerror(err) + ".");
  }
  ::close(fd);

  // Without the CREATE flag, since the file was made above with its permissions.
  const int rc =
      sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr);
  if (rc != SQLITE_OK) {
    try {
      // SQLite usually gives a handle even when opening fails; fail reads its message from it
      // before it is closed.
      fail(rc, "opening");
    } catch (...) {
      sqlite3_close(db_);
      throw;
    }
  }
  try {
    // Set first, so that the statements below already wait for another program's lock.
    sqlite3_busy_timeout(db_, busy_ms);
    refuse_newer();  // before anything below rewrites the header
    exec("PRAGMA journal_mode=WAL");
    // Syncs the log at each commit, so that a committed change survives a power cut. The setting
    // belongs to the connection and is made at each opening.
    exec("PRAGMA synchronous=FULL");
    create_schema();
  } catch (...) {
    sqlite3_close(db_);
    db_ = nullptr;
    throw;
  }
}

PlanStore::~PlanStore() {
  sqlite3_close(db_);
}

// Turns an SQLite result into the PlanError for it and always throws. `doing` shows up only in the
// message for codes without a case of their own.
void PlanStore::fail(int rc, const char* doing) const {
  const std::string detail = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
  // The low byte is the primary code: SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff is 5,
  // SQLITE_BUSY.
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      throw PlanError(
          PlanErrorCode::kLocked,
          "The plan file " + path_ + " is in use by another program. Try again in a moment.");
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      throw PlanError(PlanErrorCode::kDamaged,
                      "The plan file " + path_ + " is damaged (" + detail +
                          "). Move it away to start a new plan; the recipes are not affected.");
    case SQLITE_CANTOPEN:
    case SQLITE_READONLY:
    case SQLITE_PERM:
      throw PlanError(PlanErrorCode::kCannotCreate,
                      "The plan file " + path_ + " cannot be written (" + detail + ").");
    default:
      throw PlanError(PlanErrorCode::kIo, std::string("The plan file ") + path_ + " failed while " +
                                              doing + ": " + detail + ".");
  }
}

PlanStore::Statement PlanStore::prepare(const char* sql) const {
  return Statement(*this, sql);
}

void PlanStore::exec(const char* sql) const {
  char* message = nullptr;
  const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
  // Not needed, as fail takes the text from the connection; freeing a null pointer does nothing.
  sqlite3_free(message);
  if (rc != SQLITE_OK) fail(rc, "writing");
}

// Runs `body` in one transaction and returns its result. IMMEDIATE takes the write lock at the
// start, so a busy file is noticed before `body` has done anything. SQLite does not nest
// transactions, so `body` must not call write or change.
template <typename Body>
auto PlanStore::write(Body&& body) {
  exec("BEGIN IMMEDIATE");
  try {
    if constexpr (std::is_void_v<decltype(body())>) {
      body();
      exec("COMMIT");
    } else {
      auto result = body();
      exec("COMMIT");
      return result;
    }
  } catch (...) {
    // Called directly and its result ignored, because exec could throw and hide the error that led
    // here.
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

// A file just made has version 0.
std::int64_t PlanStore::schema_version() const {
  auto version = prepare("PRAGMA user_version");
  version.step();
  return version.integer(0);
}

// Lets older versions through, 0 included; create_schema deals with those.
void PlanStore::refuse_newer() const {
  if (schema_version() > kSchemaVersion) {
    throw PlanError(PlanErrorCode::kNewer,
                    "The plan file " + path_ +
                        " was made by a newer version of Savorin; it was left as it is.");
  }
}

// Binds the values to ?1, ?2 and so on in the order given and returns how many rows the statement
// touched. An UPDATE counts each row it matches, even when the new value equals the old.
template <typename... Values>
int PlanStore::change(const char* sql, const Values&... values) {
  return write([&] {
    auto st = prepare(sql);
    int i = 0;
    (st.bind(++i, values), ...);
    st.run();
    return sqlite3_changes(db_);
  });
}

// Check and creation share one transaction: of two programs starting together, the second waits
// for the lock, then finds version 1 and leaves. The version is written in that transaction too,
// so a failure leaves the old number and the next opening tries again.
void PlanStore::create_schema() {
  write([&] {
    refuse_newer();  // again: another program may have made it meanwhile
    if (schema_version() == kSchemaVersion) return;
    exec(kSchema);
    exec("PRAGMA user_version=1");
  });
}

// The entry goes last in its day and meal: after positions 1 and 2 it gets 3, and in an empty meal
// 1. `e.id` is ignored; the new id is returned.
std::int64_t PlanStore::add(const PlanEntry& e) {
  require_day(e.day);
  return write([&] {
    prepare(
        "INSERT INTO entry(day, meal, position, category, name, servings) VALUES(?1, ?2, "
        "(SELECT IFNULL(MAX(position), 0) + 1 FROM entry WHERE day = ?1 AND meal = ?2), ?3, ?4, "
        "?5)")
        .bind(1, e.day)
        .bind(2, static_cast<std::int64_t>(e.meal))
        .bind(3, e.category)
        .bind(4, e.name)
        .bind(5, e.servings)
        .run();
    // `id` is an INTEGER PRIMARY KEY, so it is the rowid. It is read inside the transaction,
    // before any later insert on this connection can replace it.
    return static_cast<std::int64_t>(sqlite3_last_insert_rowid(db_));
  });
}

namespace {
// The order must match the column numbers that entries reads.
constexpr const char* kEntryColumns = "id, day, meal, category, name, servings";
}

// Both ends are included, and `from` after `to` gives an empty list. The bounds are compared as
// text and not checked.
std::vector<PlanEntry> PlanStore::entries(const std::string& from, const std::string& to) const {
  const std::string sql = std::string("SELECT ") + kEntryColumns +
                          " FROM entry WHERE day >= ?1 AND day <= ?2 ORDER BY day, meal, position";
  auto st = prepare(sql.c_str());
  st.bind(1, from).bind(2, to);
  std::vector<PlanEntry> out;
  while (st.step()) {
    PlanEntry e;
    e.id = st.integer(0);
    e.day = st.text(1);
    const std::int64_t meal = st.integer(2);
    // A number outside the known meals is shown as dinner, so the entry stays visible.
    e.meal = meal >= 0 && meal < kMealCount ? static_cast<Meal>(meal) : Meal::kDinner;
    e.category = st.text(3);
    e.name = st.text(4);
    e.servings = st.real(5);
    out.push_back(std::move(e));
  }
  return out;
}

// Finds the day first and then picks the entry out of that day's list, so that rows are turned
// into a PlanEntry in one place. An entry removed between the two reads gives nullopt.
std::optional<PlanEntry> PlanStore::entry(std::int64_t id) const {
  auto st = prepare("SELECT day FROM entry WHERE id = ?1");
  st.bind(1, id);
  if (!st.step()) return std::nullopt;
  const std::string day = st.text(0);
  for (auto& e : entries(day, day)) {
    if (e.id == id) return e;
  }
  return std::nullopt;
}

bool PlanStore::remove(std::int64_t id) {
  return change("DELETE FROM entry WHERE id = ?1", id) > 0;
}

// Covers all meals of the day: a recipe planned for both lunch and dinner gives 2.
int PlanStore::remove(const std::string& day, const std::string& category,
                      const std::string& name) {
  return change("DELETE FROM entry WHERE day = ?1 AND category = ?2 AND name = ?3", day, category,
                name);
}

// Puts the entry last in the target meal, also when that is the meal it is in: with positions 1, 2
// and 3, moving the first gives it 4. An unknown id gives false.
bool PlanStore::move(std::int64_t id, const std::string& day, Meal meal) {
  require_day(day);
  return change(
             "UPDATE entry SET day = ?2, meal = ?3, position = "
             "(SELECT IFNULL(MAX(position), 0) + 1 FROM entry WHERE day = ?2 AND meal = ?3) "
             "WHERE id = ?1",
             id, day, static_cast<std::int64_t>(meal)) > 0;
}

// nullopt stores null, which clears the number. False means that no entry has this id.
bool PlanStore::set_servings(std::int64_t id, std::optional<double> servings) {
  return change("UPDATE entry SET servings = ?2 WHERE id = ?1", id, servings) > 0;
}

// Changes the entries on every day, past ones included, and returns their number. Names are
// compared exactly, upper and lower case being different.
int PlanStore::recipe_renamed(const std::string& category, const std::string& old_name,
                              const std::string& new_name) {
  return change("UPDATE entry SET name = ?3 WHERE category = ?1 AND name = ?2", category, old_name,
                new_name);
}

int PlanStore::recipe_moved(const std::string& old_category, const std::string& name,
                            const std::string& new_category) {
  return change("UPDATE entry SET category = ?3 WHERE category = ?1 AND name = ?2", old_category,
                name, new_category);
}

int PlanStore::recipe_deleted(const std::string& category, const std::string& name) {
  return change("DELETE FROM entry WHERE category = ?1 AND name = ?2", category, name);
}

int PlanStore::category_deleted(const std::string& category) {
  return change("DELETE FROM entry WHERE category = ?1", category);
}

bool PlanStore::checked(const std::string& item) const {
  auto st = prepare("SELECT 1 FROM checked_item WHERE item = ?1");
  st.bind(1, item);
  return st.step();
}

std::vector<std::string> PlanStore::checked_items() const {
  auto st = prepare("SELECT item FROM checked_item ORDER BY item");
  std::vector<std::string> out;
  while (st.step()) out.push_back(st.text(0));
  return out;
}

// Ticking twice is harmless, as is unticking an item that has no row. Both statements use ?1
// alone, so one call serves for either.
void PlanStore::set_checked(const std::string& item, bool on) {
  change(on ? "INSERT OR IGNORE INTO checked_item(item) VALUES(?1)"
            : "DELETE FROM checked_item WHERE item = ?1",
         item);
}

// nullopt means that no aisle was stored for this food, which differs from a stored empty one.
std::optional<std::string> PlanStore::aisle_of(const std::string& food) const {
  auto st = prepare("SELECT aisle FROM food_aisle WHERE food = ?1");
  st.bind(1, food);
  if (!st.step()) return std::nullopt;
  return st.text(0);
}

std::vector<std::pair<std::string, std::string>> PlanStore::moved_aisles() const {
  auto st = prepare("SELECT food, aisle FROM food_aisle ORDER BY food");
  std::vector<std::pair<std::string, std::string>> out;
  while (st.step()) out.emplace_back(st.text(0), st.text(1));
  return out;
}

// `food` is the primary key, so a second choice replaces the first; `excluded` is the row that
// could not be inserted.
void PlanStore::set_aisle(const std::string& food, const std::string& aisle) {
  change(
      "INSERT INTO food_aisle(food, aisle) VALUES(?1, ?2) "
      "ON CONFLICT(food) DO UPDATE SET aisle = excluded.aisle",
      food, aisle);
}

bool PlanStore::at_home(const std::string& food) const {
  auto st = prepare("SELECT 1 FROM at_home WHERE food = ?1");
  st.bind(1, food);
  return st.step();
}

std::vector<std::string> PlanStore::at_home_foods() const {
  auto st = prepare("SELECT food FROM at_home ORDER BY food");
  std::vector<std::string> out;
  while (st.step()) out.push_back(st.text(0));
  return out;
}

void PlanStore::set_at_home(const std::string& food, bool on) {
  change(
      on ? "INSERT OR IGNORE INTO at_home(food) VALUES(?1)" : "DELETE FROM at_home WHERE food = ?1",
      food);
}

std::vector<OwnItem> PlanStore::own_items() const {
  auto st = prepare("SELECT id, text, checked FROM own_item ORDER BY id");
  std::vector<OwnItem> out;
  while (st.step()) out.push_back({st.integer(0), st.text(1), st.integer(2) != 0});
  return out;
}

// `checked` is left to its default of 0, so a new item starts unticked. Without AUTOINCREMENT,
// SQLite may give the id of a removed last item to the next one, so an id should not be kept after
// removal.
std::int64_t PlanStore::add_own_item(const std::string& text) {
  return write([&] {
    prepare("INSERT INTO own_item(text) VALUES(?1)").bind(1, text).run();
    return static_cast<std::int64_t>(sqlite3_last_insert_rowid(db_));
  });
}

bool PlanStore::remove_own_item(std::int64_t id) {
  return change("DELETE FROM own_item WHERE id = ?1", id) > 0;
}

bool PlanStore::set_own_item_checked(std::int64_t id, bool on) {
  return change("UPDATE own_item SET checked = ?2 WHERE id = ?1", id,
                static_cast<std::int64_t>(on ? 1 : 0)) > 0;
}

// SQLite answers with the single row "ok" when it finds nothing, so an empty result means no
// problems; otherwise each row becomes a line.
std::string PlanStore::problems() const {
  auto st = prepare("PRAGMA integrity_check");
  std::string out;
  while (st.step()) {
    const std::string line = st.text(0);
    if (line != "ok") out += line + "\n";
  }
  return out;
}

}  // namespace savorin::plan
