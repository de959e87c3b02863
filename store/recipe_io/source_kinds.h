#pragma once

// Inside the import's sources: telling a document's kind by its content,
// and the shared bounds of folders and archives (collection_source.cpp).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "store/jet/error.h"
#include "store/recipe_io/archive.h"
#include "store/recipe_io/recipe_source.h"

namespace savorin::recipe_io::detail {

// What a collection has used of its bounds, shared down its nesting.
struct Budget {
  ArchiveLimits limits;
  std::uint64_t entries = 0;
  std::uint64_t bytes = 0;
  StopFn stop;  // asked by every source of the collection
};

inline std::shared_ptr<Budget> new_budget(const StopFn& stop) {
  auto b = std::make_shared<Budget>();
  b->stop = stop;
  return b;
}

// A bound of a collection passed: ends the whole import, unlike a damaged
// file inside it, which is skipped.
struct BoundError : jet::Error {
  explicit BoundError(jet::Sentence sentence)
      : jet::Error(jet::ErrorCode::kInvalidArgument, std::move(sentence)) {}
};

// The bound of what a collection inflates to, passed by `name`.
inline jet::Sentence too_large(const std::string& name, std::uint64_t max_total_bytes) {
  return {"%1 inflates to more than %2 MB in all, far beyond any collection of recipes.",
          {name, std::to_string(max_total_bytes >> 20)}};
}

enum class Kind {
  kMealMaster,
  kHtml,
  kJson,
  kXml,
  kZip,
  kGzip,
  kCooklang,
  kMxp,
  kRezkonv,
  kImage,
  kBinary,
  kUtf16
};

// From the first bytes and the name (only .cook needs the name's help).
Kind kind_of(std::string_view head, std::string_view name);

// One document's bytes as recipes; archives and gzip data open inside.
// `stop` is asked where no collection's budget holds one.
std::unique_ptr<RecipeSource> bytes_source(std::string bytes, const std::string& name,
                                           const std::shared_ptr<Budget>& budget, int depth,
                                           const StopFn& stop = {});
// Kinds of files a collection skips, as its report names them.
inline constexpr char kPhotoFiles[] = "photo files";
inline constexpr char kOtherFiles[] = "files of other kinds";

// A file, folder or archive on disk. Inside a collection (`budget` set) a
// photo or binary file gives a source that holds nothing and counts it.
std::unique_ptr<RecipeSource> file_source(const std::string& path,
                                          const std::shared_ptr<Budget>& budget, int depth,
                                          const StopFn& stop = {});

std::unique_ptr<RecipeSource> folder_source(const std::string& path,
                                            const std::shared_ptr<Budget>& budget, int depth);
std::unique_ptr<RecipeSource> archive_source(std::unique_ptr<ZipArchive> archive,
                                             const std::shared_ptr<Budget>& budget, int depth);

}  // namespace savorin::recipe_io::detail
