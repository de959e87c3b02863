/*
 * Draws one caption button from four picture cells. Each change of look goes through show_cell,
 * which cuts the cell from the current sheet and asks for a repaint; paintEvent only draws that
 * stored image. Mouse events pick the hover and pressed cells, and a timer polls the cursor to
 * notice when it leaves. value_ is the kind asked for and sheet_index_ the kind drawn; show_rest
 * brings the second into line with the first.
 */
#include "ui/controls/xptopbuttons.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>

#include "ui/controls/skin_accessible.h"
#include "ui/controls/vb_input.h"
#include "ui/frame/skin_art.h"

namespace savorin {

namespace {
// Indexed by sheet_index_, so the order must match Kind: 0 close, 1 maximise, 2 minimise, 3
// restore.
const char* const kSheets[] = {"caption_close", "caption_maximise", "caption_minimise",
                               "caption_restore"};
}

xptopbuttons::xptopbuttons(QWidget* parent, const QString& name) : QWidget(parent) {
  skin::install_accessibility();
  if (!name.isEmpty()) setObjectName(name);
  // Whatever size the container asks for, the button stays 21 x 21.
  setFixedSize(kSize, kSize);
  setMouseTracking(true);
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  timer1_.setInterval(kTimerInterval);
  connect(&timer1_, &QTimer::timeout, this, &xptopbuttons::timer1_tick);
  show_rest();
  show_cell(0);
  timer1_.start();
}

// An out-of-range value_ falls back to the sheet in use, as show_rest does: with sheet 2 drawn and
// value_ 7, the name stays "Minimize".
QString xptopbuttons::accessible_caption() const {
  // The kind the next rest look shows.
  switch (value_ >= 0 && value_ <= 3 ? value_ : sheet_index_) {
    case kMaximise:
      return tr("Maximize");
    case kMinimise:
      return tr("Minimize");
    case kRestore:
      return tr("Restore");
    default:
      return tr("Close");
  }
}

void xptopbuttons::set_Value(int value) {
  value_ = value;
  emit property_changed(QStringLiteral("Value"));
  show_rest();
  QAccessibleEvent ev(this, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&ev);
}

void xptopbuttons::set_Enabled(bool enabled) {
  setEnabled(enabled);
  // Asks isEnabled() rather than the argument, because a button under a disabled parent stays
  // disabled and needs cell 3.
  show_cell(isEnabled() ? 0 : 3);
}

void xptopbuttons::InitProperties() {
  set_Value(0);
  set_Enabled(true);
}

// The sheet does not follow value_ here; it changes at the next show_rest, at the latest when the
// button is shown.
void xptopbuttons::ReadProperties(const PropertyBag& bag) {
  value_ = bag.ReadProperty(QStringLiteral("Value"), 0).toInt();
  setAccessibleName(accessible_caption());
  set_Enabled(stored_bool(bag.ReadProperty(QStringLiteral("Enabled"), -1)));
}

void xptopbuttons::WriteProperties(PropertyBag& bag) const {
  bag.WriteProperty(QStringLiteral("Value"), value_, 0);
  bag.WriteProperty(QStringLiteral("Enabled"), stored_bool_value(isEnabled()), -1);
}

void xptopbuttons::show_cell(short cell) {
  picture_ = skin::sprite_cell(skin::picture(QLatin1String(kSheets[sheet_index_])), 1, 4, cell);
  shown_cell_ = cell;
  update();
}

void xptopbuttons::show_rest() {
  if (value_ >= 0 && value_ <= 3) sheet_index_ = static_cast<short>(value_);
  setAccessibleName(accessible_caption());
  show_cell(isEnabled() ? 0 : 3);
}

void xptopbuttons::timer1_tick() {
  if (!skin::cursor_outside(*this)) return;
  // Stopped before the signal, so one stay of the cursor raises one MouseOut; the next mouse move
  // starts the poll again.
  timer1_.stop();
  emit MouseOut();
  if (isEnabled()) show_cell(0);
}

void xptopbuttons::paintEvent(QPaintEvent*) {
  QPainter p(this);
  skin::draw_sharp(p, QRect(0, 0, kSize, kSize), picture_);
}

void xptopbuttons::showEvent(QShowEvent*) {
  show_rest();
}

void xptopbuttons::changeEvent(QEvent* event) {
  if (event->type() == QEvent::EnabledChange) show_cell(isEnabled() ? 0 : 3);
  QWidget::changeEvent(event);
}

void xptopbuttons::mousePressEvent(QMouseEvent* event) {
  auto [button, shift, x, y] = skin::vb_mouse(*event, event->button());
  pressed_ = true;
  after_double_click_ = false;
  show_cell(2);
  emit MouseDown(button, shift, x, y);
}

void xptopbuttons::mouseMoveEvent(QMouseEvent* event) {
  timer1_.start();
  auto [button, shift, x, y] = skin::vb_mouse(*event, event->buttons());
  if (x < 0 || y < 0 || x > kSize || y > kSize) return;
  emit MouseMove(button, shift, x, y);
  // A directly connected MouseMove handler gets button by reference, so the value it leaves there
  // decides the cell.
  show_cell(button == 1 ? 2 : 1);
}

void xptopbuttons::mouseReleaseEvent(QMouseEvent* event) {
  auto [button, shift, x, y] = skin::vb_mouse(*event, event->button());
  const bool click =
      pressed_ && !after_double_click_ && rect().contains(event->position().toPoint());
  pressed_ = false;
  after_double_click_ = false;
  show_cell(0);
  emit MouseUp(button, shift, x, y);
  if (click) emit Click();
}

void xptopbuttons::mouseDoubleClickEvent(QMouseEvent*) {
  // A double click raises one Click, for its first click.
  pressed_ = true;
  // The release that follows sees this flag and raises MouseUp without a second Click.
  after_double_click_ = true;
}

}  // namespace savorin
