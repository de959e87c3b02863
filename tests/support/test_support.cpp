/*
 * Gives tests their temporary folders, the paths of test data kept elsewhere, and child processes
 * with their output captured. A request for the corpus or the jar goes through locate, which picks
 * the folder, and then need, which ends the running test if it is absent. The outside tools are
 * started through run; the wrappers that return a tool's output throw when it fails, while the
 * have_ checks just answer. The judge calls build one command for each file and run them in small
 * batches. The shared folder's path is state of the whole process, and lookups after
 * set_shared_dir use the new one.
 */
#include "tests/support/test_support.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <future>
#include <random>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace testing_support {

TempDir::TempDir() {
  std::random_device rd;
  for (int i = 0; i < 100; ++i) {
    fs::path p = fs::temp_directory_path() / ("savorin-test-" + std::to_string(rd()));
    // Returns false when the folder exists already, so a name in use by another process is passed
    // over and a new number tried.
    if (fs::create_directory(p)) {
      path_ = p;
      return;
    }
  }
  throw std::runtime_error("cannot make a temporary folder");
}

TempDir::~TempDir() {
  std::error_code ec;
  // With an error code given, a failed removal does not throw, which in a destructor would end the
  // program.
  fs::remove_all(path_, ec);
}

namespace {

// Test data kept outside the repository: a folder named by an environment
// variable, else one under ../shared beside the clone.
struct SharedData {
  const char* variable;
  const char* beside;  // under ../shared
  const char* what;
};

constexpr SharedData kCorpus{"SAVORIN_CORPUS", "corpus", "the Access corpus"};
constexpr SharedData kJackcess{"SAVORIN_JACKCESS", "jackcess", "Jackcess's jetjudge"};

bool under_ci() {
  const char* ci = std::getenv("CI");
  return ci && std::string(ci) == "true";
}

struct Found {
  fs::path folder;
  bool named = false;  // by the environment variable
};

fs::path& shared_dir() {
  static fs::path dir = SAVORIN_SHARED_DIR;
  return dir;
}

Found locate(const SharedData& data) {
  const char* named = std::getenv(data.variable);
  // A variable set to "" counts as not set. Whether the folder exists is not checked here but by
  // the callers.
  if (named && *named) return {fs::path(named), true};
  return {shared_dir() / data.beside, false};
}

// Ends the running test when `missing` (a path under the shared folder) is
// absent: skipped with one line saying how to get it, failed under CI=true or
// when the variable names no such file. Outside a test it returns, and the
// path fails where it is used.
void need(const SharedData& data, const Found& found, const fs::path& missing) {
  if (fs::exists(missing) || !testing::UnitTest::GetInstance()->current_test_info()) return;
  std::string line;
  bool fail = found.named || under_ci();
  if (found.named) {
    line = std::string(data.variable) + " names " + found.folder.string() + ", where " +
           missing.filename().string() + " is missing";
  } else {
    line = std::string(data.what) + " is missing: set " + data.variable +
           " to its folder or put it at " + found.folder.string() + " (see the README's Tests)";
    if (fail) line += "; under CI=true that fails the run";
  }
  const auto type = fail ? testing::TestPartResult::kFatalFailure : testing::TestPartResult::kSkip;
  // A skip or failure macro would return only from this function, and the test would go on with
  // the missing path. Recording the result and then throwing ends the test from any depth of
  // calls.
  GTEST_MESSAGE_AT_(__FILE__, __LINE__, line.c_str(), type);
  // gtest takes this exception as "already reported" and ends the test.
  throw testing::AssertionException(
      testing::TestPartResult(type, __FILE__, __LINE__, line.c_str()));
}

}  // namespace

void set_shared_dir(const fs::path& dir) {
  shared_dir() = dir;
}

bool have_corpus() {
  return fs::is_directory(locate(kCorpus).folder);
}

fs::path corpus(const std::string& name) {
  const Found found = locate(kCorpus);
  // Only the folder is checked, so a wrong file name shows up where the path is used.
  need(kCorpus, found, found.folder);
  return found.folder / name;
}

fs::path jetjudge_jar() {
  const Found found = locate(kJackcess);
  const fs::path jar = found.folder / "jetjudge.jar";
  need(kJackcess, found, jar);
  return jar;
}

