#include "store/search/index_reader.h"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "store/recipe_bas.h"
#include "store/search/kept_index.h"

namespace savorin::search {
namespace {

// Records per part: small enough to share a large category between threads
// and that the words of the part a thread reads take little memory, large
// enough that skipping to a part's first record costs little.
constexpr std::int64_t kPartRecords = 1024;
// Records read under one lock of the file: a change by another program
// waits for a batch at most, about a millisecond.
constexpr std::int64_t kBatchRecords = 128;

struct Part {
  std::string table;
  std::int64_t first;
  std::int64_t count;
};

bool leaves_category_out(jet::ErrorCode code) {
  return code == jet::ErrorCode::kDamaged || code == jet::ErrorCode::kNoSuchTable ||
         code == jet::ErrorCode::kNoCurrentRecord;
}

std::string text_of(std::optional<std::string> v) {
  return v ? std::move(*v) : std::string();
}

class Reading {
 public:
  Reading(const std::string& path, const ReadOptions& options, std::vector<Part> parts)
      : path_(path), options_(options), parts_(std::move(parts)) {}

  // Reads parts until none is left, into `builder`.
  void work(RecipeIndex::Builder& builder) {
    try {
      auto db = jet::OpenDatabase(path_, false, true, options_.connect, options_.env);
      Cursor cursor;
      for (;;) {
        if (stop_.load()) return;
        const std::size_t n = next_.fetch_add(1);
        if (n >= parts_.size()) return;
        builder.begin_part(n);
        try {
          read_part(*db, cursor, parts_[n], builder);
        } catch (const jet::Error& e) {
          if (!leaves_category_out(e.code())) throw;
          cursor = Cursor();
          std::lock_guard lock(mutex_);
          if (problem_.empty()) problem_ = e.what();
        }
      }
    } catch (...) {
      std::lock_guard lock(mutex_);
      if (!failure_) failure_ = std::current_exception();
      stop_.store(true);
    }
  }

  bool stopped() const { return stop_.load(); }
  std::exception_ptr failure() const { return failure_; }
  const std::string& problem() const { return problem_; }

 private:
  // A worker's open recordset and the record it stands on, so that the next
  // part of the same table goes on from there.
  struct Cursor {
    std::unique_ptr<jet::Recordset> rs;
    std::string table;
    std::int64_t position = 0;
  };

  void read_part(jet::Database& db, Cursor& c, const Part& part, RecipeIndex::Builder& builder) {
    jet::ReadTransaction batch = db.BeginRead();
    if (!c.rs || c.table != part.table || c.position > part.first) {
      c = Cursor();
      c.rs = db.OpenRecordset(part.table);
      c.table = part.table;
      c.rs->MoveFirst();
    }
    for (; c.position < part.first; ++c.position) c.rs->MoveNext();
    for (std::int64_t i = 0; i < part.count; ++i) {
      // A batch of records under one lock, not one per call; keep_going,
      // which may wait for the program's own change, runs between batches.
      if (i % kBatchRecords == 0) {
        batch.End();
        if (options_.keep_going && !options_.keep_going()) {
          stop_.store(true);
          return;
        }
        if (stop_.load()) return;
        batch = db.BeginRead();
      }
      if (c.rs->EOF_()) {
        throw jet::Error(jet::ErrorCode::kNoCurrentRecord,
                         "The category \"" + part.table + "\" changed while it was read.");
      }
      const std::string name = text_of(c.rs->Fields(0).Value());
      const std::string author = text_of(c.rs->Fields(1).Value());
      const std::string ingredients = text_of(c.rs->Fields(2).Value());
      const std::string instructions = text_of(c.rs->Fields(3).Value());
      builder.add_recipe(name, author, ingredients, instructions, c.rs->GetBookmark());
      c.rs->MoveNext();
      ++c.position;
    }
  }

  const std::string& path_;
  const ReadOptions& options_;
  const std::vector<Part> parts_;
  std::atomic<std::size_t> next_{0};
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::exception_ptr failure_;
  std::string problem_;
};

}  // namespace

std::shared_ptr<const RecipeIndex> read_index(const std::string& path, const ReadOptions& options) {
  std::vector<Part> parts;
  std::vector<RecipeIndex::CategoryParts> categories;
  std::string problem;
  jet::CommitMark mark;
  bool kept = options.kept && options.env == nullptr;
  std::filesystem::path kept_path;
  {
    // Opened first in any case: the password is checked before anything kept is shown.
    auto db = jet::OpenDatabase(path, false, true, options.connect, options.env);
    mark = db->Mark();
    if (kept) {
      kept_path = kept_index_path(path);
      kept = !kept_path.empty();
      if (auto index = kept ? load_kept_index(kept_path, mark) : nullptr) return index;
    }
    for (const std::string& table : db->TableDefs().names()) {
      // The tree's categories: the root's key "AB" cannot be one.
      if (is_skipped_table(table) || table == kRootKey) continue;
      RecipeIndex::CategoryParts category{table, {}};
      try {
        const std::int64_t count = db->OpenRecordset(table)->RecordCount();
        for (std::int64_t first = 0; first < count; first += kPartRecords) {
          category.parts.push_back(parts.size());
          parts.push_back({table, first, std::min(kPartRecords, count - first)});
        }
      } catch (const jet::Error& e) {
        if (!leaves_category_out(e.code())) throw;
        if (problem.empty()) problem = e.what();
      }
      categories.push_back(std::move(category));
    }
  }

  unsigned threads = options.threads;
  if (threads == 0) threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  threads =
      static_cast<unsigned>(std::max<std::size_t>(1, std::min<std::size_t>(threads, parts.size())));

  Reading reading(path, options, std::move(parts));
  std::vector<RecipeIndex::Builder> builders(threads);
  if (kept) {
    // Word lists wait on disk, not in memory, until the kept file is written.
    for (RecipeIndex::Builder& b : builders) {
      const int fd = kept_scratch_file(kept_path);
      if (fd >= 0) b.spill_to(fd);
    }
  }
  std::vector<std::thread> helpers;
  for (unsigned t = 1; t < threads; ++t)
    helpers.emplace_back([&reading, &builders, t] { reading.work(builders[t]); });
  reading.work(builders[0]);
  for (std::thread& h : helpers) h.join();

  if (reading.failure()) std::rethrow_exception(reading.failure());
  if (reading.stopped()) return nullptr;
  if (problem.empty()) problem = reading.problem();
  if (!kept) return RecipeIndex::join(builders, categories, mark, problem);

  std::shared_ptr<const RecipeIndex> index;
  malloc_trim(0);  // the reading threads' buffers, before the join needs more
  {
    RecipeIndex::Join join(builders, categories, mark, problem);
    // The file's mapping holds only what searches touch, where an index
    // built in memory holds all of it: serve the file when it can be kept.
    if (keep_join(join, kept_path)) index = load_kept_index(kept_path, mark);
    if (!index) index = join.finish();
  }
  malloc_trim(0);
  if (options.built) options.built(index);
  return index;
}

bool is_current(const RecipeIndex& index, jet::Database& db) {
  return db.Mark() == index.mark();
}

}  // namespace savorin::search
