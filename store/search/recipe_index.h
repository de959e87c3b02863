#pragma once

// An in-memory index of every recipe's words, for finding recipes as the user
// types (the rules are text_fold.h's). Recipes are numbered 0, 1, ... in the
// tree's order: categories in the order given, recipes in each category's
// record order. For every word form (text_fold.h) the index keeps the sorted
// numbers of the recipes holding it; a typed word is a range of the sorted
// forms, so a query costs the postings it touches, never a pass over the text.
//
// An index is immutable once built, so one may be shared between threads;
// each thread asking queries uses a FindCache of its own.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "store/jet/database.h"

namespace savorin::search {

class RecipeIndex;

// What the previous query computed, so the next keystroke recomputes only the
// word that changed. Belongs to one index; reset when used with another.
class FindCache {
 private:
  friend class RecipeIndex;
  const RecipeIndex* index_ = nullptr;
  std::map<std::string, std::vector<std::uint64_t>, std::less<>> bitmaps_;
};

class RecipeIndex {
 public:
  std::size_t recipe_count() const { return name_offsets_.empty() ? 0 : name_offsets_.size() - 1; }
  std::size_t category_count() const { return categories_.size(); }
  const std::string& category_name(std::size_t category) const { return categories_[category]; }
  // Recipes first..last-1 of the category.
  std::uint32_t category_first(std::size_t category) const { return category_first_[category]; }
  std::uint32_t category_end(std::size_t category) const { return category_first_[category + 1]; }
  std::size_t category_of(std::uint32_t recipe) const;
  // Where the recipe's record stands in its table (jet::Recordset::
  // GetBookmark); its position in the category for an index built from memory.
  jet::Bookmark bookmark(std::uint32_t recipe) const { return bookmarks_[recipe]; }
  // The recipe's name as the tree shows it: trimmed of spaces, empty for null.
  std::string_view recipe_name(std::uint32_t recipe) const {
    return std::string_view(names_).substr(name_offsets_[recipe],
                                           name_offsets_[recipe + 1] - name_offsets_[recipe]);
  }

  // The recipes holding every one of `words` (query_words), ascending, so in
  // the tree's order. Every recipe when `words` is empty.
  std::vector<std::uint32_t> find(const std::vector<std::string>& words,
                                  FindCache* cache = nullptr) const;

  // The file's commit mark taken before it was read (jet::Database::Mark);
  // the index is current while the file's mark still equals it. Empty for an
  // index built from memory.
  const jet::CommitMark& mark() const { return mark_; }
  // Empty when every recipe was read; else why some were not (a damaged
  // category is left out from the record that could not be read on).
  const std::string& problem() const { return problem_; }

  // What a category's recipes were read from (a digest of every record the
  // reading took them from: jet::Recordset::RecordDigest), so that a later
  // reading can take them from this index while the book still holds the
  // same; `complete` is 0 when they must be read again (not read whole, or
  // the file changed while they were read).
  struct CategoryPrint {
    jet::Digest128 digest{};
    std::uint64_t text_bytes = 0;
    std::uint32_t complete = 0;
    std::uint32_t unused = 0;
  };
  // One per category; all incomplete for an index built from memory.
  const CategoryPrint& print(std::size_t category) const { return prints_[category]; }

  // Bytes held by the index, and the bytes of text it was built from (the
  // four fields' UTF-8).
  std::size_t memory_bytes() const;
  std::uint64_t text_bytes() const { return text_bytes_; }

  // Builds an index from recipes given one by one: the file reader fills one
  // Builder per thread, tests and tools one for recipes held in memory. A
  // Builder belongs to one thread. Its recipes come in parts (a stretch of
  // one category's records), each with a number; join numbers the recipes
  // part by part in the order the categories name them.
  class Builder {
   public:
    Builder();
    ~Builder();
    Builder(Builder&&) noexcept;
    Builder& operator=(Builder&&) noexcept;

    // Recipes added from now on belong to part `part`, which must be new.
    void begin_part(std::size_t part);
    // The next recipe of the current part: its four fields (null as empty)
    // and its record's bookmark.
    void add_recipe(std::string_view name, std::string_view author, std::string_view ingredients,
                    std::string_view instructions, jet::Bookmark bookmark);
    // Before the first part: each finished part's postings go to `fd` (an
    // unlinked file of this builder's own, which it closes), so memory holds
    // one part's at a time. Should writing fail, the rest stay in memory.
    void spill_to(int fd);

