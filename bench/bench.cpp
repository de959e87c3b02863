// Measures the engine and the recipe store on one database file, beside
// peers doing the same work, and prints one "name: value" line per figure:
//
//   savorin-bench figures FILE LABEL --savorin-db PATH [--reps N] [--password P]
//   savorin-bench peak FILE [--password P]      (fills the tree once, prints its peak
//                                                resident memory in kB)
//   savorin-bench process FILE LABEL --savorin-db PATH [--reps N] [--password P]
//                                               (savorin-db tables against mdb-tables,
//                                                per process)
//   savorin-bench kept-path FILE                (where FILE's kept search index lives)
//
// Like for like, in pairs run in every round, each side once untimed and
// then a, b, b, a: savorin-db's export of every category in one call against
// a raw read of the whole file (cat) and against mdb-export of every
// category; savorin-db's export run once per category, as mdb-export is,
// against mdb-export; savorin-db find in a new process, with its kept index,
// on a book never searched, and on a copy of the book where another process
// has just changed one recipe, against the raw read; and, as the window
// does after its own change of one recipe, the index read again in this
// process from the one held, against the raw read. Each figure is the
// median over the rounds, each ratio the median of the per-round ratios.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bench/names_scan.h"
#include "store/jet/database.h"
#include "store/recipe_bas.h"
#include "store/search/index_reader.h"
#include "store/search/kept_index.h"
#include "store/view.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Holds what the tree would show.
class CountingView : public savorin::RecipeView {
 public:
  void tree_bind_images() override {}
  void tree_show(std::shared_ptr<const savorin::TreeContent> shown) override {
    tree = std::move(shown);
  }
  void tree_ensure_visible(savorin::TreeNode) override {}
  std::size_t nodes() const {
    if (!tree || !tree->has_root) return 0;
    std::size_t n = 1 + tree->categories.size();
    if (tree->with_recipes)
      for (const auto& c : tree->categories) n += c->recipes.size();
    return n;
  }
  std::string field_text(int index) const override { return fields[index]; }
  void set_field_text(int index, const std::string& text) override { fields[index] = text; }
  void set_fields_locked(bool) override {}

  std::shared_ptr<const savorin::TreeContent> tree;
  std::string fields[4];
};

class SilentDialogs : public savorin::Dialogs {
 public:
  int msg_box(const std::string&, int, const std::string&) override { return savorin::kOk; }
  std::string input_box(const std::string&, const std::string&) override { return ""; }
};