fs::path copy_corpus(const std::string& name, const fs::path& dir) {
  fs::path to = dir / name;
  fs::copy_file(corpus(name), to, fs::copy_options::overwrite_existing);
  // The copy takes over the permissions of its source, so a test could not write to one made from
  // a read-only file.
  fs::permissions(to, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
  return to;
}

fs::path app_dir() {
  return fs::path(SAVORIN_APP_DIR);
}
fs::path savorin_db() {
  return app_dir() / "savorin-db";
}

// Writes the input and reads both outputs in one loop, so that neither side waits for ever on a
// full pipe. The exit code is the program's own, -1 if a signal ended it, or 127 if it could not
// be started.
RunResult run(const std::vector<std::string>& argv, const std::string& stdin_text) {
  int in[2], out[2], err[2];
  // Close-on-exec, so that a child another thread starts meanwhile holds no end.
  if (pipe2(in, O_CLOEXEC) || pipe2(out, O_CLOEXEC) || pipe2(err, O_CLOEXEC))
    throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  // dup2 copies without the close-on-exec flag, so 0, 1 and 2 stay open in the child while the
  // original ends are closed.
  posix_spawn_file_actions_adddup2(&fa, in[0], 0);
  posix_spawn_file_actions_adddup2(&fa, out[1], 1);
  posix_spawn_file_actions_adddup2(&fa, err[1], 2);
  for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]})
    posix_spawn_file_actions_addclose(&fa, fd);
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid;
  int rc = posix_spawnp(&pid, args[0], &fa, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  // The parent gives up the child's ends. If it kept out[1] or err[1], read would not see the end
  // of that output and the loop below would not finish.
  close(in[0]);
  close(out[1]);
  close(err[1]);
  RunResult r;
  if (rc != 0) {
    close(in[1]);
    close(out[0]);
    close(err[0]);
    r.err = "cannot start " + argv[0];
    r.exit_code = 127;
    return r;
  }
  std::size_t written = 0;
  // A blocking write of a long text could stop here while the child waits for its output to be
  // read.
  fcntl(in[1], F_SETFL, O_NONBLOCK);
  // Without input the pipe is closed at once, so a child that reads stdin gets its end.
  if (stdin_text.empty()) {
    close(in[1]);
    in[1] = -1;
  }
  pollfd fds[3] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}, {in[1], POLLOUT, 0}};
  int open_outputs = 2;
  char buf[65536];
  while (open_outputs > 0) {
    int n = poll(fds, in[1] >= 0 ? 3 : 2, -1);
    if (n < 0) break;
    for (int i = 0; i < 2; ++i) {
      // After the last writer closes, POLLHUP can come without POLLIN; read then returns 0 and the
      // output is closed.
      if (fds[i].fd >= 0 && (fds[i].revents & (POLLIN | POLLHUP))) {
        ssize_t got = read(fds[i].fd, buf, sizeof buf);
        if (got <= 0) {
          close(fds[i].fd);
          fds[i].fd = -1;
          --open_outputs;
        } else {
          (i == 0 ? r.out : r.err).append(buf, static_cast<std::size_t>(got));
        }
      }
    }
    if (in[1] >= 0 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP))) {
      ssize_t put = write(in[1], stdin_text.data() + written, stdin_text.size() - written);
      if (put > 0) written += static_cast<std::size_t>(put);
      if (put < 0 || written == stdin_text.size()) {
        close(in[1]);
        in[1] = -1;
      }
    }
  }
  if (in[1] >= 0) close(in[1]);
  int status = 0;
  waitpid(pid, &status, 0);
  r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

RunResult run_savorin_db(const std::vector<std::string>& args, const std::string& stdin_text) {
  std::vector<std::string> argv{savorin_db().string()};
  argv.insert(argv.end(), args.begin(), args.end());
  return run(argv, stdin_text);
}

std::string read_file(const fs::path& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

void write_file(const fs::path& path, const std::string& data) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  if (!f) throw std::runtime_error("cannot write " + path.string());
  f << data;
}

