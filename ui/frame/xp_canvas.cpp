/*
 * Builds a window frame out of child widgets: title bar, three borders, icon, caption with shadow,
 * and resize grips. UserControl_Resize is the one layout pass; it places the parts, stretches the
 * pictures of the current look into the bars' surfaces, sets the pointers and then raises Resize.
 * Focus changes and two polling timers switch between the active and inactive look and run that
 * pass again. Mouse events of the parts arrive in eventFilter, which moves, maximises or sizes the
 * top-level window, while the body's own mouse and key events go out as signals.
 */
#include "ui/frame/xp_canvas.h"

#include <QAccessible>
#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>
#include <stdexcept>

#include "ui/controls/skin_accessible.h"
#include "ui/controls/vb_input.h"
#include "ui/frame/skin_art.h"
#include "ui/frame/skin_palette.h"
#include "ui/frame/trans_colour.h"

namespace savorin {

// A bar of the frame: it keeps what the layout pass painted on it, so the
// system can repaint it without another pass.
class xp_canvas::Bar : public QWidget {
 public:
  Bar(QWidget* parent, const QString& name) : QWidget(parent) {
    setObjectName(name);
    setAttribute(Qt::WA_OpaquePaintEvent);
  }
  QImage surface;

  // Makes the surface the bar's size, keeping what it held.
  void fit_surface() {
    // A border squeezed to zero height still gets a 1 x 1 surface, because a QPainter cannot open
    // on a null image.
    const QSize s = size().expandedTo(QSize(1, 1));
    if (surface.size() == s) return;
    QImage next(s, QImage::Format_RGB32);
    next.fill(0xFF0000C0);  // the bars' back colour
    // The old pixels stay at the top left, since the layout pass can skip a stretch and leave them
    // on show.
    if (!surface.isNull()) {
      QPainter p(&next);
      p.drawImage(0, 0, surface);
    }
    surface = next;
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), QColor(0x00, 0x00, 0xC0));
    skin::draw_sharp(p, QRect(QPoint(0, 0), surface.size()), surface);
  }
};

// The title-bar icon: the picture stretched to 16 x 16, sharp at any scale.
class xp_canvas::IconView : public QWidget {
 public:
  explicit IconView(QWidget* parent) : QWidget(parent) {}
  void set_icon(const QIcon& icon) {
    icon_ = icon;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // Asks for as many pixels as the screen really has; QIcon may return a smaller pixmap, which
    // draw_sharp then stretches to the whole widget.
    const QPixmap pm = icon_.pixmap(size(), devicePixelRatioF());
    skin::draw_sharp(p, rect(), pm.toImage());
  }

 private:
  QIcon icon_;
};

namespace {

// The index is used three ways: in the object name that element() looks up, as the slot in
// imgresize_, and as the edge number that edge_of reports.
QWidget* make_grip(QWidget* parent, int index) {
  auto* grip = new QWidget(parent);
  grip->setObjectName(QStringLiteral("imgresize%1").arg(index));
  grip->resize(xp_canvas::kGrip, xp_canvas::kGrip);
  return grip;
}

// Mouse pointers by their classic numbers: 0 default, 6 NE-SW, 7 N-S,
// 8 NW-SE, 9 W-E.
void set_pointer(QWidget* w, int pointer) {
  switch (pointer) {
    case 6:
      w->setCursor(Qt::SizeBDiagCursor);
      break;
    case 7:
      w->setCursor(Qt::SizeVerCursor);
      break;
    case 8:
      w->setCursor(Qt::SizeFDiagCursor);
      break;
    case 9:
      w->setCursor(Qt::SizeHorCursor);
      break;
    default:
      // Without a cursor of its own the widget shows its parent's again.
      w->unsetCursor();
      break;
  }
}

QFont caption_font() {
  QFont f;
  f.setFamilies({QStringLiteral("Trebuchet MS"), QStringLiteral("DejaVu Sans"),
                 QStringLiteral("Sans Serif")});
  f.setPointSizeF(9.75);
  f.setBold(true);
  return f;
}

}  // namespace