    struct Impl;

   private:
    friend class RecipeIndex;
    std::unique_ptr<Impl> impl_;
  };

  // A category in tree order, and the parts holding its recipes, in order (a
  // part no builder began holds nothing); or, for a join onto a base index,
  // the category of the base whose recipes it takes as they are.
  static constexpr std::size_t kNotFromBase = static_cast<std::size_t>(-1);
  struct CategoryParts {
    std::string name;
    std::vector<std::size_t> parts;
    std::size_t from_base = kNotFromBase;
    CategoryPrint print{};
  };
  // Joins the builders' parts into one index, emptying the builders.
  static std::shared_ptr<const RecipeIndex> join(std::vector<Builder>& builders,
                                                 const std::vector<CategoryParts>& categories,
                                                 const jet::CommitMark& mark,
                                                 const std::string& problem = "");

  // A join whose postings are given out in pieces, in form order, so that
  // the kept file can be written holding one piece at a time (kept_index.h).
  // Holds the builders' parts until it is gone.
  class Join {
   public:
    // With `base`, categories may take their recipes and postings from it
    // (CategoryParts::from_base): only the categories that changed are read.
    Join(std::vector<Builder>& builders, const std::vector<CategoryParts>& categories,
         const jet::CommitMark& mark, const std::string& problem,
         std::shared_ptr<const RecipeIndex> base = nullptr);
    ~Join();
    Join(const Join&) = delete;
    Join& operator=(const Join&) = delete;

    // The index joined, but for its recipes' names and bookmarks and its
    // postings (their offsets are there).
    const RecipeIndex& index() const { return *index_; }
    // The recipes' names (one after another), their offsets (from 0, one
    // more than the recipes) and their bookmarks, in recipe order, in
    // pieces. False when `emit` returns false.
    bool names(const std::function<bool(std::span<const char>)>& emit) const;
    bool name_offsets(const std::function<bool(std::span<const std::uint32_t>)>& emit) const;
    bool bookmarks(const std::function<bool(std::span<const jet::Bookmark>)>& emit) const;
    // Gives every posting in order, in pieces of whole forms, each at most
    // `piece` postings unless one form alone has more. False when `emit`
    // returns false or a spilled word list cannot be read back.
    bool postings(std::size_t piece,
                  const std::function<bool(std::span<const std::uint32_t>)>& emit) const;
    // The whole index in memory.
    std::shared_ptr<const RecipeIndex> finish();

    struct State;

   private:
    std::shared_ptr<RecipeIndex> index_;
    std::unique_ptr<State> state_;
  };

  // Recipes held in memory, one part per category.
  struct Recipe {
    std::string name, author, ingredients, instructions;
  };
  struct Category {
    std::string name;
    std::vector<Recipe> recipes;
  };
  static std::shared_ptr<const RecipeIndex> from_recipes(const std::vector<Category>& categories);

 private:
  // Bitmap of the recipes holding a word form that begins with `word`.
  std::vector<std::uint64_t> word_bitmap(std::string_view word) const;

  friend struct KeptIndexFile;
  // The arrays below are views: of storage_ for an index built here, of the
  // kept file's mapping for one read from it (kept_index.h).
  struct Storage {
    std::string names, forms;
    std::vector<std::uint32_t> name_offsets{0}, form_offsets, postings, posting_offsets;
    std::vector<jet::Bookmark> bookmarks;
    std::vector<CategoryPrint> prints;
  };
  void view_storage();

  std::vector<std::string> categories_;
  std::vector<std::uint32_t> category_first_;    // one more than categories_
  std::string_view names_;                       // every recipe's name, in one arena
  std::span<const std::uint32_t> name_offsets_;  // one more than the recipes
  std::span<const jet::Bookmark> bookmarks_;
  std::span<const CategoryPrint> prints_;
  // The distinct word forms, sorted by their bytes, in one arena.
  std::string_view forms_;
  std::span<const std::uint32_t> form_offsets_;  // one more than the forms
  // For form i: the recipes holding it, postings_[posting_offsets_[i] .. [i+1]).
  std::span<const std::uint32_t> postings_;
  std::span<const std::uint32_t> posting_offsets_;
  std::unique_ptr<Storage> storage_;
  std::shared_ptr<const void> mapping_;  // keeps a kept file's mapping alive
  jet::CommitMark mark_;
  std::string problem_;
  std::uint64_t text_bytes_ = 0;
};

}  // namespace savorin::search
