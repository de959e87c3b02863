#pragma once

// Shapes a window by a colour key: its outline loses every pixel of the
// window's top six rows whose colour equals the key, so rounded title corners
// drawn in the key colour become see-through and ignore the mouse.

#include <QImage>
#include <QRegion>
#include <QRgb>

class QWidget;

namespace savorin::trans_colour {

// The region of a width x height window without the key-coloured pixels of
// `surface`'s rows 0 to 5. Pixels outside the surface never match.
QRegion region_by_colour(const QImage& surface, int width, int height, QRgb key);

// Reads the window's drawn pixels and hands it the region above. The shape
// stays until the next call: a window that grows afterwards is cut off at its
// old right and bottom edges.
void shape_by_colour(QWidget* window, QRgb key);

}  // namespace savorin::trans_colour
