#pragma once

// Where the program's files live. A portable folder (the build's app folder,
// an unpacked copy) keeps everything beside the program while the user can
// write there. An installed program (PREFIX/bin/savorin with its files in
// PREFIX/share/savorin), or a portable folder the user cannot write, keeps
// the user's files (Recipe.mdb, Savorin.ini, the print files, the draft) in
// the user's data folder, $XDG_DATA_HOME/savorin (by default
// ~/.local/share/savorin): the starter Recipe.mdb and Savorin.ini are copied
// there when missing, and a file already there is never replaced. The help
// page stays with the program. Every other part of the program asks here.

#include <QString>
#include <QStringList>

namespace savorin::runtime {

struct Folders {
  QString program_files;  // help.hlp and the starter Recipe.mdb and Savorin.ini
  QString data;           // the user's files
};

// The folders for a program in `app_folder`, decided without touching
// anything. `data_home` is the user's XDG data home.
Folders choose_folders(const QString& app_folder, bool app_folder_writable,
                       const QString& data_home);

// The files copied into a new data folder.
inline const QStringList kStarterFiles = {QStringLiteral("Recipe.mdb"),
                                          QStringLiteral("Savorin.ini")};

// When the data folder is not the program's: makes it (readable by the user
// alone) and copies each starter file it lacks, readable by the user alone.
// A file that appears meanwhile is kept. Returns the files that could not be
// copied; the program then runs as if they were missing.
QStringList prepare_data_folder(const Folders& folders);

// $XDG_DATA_HOME when it is an absolute path, else ~/.local/share.
QString data_home();

// The folders of this run, from App.Path, whether the user can write there
// and data_home(); decided and prepared once for each App.Path.
const Folders& folders();
// The user's files.
QString data_path();
QString data_file(const QString& name);
// The program's own read-only files.
QString program_file(const QString& name);

}  // namespace savorin::runtime
