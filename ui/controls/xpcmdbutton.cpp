/*
 * Paints a push button by stretching one sprite cell over the face, and turns mouse and key input
 * into signals. draw_face renders into a cached image, which paintEvent copies out under the
 * caption and the focus mark. draw_rest goes back to the look that the state and the enabled flag
 * call for, which is how hovers and presses end. Separate flags follow a mouse press and a Space
 * press, so that a release counts as a click only after its own start.
 */
#include "ui/controls/xpcmdbutton.h"

#include <QAccessible>
#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include "ui/controls/skin_accessible.h"
#include "ui/controls/vb_input.h"
#include "ui/frame/skin_art.h"

namespace savorin {

namespace {

// Nine rectangles from an 18 x 21 cell onto a W x H face: 3-pixel corners
// keep their size, edges stretch along their length, the centre both ways.
void nine_slice(QImage& face, const QImage& cell) {
  const int w = face.width();
  const int h = face.height();
  struct Slice {
    QRect to, from;
  };
  // On a 100 x 30 face the top edge stretches 12 source pixels over 94, and the centre 12 x 15
  // over 94 x 24.
  const Slice slices[] = {
      {{0, 0, 3, 3}, {0, 0, 3, 3}},           {{w - 3, 0, 3, 3}, {15, 0, 3, 3}},
      {{w - 3, h - 3, 3, 3}, {15, 18, 3, 3}}, {{0, h - 3, 3, 3}, {0, 18, 3, 3}},
      {{3, 0, w - 6, 3}, {3, 0, 12, 3}},      {{w - 3, 3, 3, h - 6}, {15, 3, 3, 15}},
      {{0, 3, 3, h - 6}, {0, 3, 3, 15}},      {{3, h - 3, w - 6, 3}, {3, 18, 12, 3}},
      {{3, 3, w - 6, h - 6}, {3, 3, 12, 15}},
  };
  for (const auto& s : slices) skin::stretch_copy(face, s.to, cell, s.from);
}

}  // namespace

xpcmdbutton::xpcmdbutton(QWidget* parent, const QString& name) : QWidget(parent) {
  skin::install_accessibility();
  if (!name.isEmpty()) setObjectName(name);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  // Tells Qt not to clear the background first, so paintEvent has to cover the whole rectangle
  // with the face.
  setAttribute(Qt::WA_OpaquePaintEvent);
  timer1_.setInterval(kTimerInterval);
  connect(&timer1_, &QTimer::timeout, this, &xpcmdbutton::timer1_tick);
  caption_ = QStringLiteral("xpcmdbutton");
  setAccessibleName(caption_);
  font_ = QWidget::font();
  draw_rest();
}

QString xpcmdbutton::display_name_or(const QString& display_name) const {
  return display_name.isEmpty() ? objectName() : display_name;
}

QFont xpcmdbutton::ambient_or(const std::optional<QFont>& font) const {
  if (font) return *font;
  return parentWidget() ? parentWidget()->font() : QApplication::font();
}

void xpcmdbutton::set_Caption(const QString& caption) {
  caption_ = caption;
  setAccessibleName(caption);
  layout();  // the label's change notification
  QAccessibleEvent ev(this, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&ev);
  emit property_changed(QStringLiteral("Caption"));
}

void xpcmdbutton::set_Font(const QFont& font) {
  font_ = font;
  QWidget::setFont(font);
  layout();
  emit property_changed(QStringLiteral("Font"));
}

void xpcmdbutton::set_Enabled(bool enabled) {
  setEnabled(enabled);
  emit property_changed(QStringLiteral("Enabled"));
  // A change of state has already redrawn through changeEvent; this covers a call that leaves the
  // state as it was.
  draw_rest();
  apply_caption_colour();
}

void xpcmdbutton::set_State(int state) {
  // Values other than 0 and 1 are stored, but draw_rest then keeps the earlier rest cell.
  state_ = state;
  emit property_changed(QStringLiteral("State"));
  draw_rest();
}

void xpcmdbutton::InitProperties(const QString& display_name,
                                 const std::optional<QFont>& ambient_font) {
  set_Enabled(true);
  set_Caption(display_name_or(display_name));
  set_Font(ambient_or(ambient_font));
  state_ = 0;
}

void xpcmdbutton::ReadProperties(const PropertyBag& bag, const QString& display_name,
                                 const std::optional<QFont>& ambient_font) {
  // Set directly and first: no signal is raised for it, and the setters below redraw with it.
  state_ = bag.ReadProperty(QStringLiteral("State"), 0).toInt();
  set_Enabled(stored_bool(bag.ReadProperty(QStringLiteral("Enabled"), -1)));
  set_Caption(
      bag.ReadProperty(QStringLiteral("Caption"), display_name_or(display_name)).toString());
  const QVariant font = bag.ReadProperty(QStringLiteral("Font"), ambient_or(ambient_font));
  set_Font(font.value<QFont>());
}

void xpcmdbutton::WriteProperties(PropertyBag& bag, const QString& display_name,
                                  const std::optional<QFont>& ambient_font) const {
  bag.WriteProperty(QStringLiteral("State"), state_, 0);
  bag.WriteProperty(QStringLiteral("Enabled"), stored_bool_value(isEnabled()), -1);
  bag.WriteProperty(QStringLiteral("Caption"), caption_, display_name_or(display_name));
  bag.WriteProperty(QStringLiteral("Font"), font_, ambient_or(ambient_font));
}

void xpcmdbutton::draw_face(short cell) {
  const QImage picture = skin::sprite_cell(skin::picture(QStringLiteral("button")), 1, 5, cell);
  if (face_.size() != size()) {
    // At least 1 x 1, since an empty QImage would be null and hold no pixels.
    face_ = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    face_.fill(0xFFFFFFFF);  // the window-background colour behind the face
  }
  nine_slice(face_, picture);
  shown_cell_ = cell;
  update();
}

void xpcmdbutton::draw_rest() {
  if (state_ == 1) {
    rest_cell_ = kHighlighted;
  } else if (state_ == 0) {
    rest_cell_ = kNormal;
  }
  // The rest cell is kept while disabled: with state 1 the face shows cell 2, then cell 4 again
  // once enabled.
  draw_face(isEnabled() ? rest_cell_ : static_cast<short>(kDisabled));
}

void xpcmdbutton::layout() {
  draw_rest();
  const QFontMetrics fm(font_);
  const int lw = fm.horizontalAdvance(caption_);
  const int lh = fm.height();
  // A 40-pixel caption on a 100-pixel face starts at 30; a 120-pixel one starts at -10 and runs
  // over both sides.
  caption_rect_ = QRect((width() - lw) / 2, (height() - lh) / 2, lw, lh);
  update();
}

void xpcmdbutton::apply_caption_colour() {
  caption_colour_ = QColor::fromRgb(isEnabled() ? kCaptionEnabled : kCaptionDisabled);
  update();
}

void xpcmdbutton::timer1_tick() {
  if (!skin::cursor_outside(*this)) return;
  // Stops before raising the signal, so no tick can raise MouseOut again while a handler runs its
  // own event loop.
  timer1_.stop();
  emit MouseOut();
  draw_rest();
}

void xpcmdbutton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  skin::draw_sharp(p, rect(), face_);
  p.setFont(font_);
  p.setPen(caption_colour_);
  p.drawText(caption_rect_, Qt::AlignCenter | Qt::TextSingleLine, caption_);
  if (keyboard_focus_ && hasFocus() && width() > 8 && height() > 8) {
    // Where the keyboard focus is, as system buttons show it.
    QPen dots(QColor(0, 0, 0));
    dots.setStyle(Qt::DotLine);
    p.setPen(dots);
    // drawRect paints one pixel beyond the given width and height, so -4 leaves the same 3-pixel
    // margin right and bottom as 3 does left and top.
    p.drawRect(rect().adjusted(3, 3, -4, -4));
  }
}

