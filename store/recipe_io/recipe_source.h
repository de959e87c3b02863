#pragma once

// Where an import's recipes come from: a file whose kind its content tells
// (MealMaster, a saved web page, schema.org JSON, Paprika, Mealie, Tandoor,
// Cooklang, MasterCook .mxp/.mx2, Gourmet, RecipeML, RezKonv), a folder or
// zip archive of such files (read recursively, archives inside archives
// too, in memory), or the bytes of a page fetched from an address. A
// MealMaster file is read as a stream; other files are read whole, one at
// a time (recipe files are small).
//
// Opening fails with jet::Error (kFileMissing, kIoError, kInvalidArgument)
// and a message naming the file and saying what is wrong with it.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "store/jet/error.h"
#include "store/recipe_io/recipe.h"
#include "store/recipe_io/work_limits.h"

namespace savorin::recipe_io {

// A saved page or JSON file larger than this is refused; pages that carry
// recipe data are far smaller.
inline constexpr std::uint64_t kMaxPageFileBytes = 64u << 20;

struct SourceItem {
  bool skipped = false;
  std::int64_t line = 0;  // MealMaster: the recipe's header line; pages: 0
  Recipe recipe;
  std::string name;                     // skipped: the recipe's title as far as it was read
  std::string reason;                   // skipped: why
  jet::Sentence why;                    // skipped: the reason's pattern and values, if it has them
  std::vector<std::string> categories;  // as the source files the recipe
  std::vector<std::string> left_out;    // kinds of data not kept ("photos")
};

// Files of a folder or archive that hold no recipe, by kind ("photo
// files"), with how many.
using UnreadFiles = std::vector<std::pair<std::string, std::size_t>>;

class RecipeSource {
 public:
  virtual ~RecipeSource() = default;
  // The next recipe (or one that could not be read); false at the end.
  virtual bool next(SourceItem& item) = 0;
  virtual std::uint64_t bytes_read() const = 0;
  // 0 when unknown (a pipe).
  virtual std::uint64_t bytes_total() const = 0;
  // Why the source holds no recipe, when next() gave none.
  virtual std::string nothing_found() const = 0;
  // The same with its values apart, for a translation; by default the text
  // whole, translated when it is one of the known ones.
  virtual jet::Sentence why_nothing_found() const { return {"%1", {nothing_found()}, {0}}; }
  // Known once next() gave false.
  virtual UnreadFiles unread_files() const { return {}; }
};

// Whether `text` is an address (a scheme, then "://") rather than a file name.
bool looks_like_address(const std::string& text);

// `stop` is asked while a page is read (whole, when opened) and while a
// MealMaster file's lines are; Stopped is thrown when it says so.
std::unique_ptr<RecipeSource> open_recipe_file(const std::string& path, const StopFn& stop = {});
// `where` names the page in messages (its address).
std::unique_ptr<RecipeSource> page_source(const std::string& bytes, const std::string& where,
                                          const StopFn& stop = {});

}  // namespace savorin::recipe_io