double ms_since(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct ChildResult {
  int exit_code = -1;
  double ms = 0;
  long maxrss_kb = 0;
  double cpu_ms = 0;  // user and system time
  long page_faults = 0;
  std::string out;
};

// Runs argv (searching PATH) with stdout captured when `capture`, else to
// /dev/null; stderr to /dev/null.
ChildResult spawn(const std::vector<std::string>& argv, bool capture = false) {
  ChildResult r;
  int pipefd[2] = {-1, -1};
  if (capture && pipe(pipefd) != 0) return r;
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  if (capture) {
    posix_spawn_file_actions_adddup2(&fa, pipefd[1], 1);
    posix_spawn_file_actions_addclose(&fa, pipefd[0]);
    posix_spawn_file_actions_addclose(&fa, pipefd[1]);
  } else {
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  }
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid;
  const auto t0 = Clock::now();
  const int rc = posix_spawnp(&pid, args[0], &fa, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  if (capture) close(pipefd[1]);
  if (rc != 0) {
    if (capture) close(pipefd[0]);
    r.exit_code = 127;
    return r;
  }
  if (capture) {
    char buf[4096];
    ssize_t n;
    while ((n = read(pipefd[0], buf, sizeof buf)) > 0) r.out.append(buf, static_cast<size_t>(n));
    close(pipefd[0]);
  }
  int status = 0;
  struct rusage ru {};
  wait4(pid, &status, 0, &ru);
  r.ms = ms_since(t0);
  r.maxrss_kb = ru.ru_maxrss;
  r.cpu_ms = (ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) * 1e3 +
             (ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e3;
  r.page_faults = ru.ru_minflt + ru.ru_majflt;
  r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

std::string connect(const std::string& password) {
  return ";Pwd=" + password;
}

std::vector<std::string> categories(const std::string& file, const std::string& password) {
  auto db = jet::OpenDatabase(file, false, true, connect(password));
  std::vector<std::string> out;
  for (const std::string& t : db->TableDefs().names())
    if (!savorin::is_skipped_table(t)) out.push_back(t);
  return out;
}

// Writes a fresh copy out, so that the first durable change measured does
// not pay for the whole copy reaching the disk.
void sync_file(const fs::path& file) {
  const int fd = open(file.c_str(), O_RDONLY);
  if (fd >= 0) {
    fsync(fd);
    close(fd);
  }
}

// A field of /proc/self/status in kB: the peak resident memory of this
// process (VmHWM), or what it holds now (VmRSS).
long status_kb(const char* field = "VmHWM:") {
  FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return 0;
  char line[256];
  long kb = 0;
  const std::size_t n = std::strlen(field);
  while (std::fgets(line, sizeof line, f)) {
    if (std::strncmp(line, field, n) == 0) kb = std::strtol(line + n, nullptr, 10);
  }
  std::fclose(f);
  return kb;
}
long peak_rss_kb() {
  return status_kb();
}

// Starts the peak over from what the process holds now (Linux).
void reset_peak_rss() {
  if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
    std::fputs("5", f);
    std::fclose(f);
  }
}

class Printer {
 public:
  explicit Printer(std::string label) : label_(std::move(label)) {}
  void figure(const std::string& name, double value, const char* unit) const {
    std::printf("%s_%s_%s: %.3f\n", name.c_str(), label_.c_str(), unit, value);
  }
  void na(const std::string& name) const {
    std::printf("%s_%s: n/a\n", name.c_str(), label_.c_str());
  }

 private:
  std::string label_;
};

// A word in about one recipe in a hundred of the generated collections, so
// that printing the matches costs little beside finding them.
constexpr const char* kFindWord = "zoe pilaf";

struct Options {
  std::string mode, file, label = "file", password, savorin_db = "savorin-db";
  int reps = 5;
};

int figures(const Options& o) {
  const Printer p(o.label);
  const std::vector<std::string> cats = categories(o.file, o.password);
  const bool have_mdbtools = spawn({"mdb-ver", "-M"}).exit_code == 0;

  std::vector<std::string> export_all = {o.savorin_db, "export", o.file};
  export_all.insert(export_all.end(), cats.begin(), cats.end());
  export_all.insert(export_all.end(), {"--password", o.password});

  // The same bytes as mdb-export, and the pages a names-only scan needs.
  if (have_mdbtools) {
    std::string theirs;
    // Several tables come each after a line naming it, which mdb-export does not write.
    for (const std::string& c : cats) {
      if (cats.size() > 1) theirs += "[" + c + "]\n";
      theirs += spawn({"mdb-export", o.file, c}, true).out;
    }
    p.figure("export_identical", spawn(export_all, true).out == theirs ? 1 : 0, "bool");
  }

  std::map<std::string, std::vector<double>> t;
  long names = 0;
  bool failed = false;
  auto run = [&](const std::vector<std::string>& argv) {
    const ChildResult r = spawn(argv);
    failed = failed || r.exit_code != 0;
    return r.ms;
  };
  auto raw_file = [&] { return spawn({"cat", o.file}).ms; };
  auto export_one_call = [&] { return run(export_all); };
  // savorin-db run once per table, as mdb-export is.
  auto export_each = [&] {
    double ms = 0;
    for (const std::string& c : cats)
      ms += run({o.savorin_db, "export", o.file, c, "--password", o.password});
    return ms;
  };
  auto mdb_export = [&] {
    double ms = 0;
    for (const std::string& c : cats) ms += spawn({"mdb-export", o.file, c}).ms;
    return ms;
  };
  // Find in a new process: with the index kept from the run before, and on
  // a book never searched (its kept index removed first, untimed).
  const fs::path kept = savorin::search::kept_index_path(o.file);
  const std::vector<std::string> find = {o.savorin_db, "find",       o.file,
                                         kFindWord,    "--password", o.password};
  auto find_kept = [&] { return run(find); };
  auto find_fresh = [&] {
    fs::remove(kept);
    return run(find);
  };
  // On a copy, one recipe's author changed (untimed) before each find.
  const fs::path changed_book =
      fs::path(o.file).parent_path() / ("changed-" + o.label) / "Recipe.mdb";
  fs::create_directories(changed_book.parent_path());
  fs::copy_file(o.file, changed_book, fs::copy_options::overwrite_existing);
  fs::remove(savorin::search::kept_index_path(changed_book.string()));
  std::vector<std::string> find_changed_argv = find;
  find_changed_argv[2] = changed_book.string();
  run(find_changed_argv);
  int changes = 0;
  // A new author for the copy's first recipe; the marks of that change.
  auto change_one = [&] {
    auto db = jet::OpenDatabase(changed_book.string(), false, false, ";Pwd=" + o.password);
    auto rs = db->OpenRecordset(cats.front());
    rs->MoveFirst();
    rs->Edit();
    rs->Fields(1).SetValue("Changed " + std::to_string(++changes));
    rs->Update();
    rs.reset();
    return *db->LastChange();
  };
  auto find_changed = [&] {
    change_one();
    return run(find_changed_argv);
  };
  // The window's way: its own change, then the held index brought up to date.
  savorin::search::ReadOptions own;
  own.connect = ";Pwd=" + o.password;
  own.kept = true;
  own.base = savorin::search::read_index(changed_book.string(), own);
  std::vector<double> own_growth;
  auto own_change = [&] {
    const auto marks = change_one();
    own.own_changes = {{cats.front(), marks.before, marks.after}};
    // What the update takes beside what is held: peak over resident before.
    reset_peak_rss();
    const long before = status_kb("VmRSS:");
    const auto t0 = Clock::now();
    own.base = savorin::search::read_index(changed_book.string(), own);
    const double ms = ms_since(t0);
    own_growth.push_back(static_cast<double>(peak_rss_kb() - before) / 1024.0);
    return ms;
  };
  // One pair of figures: each side once untimed (so that neither pays alone
  // for what ran before), then a, b, b, a: whichever runs second finds the
  // file in the processor's caches, and the order must not decide the ratio.
  auto pair = [&](const char* a_name, const std::function<double()>& a, const char* b_name,
                  const std::function<double()>& b) {
    a();
    b();
    double x = a(), y = b();
    y += b();
    x += a();
    t[a_name].push_back(x / 2);
    t[b_name].push_back(y / 2);
    t[std::string("ratio_") + a_name + "_" + b_name].push_back(x / y);
  };
  for (int r = 0; r < o.reps; ++r) {
    pair("export_all", export_one_call, "raw_file", raw_file);
    if (have_mdbtools) {
      pair("mdb_export", mdb_export, "export_all", export_one_call);
      pair("mdb_export", mdb_export, "export_each", export_each);
    }
    pair("find_kept", find_kept, "raw_file", raw_file);
    pair("find_fresh", find_fresh, "raw_file", raw_file);
    pair("find_changed", find_changed, "raw_file", raw_file);
    pair("own_change", own_change, "raw_file", raw_file);

    // The names-only scan, the tree fill's yardstick: once untimed, then twice.
    savorin_bench::names_only_scan(o.file, o.password);
    auto t0 = Clock::now();
    names = savorin_bench::names_only_scan(o.file, o.password).names;
    savorin_bench::names_only_scan(o.file, o.password);
    t["names_scan"].push_back(ms_since(t0) / 2);
  }
  own.base.reset();
  fs::remove_all(changed_book.parent_path());
  if (failed) {
    std::fprintf(stderr, "savorin-bench: a savorin-db command failed\n");
    return 1;
  }
  // A side in several pairs (the one-call export, the raw read) gives the
  // median over all of them; each ratio is of its own pair.
  p.figure("names_read", static_cast<double>(names), "count");
  p.figure("own_change_peak_growth", median(own_growth), "mb");
  p.figure("file_size", static_cast<double>(fs::file_size(o.file)) / 1024.0, "kb");
  for (const char* f : {"export_all", "export_each", "mdb_export", "raw_file", "find_kept",
                        "find_fresh", "find_changed", "own_change", "names_scan"}) {
    if (t.count(f))
      p.figure(f, median(t[f]), "ms");
    else
      p.na(f);
  }
  for (const char* f :
       {"ratio_export_all_raw_file", "ratio_mdb_export_export_all", "ratio_mdb_export_export_each",
        "ratio_find_kept_raw_file", "ratio_find_fresh_raw_file", "ratio_find_changed_raw_file",
        "ratio_own_change_raw_file"}) {
    if (t.count(f))
      p.figure(f, median(t[f]), "x");
    else
      p.na(f);
  }

  // The store on a copy: fill, show, and each change with its refill.
  const fs::path work = fs::path(o.file).parent_path() / ("work-" + o.label);
  fs::create_directories(work);
  fs::copy_file(o.file, work / "Recipe.mdb", fs::copy_options::overwrite_existing);
  sync_file(work / "Recipe.mdb");
  CountingView view;
  SilentDialogs dialogs;
  savorin::RecipeBas store(view, dialogs);
  store.set_password(o.password);
  store.Form_Load(work.string());
  if (!view.tree || view.tree->categories.empty()) {
    std::fprintf(stderr, "savorin-bench: the store could not fill the tree\n");
    return 1;
  }
  const std::string last_cat = cats.back();
  std::string last_name;
  {
    auto db = jet::OpenDatabase((work / "Recipe.mdb").string(), false, true, connect(o.password));
    auto rs = db->OpenRecordset(last_cat);
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext())
      last_name = savorin::trim_spaces(rs->Fields(0).Value().value_or(""));
  }

  std::map<std::string, std::vector<double>> s;
  const std::string added = "Benchmark Soufflé au Fromage";
  for (int r = 0; r < o.reps; ++r) {
    // A store of its own reads every table; a long-lived one reads again only
    // what it does not know.
    {
      CountingView fresh_view;
      savorin::RecipeBas fresh(fresh_view, dialogs);
      fresh.set_password(o.password);
      auto t0 = Clock::now();
      fresh.Form_Load(work.string());
      const double fill = ms_since(t0);
      s["store_fill_tree"].push_back(fill);
      t0 = Clock::now();
      savorin_bench::names_only_scan(o.file, o.password);
      s["ratio_store_fill_names_scan"].push_back(fill / ms_since(t0));
    }
    auto t0 = Clock::now();
    store.show_recipe(last_cat, last_name);
    s["show_recipe"].push_back(ms_since(t0));
    store.close_db();

    view.fields[0] = added;
    view.fields[1] = "Bench Author";
    view.fields[2] = std::string(400, 'i');
    view.fields[3] = std::string(1500, 'j');
    t0 = Clock::now();
    store.add_recipe(last_cat);
    store.fill_tree();
    s["add_with_refill"].push_back(ms_since(t0));

    view.fields[0] = added;
    view.fields[3] = std::string(1600, 'k');
    t0 = Clock::now();
    store.update_recipe(last_cat, added);
    s["update_with_refill"].push_back(ms_since(t0));

    t0 = Clock::now();
    store.delete_recipe(last_cat, added);
    s["delete_with_refill"].push_back(ms_since(t0));
  }
  const double fill = median(s["store_fill_tree"]);
  for (const char* f : {"store_fill_tree", "show_recipe", "add_with_refill", "update_with_refill",
                        "delete_with_refill"})
    p.figure(f, median(s[f]), "ms");
  for (const char* f : {"add_with_refill", "update_with_refill", "delete_with_refill"})
    p.figure(std::string("ratio_") + f + "_fill", median(s[f]) / fill, "x");
  p.figure("ratio_store_fill_names_scan", median(s["ratio_store_fill_names_scan"]), "x");
  p.figure("tree_nodes", static_cast<double>(view.nodes()), "count");
  fs::remove_all(work);

  // Peak memory of one process that opens the file and fills the tree, as
  // it reports it itself.
  std::vector<double> rss;
  for (int r = 0; r < std::min(o.reps, 3); ++r) {
    ChildResult c = spawn(
        {fs::read_symlink("/proc/self/exe").string(), "peak", o.file, "--password", o.password},
        true);
    if (c.exit_code == 0) rss.push_back(std::strtod(c.out.c_str(), nullptr));
  }
  if (rss.empty())
    p.na("peak_rss");
  else
    p.figure("peak_rss", median(rss) / 1024.0, "mb");
  return 0;
}

int peak(const Options& o) {
  const fs::path dir = fs::path(o.file).parent_path();
  CountingView view;
  SilentDialogs dialogs;
  savorin::RecipeBas store(view, dialogs);
  store.set_password(o.password);
  // The store opens "<folder>/Recipe"; point it at the file through a link
  // when the file has another name.
  fs::path folder = dir;
  if (fs::path(o.file).filename() != "Recipe.mdb") {
    folder = dir / ("peak-" + std::to_string(getpid()));
    fs::create_directories(folder);
    fs::create_symlink(fs::absolute(o.file), folder / "Recipe.mdb");
  }
  store.Form_Load(folder.string());
  if (folder != dir) fs::remove_all(folder);
  std::printf("%ld\n", peak_rss_kb());
  return view.nodes() == 0 ? 1 : 0;
}

// One process's cost, savorin-db tables against mdb-tables on the same
// (small) file: each side once untimed, then rounds of a, b, b, a; wall
// time, processor time and page faults of each, medians over the rounds.
int process(const Options& o) {
  const Printer p(o.label);
  const std::vector<std::string> ours = {o.savorin_db, "tables", o.file, "--password", o.password};
  const std::vector<std::string> theirs = {"mdb-tables", o.file};
  if (spawn(theirs).exit_code != 0) {
    p.na("tables_cpu");
    return 0;
  }
  std::map<std::string, std::vector<double>> t;
  auto add = [&](const char* side, const ChildResult& r) {
    t[std::string(side) + "_ms"].push_back(r.ms);
    t[std::string(side) + "_cpu"].push_back(r.cpu_ms);
    t[std::string(side) + "_faults"].push_back(static_cast<double>(r.page_faults));
  };
  spawn(ours);
  spawn(theirs);
  const int rounds = 25 * o.reps;
  for (int r = 0; r < rounds; ++r) {
    const ChildResult a1 = spawn(ours), b1 = spawn(theirs), b2 = spawn(theirs), a2 = spawn(ours);
    if (a1.exit_code != 0 || a2.exit_code != 0) {
      std::fprintf(stderr, "savorin-bench: savorin-db tables failed\n");
      return 1;
    }
    add("tables", a1);
    add("tables", a2);
    add("mdb_tables", b1);
    add("mdb_tables", b2);
    t["ratio"].push_back((a1.cpu_ms + a2.cpu_ms) / (b1.cpu_ms + b2.cpu_ms));
  }
  for (const char* side : {"tables", "mdb_tables"}) {
    p.figure(std::string(side) + "_process", median(t[std::string(side) + "_ms"]), "ms");
    p.figure(std::string(side) + "_process_cpu", median(t[std::string(side) + "_cpu"]), "ms");
    p.figure(std::string(side) + "_process_faults", median(t[std::string(side) + "_faults"]),
             "count");
  }
  p.figure("ratio_tables_mdb_tables_cpu", median(t["ratio"]), "x");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  std::vector<std::string> pos;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (a == "--reps")
      o.reps = std::max(1, std::atoi(next().c_str()));
    else if (a == "--password")
      o.password = next();
    else if (a == "--savorin-db")
      o.savorin_db = next();
    else
      pos.push_back(a);
  }
  if (pos.size() < 2) {
    std::fprintf(stderr,
                 "usage: savorin-bench figures FILE LABEL --savorin-db PATH [--reps N] "
                 "[--password P] | peak FILE [--password P] | process FILE LABEL --savorin-db "
                 "PATH [--reps N] [--password P]\n");
    return 2;
  }
  o.mode = pos[0];
  o.file = fs::absolute(pos[1]).string();
  if (pos.size() > 2) o.label = pos[2];
  try {
    if (o.mode == "figures") return figures(o);
    if (o.mode == "peak") return peak(o);
    if (o.mode == "process") return process(o);
    if (o.mode == "kept-path") {
      std::printf("%s\n", savorin::search::kept_index_path(o.file).c_str());
      return 0;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "savorin-bench: %s\n", e.what());
    return 1;
  }
  return 2;
}