void xpcmdbutton::focusInEvent(QFocusEvent* event) {
  const Qt::FocusReason r = event->reason();
  // Back from a message box or a menu, the mark is as it was before it.
  if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) {
    // A mouse click or a plain setFocus call gives the focus without the mark.
    keyboard_focus_ =
        r == Qt::TabFocusReason || r == Qt::BacktabFocusReason || r == Qt::ShortcutFocusReason;
  }
  update();
  QWidget::focusInEvent(event);
}

void xpcmdbutton::focusOutEvent(QFocusEvent* event) {
  const Qt::FocusReason r = event->reason();
  if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) keyboard_focus_ = false;
  if (key_pressed_) {  // the press is dropped, as when the mouse leaves while held
    // With the flag cleared, a later release of Space raises no Click.
    key_pressed_ = false;
    draw_rest();
  }
  update();
  QWidget::focusOutEvent(event);
}

void xpcmdbutton::resizeEvent(QResizeEvent*) {
  layout();
}

void xpcmdbutton::showEvent(QShowEvent*) {
  // A button hidden while hovered or pressed comes back at rest.
  draw_rest();
}

void xpcmdbutton::changeEvent(QEvent* event) {
  // Qt's own setEnabled (and a disabled parent) change the look as Enabled does.
  if (event->type() == QEvent::EnabledChange) {
    draw_rest();
    apply_caption_colour();
  }
  QWidget::changeEvent(event);
}

