#include "tools/savorin-db/export_parts.h"

#include <malloc.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

namespace savorin_db {

namespace {

// Data pages per part: a few hundred records (long values lie on pages of
// their own), about half a MB of CSV. Larger parts fault more fresh memory.
constexpr std::size_t kPartPages = 8;
// Parts decoded or waiting to be written, per thread: memory stays bounded
// whatever the tables' sizes.
constexpr std::size_t kPartsPerThread = 2;

struct Table {
  std::unique_ptr<jet::Recordset> rs;  // on the caller's Database
  std::vector<bool> quote;
};

struct Part {
  std::size_t table;
  jet::Bookmark from;
  std::optional<jet::Bookmark> until;  // the next part's start; none for the last
  enum class State { kWaiting, kRead, kFailed } state = State::kWaiting;
  jet::TextBuffer csv;
};

class PartExport {
 public:
  PartExport(const ExportJob& job, std::vector<Table>& tables, std::vector<Part>& parts)
      : job_(job), tables_(tables), parts_(parts) {}

  ~PartExport() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_workers_.notify_all();
    for (std::thread& t : threads_) t.join();
  }

  void start(std::size_t threads) {
    in_flight_ = kPartsPerThread * threads;
    try {
      for (std::size_t i = 0; i < threads; ++i) threads_.emplace_back([this] { work(); });
    } catch (const std::system_error&) {
      // Fewer threads, or none: then write() reads every part itself.
    }
  }

  // Waits for part n, then writes it; a part that failed on its thread is
  // read again here, where a failure ends the export as it would have
  // without parts.
  void write(std::size_t n, CsvOut& out) {
    Part& p = parts_[n];
    if (threads_.empty()) {
      p.state = Part::State::kFailed;
    } else {
      std::unique_lock lock(mutex_);
      awaited_ = n;
      part_done_.wait(lock, [&] { return p.state != Part::State::kWaiting; });
    }
    if (p.state == Part::State::kRead) {
      out.put(p.csv);
      std::lock_guard lock(mutex_);
      spare_.push_back(std::move(p.csv));
      p.csv = jet::TextBuffer();
    } else {
      Table& t = tables_[p.table];
      t.rs->Seek(p.from);
      write_records(*t.rs, t.quote, out, p.until);
    }
    {
      std::lock_guard lock(mutex_);
      written_ = n + 1;
    }
    wake_workers_.notify_one();  // room for one more part
  }

 private:
  void work() {
    std::unique_ptr<jet::Database> db;
    jet::ReadTransaction state;
    std::map<std::size_t, std::unique_ptr<jet::Recordset>> open;
    try {
      db = jet::OpenDatabase(job_.path, false, true, job_.connect);
      state = db->BeginRead();
    } catch (...) {
      db.reset();  // every part it takes fails, and is read again by the writer
    }
    for (;;) {
      std::size_t n;
      jet::TextBuffer room;
      {
        std::unique_lock lock(mutex_);
        wake_workers_.wait(
            lock, [&] { return stop_ || next_ >= parts_.size() || next_ < written_ + in_flight_; });
        if (stop_ || next_ >= parts_.size()) return;
        n = next_++;
        if (!spare_.empty()) {
          room = std::move(spare_.back());
          spare_.pop_back();
        }
      }
      Part& p = parts_[n];
      Part::State result = Part::State::kFailed;
      jet::TextBuffer csv;
      if (db) {
        try {
          auto& rs = open[p.table];
          if (!rs) rs = db->OpenRecordset(job_.tables[p.table]);
          rs->Seek(p.from);
          CsvOut collect(std::move(room));
          write_records(*rs, tables_[p.table].quote, collect, p.until);
          csv = collect.take();
          result = Part::State::kRead;
        } catch (...) {
        }
      }
      bool awaited;
      {
        std::lock_guard lock(mutex_);
        p.csv = std::move(csv);
        p.state = result;
        awaited = awaited_ == n;
      }
      if (awaited) part_done_.notify_one();
    }
  }

  const ExportJob& job_;
  std::vector<Table>& tables_;
  std::vector<Part>& parts_;
  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable wake_workers_, part_done_;
  std::size_t in_flight_ = 0;  // parts taken and not yet written, at most
  std::size_t next_ = 0, written_ = 0;
  std::size_t awaited_ = static_cast<std::size_t>(-1);  // the part the writer waits for
  bool stop_ = false;
  // Buffers written out, to be filled again: no fresh memory per part.
  std::vector<jet::TextBuffer> spare_;
};

}  // namespace

unsigned export_threads() {
  if (const char* v = std::getenv("SAVORIN_EXPORT_THREADS")) {
    const long n = std::strtol(v, nullptr, 10);
    if (n >= 1) return static_cast<unsigned>(std::min(n, 64L));
  }
  return std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
}

std::size_t export_in_parts(jet::Database& db, const ExportJob& job, CsvOut& out) {
  if (job.threads < 2) return 0;
  std::vector<Table> tables;
  std::vector<Part> parts;
  // Parts that cover each table's pages, for as many tables as can be planned.
  try {
    for (std::size_t t = 0; t < job.tables.size(); ++t) {
      Table table{db.OpenRecordset(job.tables[t]), {}};
      table.quote = quoted_columns(*table.rs);
      if (table.rs->RecordCount() != 0) {
        const std::vector<jet::Bookmark> starts = table.rs->PartStarts(kPartPages);
        for (std::size_t i = 0; i <= starts.size(); ++i) {
          Part p;
          p.table = t;
          p.from = i ? starts[i - 1] : 0;
          if (i < starts.size()) p.until = starts[i];
          parts.push_back(std::move(p));
        }
      }
      tables.push_back(std::move(table));
    }
  } catch (const jet::Error&) {
  }
  if (parts.size() < 2) return 0;

  // Each thread's pages and parts are freed and taken again all the time:
  // memory handed back to the system would be faulted in afresh each time,
  // and heaps grown a little at a time make the threads queue for the
  // process's memory map (untouched room costs no memory).
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  mallopt(M_TOP_PAD, 32 << 20);
  PartExport work(job, tables, parts);
  work.start(std::min<std::size_t>(job.threads, parts.size()));
  std::size_t n = 0;
  for (std::size_t t = 0; t < tables.size(); ++t) {
    write_table_head(*tables[t].rs, job.named, out);
    for (; n < parts.size() && parts[n].table == t; ++n) work.write(n, out);
  }
  return tables.size();
}

}  // namespace savorin_db