xp_canvas::xp_canvas(QWidget* parent, const QString& name) : QWidget(parent) {
  skin::install_accessibility();
  if (!name.isEmpty()) setObjectName(name);
  setMouseTracking(true);
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);

  // Created from the bottom of each stack up, so the topmost comes last.
  pictop_ = new Bar(this, QStringLiteral("pictop"));
  picbottom_ = new Bar(this, QStringLiteral("picbottom"));
  picleft_ = new Bar(this, QStringLiteral("picleft"));
  picright_ = new Bar(this, QStringLiteral("picright"));

  const QFont font = caption_font();
  lblshadow_ = new QLabel(pictop_);
  lblshadow_->setObjectName(QStringLiteral("lblshadow"));
  lblshadow_->setFont(font);
  QPalette shadow = lblshadow_->palette();
  // The shadow takes its colour from the skin's palette and not from the inherited one, so it does
  // not depend on the window's colours.
  shadow.setColor(QPalette::WindowText, skin::palette().color(QPalette::WindowText));
  lblshadow_->setPalette(shadow);
  lblshadow_->setAccessibleName(QString());
  imgresize_[2] = make_grip(pictop_, 2);
  imgresize_[7] = make_grip(pictop_, 7);
  imgresize_[6] = make_grip(pictop_, 6);
  imgicon_ = new IconView(pictop_);
  imgicon_->setObjectName(QStringLiteral("imgicon"));
  imgicon_->setGeometry(6, 8, 16, 16);
  lblcaption_ = new QLabel(pictop_);
  lblcaption_->setObjectName(QStringLiteral("lblcaption"));
  lblcaption_->setFont(font);
  QPalette white = lblcaption_->palette();
  white.setColor(QPalette::WindowText, Qt::white);
  lblcaption_->setPalette(white);
  imgresize_[4] = make_grip(picbottom_, 4);
  imgresize_[5] = make_grip(picbottom_, 5);

  for (QWidget* w : {static_cast<QWidget*>(pictop_), static_cast<QWidget*>(picbottom_),
                     static_cast<QWidget*>(picleft_), static_cast<QWidget*>(picright_),
                     static_cast<QWidget*>(lblcaption_), static_cast<QWidget*>(lblshadow_),
                     static_cast<QWidget*>(imgicon_)}) {
    w->installEventFilter(this);
  }
  // Only these five slots hold grips; the left, right and bottom edges are served by the bars
  // themselves.
  for (int i : {2, 4, 5, 6, 7}) imgresize_[i]->installEventFilter(this);
  pictop_->setAccessibleName(tr("Title bar"));

  // Design-time pointers.
  set_pointer(picbottom_, 7);
  set_pointer(picleft_, 9);
  set_pointer(picright_, 9);

  lblcaption_->setText(objectName());
  lblshadow_->setText(objectName());
  icon_ = skin::builtin_icon();
  imgicon_->set_icon(icon_);

  timer1_.setInterval(kTimerInterval);
  timer2_.setInterval(kTimerInterval);
  connect(&timer1_, &QTimer::timeout, this, &xp_canvas::timer1_tick);
  connect(&timer2_, &QTimer::timeout, this, &xp_canvas::timer2_tick);
  connect(qApp, &QApplication::focusChanged, this, &xp_canvas::on_focus_changed);

  // UserControl_Initialize.
  set_active_look();
  // Needs all the children above and the pictures of a look, so it cannot run earlier in the
  // constructor.
  UserControl_Resize();
  // The frame starts with the active look. timer1_ takes it away if the window turns out not to be
  // active, and timer2_ confirms it once the window is.
  timer1_.start();
  timer2_.start();
  watch_window();
}

QString xp_canvas::display_name_or(const QString& display_name) const {
  return display_name.isEmpty() ? objectName() : display_name;
}

QString xp_canvas::Caption() const {
  return lblcaption_->text();
}

