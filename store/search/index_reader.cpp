#include "store/search/index_reader.h"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <unordered_map>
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

// Records first to first + count - 1 of one table. A table of 5000 records gives parts starting at
// 0, 2048 and 4096, the last with 904 records.
struct Part {
  std::string table;
  std::int64_t first;
  std::int64_t count;
};

// Errors that cost only the category being read. Any other code ends the whole reading.
bool leaves_category_out(jet::ErrorCode code) {
  return code == jet::ErrorCode::kDamaged || code == jet::ErrorCode::kNoSuchTable ||
         code == jet::ErrorCode::kNoCurrentRecord;
}

std::string text_of(std::optional<std::string> v) {
  return v ? std::move(*v) : std::string();
}

// What a category was read from: its name, its record count and, for each
// part of kPartRecords records, a digest of its records' digests (so that
// parts read on different threads and a walk through the whole category
// give the same).
jet::Digest128 category_digest(const std::string& name, std::int64_t count,
                               const std::vector<jet::Digest128>& parts) {
  jet::Digest d;
  d.add_value(static_cast<std::uint64_t>(name.size()));
  d.add(name.data(), name.size());
  d.add_value(count);
  for (const jet::Digest128& p : parts) d.add_digest(p);
  return d.value();
}

// What tables_changed gives when it cannot tell: no table has this name.
const std::string kUnknown(1, '\0');

// The tables the program's own changes changed since `base` was read, when
// they lead from its mark to `now` one after another; else {kUnknown}.
std::set<std::string> tables_changed(const RecipeIndex* base, const std::vector<OwnChange>& own,
                                     const jet::CommitMark& now) {
  if (!base || base->mark() == jet::CommitMark{}) return {kUnknown};
  jet::CommitMark at = base->mark();
  std::set<std::string> tables;
  // Changes the base has seen already come first.
  auto c = std::find_if(own.begin(), own.end(), [&](const OwnChange& o) { return o.before == at; });
  for (; c != own.end(); ++c) {
    if (!(c->before == at)) return {kUnknown};
    tables.insert(c->table);
    at = c->after;
  }
  if (!(at == now)) return {kUnknown};
  return tables;
}

// The digest of each category of the book as it is now, each under one read
// transaction, on several threads; nullopt for one that could not be read
// (it is read again, and that reading says why).
class Printing {
 public:
  Printing(const std::string& path, const ReadOptions& options, std::vector<std::string> tables)
      : path_(path), options_(options), tables_(std::move(tables)), prints_(tables_.size()) {}

  void work() {
    try {
      auto db = jet::OpenDatabase(path_, false, true, options_.connect, options_.env);
      for (;;) {
        const std::size_t n = next_.fetch_add(1);
        if (n >= tables_.size() || stop_.load()) return;
        if (options_.keep_going && !options_.keep_going()) {
          cancelled_.store(true);
          stop_.store(true);
          return;
        }
        try {
          prints_[n] = print(*db, tables_[n]);
        } catch (const jet::Error&) {
          prints_[n].reset();
        }
      }
    } catch (...) {
      stop_.store(true);  // the reading that follows says why
    }
  }

  // keep_going said to stop.
  bool cancelled() const { return cancelled_.load(); }
  const std::optional<std::pair<std::int64_t, jet::Digest128>>& print(std::size_t n) const {
    return prints_[n];
  }

 private:
  static std::pair<std::int64_t, jet::Digest128> print(jet::Database& db,
                                                       const std::string& table) {
    jet::ReadTransaction one = db.BeginRead();
    auto rs = db.OpenRecordset(table);
    const std::int64_t count = rs->RecordCount();
    std::vector<jet::Digest128> parts;
    if (count > 0) rs->MoveFirst();
    for (std::int64_t first = 0; first < count; first += kPartRecords) {
      jet::Digest part;
      for (std::int64_t i = first; i < std::min(count, first + kPartRecords); ++i) {
        if (rs->EOF_()) throw jet::Error(jet::ErrorCode::kNoCurrentRecord, "short");
        part.add_digest(rs->RecordDigest());
        rs->MoveNext();
      }
      parts.push_back(part.value());
    }
    return {count, category_digest(table, count, parts)};
  }

  const std::string& path_;
  const ReadOptions& options_;
  const std::vector<std::string> tables_;
  std::vector<std::optional<std::pair<std::int64_t, jet::Digest128>>> prints_;
  std::atomic<std::size_t> next_{0};
  std::atomic<bool> stop_{false};
  std::atomic<bool> cancelled_{false};
};