bool have_mdbtools() {
  // 127 is what run gives when the program cannot be started, so another exit code counts as
  // installed.
  return run({"mdb-ver", "-M"}).exit_code != 127;
}

std::string mdb_export(const fs::path& file, const std::string& table) {
  RunResult r = run({"mdb-export", file.string(), table});
  if (r.exit_code != 0) throw std::runtime_error("mdb-export failed: " + r.err);
  return r.out;
}

std::vector<std::string> mdb_tables(const fs::path& file) {
  RunResult r = run({"mdb-tables", "-S", "-1", file.string()});
  if (r.exit_code != 0) throw std::runtime_error("mdb-tables failed: " + r.err);
  std::vector<std::string> names;
  std::istringstream in(r.out);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) names.push_back(line);
  return names;
}

static fs::path oracle_dir() {
  return fs::path(SAVORIN_ORACLE_DIR);
}

bool have_mdb_reader() {
  return fs::exists(oracle_dir() / "node_modules" / "mdb-reader") &&
         run({"node", "--version"}).exit_code == 0;
}

std::string mdb_reader_json(const fs::path& file, const std::string& password,
                            const std::vector<std::string>& tables) {
  // The password goes in even when empty, so the table names keep their place after it.
  std::vector<std::string> argv = {"node", (oracle_dir() / "mdb_reader_dump.mjs").string(),
                                   file.string(), password};
  argv.insert(argv.end(), tables.begin(), tables.end());
  RunResult r = run(argv);
  if (r.exit_code != 0) throw std::runtime_error("mdb-reader failed: " + r.err);
  return r.out;
}

bool have_java() {
  return run({"java", "-version"}).exit_code == 0;
}

// Runs each command line, a few at a time.
static std::vector<RunResult> run_all(const std::vector<std::vector<std::string>>& commands) {
  std::vector<RunResult> out(commands.size());
  // hardware_concurrency may give 0 when the number is unknown; the clamp makes that 2, and turns
  // 16 into 4.
  const std::size_t width = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 2, 4);
  // Ten commands at a width of 4 run as 4, 4 and 2, and a batch is waited for in full before the
  // next starts. The results keep the order of the commands.
  for (std::size_t start = 0; start < commands.size(); start += width) {
    std::vector<std::future<RunResult>> batch;
    for (std::size_t i = start; i < std::min(start + width, commands.size()); ++i)
      batch.push_back(std::async(std::launch::async, [&commands, i] { return run(commands[i]); }));
    for (std::size_t i = 0; i < batch.size(); ++i) out[start + i] = batch[i].get();
  }
  return out;
}

static std::vector<JudgeRun> judge(const std::vector<fs::path>& files,
                                   std::vector<std::vector<std::string>> commands,
                                   const std::vector<std::string>& passwords) {
  // Passwords go with files by position, and the list may be shorter. With three files and {"",
  // "x"}, only the second command gets another argument.
  for (std::size_t i = 0; i < commands.size() && i < passwords.size(); ++i)
    if (!passwords[i].empty()) commands[i].push_back(passwords[i]);
  std::vector<RunResult> results = run_all(commands);
  std::vector<JudgeRun> out;
  for (std::size_t i = 0; i < files.size(); ++i) out.push_back({files[i], std::move(results[i])});
  return out;
}

std::vector<JudgeRun> jetjudge_check(const std::vector<fs::path>& files,
                                     const std::vector<std::string>& passwords) {
  std::vector<std::vector<std::string>> commands;
  // jetjudge_jar is called here, on the caller's own thread, so a missing jar ends the test before
  // a java process is started.
  for (const auto& f : files)
    commands.push_back({"java", "-jar", jetjudge_jar().string(), "check", f.string()});
  return judge(files, std::move(commands), passwords);
}

std::vector<JudgeRun> jetjudge_write(const std::vector<std::pair<fs::path, std::string>>& targets,
                                     const std::vector<std::string>& passwords) {
  std::vector<fs::path> files;
  std::vector<std::vector<std::string>> commands;
  for (const auto& [f, table] : targets) {
    files.push_back(f);
    commands.push_back({"java", "-jar", jetjudge_jar().string(), "write", f.string(), table});
  }
  return judge(files, std::move(commands), passwords);
}

}  // namespace testing_support