// The label's text is the only store of the caption, and Caption() reads it back from there. The
// layout pass has to follow, because both labels are sized to their text in it.
void xp_canvas::set_Caption(const QString& caption) {
  lblcaption_->setText(caption);
  lblshadow_->setText(caption);
  if (window() != this) window()->setWindowTitle(caption);
  setAccessibleName(caption);
  pictop_->setAccessibleName(caption);
  UserControl_Resize();
  emit property_changed(QStringLiteral("Caption"));
}

void xp_canvas::set_Icon(const QIcon& icon) {
  icon_ = icon;
  imgicon_->set_icon(icon);
  emit property_changed(QStringLiteral("Icon"));
}

void xp_canvas::set_Fixed_Single(bool value) {
  fixed_single_ = value;
  UserControl_Resize();
}

void xp_canvas::InitProperties(const QString& display_name) {
  set_Caption(display_name_or(display_name));
  set_Fixed_Single(false);
  set_Icon(skin::builtin_icon());
}

void xp_canvas::ReadProperties(const PropertyBag& bag, const QString& display_name) {
  set_Caption(
      bag.ReadProperty(QStringLiteral("Caption"), display_name_or(display_name)).toString());
  const QVariant icon = bag.ReadProperty(QStringLiteral("Icon"), skin::builtin_icon());
  switch (icon.metaType().id()) {
    case QMetaType::QIcon:
      set_Icon(icon.value<QIcon>());
      break;
    case QMetaType::QPixmap:
      set_Icon(QIcon(icon.value<QPixmap>()));
      break;
    case QMetaType::QImage:
      set_Icon(QIcon(QPixmap::fromImage(icon.value<QImage>())));
      break;
    default:
      // By now the caption has been applied, while the icon and the fixed flag still have their
      // old values.
      throw std::invalid_argument("the stored \"Icon\" is not a picture");
  }
  set_Fixed_Single(stored_bool(bag.ReadProperty(QStringLiteral("Fixed_Single"), 0)));
}

// The defaults here must stay the same as those in ReadProperties, including the display name
// passed in, or a value left out as default would read back differently.
void xp_canvas::WriteProperties(PropertyBag& bag, const QString& display_name) const {
  bag.WriteProperty(QStringLiteral("Caption"), Caption(), display_name_or(display_name));
  bag.WriteProperty(QStringLiteral("Icon"), icon_, skin::builtin_icon());
  bag.WriteProperty(QStringLiteral("Fixed_Single"), stored_bool_value(fixed_single_), 0);
}

QWidget* xp_canvas::element(const QString& name) const {
  for (QWidget* w : {static_cast<QWidget*>(pictop_), static_cast<QWidget*>(picbottom_),
                     static_cast<QWidget*>(picleft_), static_cast<QWidget*>(picright_),
                     static_cast<QWidget*>(lblcaption_), static_cast<QWidget*>(lblshadow_),
                     static_cast<QWidget*>(imgicon_)}) {
    if (w->objectName() == name) return w;
  }
  for (int i : {2, 4, 5, 6, 7}) {
    if (imgresize_[i]->objectName() == name) return imgresize_[i];
  }
  return nullptr;
}

// The result is null for an unknown name. The image is what the layout pass composed, before any
// scaling for the display.
QImage xp_canvas::bar_surface(const QString& name) const {
  for (Bar* b : {pictop_, picbottom_, picleft_, picright_}) {
    if (b->objectName() == name) return b->surface;
  }
  return QImage();
}

// ---- looks and the layout pass -------------------------------------------------

void xp_canvas::set_active_look() {
  // Only the pictures are exchanged here. The bars keep their old surfaces until
  // UserControl_Resize stretches the new pictures into them, so callers run that pass right
  // afterwards.
  look_.left = skin::picture(QStringLiteral("frame_left_active"));
  look_.right = skin::picture(QStringLiteral("frame_right_active"));
  look_.top = skin::picture(QStringLiteral("frame_top_active"));
  look_.topmax = skin::picture(QStringLiteral("frame_topmax_active"));
  look_.bottom = skin::picture(QStringLiteral("frame_bottom_active"));
  active_ = true;
}