void xpcmdbutton::mousePressEvent(QMouseEvent* event) {
  auto [button, shift, x, y] = skin::vb_mouse(*event, event->button());
  pressed_ = true;
  after_double_click_ = false;
  emit MouseDown(button, shift, x, y);
  draw_face(kPressed);
}

void xpcmdbutton::mouseMoveEvent(QMouseEvent* event) {
  timer1_.start();
  auto [button, shift, x, y] = skin::vb_mouse(*event, event->buttons());
  if (x < 0 || y < 0 || x > width() || y > height()) return;
  emit MouseMove(button, shift, x, y);
  // The mask has to be exactly 1: left and right held together give 3 and the hover look.
  draw_face(button == 1 ? kPressed : kHover);
}

void xpcmdbutton::mouseReleaseEvent(QMouseEvent* event) {
  auto [button, shift, x, y] = skin::vb_mouse(*event, event->button());
  // Decided while the flags still describe this press; they are cleared before any signal, so a
  // handler finds no press pending.
  const bool click =
      pressed_ && !after_double_click_ && rect().contains(event->position().toPoint());
  pressed_ = false;
  after_double_click_ = false;
  emit MouseUp(button, shift, x, y);
  draw_rest();
  // Raised last, with the face already at rest, because a handler may open a window and return
  // late.
  if (click) emit Click();
}

void xpcmdbutton::mouseDoubleClickEvent(QMouseEvent*) {
  // The second press of a double click is a DblClick, which this control
  // does not handle: no MouseDown, and its release raises no Click.
  pressed_ = true;
  // Qt's order is press, release, double click, release, so a double click gives one Click in all,
  // from the first release.
  after_double_click_ = true;
}

namespace {

// The keys that press a focused button, as every toolkit's button does.
bool is_space(const QKeyEvent& e) {
  // The keypad flag is masked out, so it does not count as a modifier; Shift+Space is not a press.
  return e.key() == Qt::Key_Space && !(e.modifiers() & ~Qt::KeypadModifier);
}
bool is_enter(const QKeyEvent& e) {
  return (e.key() == Qt::Key_Return || e.key() == Qt::Key_Enter) &&
         !(e.modifiers() & ~Qt::KeypadModifier);
}

}  // namespace

void xpcmdbutton::keyPressEvent(QKeyEvent* event) {
  short code = skin::vb_key_code(*event);
  short shift = skin::vb_shift(event->modifiers());
  emit KeyDown(code, shift);
  short ascii = skin::vb_key_ascii(*event);
  if (ascii != 0) emit KeyPress(ascii);
  if (is_space(*event)) {
    // Pressed while the key is down, clicked when it comes up.
    if (!event->isAutoRepeat()) {
      key_pressed_ = true;
      draw_face(kPressed);
    }
    return event->accept();
  }
  if (is_enter(*event)) {
    // Clicks as the key goes down; the repeats of a held key are accepted without another Click.
    if (!event->isAutoRepeat()) emit Click();
    return event->accept();
  }
  // Tab and the arrows still move the focus.
  QWidget::keyPressEvent(event);
}

void xpcmdbutton::keyReleaseEvent(QKeyEvent* event) {
  short code = skin::vb_key_code(*event);
  short shift = skin::vb_shift(event->modifiers());
  emit KeyUp(code, shift);
  // Without key_pressed_, a Space pressed in another control and released here would click this
  // button.
  if (is_space(*event) && !event->isAutoRepeat() && key_pressed_) {
    key_pressed_ = false;
    draw_rest();
    emit Click();
    return event->accept();
  }
  QWidget::keyReleaseEvent(event);
}

}  // namespace savorin
