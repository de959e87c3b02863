/*
 * Runs a Python child process from constructor to destructor. The constructor waits on a pipe for
 * the first line the child prints, its port number, so the address is known as soon as the object
 * exists. If the start fails the port stays 0, and callers must ask up() before they use url().
 */
#pragma once

// A local web server for tests: tests/net/page_server.py (see there for its
// pages) on a port of its own, for the life of the object.

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace recipe_io_test {

class LocalServer {
 public:
  LocalServer() {
    int out[2];
    if (pipe(out)) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    posix_spawn_file_actions_addclose(&fa, out[0]);
    posix_spawn_file_actions_addclose(&fa, out[1]);
    const std::string script =
        (std::filesystem::path(SAVORIN_SOURCE_DIR) / "tests/net/page_server.py").string();
    std::vector<char*> argv{const_cast<char*>("python3"), const_cast<char*>(script.c_str()),
                            nullptr};
    if (posix_spawnp(&pid_, "python3", &fa, nullptr, argv.data(), environ) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&fa);
    // The parent must drop its own write end: otherwise a child that dies before printing would
    // never bring the end of file that stops the loop below.
    close(out[1]);
    std::string line;
    char c;
    while (pid_ && read(out[0], &c, 1) == 1 && c != '\n') line += c;
    close(out[0]);
    port_ = line.empty() ? 0 : std::stoi(line);
  }
  ~LocalServer() {
    // With pid 0, kill() would signal the test's whole process group. The waitpid() after it reaps
    // the child.
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  bool up() const { return port_ > 0; }
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  pid_t pid_ = 0;
  int port_ = 0;
};

}  // namespace recipe_io_test
