// The engine's texts a user can meet, marked for translation: the window
// looks each up as the engine gives it (messages::engine()), savorin-db
// through its catalogue, which takes them from here too. A text that names
// a file, a field or a category is looked up by its pattern; what the engine
// says in other words (an operating system's reason, a damaged page) stays
// English, but for the reasons of the operating system's refusals that it
// words itself.

#include <QtGlobal>

namespace savorin {
namespace {

[[maybe_unused]] constexpr const char* kEngineTexts[] = {
    QT_TRANSLATE_NOOP("savorin::engine", "A database password must be valid UTF-8 text."),
    QT_TRANSLATE_NOOP("savorin::engine", "A database password cannot hold the character U+0000."),
    QT_TRANSLATE_NOOP("savorin::engine", "A database password is at most 20 characters long."),
    QT_TRANSLATE_NOOP("savorin::engine", "A category name must be valid text."),
    QT_TRANSLATE_NOOP("savorin::engine", "A category needs a name."),
    QT_TRANSLATE_NOOP("savorin::engine", "A category name can be at most 64 characters long."),
    QT_TRANSLATE_NOOP("savorin::engine", "A category name cannot start with a space."),
    QT_TRANSLATE_NOOP("savorin::engine",
                      "A category name cannot contain tabs, line breaks or other control "
                      "characters."),
    QT_TRANSLATE_NOOP("savorin::engine", "A memo or OLE value is at most 1 GB long."),
    QT_TRANSLATE_NOOP("savorin::engine", "The record is too large for one page."),
    QT_TRANSLATE_NOOP("savorin::engine", "The database has reached the largest size Jet allows."),
    QT_TRANSLATE_NOOP("savorin::engine", "The database is open read-only; it cannot be changed."),
    QT_TRANSLATE_NOOP("savorin::engine", "The text is not valid UTF-8."),
    QT_TRANSLATE_NOOP("savorin::engine", "This row's layout is too large for an Access 97 table."),
    // Texts naming a file, a table or a field: the engine gives the pattern
    // and the values apart (jet::Sentence), which stay as given.
    QT_TRANSLATE_NOOP("savorin::engine", "The password for the database \"%1\" is wrong."),
    QT_TRANSLATE_NOOP("savorin::engine", "The database has no table named \"%1\"."),
    QT_TRANSLATE_NOOP("savorin::engine", "A category named %1 already exists."),
    QT_TRANSLATE_NOOP(
        "savorin::engine",
        "A category named %1 already exists; Access does not tell \"%2\" apart from it."),
    QT_TRANSLATE_NOOP("savorin::engine", "%1 is a system table and cannot be deleted."),
    QT_TRANSLATE_NOOP("savorin::engine", "The category %1 is in use; close it and try again."),
    QT_TRANSLATE_NOOP("savorin::engine", "The database file \"%1\" does not exist."),
    QT_TRANSLATE_NOOP("savorin::engine", "%1 was replaced while it was being opened. Try again."),
    QT_TRANSLATE_NOOP("savorin::engine", "%1 is at most %2 characters long."),
    QT_TRANSLATE_NOOP("savorin::engine", "%1 is at most 1 GB long."),
    QT_TRANSLATE_NOOP("savorin::engine", "%1 is at most %2 bytes long."),
    QT_TRANSLATE_NOOP(
        "savorin::engine",
        "The table \"%1\" has indexes, which Savorin cannot keep up to date; change it in Access."),
    QT_TRANSLATE_NOOP("savorin::engine",
                      "The database file is damaged (%1), so nothing was changed; what it holds "
                      "can still be read. Save what can be read into a new file with \"savorin-db "
                      "recover\", or restore a backup."),
    QT_TRANSLATE_NOOP("savorin::engine", "A file named %1 already exists."),
    QT_TRANSLATE_NOOP("savorin::engine", "Could not lock %1 for a change: it is open read-only."),
    QT_TRANSLATE_NOOP("savorin::engine", "The file %1 does not exist."),
    QT_TRANSLATE_NOOP("savorin::engine", "Could not create %1: its folder does not exist."),
    QT_TRANSLATE_NOOP(
        "savorin::engine",
        "Could not create %1: a symbolic link is in its place. Remove it and try again."),
    QT_TRANSLATE_NOOP("savorin::engine",
                      "Could not open %1: you do not have permission to read it."),
    QT_TRANSLATE_NOOP("savorin::engine", "Could not open %1: it is a folder."),
    QT_TRANSLATE_NOOP("savorin::engine",
                      "Could not open %1: it is a symbolic link that leads round in a circle."),
    QT_TRANSLATE_NOOP("savorin::engine",
                      "The character \"%1\" cannot be stored in an Access 97 database, which "
                      "holds only Western European (code page 1252) text."),
    // What the operating system refused, the reason last (env_posix.cpp);
    // a reason the engine words itself is translated apart.
    QT_TRANSLATE_NOOP("savorin::engine", "Could not create %1: %2"),
    QT_TRANSLATE_NOOP("savorin::engine", "Could not open %1: %2"),
    QT_TRANSLATE_NOOP("savorin::engine", "Could not read %1: %2"),
    QT_TRANSLATE_NOOP("savorin::engine", "Could not write to %1: %2"),
    QT_TRANSLATE_NOOP("savorin::engine", "Could not save the changes to %1: %2"),
    QT_TRANSLATE_NOOP("savorin::engine", "Could not read the size of %1: %2"),
    QT_TRANSLATE_NOOP("savorin::engine", "Could not resize %1: %2"),
    QT_TRANSLATE_NOOP("savorin::engine", "Could not read the status of %1: %2"),
    QT_TRANSLATE_NOOP("savorin::engine", "Could not update the time of %1: %2"),
    QT_TRANSLATE_NOOP("savorin::engine",
                      "Could not update the time of %1, which other programs need to see the "
                      "change."),
    QT_TRANSLATE_NOOP("savorin::engine", "Could not lock %1: %2"),
    QT_TRANSLATE_NOOP("savorin::engine", "Could not look for %1: %2"),
    QT_TRANSLATE_NOOP("savorin::engine", "Could not remove %1: %2"),
    QT_TRANSLATE_NOOP("savorin::engine", "Could not rename %1 to %2: %3"),
    QT_TRANSLATE_NOOP("savorin::engine", "Could not read the permissions of %1: %2"),
    QT_TRANSLATE_NOOP("savorin::engine", "Could not set the permissions of %1: %2"),
    QT_TRANSLATE_NOOP("savorin::engine", "Could not open the folder %1: %2"),
    QT_TRANSLATE_NOOP("savorin::engine", "Could not save the folder %1: %2"),
    QT_TRANSLATE_NOOP("savorin::engine", "the disk is full. Free some space and try again."),
    QT_TRANSLATE_NOOP("savorin::engine",
                      "the disk quota is used up. Free some space and try again."),
    QT_TRANSLATE_NOOP("savorin::engine",
                      "the disk reported an input/output error; it may be failing."),
    QT_TRANSLATE_NOOP("savorin::engine", "the disk is read-only."),
    QT_TRANSLATE_NOOP("savorin::engine", "permission denied."),
    // Follows what made an import fail.
    QT_TRANSLATE_NOOP("savorin::engine", "Nothing was imported."),
};

}  // namespace
}  // namespace savorin
