#pragma once

// Mouse and key arguments in the form the skinned controls raise them:
// Button 1 left, 2 right, 4 middle (a mask while moving); Shift 1 shift,
// 2 ctrl, 4 alt; key codes as the classic virtual-key numbers.

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPoint>
#include <QWidget>

namespace savorin::skin {

short vb_button(Qt::MouseButtons buttons);
short vb_shift(Qt::KeyboardModifiers modifiers);
short vb_key_code(const QKeyEvent& event);

// The Button, Shift, X and Y of a mouse event (X and Y in the widget's
// pixels). `buttons` is the event's button for a press or release, the mask
// of held buttons for a move.
struct MouseArgs {
  short button;
  short shift;
  float x;
  float y;
};
MouseArgs vb_mouse(const QMouseEvent& event, Qt::MouseButtons buttons);
// The typed character's code, or 0 when the key types nothing.
short vb_key_ascii(const QKeyEvent& event);

// The cursor test of the 10 ms hover poll: outside when x < 0, y < 0,
// x > width or y > height in the widget's pixels (the right and bottom
// boundary count as inside).
bool cursor_outside(const QWidget& widget);

}  // namespace savorin::skin
