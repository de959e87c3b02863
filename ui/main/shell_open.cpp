/*
 * Finds the desktop program registered for a file's type and starts it with the file as an
 * argument, or hands a web address to Qt. For a file, shell_open_file picks a MIME type,
 * opener_for_mime_type walks that type and its ancestors through handler_ids and desktop_file, and
 * command_from_entry turns the first usable desktop entry into a program and arguments. The type
 * comes from the file's name first and from its content only when the name leads to no opener. The
 * one replaceable piece of state is the launcher, which receives the finished command in place of
 * a detached process.
 */
#include "ui/main/shell_open.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QMimeType>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

namespace savorin {

namespace {

// Returned by reference, so set_shell_launcher can assign through it; being local and static, it
// exists from the first call on, whatever the start-up order.
ShellLauncher& launcher() {
  static ShellLauncher current;
  return current;
}

void launch(const ShellCommand& command) {
  if (launcher()) {
    launcher()(command);
  } else {
    QProcess::startDetached(command.program, command.arguments);
  }
}

// A variable that is set but empty counts as unset, so both cases give the fallback.
QString env_or(const char* name, const QString& fallback) {
  const QString value = qEnvironmentVariable(name);
  return value.isEmpty() ? fallback : value;
}

// Empty parts are dropped: "/a::/b" gives two folders. Kept, an empty part would become the folder
// "/applications" at the root once callers append to it.
QStringList env_dirs(const char* name, const QString& fallback) {
  return env_or(name, fallback).split(QLatin1Char(':'), Qt::SkipEmptyParts);
}

// Key-value pairs of one [section] of a desktop-style file.
QList<QPair<QString, QString>> read_section(const QString& path, const QString& section) {
  // Pairs keep the file's order and repeated keys stay separate, so callers decide whether the
  // first, the last or all of them count. A file that cannot be opened looks the same as one
  // without the section.
  QList<QPair<QString, QString>> entries;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return entries;
  bool inside = false;
  const QString header = QLatin1Char('[') + section + QLatin1Char(']');
  while (!file.atEnd()) {
    const QString line = QString::fromUtf8(file.readLine()).trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
    if (line.startsWith(QLatin1Char('['))) {
      // Any other header ends the section, and a second header of the same name resumes it.
      inside = line == header;
      continue;
    }
    if (!inside) continue;
    // Only the first equals sign divides, so "Exec=env A=1 app" gives the key "Exec" and the value
    // "env A=1 app". Lines without one, or with nothing before it, are skipped.
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq <= 0) continue;
    entries.append({line.left(eq).trimmed(), line.mid(eq + 1).trimmed()});
  }
  return entries;
}

QStringList ids_for(const QString& path, const QString& section, const QString& mime_type) {
  QStringList ids;
  for (const auto& [key, value] : read_section(path, section)) {
    // A value is a list such as "a.desktop;b.desktop;", which gives two ids; the closing semicolon
    // adds none.
    if (key == mime_type) ids << value.split(QLatin1Char(';'), Qt::SkipEmptyParts);
  }
  return ids;
}

// Desktop entry ids for a type, best first, in the order of the XDG
// association rules: desktop-specific and general mimeapps.list in the
// config then data folders, defaults.list, then every registered handler.
QStringList handler_ids(const QString& mime_type) {
  const QString home = QDir::homePath();
  QStringList config_dirs{env_or("XDG_CONFIG_HOME", home + QStringLiteral("/.config"))};
  config_dirs << env_dirs("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg"));
  QStringList app_dirs{env_or("XDG_DATA_HOME", home + QStringLiteral("/.local/share")) +
                       QStringLiteral("/applications")};
  for (const QString& dir :
       env_dirs("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"))) {
    app_dirs << dir + QStringLiteral("/applications");
  }
  QStringList list_names;
  // For "ubuntu:GNOME" the names are ubuntu-mimeapps.list, gnome-mimeapps.list and then the
  // general mimeapps.list, the order in which each folder is searched.
  for (const QString& desktop :
       qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
    list_names << desktop.toLower() + QStringLiteral("-mimeapps.list");
  }
  list_names << QStringLiteral("mimeapps.list");

  QStringList ids;
  // Folders form the outer loop: a general list in an earlier folder beats a desktop-specific one
  // in a later folder.
  for (const QStringList& dirs : {config_dirs, app_dirs}) {
    for (const QString& dir : dirs) {
      for (const QString& name : list_names) {
        ids << ids_for(dir + QLatin1Char('/') + name, QStringLiteral("Default Applications"),
                       mime_type);
      }
    }
  }
  for (const QString& dir : app_dirs) {
    ids << ids_for(dir + QStringLiteral("/defaults.list"), QStringLiteral("Default Applications"),
                   mime_type);
  }
  for (const QStringList& dirs : {config_dirs, app_dirs}) {
    for (const QString& dir : dirs) {
      ids << ids_for(dir + QStringLiteral("/mimeapps.list"), QStringLiteral("Added Associations"),
                     mime_type);
    }
  }
  for (const QString& dir : app_dirs) {
    ids << ids_for(dir + QStringLiteral("/mimeinfo.cache"), QStringLiteral("MIME Cache"),
                   mime_type);
  }
  // Keeps the first occurrence of each id, and with it the best rank the id earned.
  ids.removeDuplicates();
  return ids;
}

