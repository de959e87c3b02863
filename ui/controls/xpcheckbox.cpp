/*
 * Draws a check box from sprite cells and keeps its look in step with its value, the enabled state
 * and the mouse. Setters store a property, then refresh the cell, the geometry or the colours that
 * depend on it, and paintEvent draws from those results. Mouse moves start a timer that watches
 * for the cursor leaving, which ends the hover look. A click is decided on release, raised first
 * and applied to the value afterwards.
 */
#include "ui/controls/xpcheckbox.h"

#include <QAccessible>
#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <cmath>

#include "ui/controls/skin_accessible.h"
#include "ui/controls/vb_input.h"
#include "ui/frame/skin_art.h"

namespace savorin {

namespace {
constexpr int kBoxTwips = 240;
constexpr int kCaptionLeftTwips = 480;

// Cells per value: rest, hover, pressed, disabled; -1 for a value without one.
short cell_for(int value, int look) {
  // A checked box under the cursor is 4 * 1 + 1 = 5. The -1 makes show_cell leave the picture
  // alone.
  if (value < 0 || value > 2) return -1;
  return static_cast<short>(4 * value + look);
}
}  // namespace

QColor xpcheckbox::colour_of(qint64 value) {
  // Bit 31 marks a system colour, whose low byte chooses a palette role, with Window as the
  // fallback. Plain colours hold red in the lowest byte, so 0x0000FF is red and 0xFF0000 is blue.
  if (value & 0x80000000LL) {
    switch (value & 0xFF) {
      case 0x05:
        return QApplication::palette().color(QPalette::Base);
      case 0x08:
        return QApplication::palette().color(QPalette::Text);
      case 0x0F:
        return QApplication::palette().color(QPalette::Button);
      default:
        return QApplication::palette().color(QPalette::Window);
    }
  }
  return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                static_cast<int>((value >> 16) & 0xFF));
}

xpcheckbox::xpcheckbox(QWidget* parent, const QString& name) : QWidget(parent) {
  skin::install_accessibility();
  if (!name.isEmpty()) setObjectName(name);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  timer1_.setInterval(kTimerInterval);
  connect(&timer1_, &QTimer::timeout, this, &xpcheckbox::timer1_tick);
  caption_ = QStringLiteral("Check1");
  setAccessibleName(caption_);
  font_ = QWidget::font();
  show_box();
  layout();
  set_BackColor(back_color_);
  // Starts polling without a hover: if the cursor is elsewhere, the first tick raises MouseOut and
  // stops the timer.
  timer1_.start();
}

QString xpcheckbox::display_name_or(const QString& display_name) const {
  return display_name.isEmpty() ? objectName() : display_name;
}

QFont xpcheckbox::ambient_or(const std::optional<QFont>& font) const {
  if (font) return *font;
  return parentWidget() ? parentWidget()->font() : QApplication::font();
}

void xpcheckbox::set_Value(int value) {
  // Any number is stored, but one outside 0 to 2 leaves the previous picture showing.
  value_ = value;
  show_box();
  QAccessible::State changed;
  // In a state change event a set bit means that this state changed, not that the box is now
  // checked.
  changed.checked = true;
  QAccessibleStateChangeEvent ev(this, changed);
  QAccessible::updateAccessibility(&ev);
  emit property_changed(QStringLiteral("Value"));
}

void xpcheckbox::set_Caption(const QString& caption) {
  caption_ = caption;
  setAccessibleName(caption);
  layout();
  QAccessibleEvent ev(this, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&ev);
  emit property_changed(QStringLiteral("Caption"));
}

void xpcheckbox::set_Enabled(bool enabled) {
  setEnabled(enabled);
  // Asks again instead of using the argument, because a disabled parent keeps the control
  // disabled.
  if (isEnabled()) {
    show_box();
  } else {
    show_box_disabled();
  }
  apply_caption_colour();
}

void xpcheckbox::set_Font(const QFont& font) {
  font_ = font;
  QWidget::setFont(font);
  layout();
  emit property_changed(QStringLiteral("Font"));
}

void xpcheckbox::set_BackColor(qint64 colour) {
  back_color_ = colour;
  emit property_changed(QStringLiteral("BackColor"));
  update();
}

void xpcheckbox::set_ForeColor(qint64 colour) {
  fore_color_ = colour;
  emit property_changed(QStringLiteral("ForeColor"));
  apply_caption_colour();
}

void xpcheckbox::InitProperties(const QString& display_name,
                                const std::optional<QFont>& ambient_font) {
  set_Caption(display_name_or(display_name));
  set_Enabled(true);
  set_Value(0);
  set_Font(ambient_or(ambient_font));
  set_BackColor(kDefaultBackColor);
  set_ForeColor(0);
}

void xpcheckbox::ReadProperties(const PropertyBag& bag, const QString& display_name,
                                const std::optional<QFont>& ambient_font) {
  // Names and defaults match those in WriteProperties and have to change together with them.
  set_Value(bag.ReadProperty(QStringLiteral("Value"), 0).toInt());
  set_Caption(
      bag.ReadProperty(QStringLiteral("Caption"), display_name_or(display_name)).toString());
  set_Enabled(stored_bool(bag.ReadProperty(QStringLiteral("Enabled"), -1)));
  set_Font(bag.ReadProperty(QStringLiteral("Font"), ambient_or(ambient_font)).value<QFont>());
  set_BackColor(bag.ReadProperty(QStringLiteral("BackColor"), kDefaultBackColor).toLongLong());
  set_ForeColor(bag.ReadProperty(QStringLiteral("ForeColor"), 0).toLongLong());
}

