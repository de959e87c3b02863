#pragma once

// Reading a recipe file into a RecipeIndex, through the engine's public
// interface, on several threads (each with a Database of its own).
//
// Categories are the tables the tree lists, in its order (every table but
// the skipped system tables and "AB"); each category's recipes are its first
// RecordCount records in record order, as the tree shows them. A category
// that cannot be read (damaged, or dropped while reading) keeps the recipes
// read before the failure and the index says it is not complete; any other
// failure (missing file, wrong password, locked, I/O) is thrown as the
// jet::Error the engine gave.
//
// The index carries the file's commit mark from before the reading began:
// when another program commits a change while the file is read, the mark no
// longer matches and the next is_current says so.
//
// A kept index of the file as it was before a change serves as a base: each
// of its categories whose records are still what they were read from (the
// digests of every record, taken again under one read transaction, equal
// those taken as they were read) is taken as it is, and only the others are
// read again.

#include <functional>
#include <memory>
#include <string>

#include "store/jet/database.h"
#include "store/search/recipe_index.h"

namespace savorin::search {

// A change the program itself committed (jet::Database::LastChange), which
// changed the records of one table only (or made or dropped it).
struct OwnChange {
  std::string table;
  jet::CommitMark before, after;
};

struct ReadOptions {
  std::string connect;  // DAO connect string (";Pwd=...")
  jet::Env* env = nullptr;
  // Threads reading at once; 0 picks from the processors (at most 8).
  unsigned threads = 0;
  // Called by every reading thread between records (every batch of a few
  // hundred at most, none of the file's locks held); returning false stops
  // the reading (read_index then returns nullptr). It may block, to pause
  // the reading while the program changes the file.
  std::function<bool()> keep_going;
  // Use the index kept between runs (kept_index.h) when it describes the
  // file as it is, and keep what is read otherwise. Only for the real
  // file system (no `env`).
  bool kept = false;
  // With `kept`: called with the index once it is built (written to the kept
  // file part by part and mapped back, so memory never holds all of its
  // postings), just before read_index returns it.
  std::function<void(std::shared_ptr<const RecipeIndex>)> built;
  // With `kept`: when given, told how many categories were read from the
  // book and how many were taken from a kept file of it as it was before.
  // `printed` of those taken: the categories whose records' digests were
  // taken again to tell that they had not changed.
  struct Counts {
    std::size_t read = 0;
    std::size_t taken = 0;
    std::size_t printed = 0;
  };
  Counts* counts = nullptr;
  // With `kept`: an index of this file read before (its mark may be old),
  // to take unchanged categories from instead of the kept file's (which
  // would be read and checked first).
  std::shared_ptr<const RecipeIndex> base;
  // With a base: the program's own changes since the base was read, in
  // order. When they lead from the base's mark to the file's mark now with
  // nothing between them, nothing but their tables changed: the other
  // categories are taken as they are, without looking at their records.
  // Otherwise they say nothing and every category's digest is taken.
  std::vector<OwnChange> own_changes;
};

// The index of the file at `path` (a name without extension gets ".mdb").
// Throws jet::Error; nullptr when keep_going stopped it.
std::shared_ptr<const RecipeIndex> read_index(const std::string& path, const ReadOptions& options);

// Whether `index` still describes the file open in `db`: nothing was
// committed to it since the index's mark was taken.
bool is_current(const RecipeIndex& index, jet::Database& db);

}  // namespace savorin::search