// The user's data folder is tried before the system ones, so an entry there replaces a system
// entry with the same id. Empty when no folder holds the id, which can happen when a list still
// names a program that is gone.
QString desktop_file(const QString& id) {
  const QString home = QDir::homePath();
  QStringList dirs{env_or("XDG_DATA_HOME", home + QStringLiteral("/.local/share"))};
  dirs << env_dirs("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"));
  for (const QString& dir : dirs) {
    const QString path = dir + QStringLiteral("/applications/") + id;
    if (QFileInfo(path).isFile()) return path;
  }
  return {};
}

// The string escapes of a desktop entry value (\s \n \t \r \\).
QString unescape_value(const QString& value) {
  QString out;
  for (qsizetype i = 0; i < value.size(); ++i) {
    // A backslash at the very end has no partner and is kept as it is.
    if (value[i] != QLatin1Char('\\') || i + 1 == value.size()) {
      out += value[i];
      continue;
    }
    const QChar next = value[++i];
    if (next == QLatin1Char('s')) {
      out += QLatin1Char(' ');
    } else if (next == QLatin1Char('n')) {
      out += QLatin1Char('\n');
    } else if (next == QLatin1Char('t')) {
      out += QLatin1Char('\t');
    } else if (next == QLatin1Char('r')) {
      out += QLatin1Char('\r');
    } else {
      out += QLatin1Char('\\');
      out += next;
    }
  }
  return out;
}

// Splits an Exec line into arguments: blanks separate, double quotes group,
// and inside quotes a backslash takes the next character literally.
QStringList split_exec(const QString& exec) {
  QStringList args;
  QString current;
  // Kept apart from `current` being non-empty so that "" in quotes still yields an empty argument,
  // while a run of blanks yields none.
  bool in_arg = false;
  bool quoted = false;
  for (qsizetype i = 0; i < exec.size(); ++i) {
    const QChar c = exec[i];
    if (quoted) {
      if (c == QLatin1Char('"')) {
        quoted = false;
      } else if (c == QLatin1Char('\\') && i + 1 < exec.size()) {
        current += exec[++i];
      } else {
        current += c;
      }
    } else if (c == QLatin1Char('"')) {
      quoted = true;
      in_arg = true;
    } else if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
      if (in_arg) args << current;
      current.clear();
      in_arg = false;
    } else {
      current += c;
      in_arg = true;
    }
  }
  if (in_arg) args << current;
  return args;
}

// Replaces the field codes of one argument. `used` tells whether a file or
// URL code was there. Codes with nothing to give vanish.
QString expand_fields(const QString& arg, const QString& path, bool& used) {
  QString out;
  for (qsizetype i = 0; i < arg.size(); ++i) {
    if (arg[i] != QLatin1Char('%') || i + 1 == arg.size()) {
      out += arg[i];
      continue;
    }
    const QChar code = arg[++i];
    if (code == QLatin1Char('f') || code == QLatin1Char('F')) {
      out += path;
      used = true;
    } else if (code == QLatin1Char('u') || code == QLatin1Char('U')) {
      out += QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
      used = true;
    } else if (code == QLatin1Char('%')) {
      out += QLatin1Char('%');
    }
  }
  return out;
}

// Gives no command when the entry cannot serve, so the caller moves on to the next id. For
// "Exec=viewer --new %f" the result is the full path of viewer with the arguments "--new" and the
// file's path.
std::optional<ShellCommand> command_from_entry(const QString& entry_path, const QString& path) {
  QString exec;
  QString try_exec;
  for (const auto& [key, value] : read_section(entry_path, QStringLiteral("Desktop Entry"))) {
    if (key == QLatin1String("Exec")) exec = unescape_value(value);
    if (key == QLatin1String("TryExec")) try_exec = unescape_value(value);
    // Hidden entries are deleted ones; terminal programs need a terminal we do not start.
    if ((key == QLatin1String("Hidden") || key == QLatin1String("Terminal")) &&
        value == QLatin1String("true")) {
      return std::nullopt;
    }
  }
  // TryExec may be a bare name, searched for in PATH, or a path, checked directly; the entry is
  // passed over when neither finds a program.
  if (!try_exec.isEmpty() && QStandardPaths::findExecutable(try_exec).isEmpty() &&
      !QFileInfo(try_exec).isExecutable()) {
    return std::nullopt;
  }
  const QStringList parts = split_exec(exec);
  if (parts.isEmpty()) return std::nullopt;
  bool used = false;
  QStringList args;
  for (const QString& part : parts) {
    // A lone list or icon code expands to nothing at all, not to an empty argument.
    const QString expanded = expand_fields(part, path, used);
    if (!expanded.isEmpty() || !part.startsWith(QLatin1Char('%'))) args << expanded;
  }
  if (args.isEmpty()) return std::nullopt;
  // An Exec line without a file or URL code would start the program with no document, so the path
  // is added last.
  if (!used) args << path;
  ShellCommand command;
  command.program = args.takeFirst();
  if (!command.program.contains(QLatin1Char('/'))) {
    command.program = QStandardPaths::findExecutable(command.program);
  }
  if (command.program.isEmpty() || !QFileInfo(command.program).isExecutable()) {
    return std::nullopt;
  }
  command.arguments = args;
  return command;
}

