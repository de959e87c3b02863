#pragma once

// The store's import: the recipes of a source added to one category as one
// atomic change (all of them, or with a failure or a cancel, none).
//
// Each recipe is stored as the window stores one (each value trimmed and
// followed by one space). A name the category already holds, or one the
// import gave already, becomes "Name (2)", "Name (3)", ..., because the
// store finds recipes by name; a recipe without a name is "Untitled".
// A Name or Author longer than its field is cut (at a word where one is
// near) when the field has the engine's default size of 255, a limit of
// Savorin's own; a field made smaller in Access is the file's own rule, and
// a recipe that does not fit it is skipped, as is one holding characters
// the file cannot store (an Access 97 file holds code page 1252 only).
//
// A recipe whose name, ingredients and instructions equal one already in
// its category (or one this import stored there) is "already there" and not
// added again, so importing an export twice adds nothing (a name the
// import numbered, "Name (2)", counts as the source's "Name").

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "store/jet/database.h"
#include "store/jet/error.h"
#include "store/recipe_io/recipe_source.h"

namespace savorin::recipe_io {

inline constexpr char kUntitled[] = "Untitled";

struct ImportProgress {
  std::size_t recipes = 0;  // read so far, skipped ones included
  std::uint64_t bytes_read = 0;
  std::uint64_t bytes_total = 0;  // 0 when unknown
};

// Called after each recipe; returning false cancels the import.
using ImportProgressFn = std::function<bool(const ImportProgress&)>;

struct ImportNote {
  std::int64_t line = 0;   // 0 when the source has no lines (a page)
  std::size_t index = 0;   // the recipe's place in the source, from 1
  std::string name;        // the recipe's name as the source gives it
  std::string text;        // skipped: why; renamed: the new name; shortened: the field
  jet::Sentence why = {};  // skipped: the reason's pattern and values, if it has them
};

struct ImportOptions {
  // Reads the source and reports what an import would do, storing nothing
  // (the database may be open read-only).
  bool dry_run = false;
  // Files each recipe into the table named after its first category in the
  // source (made when missing), the given category for the rest.
  bool source_categories = false;
};

struct ImportResult {
  std::size_t added = 0;
  bool cancelled = false;
  bool dry_run = false;
  std::vector<ImportNote> skipped;
  std::vector<ImportNote> renamed;
  std::vector<ImportNote> shortened;
  std::vector<ImportNote> already_there;  // text: the category
  // Kinds of data left out ("photos"), each with how many recipes held it,
  // in the order first met.
  std::vector<std::pair<std::string, std::size_t>> left_out;
  UnreadFiles unread_files;
  // Where recipes went, in the order first used, with how many.
  std::vector<std::pair<std::string, std::size_t>> added_to;
  std::vector<std::string> categories_made;
  // The first recipe added: its category and name as stored.
  std::string first_category;
  std::string first_name;
};

// The characters no import stores: NUL, which C readers of the file
// (mdbtools among them) take for the end of the text. Other control
// characters are stored as they come, on every path.
bool is_refused_character(char32_t cp);
// Why a recipe holding `text` cannot be stored, as the end of a sentence
// ("it holds a NUL character ..."), or empty when it can.
std::string refused_characters(std::string_view text);

// Adds the source's recipes to the table `category` of `db` in one
// transaction (BeginTrans .. CommitTrans). Throws jet::Error, with nothing
// stored: kNoSuchTable; kInvalidArgument when `category` is not a category
// (a system table, or not four text fields) or the source holds no recipe at
// all (source.nothing_found()); whatever reading the source or writing
// throws, the message ending "Nothing was imported." A cancel (`progress`
// returning false, or the source's reader throwing Stopped) stores nothing
// and returns with `cancelled` set.
ImportResult import_recipes(jet::Database& db, const std::string& category, RecipeSource& source,
                            const ImportProgressFn& progress = {},
                            const ImportOptions& options = {});

// A text of the report in the reader's language: `english` is one of the
// report's patterns (listed for translation in ui/main/import_report_texts.cpp),
// a kind's name ("photos") or a reason a recipe was skipped.
using ReportTranslate = std::function<std::string(const std::string& english)>;

// One message for the user: how many recipes were added to the category and
// which were skipped, renamed, shortened or already there and why, each
// with its line; what was left out, once per kind. At most `max_notes`
// notes are listed; the rest are counted. A dry run's says so first.
// Without `translate`, English.
std::string describe_import(const ImportResult& result, const std::string& category,
                            std::size_t max_notes = 20, const ReportTranslate& translate = {});

}  // namespace savorin::recipe_io