void xp_canvas::set_inactive_look() {
  look_.left = skin::picture(QStringLiteral("frame_left_inactive"));
  look_.right = skin::picture(QStringLiteral("frame_right_inactive"));
  look_.top = skin::picture(QStringLiteral("frame_top_inactive"));
  look_.topmax = skin::picture(QStringLiteral("frame_topmax_inactive"));
  look_.bottom = skin::picture(QStringLiteral("frame_bottom_inactive"));
  active_ = false;
}

// Returns 0 for normal, 1 for minimised and 2 for maximised. Minimised is tested first because a
// window minimised from the maximised state can carry both flags.
int xp_canvas::window_state() const {
  const Qt::WindowStates s = window()->windowState();
  if (s & Qt::WindowMinimized) return 1;
  if (s & Qt::WindowMaximized) return 2;
  return 0;
}

// Runs on a resize and after a change of look, caption or fixed flag. The event processing near
// its end can enter this method again or delete the frame, so new steps that use members belong
// before it.
void xp_canvas::UserControl_Resize() {
  const int w = width();
  const int h = height();
  const int state = window_state();
  // Steps 1-2: the body is painted in the back colour by paintEvent.
  update();
  // Steps 3-4: the four bars around the body.
  pictop_->setGeometry(0, 0, w, kTitleHeight);
  picbottom_->setGeometry(0, h - kBorder, w, kBorder);
  // A frame lower than title and bottom border together would give a negative height; zero makes
  // stretch_copy refuse the side bars instead.
  const int side = std::max(0, h - kTitleHeight - kBorder);
  picleft_->setGeometry(0, kTitleHeight, kBorder, side);
  picright_->setGeometry(w - kBorder, kTitleHeight, kBorder, side);

  // Steps 5-8: stretching copies; a step that cannot be made is skipped.
  auto whole = [](const QImage& img) { return QRect(QPoint(0, 0), img.size()); };
  picleft_->fit_surface();
  skin::stretch_copy(picleft_->surface, picleft_->rect(), look_.left, whole(look_.left));
  picright_->fit_surface();
  skin::stretch_copy(picright_->surface, picright_->rect(), look_.right, whole(look_.right));
  // A minimised window keeps the title surface it had.
  if (state != 1) {
    const QImage& top = state == 2 ? look_.topmax : look_.top;
    const int pw = top.width();
    const int ph = top.height();
    pictop_->fit_surface();
    QImage& s = pictop_->surface;
    skin::stretch_copy(s, QRect(0, 0, 5, kTitleHeight), top, QRect(0, 0, 5, ph));
    // The title is stretched in three slices so that its corners keep their width. With w = 300
    // and a picture 40 wide, columns 5 to 34 are spread over 290 pixels, while 5 columns at each
    // end are copied unstretched in width. At w = 10 or less the middle is empty and is skipped.
    skin::stretch_copy(s, QRect(5, 0, w - 10, kTitleHeight), top, QRect(5, 0, pw - 10, ph));
    skin::stretch_copy(s, QRect(w - 5, 0, 5, kTitleHeight), top, QRect(pw - 5, 0, 5, ph));
  }
  picbottom_->fit_surface();
  skin::stretch_copy(picbottom_->surface, picbottom_->rect(), look_.bottom, whole(look_.bottom));
  // Writing to a surface does not repaint its widget, so each bar is asked to.
  for (Bar* b : {pictop_, picbottom_, picleft_, picright_}) b->update();
  // This strip belongs to the window and not to the frame, so the window has to repaint it; its
  // paint event then comes back through eventFilter.
  if (const QRect below = margin_below(); !below.isEmpty()) window()->update(below);

  // Step 9: caption and shadow.
  lblcaption_->adjustSize();
  lblshadow_->adjustSize();
  lblcaption_->move(26, 6);
  lblshadow_->move(28, 8);

  // Step 10: the grips. The top-right one is measured against the window.
  imgresize_[6]->move(window()->width() - kGrip, 0);
  imgresize_[4]->move(picbottom_->width() - kGrip, picbottom_->height() - kGrip);
  // The top grip fills the space between the two corner grips and shrinks to nothing when the bar
  // is too narrow for it.
  imgresize_[2]->setGeometry(kGrip, 0, std::max(0, pictop_->width() - 2 * kGrip), kGrip);
  imgresize_[7]->move(0, 0);
  imgresize_[5]->move(0, 0);

  // Step 11: pointers of the sizing elements.
  struct Pointer {
    QWidget* w;
    int sizing;
  };
  const Pointer pointers[] = {{picleft_, 9},      {picright_, 9},     {picbottom_, 7},
                              {imgresize_[6], 6}, {imgresize_[2], 7}, {imgresize_[4], 8},
                              {imgresize_[5], 6}, {imgresize_[7], 8}};
  // A fixed or maximised frame cannot be sized by its edges, so it shows no sizing pointers. A
  // minimised one that is not fixed matches neither branch and keeps the pointers it had.
  if (fixed_single_ || state == 2) {
    for (const auto& p : pointers) set_pointer(p.w, 0);
  } else if (state == 0) {
    for (const auto& p : pointers) set_pointer(p.w, p.sizing);
  }

  // Step 12: pending window events; they may even close the window.
  QPointer<xp_canvas> self(this);
  QCoreApplication::processEvents();
  // The QPointer turns null when the frame was deleted meanwhile; from then on no member may be
  // touched, not even to emit.
  if (!self) return;
  // Step 13.
  emit Resize();
}

