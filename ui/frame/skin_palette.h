#pragma once

// The skin's own colours: the light body, black text, white fields. Set on
// every skinned window, so that a dark desktop theme cannot put white labels
// on the beige body or dark holes into it.

#include <QPalette>

class QWidget;

namespace savorin::skin {

QPalette palette();
// Sets the skin's palette on `window`; call before its controls are made, so
// that they start from it.
void use_skin_colours(QWidget* window);

}  // namespace savorin::skin