// A copy of `path` named `name` in a folder only this user can read, kept
// until the program ends; empty when it cannot be made.
QString private_copy(const QString& path, const QString& name) {
  // Static, so one folder serves every call and is deleted with its contents at program end.
  // Deleting it sooner could take the copy from an opener that is still loading it.
  static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/savorin-open-XXXXXX"));
  if (!folder.isValid()) return {};
  const QString copy = folder.filePath(name);
  // QFile::copy refuses to overwrite, so a copy left by an earlier opening of the same name has to
  // go first.
  QFile::remove(copy);
  return QFile::copy(path, copy) ? copy : QString();
}

std::optional<ShellCommand> opener_for_type(const QMimeType& type, const QString& path) {
  // The default type is application/octet-stream, Qt's answer when it recognises nothing; looking
  // up a handler for it would say nothing about this file.
  if (!type.isValid() || type.isDefault()) return std::nullopt;
  return opener_for_mime_type(type.name(), path);
}

}  // namespace

std::optional<ShellCommand> opener_for_mime_type(const QString& mime_type, const QString& path) {
  const QMimeType type = QMimeDatabase().mimeTypeForName(mime_type);
  // The type itself comes first, then its ancestors: text/html falls back on text/plain, so a text
  // editor can open a page when no handler for HTML is usable. A name Qt does not know is still
  // looked up as given.
  QStringList types{mime_type};
  if (type.isValid()) types << type.allAncestors();
  for (const QString& name : types) {
    for (const QString& id : handler_ids(name)) {
      const QString entry = desktop_file(id);
      if (entry.isEmpty()) continue;
      if (auto command = command_from_entry(entry, path)) return command;
    }
  }
  return std::nullopt;
}

ShellOpen shell_open_file(const QString& path) {
  const QFileInfo info(path);
  if (!info.isFile()) return ShellOpen::kNothingToOpen;
  // Made absolute because the path goes to another program and into file URLs, where a relative
  // one would lose its meaning.
  QString target = info.absoluteFilePath();
  const QMimeDatabase mime;
  auto command =
      opener_for_type(mime.mimeTypeForFile(target, QMimeDatabase::MatchExtension), target);
  if (!command) {
    const QMimeType by_content = mime.mimeTypeForFile(target, QMimeDatabase::MatchContent);
    // Openers judge a file by its name too (a browser offers to save a .hlp
    // page), so they get a private copy named for what the file holds.
    if (!by_content.isDefault() && !by_content.preferredSuffix().isEmpty() &&
        !by_content.suffixes().contains(info.suffix(), Qt::CaseInsensitive)) {
      const QString copy = private_copy(
          target, info.completeBaseName() + QLatin1Char('.') + by_content.preferredSuffix());
      if (!copy.isEmpty()) target = copy;
    }
    command = opener_for_type(by_content, target);
  }
  if (command) {
    launch(*command);
    return ShellOpen::kPassedOn;
  }
  // Qt's own way (xdg-open and the like) is false when it finds none.
  if (!launcher() && QDesktopServices::openUrl(QUrl::fromLocalFile(target))) {
    return ShellOpen::kPassedOn;
  }
  return ShellOpen::kNoOpener;
}

ShellOpen shell_open_address(const QString& address) {
  const QUrl url(address.trimmed(), QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  // A bare "example.com" parses as a path with no scheme or host and is turned away here, as is
  // "http:" without a host.
  if (!url.isValid() || url.host().isEmpty() ||
      (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
    return ShellOpen::kNothingToOpen;
  }
  return QDesktopServices::openUrl(url) ? ShellOpen::kPassedOn : ShellOpen::kNoOpener;
}

// The parameter is not called `launcher` because that would hide the function whose result is
// assigned here.
void set_shell_launcher(ShellLauncher launcher_function) {
  launcher() = std::move(launcher_function);
}

}  // namespace savorin
