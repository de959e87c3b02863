#include "ui/main/runtime_folders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <utility>

#include "store/file_io.h"
#include "ui/main/runtime.h"

namespace savorin::runtime {

namespace {

QString join(const QString& folder, const QString& name) {
  return folder + QLatin1Char('/') + name;
}

// Makes `folder` and any missing parent, each readable by the user alone.
bool make_private_folder(const QString& folder) {
  const QByteArray path = QFile::encodeName(QDir::cleanPath(folder));
  for (qsizetype i = 1; i <= path.size(); ++i) {
    if (i < path.size() && path[i] != '/') continue;
    const QByteArray part = path.left(i);
    if (::mkdir(part.constData(), 0700) != 0 && errno != EEXIST) return false;
  }
  struct stat st {};
  return ::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Puts `from` at `to` unless something is there already, in one step, so a
// second copy of the program starting at the same time never replaces it.
bool move_into_place(const QByteArray& from, const QByteArray& to) {
  if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
    return true;
  if (errno != EINVAL && errno != ENOSYS) return errno == EEXIST;
  // File systems without that rename: a hard link fails as well when taken.
  return ::link(from.constData(), to.constData()) == 0 || errno == EEXIST;
}

// Copies `source` to `target` (0600) unless `target` exists.
bool copy_unless_there(const QString& source, const QString& target) {
  if (QFileInfo::exists(target)) return true;
  QFile in(source);
  if (!in.open(QIODevice::ReadOnly)) return !in.exists();  // nothing to copy is no failure
  const QByteArray to = QFile::encodeName(target);
  QByteArray temp = to + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return false;
  bool written = ::fchmod(fd, 0600) == 0;
  while (written && !in.atEnd()) {
    const QByteArray chunk = in.read(1 << 20);
    written = in.error() == QFileDevice::NoError &&
              savorin::write_all(fd, chunk.constData(), static_cast<std::size_t>(chunk.size()));
  }
  written = written && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  const bool placed = written && closed && move_into_place(temp, to);
  ::unlink(temp.constData());
  return placed;
}

}  // namespace

Folders choose_folders(const QString& app_folder, bool app_folder_writable,
                       const QString& data_home) {
  const QString user_folder = join(data_home, QStringLiteral("savorin"));
  // Installed: nothing of the program's own beside it, its files in
  // PREFIX/share/savorin. Its folder is never written, even by root.
  const QString shared = QDir::cleanPath(app_folder + QStringLiteral("/../share/savorin"));
  if (!QFileInfo::exists(join(app_folder, QStringLiteral("help.hlp"))) &&
      QFileInfo(shared).isDir()) {
    return {shared, user_folder};
  }
  if (app_folder_writable) return {app_folder, app_folder};
  return {app_folder, user_folder};
}

QStringList prepare_data_folder(const Folders& folders) {
  if (QDir::cleanPath(folders.data) == QDir::cleanPath(folders.program_files)) return {};
  if (!make_private_folder(folders.data)) return kStarterFiles;
  QStringList failed;
  for (const QString& name : kStarterFiles) {
    if (!copy_unless_there(join(folders.program_files, name), join(folders.data, name)))
      failed << name;
  }
  return failed;
}

QString data_home() {
  const QString configured = qEnvironmentVariable("XDG_DATA_HOME");
  if (QDir::isAbsolutePath(configured)) return QDir::cleanPath(configured);
  return QDir::homePath() + QStringLiteral("/.local/share");
}

const Folders& folders() {
  static std::optional<std::pair<QString, QString>> decided_for;
  static Folders decided;
  const QString app = app_path();
  const QString home = data_home();
  if (!decided_for || decided_for->first != app || decided_for->second != home) {
    const bool writable = ::access(QFile::encodeName(app).constData(), W_OK) == 0;
    decided = choose_folders(app, writable, home);
    prepare_data_folder(decided);
    decided_for = std::make_pair(app, home);
  }
  return decided;
}

QString data_path() {
  return folders().data;
}

QString data_file(const QString& name) {
  return join(data_path(), name);
}

QString program_file(const QString& name) {
  return join(folders().program_files, name);
}

}  // namespace savorin::runtime
