#pragma once

// What the plan window and the shopping list window share: named skinned
// buttons, the caption buttons of a resizable secondary window, and printing
// a page with a message of the window's own when there is no printer.

#include <QRect>
#include <QWidget>
#include <functional>
#include <string>

class QTextDocument;

namespace savorin::plan_controls {

// `source` in the plan windows' context ("savorin::plan").
QString text(const char* source);

// A command button named `name` (its object and accessible name) at `where`.
QWidget* button(QWidget* parent, const char* name, const char* caption, const QRect& where,
                std::function<void()> on_click);

// Sets `window` up as a skinned secondary window 8280 twips wide and
// `height` high, deleted when closed, titled and named `title`: its frame
// (named `frame_name`, returned) with minimise and close at the top right.
QWidget* skinned_window(QWidget* window, const char* name, const char* frame_name,
                        const char* title, int height);

// Prints `page` on the default printer; with none, or when it fails, tells
// the user "No printer is available, so the <what> was not printed. ..."
// (or the printer's refusal) in a box titled `title`.
void print(const QTextDocument& page, const std::string& what, const std::string& title);

}  // namespace savorin::plan_controls