void xp_canvas::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor::fromRgb(kBodyColour));
}

void xp_canvas::resizeEvent(QResizeEvent*) {
  UserControl_Resize();
}

void xp_canvas::changeEvent(QEvent* event) {
  // A new parent can put the frame into another window, whose activation and paint events must
  // then be followed instead.
  if (event->type() == QEvent::ParentChange) watch_window();
  QWidget::changeEvent(event);
}

// ---- activation ---------------------------------------------------------------

void xp_canvas::watch_window() {
  QWidget* w = window();
  // A frame without an enclosing window has nothing to watch, and a window already watched is not
  // given the filter again.
  if (w == this || w == watched_window_) return;
  if (watched_window_) watched_window_->removeEventFilter(this);
  watched_window_ = w;
  w->installEventFilter(this);
}

void xp_canvas::SetFocus() {
  // With both watches stopped, the active look holds until the focus leaves the frame or the
  // window's activation changes.
  timer1_.stop();
  timer2_.stop();
  set_active_look();
  UserControl_Resize();
}

// The children are destroyed after the members: the focus leaving one of them
// must not reach this half-destroyed frame and its destroyed timers.
xp_canvas::~xp_canvas() {
  if (qApp) disconnect(qApp, &QApplication::focusChanged, this, &xp_canvas::on_focus_changed);
}

void xp_canvas::on_focus_changed(QWidget* old, QWidget* now) {
  // A null widget, as reported when the application loses the focus, counts as outside. Focus
  // passing between two children is inside on both sides and changes nothing.
  auto inside = [this](QWidget* w) { return w && (w == this || isAncestorOf(w)); };
  if (inside(now) && now == this) {  // GotFocus
    SetFocus();
  } else if (inside(now) && !inside(old)) {  // EnterFocus
    // timer2_ is left running here; it stops itself at the first tick that finds the window
    // active.
    timer1_.stop();
    set_active_look();
    UserControl_Resize();
  } else if (inside(old) && !inside(now)) {  // ExitFocus
    // The look is not changed at once, because the focus may only have gone to another control of
    // the same window. The timers decide by the active window.
    timer1_.start();
    timer2_.start();
  }
}

void xp_canvas::timer1_tick() {
  if (QApplication::activeWindow() != window() || !QApplication::activeWindow()) {
    set_inactive_look();
    UserControl_Resize();
    // Until the window is found inactive this watch keeps polling; after that it rests until the
    // focus leaves the frame or the window is deactivated.
    timer1_.stop();
  }
}

