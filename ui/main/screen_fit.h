#pragma once

// Keeping windows on the screen. A window is placed inside the screen's
// available area (centred over the window it belongs to, or on the screen).
// The main window has a fixed size in pixels; when large fonts or a scale
// factor make it larger than the screen, the program starts again with a
// scale factor at which it fits, so that its caption and every control stay
// reachable.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

class QWidget;

namespace savorin {

// The top-left corner for a window of `size`: centred over `over` (or over
// `available` when `over` is empty), then moved inside `available`; a window
// larger than `available` keeps its top-left corner (its caption) inside it.
QPoint fit_position(QSize size, const QRect& available, const QRect& over = {});

// The scale factor at which a window of `size` fits `available` (both in
// the same pixels), given the `current` one; nullopt when it fits already.
std::optional<double> scale_to_fit(QSize size, const QRect& available, double current);

// Moves `window` to fit_position on the screen it is on (or the primary one).
void place_on_screen(QWidget* window, const QWidget* over = nullptr);

// Before the main window is made: when a window of `size` pixels does not fit
// the primary screen, runs this program again with a scale factor at which
// it does (once; the restarted program does not try again). Returns only
// when nothing had to be done or the restart failed.
void restart_to_fit(QSize size);

}  // namespace savorin
