#pragma once

// The shell's open operation: hands a file or a web address to the desktop's
// default opener and returns at once, saying only whether an opener was
// found; a missing file or an address that is not a web address simply
// opens nothing. The file or address always travels as one argument, never
// through a shell.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace savorin {

enum class ShellOpen {
  kPassedOn,       // an opener was started
  kNothingToOpen,  // no such file, or not a web address: nothing to say
  kNoOpener,       // the desktop has no program for it (no xdg-open, no browser)
};

// Opens a local file. When the desktop knows no opener for the file's name
// (help.hlp), the opener is chosen by the file's content instead.
ShellOpen shell_open_file(const QString& path);

// Opens an http or https address in the default browser. Anything else
// (file:, javascript:, a bare word) is ignored.
ShellOpen shell_open_address(const QString& address);

// A program and its arguments, as a desktop entry's Exec line resolves them.
struct ShellCommand {
  QString program;
  QStringList arguments;
};

// The command that opens `path` through the desktop entry registered as the
// default for `mime_type` (or one of its ancestors), if any.
std::optional<ShellCommand> opener_for_mime_type(const QString& mime_type, const QString& path);

// Where started commands go; by default a detached process. Tests replace it.
using ShellLauncher = std::function<void(const ShellCommand&)>;
void set_shell_launcher(ShellLauncher launcher);  // empty restores the default

}  // namespace savorin
