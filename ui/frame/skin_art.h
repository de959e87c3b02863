#pragma once

// The skin's pictures and the few picture operations the skinned controls
// share: cutting sprite cells, stretching copies and drawing without blur.

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QString>

class QPainter;

namespace savorin::skin {

// Twips per pixel at the 96 dots per inch the artwork is made for.
inline constexpr int kTwipsPerPixel = 15;

// The colour key of the title pictures' rounded corners, RGB(255, 0, 255).
inline constexpr QRgb kKeyColour = 0xFFFF00FF;

// A picture of assets/skin by its file name without ".png", as 32-bit RGB.
// A null image when the name is unknown.
QImage picture(const QString& name);

// GraphicCell: cell `index` of a sheet cut into rows x cols equal cells
// numbered from 0 row by row. A null image for an index outside the sheet.
QImage sprite_cell(const QImage& sheet, int rows, int cols, int index);

// PaintPicture: copies source rectangle `from` of `src` onto rectangle `to`
// of `dst`, stretching by nearest neighbour. Returns false, copying nothing,
// when either rectangle is empty or negative or `from` leaves `src`; the
// destination is clipped to `dst`.
bool stretch_copy(QImage& dst, const QRect& to, const QImage& src, const QRect& from);

// Draws `image` over `target` without smoothing, so that at a display scale
// above 100 % every artwork pixel becomes a sharp block.
void draw_sharp(QPainter& painter, const QRect& target, const QImage& image);

// The program icon (16 x 16 and 32 x 32), on a transparent background.
QIcon program_icon();
// The frame's built-in default icon (16 x 16), on a transparent background.
QIcon builtin_icon();
// The tree images by position from 1 (1 leafy green vegetable, 2 closed book,
// 3 open book, 4 page of text), 16 x 16, the mask colour #C0C0C0 made
// transparent. A null pixmap for any other position.
QPixmap tree_image(int position);
// The same pictures as stored, with the mask colour still in place.
QImage tree_picture(int position);

}  // namespace savorin::skin