void xp_canvas::timer2_tick() {
  // With no active window at all the look is kept.
  if (QApplication::activeWindow() && QApplication::activeWindow() == window()) {
    // The counterpart of timer1_tick: it waits for the window to become active, restores the look
    // once and then stops.
    set_active_look();
    UserControl_Resize();
    timer2_.stop();
  }
}

// ---- mouse on the frame's elements ------------------------------------------------

int xp_canvas::edge_of(QObject* element) const {
  if (element == picleft_) return kLeft;
  if (element == picright_) return kRight;
  if (element == picbottom_) return kBottom;
  for (int i : {2, 4, 5, 6, 7}) {
    if (element == imgresize_[i]) return i;
  }
  // The title bar, both labels and the icon are not edges, and eventFilter treats them separately.
  return -1;
}

void xp_canvas::start_move(QMouseEvent* event) {
  move_armed_ = false;
  manual_move_ = false;
  // A maximised or minimised window is not dragged, and neither is a frame that has no window
  // around it. The flags are already cleared, so later motions do nothing.
  if (window_state() != 0 || window() == this) return;
  move_armed_ = true;
  move_press_ = event->globalPosition().toPoint();
  move_origin_ = window()->pos();
}

void xp_canvas::continue_move(QMouseEvent* event) {
  if (!move_armed_ || event->buttons() == Qt::NoButton) return;
  if (!manual_move_) {
    // The system's own move follows the cursor until the release; where it
    // refuses (no window manager), the frame moves the window itself. It
    // starts at the first motion, not at the press: a window manager that
    // takes the pointer at a press swallows the second click of a double click.
    QWindow* handle = window()->windowHandle();
    if (handle && handle->startSystemMove()) {
      // The system has taken over the drag; left armed, the next motion would ask for another
      // system move.
      move_armed_ = false;
      return;
    }
    manual_move_ = true;
  }
  // Counts from the press and not from the last motion, so rounding cannot add up. With the window
  // at (100, 80), a press at (150, 90) and the cursor now at (170, 95), it goes to (120, 85).
  window()->move(move_origin_ + (event->globalPosition().toPoint() - move_press_));
}

void xp_canvas::toggle_maximised() {
  if (fixed_single_ || window() == this) return;
  if (window_state() == 0) {
    window()->setWindowState((window()->windowState() & ~Qt::WindowMinimized) |
                             Qt::WindowMaximized);
  } else {
    // Reached from the minimised state as well as the maximised one; both return to normal.
    window()->setWindowState(Qt::WindowNoState);
  }
}

QRect xp_canvas::margin_below() const {
  QWidget* w = window();
  // geometry() is relative to the parent, so the gap can be measured only when the parent is the
  // window itself.
  if (w == this || parentWidget() != w) return QRect();
  const QRect mine = geometry();
  // bottom() is the last row inside the frame, hence the + 1. A frame of height 300 at the top of
  // a window 302 high has bottom() 299 and a gap of 2.
  const int gap = w->height() - (mine.bottom() + 1);
  // A window a pixel or two taller than its frame, as designed; a window the
  // user made larger shows its own back colour below the frame.
  if (gap <= 0 || gap >= kBorder) return QRect();
  return QRect(mine.left(), mine.bottom() + 1, mine.width(), gap);
}

void xp_canvas::paint_margin_below() {
  const QRect below = margin_below();
  if (below.isEmpty() || look_.bottom.isNull()) return;
  // Qt lets a painter open on a widget only while that widget's paint event is delivered, so call
  // this from the Paint branch of eventFilter alone.
  QPainter p(window());
  // Continues the colour of the lowest row, taken at its left end.
  p.fillRect(below, QColor::fromRgb(look_.bottom.pixel(0, look_.bottom.height() - 1)));
}

