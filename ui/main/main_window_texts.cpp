// The main window's captions and accessible names, as its control table
// gives them, marked here for translation so that the table stays as
// designed; build_controls() looks each caption up in this context.

#include <QtGlobal>

namespace savorin {
namespace {

[[maybe_unused]] constexpr const char* kCaptions[] = {
    QT_TRANSLATE_NOOP("savorin::main", "Add Category"),
    QT_TRANSLATE_NOOP("savorin::main", "Del Category"),
    QT_TRANSLATE_NOOP("savorin::main", "Find a recipe"),
    QT_TRANSLATE_NOOP("savorin::main", "Categories and recipes"),
    QT_TRANSLATE_NOOP("savorin::main", "Recipe commands"),
    QT_TRANSLATE_NOOP("savorin::main", "ADD"),
    QT_TRANSLATE_NOOP("savorin::main", "Delete"),
    QT_TRANSLATE_NOOP("savorin::main", "Edit"),
    QT_TRANSLATE_NOOP("savorin::main", "Print"),
    QT_TRANSLATE_NOOP("savorin::main", "Website ( More 29,000 recipes)"),
    QT_TRANSLATE_NOOP("savorin::main", "Help"),
    QT_TRANSLATE_NOOP("savorin::main", "Recipe Name:"),
    QT_TRANSLATE_NOOP("savorin::main", "Author:"),
    QT_TRANSLATE_NOOP("savorin::main", "Ingredients:"),
    QT_TRANSLATE_NOOP("savorin::main", "Preparation Instructions:"),
    QT_TRANSLATE_NOOP("savorin::main", "Save"),
    QT_TRANSLATE_NOOP("savorin::main", "Cancel"),
    QT_TRANSLATE_NOOP("savorin::main", "Save Edited"),
    QT_TRANSLATE_NOOP("savorin::main", "Delete a Category"),
    QT_TRANSLATE_NOOP("savorin::main", "Minimise"),
    QT_TRANSLATE_NOOP("savorin::main", "Maximise"),
    QT_TRANSLATE_NOOP("savorin::main", "Close"),
};

}  // namespace
}  // namespace savorin
