#pragma once

// Shared test helpers: temporary folders, corpus files, running commands
// (never through a shell) and the two independent Jet readers.

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

namespace fs = std::filesystem;

// A fresh folder, removed with everything in it when the object goes away.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const fs::path& path() const { return path_; }
  fs::path operator/(const std::string& name) const { return path_ / name; }

 private:
  fs::path path_;
};

// The Access corpus: the folder SAVORIN_CORPUS names, else ../shared/corpus
// beside the clone. Inside a test a missing corpus skips the test with one
// line saying how to get it; under CI=true it fails the test instead, so a CI
// run cannot pass by skipping. A SAVORIN_CORPUS naming no folder always fails.
bool have_corpus();
fs::path corpus(const std::string& name);  // NAME in the corpus
// A writable copy of a corpus file in `dir`; returns its path.
fs::path copy_corpus(const std::string& name, const fs::path& dir);
// The program's folder of the build (savorin, savorin-db, Recipe.mdb, ...).
fs::path app_dir();
fs::path savorin_db();

struct RunResult {
  int exit_code = -1;  // -1 when killed by a signal
  std::string out;
  std::string err;
};
// Runs argv[0] with the arguments, searching PATH, standard input empty.
RunResult run(const std::vector<std::string>& argv, const std::string& stdin_text = "");
// Runs the build's savorin-db with the arguments.
RunResult run_savorin_db(const std::vector<std::string>& args, const std::string& stdin_text = "");

std::string read_file(const fs::path& path);
void write_file(const fs::path& path, const std::string& data);

// Where ../shared is looked for (tests of the lookup itself).
void set_shared_dir(const fs::path& dir);

// Jackcess's judge: jetjudge.jar in the folder SAVORIN_JACKCESS names, else in
// ../shared/jackcess. Missing, it skips or fails the calling test as corpus()
// does.
fs::path jetjudge_jar();

// mdbtools, when installed (tests fall back to ../shared/corpus/expected).
bool have_mdbtools();
// mdb-export FILE TABLE with default options, as text.
std::string mdb_export(const fs::path& file, const std::string& table);
// mdb-tables -S -1 FILE: one table per line.
std::vector<std::string> mdb_tables(const fs::path& file);

// mdb-reader through Node, when tests/oracle/node_modules is installed.
bool have_mdb_reader();
// JSON: {"tables":[...],"data":{"T":{"columns":[...],"rows":[{...}]}}} for the
// named tables (every user table when none is named).
std::string mdb_reader_json(const fs::path& file, const std::string& password = "",
                            const std::vector<std::string>& tables = {});

// A Java runtime, which jetjudge needs.
bool have_java();
// One judge's run on one file.
struct JudgeRun {
  fs::path file;
  RunResult result;
  bool passed() const { return result.exit_code == 0; }
};
// `jetjudge check FILE [PASSWORD]` of each file, several at once: a Java
// start costs about half a second. `passwords` is empty or one per file.
std::vector<JudgeRun> jetjudge_check(const std::vector<fs::path>& files,
                                     const std::vector<std::string>& passwords = {});
// `jetjudge write FILE TABLE [PASSWORD]` (Jackcess adds three rows, changes one
// and deletes one) of each (file, table), several at once.
std::vector<JudgeRun> jetjudge_write(const std::vector<std::pair<fs::path, std::string>>& targets,
                                     const std::vector<std::string>& passwords = {});

}  // namespace testing_support
