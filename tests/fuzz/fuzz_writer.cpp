// Feeds arbitrary bytes to the writer as a database file, held in memory:
// open it, change rows of a table (add with long memos, edit, delete), create
// and drop a table, then reopen and read everything. Any failure must be a
// jet::Error; crashes, out-of-bounds access, hangs and runaway allocations are
// bugs. A change that succeeded must leave the file no worse: the checker
// finds no problem it did not find before.
//
// Input: the database file. When its length is a whole number of 512-byte
// blocks plus 1..15 bytes, those trailing bytes steer the run (which table,
// which steps, memo sizes) and are not part of the file.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "store/jet/checker.h"
#include "store/jet/database.h"
#include "store/jet/error.h"
#include "store/jet/file.h"

namespace {

struct Node {
  std::vector<std::uint8_t> data;
  std::int64_t mtime = 1;
};

class MemFile final : public jet::File {
 public:
  explicit MemFile(std::shared_ptr<Node> node, bool writable)
      : node_(std::move(node)), writable_(writable) {}
  std::size_t read_at(std::uint64_t offset, void* buf, std::size_t n) override {
    const auto& d = node_->data;
    if (offset >= d.size()) return 0;
    std::size_t k = std::min<std::uint64_t>(n, d.size() - offset);
    std::memcpy(buf, d.data() + offset, k);
    return k;
  }
  void write_at(std::uint64_t offset, const void* buf, std::size_t n) override {
    if (!writable_) throw jet::Error(jet::ErrorCode::kReadOnly, "read-only");
    // A file the fuzzer could make the engine grow without bound.
    if (offset + n > kMaxFile) throw jet::Error(jet::ErrorCode::kIoError, "disk full");
    auto& d = node_->data;
    if (d.size() < offset + n) d.resize(offset + n);
    std::memcpy(d.data() + offset, buf, n);
    ++node_->mtime;
  }
  void sync() override {}
  std::uint64_t size() override { return node_->data.size(); }
  void truncate(std::uint64_t size) override {
    if (size > kMaxFile) throw jet::Error(jet::ErrorCode::kIoError, "disk full");
    node_->data.resize(size);
    ++node_->mtime;
  }
  bool try_lock(std::uint64_t, jet::LockKind) override { return true; }
  void unlock(std::uint64_t) override {}
  jet::FileStamp stamp() override {
    return jet::FileStamp{1,
                          reinterpret_cast<std::uintptr_t>(node_.get()),
                          node_->data.size(),
                          node_->mtime,
                          node_->mtime,
                          1};
  }
  void advance_mtime(std::int64_t after_ns) override {
    if (node_->mtime <= after_ns) node_->mtime = after_ns + 1;
  }

  static constexpr std::uint64_t kMaxFile = 64u << 20;

 private:
  std::shared_ptr<Node> node_;
  bool writable_;
};

class MemEnv final : public jet::Env {
 public:
  std::unique_ptr<jet::File> open(const std::string& path, jet::OpenMode mode) override {
    auto it = files_.find(path);
    if (mode == jet::OpenMode::kCreate) {
      auto node = std::make_shared<Node>();
      files_[path] = node;
      return std::make_unique<MemFile>(node, true);
    }
    if (it == files_.end()) throw jet::Error(jet::ErrorCode::kFileMissing, "missing: " + path);
    return std::make_unique<MemFile>(it->second, mode == jet::OpenMode::kReadWrite);
  }
  bool exists(const std::string& path) override { return files_.count(path) != 0; }
  void remove(const std::string& path) override { files_.erase(path); }
  void rename(const std::string& from, const std::string& to) override {
    auto it = files_.find(from);
    if (it == files_.end()) throw jet::Error(jet::ErrorCode::kFileMissing, "missing: " + from);
    auto node = it->second;
    files_.erase(it);
    files_[to] = node;
  }
  void sync_dir(const std::string&) override {}

  void put(const std::string& path, const std::uint8_t* data, std::size_t size) {
    auto node = std::make_shared<Node>();
    node->data.assign(data, data + size);
    files_[path] = node;
  }