void xpcheckbox::WriteProperties(PropertyBag& bag, const QString& display_name,
                                 const std::optional<QFont>& ambient_font) const {
  bag.WriteProperty(QStringLiteral("Font"), font_, ambient_or(ambient_font));
  bag.WriteProperty(QStringLiteral("Value"), value_, 0);
  bag.WriteProperty(QStringLiteral("Caption"), caption_, display_name_or(display_name));
  bag.WriteProperty(QStringLiteral("Enabled"), stored_bool_value(isEnabled()), -1);
  bag.WriteProperty(QStringLiteral("BackColor"), back_color_, kDefaultBackColor);
  bag.WriteProperty(QStringLiteral("ForeColor"), fore_color_, 0);
}

void xpcheckbox::show_cell(short cell) {
  if (cell < 0) return;  // other values keep the picture
  box_ = skin::sprite_cell(skin::picture(QStringLiteral("checkbox")), 12, 1, cell);
  shown_cell_ = cell;
  update();
}

void xpcheckbox::show_box() {
  if (!isEnabled()) {
    show_box_disabled();
    return;
  }
  // Look 0 is rest: a mixed box shows cell 8 here and cell 11 when disabled.
  show_cell(cell_for(value_, 0));
}

void xpcheckbox::show_box_disabled() {
  show_cell(cell_for(value_, 3));
}

void xpcheckbox::layout() {
  // In twips, as the artwork's 15 twips to a pixel, halves rounded down.
  const int h_twips = height() * skin::kTwipsPerPixel;
  // For a height of 25 pixels this is (375 - 240) / 2 = 67 twips, which puts the box at pixel 4.
  const int box_top = (h_twips - kBoxTwips) / 2;
  box_rect_ = QRect(0, box_top / skin::kTwipsPerPixel, 16, 16);
  const QFontMetrics fm(font_);
  const int label_h = fm.height() * skin::kTwipsPerPixel;
  const int caption_top = (h_twips - label_h) / 2;
  caption_rect_ =
      QRect(kCaptionLeftTwips / skin::kTwipsPerPixel, caption_top / skin::kTwipsPerPixel,
            fm.horizontalAdvance(caption_), fm.height());
  update();
}

void xpcheckbox::apply_caption_colour() {
  caption_colour_ = isEnabled() ? colour_of(fore_color_) : QColor::fromRgb(kCaptionDisabled);
  update();
}

void xpcheckbox::timer1_tick() {
  if (!skin::cursor_outside(*this)) return;
  show_box();
  // Stopped until the next mouse move; otherwise MouseOut would repeat on each tick.
  timer1_.stop();
  emit MouseOut();
}

void xpcheckbox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colour_of(back_color_));
  skin::draw_sharp(p, box_rect_, box_);
  p.setFont(font_);
  p.setPen(caption_colour_);
  p.drawText(caption_rect_, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, caption_);
}

void xpcheckbox::resizeEvent(QResizeEvent*) {
  layout();
}

void xpcheckbox::changeEvent(QEvent* event) {
  // Also reached when a parent is enabled or disabled, which does not pass through set_Enabled.
  if (event->type() == QEvent::EnabledChange) {
    if (isEnabled()) {
      show_box();
    } else {
      show_box_disabled();
    }
    apply_caption_colour();
  }
  QWidget::changeEvent(event);
}

void xpcheckbox::mousePressEvent(QMouseEvent* event) {
  // Named copies, because the signals take references and a handler may write to them.
  auto [button, shift, x, y] = skin::vb_mouse(*event, event->button());
  pressed_ = true;
  if (isEnabled()) show_cell(cell_for(value_, 2));
  emit MouseDown(button, shift, x, y);
}

void xpcheckbox::mouseMoveEvent(QMouseEvent* event) {
  timer1_.start();
  auto [button, shift, x, y] = skin::vb_mouse(*event, event->buttons());
  // With a button held, Qt keeps sending moves from outside the control; they raise no MouseMove
  // and change no look.
  if (x < 0 || y < 0 || x > width() || y > height()) return;
  emit MouseMove(button, shift, x, y);
  // Reads button after the signal, so a handler's change to it picks the look.
  if (isEnabled()) show_cell(cell_for(value_, button == 1 ? 2 : 1));
}

void xpcheckbox::mouseReleaseEvent(QMouseEvent* event) {
  auto [button, shift, x, y] = skin::vb_mouse(*event, event->button());
  // A click needs both the press and the release on the control, with any mouse button.
  const bool click = pressed_ && rect().contains(event->position().toPoint());
  pressed_ = false;
  emit MouseUp(button, shift, x, y);
  if (!click) return;
  emit Click();  // handlers see the old value
  // Reads the value after Click, so a handler that sets it has its own value toggled. Both 1 and 2
  // go to 0, and 0 goes to 1; a click never sets 2.
  if (value_ == 1 || value_ == 2) {
    set_Value(0);
  } else if (value_ == 0) {
    set_Value(1);
  }
  show_box();
}

void xpcheckbox::keyPressEvent(QKeyEvent* event) {
  short code = skin::vb_key_code(*event);
  short shift = skin::vb_shift(event->modifiers());
  emit KeyDown(code, shift);
  short ascii = skin::vb_key_ascii(*event);
  // Keys without text, such as the arrows, raise KeyDown alone.
  if (ascii != 0) emit KeyPress(ascii);
  QWidget::keyPressEvent(event);
}

void xpcheckbox::keyReleaseEvent(QKeyEvent* event) {
  short code = skin::vb_key_code(*event);
  short shift = skin::vb_shift(event->modifiers());
  emit KeyUp(code, shift);
  QWidget::keyReleaseEvent(event);
}

}  // namespace savorin
