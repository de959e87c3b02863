// The engine's fixed texts a user can meet in the window, marked for
// translation; messages::engine() looks each up as the engine gives it.
// Texts that name a file, a field or a category stay in English.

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
};

}  // namespace
}  // namespace savorin
