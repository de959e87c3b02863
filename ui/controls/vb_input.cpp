/*
 * Turns Qt's mouse and key events into the short codes and pixel positions that the skinned
 * controls pass on in their signals. Nothing is kept between calls. The results come from the
 * event handed in, except for the hover test, which asks for the live cursor position.
 */
#include "ui/controls/vb_input.h"

#include <QCursor>

namespace savorin::skin {

short vb_button(Qt::MouseButtons buttons) {
  short b = 0;
  if (buttons & Qt::LeftButton) b |= 1;
  if (buttons & Qt::RightButton) b |= 2;
  if (buttons & Qt::MiddleButton) b |= 4;
  return b;
}

short vb_shift(Qt::KeyboardModifiers modifiers) {
  short s = 0;
  if (modifiers & Qt::ShiftModifier) s |= 1;
  if (modifiers & Qt::ControlModifier) s |= 2;
  if (modifiers & Qt::AltModifier) s |= 4;
  return s;
}

MouseArgs vb_mouse(const QMouseEvent& event, Qt::MouseButtons buttons) {
  return {vb_button(buttons), vb_shift(event.modifiers()), static_cast<float>(event.position().x()),
          static_cast<float>(event.position().y())};
}

short vb_key_code(const QKeyEvent& event) {
  const int k = event.key();
  if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9)) {
    return static_cast<short>(k);
  }
  // Qt numbers the function keys in sequence, so F5 gives 112 + 4 = 116.
  if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return static_cast<short>(112 + (k - Qt::Key_F1));
  switch (k) {
    case Qt::Key_Backspace:
      return 8;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as Backtab; both give 9, and the shift bit tells them apart.
    case Qt::Key_Backtab:
      return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return 13;
    case Qt::Key_Shift:
      return 16;
    case Qt::Key_Control:
      return 17;
    case Qt::Key_Alt:
      return 18;
    case Qt::Key_Pause:
      return 19;
    case Qt::Key_CapsLock:
      return 20;
    case Qt::Key_Escape:
      return 27;
    case Qt::Key_Space:
      return 32;
    case Qt::Key_PageUp:
      return 33;
    case Qt::Key_PageDown:
      return 34;
    case Qt::Key_End:
      return 35;
    case Qt::Key_Home:
      return 36;
    case Qt::Key_Left:
      return 37;
    case Qt::Key_Up:
      return 38;
    case Qt::Key_Right:
      return 39;
    case Qt::Key_Down:
      return 40;
    case Qt::Key_Insert:
      return 45;
    case Qt::Key_Delete:
      return 46;
    default:
      // The platform's own key code, cut to its low byte; 0 when the event carries none.
      return static_cast<short>(event.nativeVirtualKey() & 0xFF);
  }
}

short vb_key_ascii(const QKeyEvent& event) {
  const QString t = event.text();
  if (t.isEmpty()) return 0;
  // Takes the first UTF-16 unit alone, whatever the length of the text.
  return static_cast<short>(t.at(0).unicode());
}

bool cursor_outside(const QWidget& widget) {
  // Uses the global position, so it works when no mouse event reaches the widget.
  const QPoint p = widget.mapFromGlobal(QCursor::pos());
  return p.x() < 0 || p.y() < 0 || p.x() > widget.width() || p.y() > widget.height();
}

}  // namespace savorin::skin