// Events of the watched window are only observed and pass on. Mouse events of the frame's parts
// are consumed, so they do not reach the body's handlers and are not raised as its MouseDown,
// MouseMove or MouseUp.
bool xp_canvas::eventFilter(QObject* watched, QEvent* event) {
  if (watched == watched_window_) {
    // The rows of the window below the frame continue its bottom border.
    if (event->type() == QEvent::Paint) paint_margin_below();
    // Activation changes that no focus change reports still start the watches.
    if (event->type() == QEvent::WindowDeactivate) {
      timer1_.start();
      timer2_.start();
    } else if (event->type() == QEvent::WindowActivate) {
      timer2_.start();
    }
    return false;
  }
  const QEvent::Type t = event->type();
  if (t != QEvent::MouseButtonPress && t != QEvent::MouseButtonRelease && t != QEvent::MouseMove &&
      t != QEvent::MouseButtonDblClick) {
    return false;
  }
  auto* me = static_cast<QMouseEvent*>(event);
  // A press acts on the element really under the cursor: after a system move
  // the window system can still hand the next press (and its moves and
  // release) to the title bar that had the last one, whose drag would then
  // move the window instead of sizing it.
  QObject* target = watched;
  if (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonDblClick) {
    QWidget* at = childAt(mapFromGlobal(me->globalPosition().toPoint()));
    if (at && (at == lblcaption_ || at == lblshadow_ || at == imgicon_ || edge_of(at) >= 0 ||
               at == pictop_)) {
      target = at;
    }
    // The element pressed keeps the moves and the release that follow, even when the cursor has
    // left it.
    pressed_ = target;
  } else if (pressed_) {
    target = pressed_;
  }
  // Cleared only after target was taken from it, so this release still reaches the element that
  // was pressed.
  if (t == QEvent::MouseButtonRelease) pressed_ = nullptr;

  if (target == pictop_ || target == lblcaption_) {
    switch (t) {
      case QEvent::MouseButtonPress:
        start_move(me);
        if (target == pictop_) {
          QPointer<xp_canvas> self(this);
          QCoreApplication::processEvents();
          // The frame may have been deleted by one of those events; returning at once avoids
          // touching its members.
          if (!self) return true;
        }
        break;
      case QEvent::MouseMove:
        continue_move(me);
        break;
      case QEvent::MouseButtonRelease:
        move_armed_ = false;
        manual_move_ = false;
        break;
      case QEvent::MouseButtonDblClick:
        // Ends any move armed by an earlier press, so that slight motion during the double click
        // does not drag the window being toggled.
        move_armed_ = false;
        toggle_maximised();
        break;
      default:
        break;
    }
    return true;
  }
  const int edge = edge_of(target);
  if (edge >= 0) {
    if (t == QEvent::MouseButtonPress && !fixed_single_) {
      // Sizing happens in one step at the release. Until then only the starting point is kept, and
      // the window does not follow the cursor.
      drag_start_ = me->globalPosition().toPoint();
    } else if (t == QEvent::MouseButtonRelease && !fixed_single_) {
      drag_end_ = me->globalPosition().toPoint();
      drag_resize(window(), drag_start_, drag_end_, static_cast<short>(edge));
    }
    return true;
  }
  // The icon and the shadow take presses and do nothing with them.
  return target == imgicon_ || target == lblshadow_;
}

// Works out new bounds without touching a window. A left or top edge shifts the origin and takes
// the same amount off the size, so the opposite edge stays put: x 1500, width 4500 and dx 150 on
// the left give x 1650, width 4350, with the right edge still at 6000.
std::optional<QRectF> xp_canvas::resized_bounds(const QRectF& b, int edge, double dx, double dy) {
  const double l = b.x(), t = b.y(), w = b.width(), h = b.height();
  QRectF r;
  switch (edge) {
    case kLeft:
      r = QRectF(l + dx, t, w - dx, h);
      break;
    case kRight:
      r = QRectF(l, t, w + dx, h);
      break;
    case kTop:
      r = QRectF(l, t + dy, w, h - dy);
      break;
    case kBottom:
      r = QRectF(l, t, w, h + dy);
      break;
    case kBottomRight:
      r = QRectF(l, t, w + dx, h + dy);
      break;
    case kBottomLeft:
      r = QRectF(l + dx, t, w - dx, h + dy);
      break;
    case kTopRight:
      r = QRectF(l, t + dy, w + dx, h - dy);
      break;
    case kTopLeft:
      r = QRectF(l + dx, t + dy, w - dx, h - dy);
      break;
    default:
      return std::nullopt;
  }
  // Dragging an edge past its opposite gives no result and so no change. A size of exactly zero is
  // still accepted.
  if (r.width() < 0 || r.height() < 0) return std::nullopt;
  return r;
}