 private:
  std::map<std::string, std::shared_ptr<Node>> files_;
};

constexpr const char* kPath = "/fuzz/input.mdb";

// Steering bytes; zero means the default (every step, first user table).
struct Plan {
  std::uint8_t table = 0;
  std::uint8_t skip = 0;  // bit set: leave that step out
  std::uint8_t memo = 0;
  std::uint8_t row = 0;
};

enum Step : std::uint8_t {
  kAdd = 1,
  kEdit = 2,
  kDelete = 4,
  kCreate = 8,
  kDrop = 16,
  kTrans = 32,  // the row changes inside BeginTrans/CommitTrans
  kAhead = 64,  // ...whose pages go to the file after every change
};

std::string memo_text(std::size_t n, char seed) {
  std::string s(n, 'a');
  for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>('a' + (i * 7 + seed) % 26);
  // Text that cannot be stored compressed, at the start of the value.
  if (n >= 4) s.replace(0, 2, "\xC3\xA9");
  return s;
}

void read_all(jet::Database& db) {
  auto names = db.TableDefs().names();
  int tables = 0;
  for (const auto& name : names) {
    if (++tables > 64) break;
    try {
      auto rs = db.OpenRecordset(name);
      rs->RecordCount();
      rs->MoveFirst();
      for (int row = 0; row < 2000 && !rs->EOF_(); ++row) {
        for (std::size_t i = 0; i < rs->columns().size(); ++i) {
          rs->Fields(static_cast<int>(i)).Value();
        }
        rs->MoveNext();
      }
    } catch (const jet::Error&) {
    }
  }
}

// Sets a value fitting each field's type on the open record.
void fill(jet::Recordset& rs, const Plan& plan, char seed) {
  static const std::size_t kMemoSizes[] = {0, 40, 1000, 2100, 4500, 9000};
  std::size_t memo = kMemoSizes[(plan.memo + seed) % 6];
  int set = 0;
  for (const auto& c : rs.columns()) {
    if (++set > 40) break;
    try {
      switch (c.type) {
        case jet::ColumnType::kText:
          rs.Fields(c.position)
              .SetValue(memo_text(std::min<std::size_t>(c.max_chars, 3 + seed % 20), seed));
          break;
        case jet::ColumnType::kMemo:
          rs.Fields(c.position).SetValue(memo_text(memo, seed));
          break;
        case jet::ColumnType::kLong:
        case jet::ColumnType::kInteger:
        case jet::ColumnType::kByte:
          rs.Fields(c.position).SetValue(std::to_string(7 + seed));
          break;
        case jet::ColumnType::kBoolean:
          rs.Fields(c.position).SetValue("1");
          break;
        default:
          break;
      }
    } catch (const jet::Error&) {
    }
  }
}

bool run_changes(jet::Database& db, const Plan& plan) {
  bool changed = false;
  auto names = db.TableDefs().names();
  if (names.empty()) return false;
  std::string table;
  if (plan.table == 0) {
    for (const auto& n : names) {
      if (n.rfind("MSys", 0) != 0) {
        table = n;
        break;
      }
    }
    if (table.empty()) table = names.front();
  } else {
    table = names[plan.table % names.size()];
  }
  bool trans = plan.skip & kTrans;
  try {
    auto rs = db.OpenRecordset(table);
    if (trans && (plan.skip & kAhead)) db.SetTransactionMemory(1);
    if (trans) db.BeginTrans();
    if (!(plan.skip & kAdd)) {
      try {
        rs->AddNew();
        fill(*rs, plan, 0);
        rs->Update();
        changed = true;
      } catch (const jet::Error&) {
      }
    }
    if (!(plan.skip & kEdit)) {
      try {
        rs->MoveFirst();
        rs->Edit();
        fill(*rs, plan, 3);
        rs->Update();
        changed = true;
      } catch (const jet::Error&) {
      }
    }
    if (!(plan.skip & kDelete)) {
      try {
        rs->MoveFirst();
        for (int i = 0; i < plan.row % 8 && !rs->EOF_(); ++i) rs->MoveNext();
        if (!rs->EOF_()) {
          rs->Delete();
          changed = true;
        }
      } catch (const jet::Error&) {
      }
    }
    if (trans) {
      try {
        db.CommitTrans();
      } catch (const jet::Error&) {
        changed = false;
      }
    }
  } catch (const jet::Error&) {
  }
  const std::string fresh = "FuzzCategory";
  if (!(plan.skip & kCreate)) {
    try {
      jet::TableDef def = db.CreateTableDef(fresh);
      def.Fields().Append(def.CreateField("Name", jet::ColumnType::kText, 50));
      def.Fields().Append(def.CreateField("Author", jet::ColumnType::kText));
      def.Fields().Append(def.CreateField("Notes", jet::ColumnType::kMemo));
      def.Fields().Append(def.CreateField("Body", jet::ColumnType::kMemo));
      db.TableDefs().Append(def);
      changed = true;
      auto rs = db.OpenRecordset(fresh);
      rs->AddNew();
      fill(*rs, plan, 5);
      rs->Update();
      rs->Close();
    } catch (const jet::Error&) {
    }
  }
  if (!(plan.skip & kDrop)) {
    try {
      db.TableDefs().Delete(fresh);
      changed = true;
    } catch (const jet::Error&) {
    }
  }
  return changed;
}

std::optional<jet::CheckReport> check(MemEnv& env, const std::string& password) {
  try {
    return jet::check_database(kPath, password, &env);
  } catch (const jet::Error&) {
    return std::nullopt;
  }
}

// Whether a problem names a page numbered `first` or later.
bool names_page_from(const std::string& problem, std::uint32_t first) {
  for (std::size_t at = problem.find("page "); at != std::string::npos;
       at = problem.find("page ", at + 5)) {
    std::size_t i = at + 5;
    std::uint64_t n = 0;
    bool digits = false;
    while (i < problem.size() && problem[i] >= '0' && problem[i] <= '9' && n < (1u << 31)) {
      n = n * 10 + static_cast<unsigned>(problem[i++] - '0');
      digits = true;
    }
    if (digits && n >= first) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Plan plan;
  std::size_t tail = size % 512;
  if (tail > 0 && tail < 16 && size > tail) {
    const std::uint8_t* c = data + size - tail;
    plan.table = c[0];
    if (tail > 1) plan.skip = c[1];
    if (tail > 2) plan.memo = c[2];
    if (tail > 3) plan.row = c[3];
    size -= tail;
  }
  MemEnv env;
  env.put(kPath, data, size);

  std::string password;
  std::unique_ptr<jet::Database> db;
  for (const char* pwd : {"", "password"}) {
    try {
      db = jet::OpenDatabase(kPath, false, false, std::string(";Pwd=") + pwd, &env);
      password = pwd;
      break;
    } catch (const jet::Error&) {
    }
  }
  if (!db) return 0;
  db.reset();
  auto before = check(env, password);
  bool sound_before = before && before->sound();
  try {
    db = jet::OpenDatabase(kPath, false, false, ";Pwd=" + password, &env);
  } catch (const jet::Error&) {
    return 0;
  }

  bool changed = false;
  try {
    changed = run_changes(*db, plan);
  } catch (const jet::Error&) {
  }
  db.reset();
  if (!changed) return 0;

  try {
    auto again = jet::OpenDatabase(kPath, false, true, ";Pwd=" + password, &env);
    read_all(*again);
  } catch (const jet::Error&) {
  }
  // The check after must find no problem the check before did not. On a
  // damaged file the checker words one fault differently once the file
  // changes around it: there, problems naming a page the change appended
  // (references past the old end were broken before) are left out, and new
  // problems may stand in for as many that went away.
  if (before) {
    auto after = check(env, password);
    std::vector<std::string> added;
    std::size_t gone = 0;
    if (after) {
      for (const auto& p : after->problems) {
        bool known = false;
        for (const auto& q : before->problems) known = known || q == p;
        if (known) continue;
        if (!sound_before && names_page_from(p, before->pages)) continue;
        added.push_back(p);
      }
      for (const auto& q : before->problems) {
        bool kept = false;
        for (const auto& p : after->problems) kept = kept || q == p;
        if (!kept) ++gone;
      }
      if (!sound_before && added.size() <= gone) added.clear();
    }
    if (!after || !added.empty()) {
      std::fprintf(stderr, "A change made the file worse (%zu problems before):\n",
                   before->problems.size());
      if (!after) std::fprintf(stderr, "  it no longer opens for the check\n");
      for (const auto& p : added) std::fprintf(stderr, "  %s\n", p.c_str());
      std::abort();
    }
  }
  return 0;
}
