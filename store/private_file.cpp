/*
 * Writes a file by way of a temporary neighbour and a rename, and reads one through a single
 * descriptor, so that the checks and the reads concern the same file. In a write each step runs
 * only if those before it succeeded, except the close. Failures come back as false or nullopt.
 */
#include "store/private_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "store/file_io.h"

namespace savorin {

namespace {

// Reads errno, so nothing may come between the failing call and this one. Returning false lets it
// stand at the end of an || chain.
bool failed(std::string* error, const char* what) {
  if (error) *error = std::string(what) + ": " + std::strerror(errno);
  return false;
}

// "Recipe" gives ".", "/a" gives "/" and "/a/b" gives "/a".
std::string folder_of(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

bool write_private_file(const std::string& path, std::string_view bytes, std::string* error) {
  // mkstemp makes a new file (O_EXCL: never an existing one or a link) of
  // mode 0600 under a name no one can guess beforehand.
  std::string temp = path + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return failed(error, "cannot create a file in its folder");
  bool ok = ::fchmod(fd, 0600) == 0 || failed(error, "cannot make it private");
  ok = ok && (write_all(fd, bytes.data(), bytes.size()) || failed(error, "cannot write"));
  ok = ok && (::fsync(fd) == 0 || failed(error, "cannot write"));
  // The close stands first so that the descriptor is released after an earlier failure too; `&&
  // ok` then keeps that failure.
  ok = (::close(fd) == 0 || failed(error, "cannot write")) && ok;
  ok = ok && (::rename(temp.c_str(), path.c_str()) == 0 || failed(error, "cannot put in place"));
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  // The rename itself lasts once the folder is synced.
  const int dir = ::open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

std::optional<std::string> read_private_file(const std::string& path, std::size_t max_bytes,
                                             std::string* error) {
  // O_NONBLOCK keeps the open from waiting on a FIFO without a writer, which the S_ISREG test then
  // turns away.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    failed(error, errno == ELOOP ? "it is a link" : "cannot open");
    return std::nullopt;
  }
  std::optional<std::string> out;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    failed(error, "cannot read");
  } else if (!S_ISREG(st.st_mode)) {
    if (error) *error = "it is not a file";
  } else if (static_cast<std::uint64_t>(st.st_size) > max_bytes) {
    if (error) *error = "it is too large";
  } else {
    std::string bytes;
    char chunk[1 << 16];
    for (;;) {
      const ssize_t n = ::read(fd, chunk, sizeof chunk);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        failed(error, "cannot read");
        break;
      }
      if (n == 0) {
        // Set only at the end of the file, so a read that fails halfway gives nullopt and not a
        // part.
        out = std::move(bytes);
        break;
      }
      bytes.append(chunk, static_cast<std::size_t>(n));
      // The file may grow after fstat, so the limit holds for the bytes really read as well.
      if (bytes.size() > max_bytes) {
        if (error) *error = "it is too large";
        break;
      }
    }
  }
  ::close(fd);
  return out;
}

bool is_foreign_link(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && st.st_uid != ::geteuid();
}

}  // namespace savorin
