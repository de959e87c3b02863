/*
 * Builds a fixed palette out of the frame's body colour, black and white, with the bevel shades
 * derived from the body. A window that receives it hands it down to its child widgets through Qt's
 * palette inheritance.
 */
#include "ui/frame/skin_palette.h"

#include <QWidget>

#include "ui/frame/xp_canvas.h"

namespace savorin::skin {

QPalette palette() {
  const QColor body = QColor::fromRgb(xp_canvas::kBodyColour);
  const QColor text(Qt::black);
  const QColor field(Qt::white);
  const QColor greyed(0xA1, 0x9E, 0x8E);  // disabled text, readable on body and field
  // Argument order: window text, button, light, dark, mid, text, bright text, base, window.
  QPalette p(text, body, body.lighter(115), body.darker(130), body.darker(115), text, text, field,
             body);
  p.setColor(QPalette::ButtonText, text);
  p.setColor(QPalette::AlternateBase, QColor(0xF7, 0xF6, 0xF0));
  p.setColor(QPalette::Highlight, QColor(0x31, 0x6A, 0xC5));
  p.setColor(QPalette::HighlightedText, Qt::white);
  p.setColor(QPalette::Link, QColor(0x00, 0x33, 0x99));
  p.setColor(QPalette::LinkVisited, QColor(0x66, 0x22, 0x99));
  p.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xE1));
  p.setColor(QPalette::ToolTipText, text);
  p.setColor(QPalette::PlaceholderText, QColor(0x6D, 0x6D, 0x6D));
  p.setColor(QPalette::BrightText, Qt::white);
  // Must stay last: setColor without a group writes the disabled group too and would undo the
  // grey.
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    p.setColor(QPalette::Disabled, role, greyed);
  return p;
}

void use_skin_colours(QWidget* window) {
  window->setPalette(palette());
}

}  // namespace savorin::skin