void xp_canvas::drag_resize(QWidget* window, const QPoint& start, const QPoint& end, short edge) {
  if (!window) return;
  const double tpp = skin::kTwipsPerPixel;
  // The arithmetic is done in twips: a drag of 10 pixels becomes 150 and is divided back before
  // the window is changed.
  const double dx = static_cast<double>(end.x() - start.x()) * tpp;
  const double dy = static_cast<double>(end.y() - start.y()) * tpp;
  if (window->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) return;
  const QRect outer = window->frameGeometry();
  const QRectF bounds(outer.x() * tpp, outer.y() * tpp, outer.width() * tpp, outer.height() * tpp);
  const auto next = resized_bounds(bounds, edge, dx, dy);
  if (!next) return;
  // The outer bounds move; the client keeps the frame's margins, if any.
  const int extra_w = outer.width() - window->width();
  const int extra_h = outer.height() - window->height();
  // In Qt, move places the outer frame while resize sets the client area, so only the size has the
  // margins taken off. With 308 outside and 300 inside, a right edge dragged by 20 pixels gives
  // 328 outside and 320 inside.
  window->move(qRound(next->x() / tpp), qRound(next->y() / tpp));
  window->resize(std::max(0, qRound(next->width() / tpp) - extra_w),
                 std::max(0, qRound(next->height() / tpp) - extra_h));
}

// ---- the body: events raised to the window -------------------------------------------

void xp_canvas::mousePressEvent(QMouseEvent* event) {
  auto [button, shift, x, y] = skin::vb_mouse(*event, event->button());
  body_pressed_ = true;
  emit MouseDown(button, shift, x, y);
}

void xp_canvas::mouseMoveEvent(QMouseEvent* event) {
  auto [button, shift, x, y] = skin::vb_mouse(*event, event->buttons());
  emit MouseMove(button, shift, x, y);
}

void xp_canvas::mouseReleaseEvent(QMouseEvent* event) {
  auto [button, shift, x, y] = skin::vb_mouse(*event, event->button());
  // A click needs both a press that began on the body and a release within it. The answer is kept
  // in a local, because the flag is reset before the handlers run.
  const bool click = body_pressed_ && rect().contains(event->position().toPoint());
  body_pressed_ = false;
  emit MouseUp(button, shift, x, y);
  if (click) emit Click();
}

void xp_canvas::mouseDoubleClickEvent(QMouseEvent*) {
  // Makes the release after a double click raise MouseUp without another Click.
  body_pressed_ = false;
  emit DblClick();
}

void xp_canvas::keyPressEvent(QKeyEvent* event) {
  // Keys that a focused child left unhandled travel up to the frame; they are passed on and raise
  // no signals here.
  if (!hasFocus()) return QWidget::keyPressEvent(event);
  short code = skin::vb_key_code(*event);
  short shift = skin::vb_shift(event->modifiers());
  emit KeyDown(code, shift);
  short ascii = skin::vb_key_ascii(*event);
  // Keys for which vb_key_ascii gives 0 raise KeyDown alone.
  if (ascii != 0) emit KeyPress(ascii);
}

void xp_canvas::keyReleaseEvent(QKeyEvent* event) {
  if (!hasFocus()) return QWidget::keyReleaseEvent(event);
  short code = skin::vb_key_code(*event);
  short shift = skin::vb_shift(event->modifiers());
  emit KeyUp(code, shift);
}

void xp_canvas::make_trans(QWidget* frm) {
  if (!frm) return;
  // Applies the window's style first, so that the pixels read for the shape are those it will
  // really show.
  frm->ensurePolished();
  trans_colour::shape_by_colour(frm, skin::kKeyColour);
}

}  // namespace savorin