class Reading {
 public:
  Reading(const std::string& path, const ReadOptions& options, std::vector<Part> parts)
      : path_(path),
        options_(options),
        parts_(std::move(parts)),
        digests_(parts_.size()),
        whole_(parts_.size(), 0) {}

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
          whole_[n] = !stop_.load();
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
  // Part n's digest, when it was read whole.
  std::optional<jet::Digest128> digest(std::size_t n) const {
    if (!whole_[n]) return std::nullopt;
    return digests_[n];
  }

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
    // What these records were read from: the same record by record as the
    // one the next reading takes to tell whether they are still there.
    jet::Digest digest;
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
      digest.add_digest(c.rs->RecordDigest());
      c.rs->MoveNext();
      ++c.position;
    }
    digests_[&part - parts_.data()] = digest.value();
  }

  const std::string& path_;
  const ReadOptions& options_;
  const std::vector<Part> parts_;
  // Per part, written only by the thread reading it.
  std::vector<jet::Digest128> digests_;
  std::vector<char> whole_;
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
  // Per category: the record count its parts were planned for.
  std::vector<std::int64_t> counts;
  std::string problem;
  jet::CommitMark mark;
  bool kept = options.kept && options.env == nullptr;
  std::filesystem::path kept_path;
  std::shared_ptr<const RecipeIndex> base;
  bool printed = false;
  unsigned threads = options.threads;
  if (threads == 0) threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  {
    // Opened first in any case: the password is checked before anything kept is shown.
    auto db = jet::OpenDatabase(path, false, true, options.connect, options.env);
    mark = db->Mark();
    if (kept) {
      kept_path = kept_index_path(path);
      kept = !kept_path.empty();
      if (auto index = kept ? load_kept_index(kept_path, mark) : nullptr) return index;
      if (kept) base = options.base ? options.base : load_kept_base(kept_path);
    }
    std::vector<std::string> tables;
    for (const std::string& table : db->TableDefs().names()) {
      // The tree's categories: the root's key "AB" cannot be one.
      if (!is_skipped_table(table) && table != kRootKey) tables.push_back(table);
    }

    // The base's categories whose records are still those they were read
    // from: known when only the program's own changes came since, else told
    // by their digests.
    std::optional<Printing> printing;
    std::unordered_map<std::string, std::size_t> in_base;
    const std::set<std::string> changed = tables_changed(base.get(), options.own_changes, mark);
    if (base) {
      for (std::size_t c = 0; c < base->category_count(); ++c) {
        if (base->print(c).complete) in_base.emplace(base->category_name(c), c);
      }
    }
    if (base && changed.count(kUnknown)) {
      printed = true;
      printing.emplace(path, options, tables);
      std::vector<std::thread> helpers;
      const unsigned n = std::min<unsigned>(threads, static_cast<unsigned>(tables.size()));
      for (unsigned t = 1; t < n; ++t) helpers.emplace_back([&printing] { printing->work(); });
      printing->work();
      for (std::thread& h : helpers) h.join();
      if (printing->cancelled()) return nullptr;
    }

    for (std::size_t k = 0; k < tables.size(); ++k) {
      const std::string& table = tables[k];
      RecipeIndex::CategoryParts category{table, {}};
      auto it = in_base.find(table);
      const auto* now = printing && printing->print(k) ? &*printing->print(k) : nullptr;
      const bool same =
          it != in_base.end() && (printing ? now && base->print(it->second).digest == now->second
                                           : changed.count(table) == 0);
      if (same) {
        category.from_base = it->second;
        category.print = base->print(it->second);
        counts.push_back(0);
        categories.push_back(std::move(category));
        continue;
      }
      std::int64_t count = 0;
      try {
        count = db->OpenRecordset(table)->RecordCount();
        for (std::int64_t first = 0; first < count; first += kPartRecords) {
          category.parts.push_back(parts.size());
          parts.push_back({table, first, std::min(kPartRecords, count - first)});
        }
        category.print.complete = 1;
      } catch (const jet::Error& e) {
        if (!leaves_category_out(e.code())) throw;
        if (problem.empty()) problem = e.what();
      }
      counts.push_back(count);
      categories.push_back(std::move(category));
    }
  }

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

  // What each category read was read from; one not read whole is read again
  // next time.
  ReadOptions::Counts tally;
  for (std::size_t k = 0; k < categories.size(); ++k) {
    RecipeIndex::CategoryParts& c = categories[k];
    if (c.from_base != RecipeIndex::kNotFromBase) {
      ++tally.taken;
      tally.printed += printed;
      continue;
    }
    ++tally.read;
    std::vector<jet::Digest128> digests;
    for (std::size_t part : c.parts) {
      const auto d = reading.digest(part);
      if (!d) c.print.complete = 0;
      digests.push_back(d.value_or(jet::Digest128{}));
    }
    c.print.digest = category_digest(c.name, counts[k], digests);
  }
  if (options.counts) *options.counts = tally;
  if (!kept) return RecipeIndex::join(builders, categories, mark, problem);

  std::shared_ptr<const RecipeIndex> index;
  malloc_trim(0);  // the reading threads' buffers, before the join needs more
  {
    RecipeIndex::Join join(builders, categories, mark, problem, std::move(base));
    // The file's mapping holds only what searches touch, where an index
    // built in memory holds all of it: serve the file when it can be kept.
    keep_join(join, kept_path, kKeptPiece, &index);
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
