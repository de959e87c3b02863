/*
 * Tells screen readers what the program's self-drawn controls are, what they say and how to work
 * them, and tidies how some Qt widgets are read. A factory registered with Qt picks an interface
 * for a widget by class name, by object name, or by a mark kept as a dynamic property on the
 * widget. The mark for a field or a document has to be in place before Qt first asks for the
 * interface, because it is read when the interface is made. Calls from a reader then go straight
 * to the widget, except presses, which are queued to the event loop. Frames build their list of
 * children afresh on each question.
 */
#include "ui/controls/skin_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTextEdit>
#include <algorithm>

#include "ui/controls/xpcheckbox.h"
#include "ui/controls/xpcmdbutton.h"
#include "ui/controls/xptopbuttons.h"
#include "ui/frame/xp_canvas.h"

namespace savorin::skin {

namespace {

// How a widget asked to be seen; set before its interface is first made.
constexpr char kExposeAs[] = "savorin_accessible_as";
// The values the property can take. The first two are read by the factory, the last by the frame's
// list of children.
constexpr char kField[] = "field";
constexpr char kDocument[] = "document";
constexpr char kHidden[] = "hidden";

// A widget that was never marked has an invalid property, which reads as an empty string and so
// matches no kind.
bool exposed_as(const QObject* o, const char* kind) {
  return o->property(kExposeAs).toString() == QLatin1String(kind);
}

// Runs `press` on the widget from the event loop: a screen reader's call
// returns before a message box the press opens is answered.
template <typename Press>
void press_later(QWidget* w, Press press) {
  // The widget may be deleted or disabled between the request and its turn in the event loop, so
  // both are tested again when the call runs.
  QPointer<QWidget> target(w);
  QMetaObject::invokeMethod(
      w,
      [target, press] {
        if (target && target->isEnabled()) press(target.data());
      },
      Qt::QueuedConnection);
}

// Serves both of the program's button classes; the casts below tell which one it holds.
class ButtonAccessible : public QAccessibleWidget {
 public:
  explicit ButtonAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Button) {
    // Makes Qt report the objects connected to Click() as controlled by this button.
    addControllingSignal(QStringLiteral("Click()"));
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) {
      // A name set on the widget goes before the caption it draws. Anything but the name is left
      // to Qt.
      if (!widget()->accessibleName().isEmpty()) return widget()->accessibleName();
      if (auto* b = qobject_cast<const xpcmdbutton*>(widget())) return b->Caption();
      if (auto* b = qobject_cast<const xptopbuttons*>(widget())) return b->accessible_caption();
    }
    return QAccessibleWidget::text(t);
  }

  QStringList actionNames() const override {
    if (!widget()->isEnabled()) return {};
    return {pressAction()};
  }

  void doAction(const QString& action) override {
    // Tested again although a disabled button lists no actions, since a reader may act on a list
    // it fetched earlier.
    if (!widget()->isEnabled() || action != pressAction()) return;
    press_later(widget(), [](QWidget* w) {
      if (auto* b = qobject_cast<xpcmdbutton*>(w)) emit b->Click();
      if (auto* b = qobject_cast<xptopbuttons*>(w)) emit b->Click();
    });
  }
};

class CheckBoxAccessible : public QAccessibleWidget {
 public:
  explicit CheckBoxAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::CheckBox) {}

  // The cast is unchecked: it relies on the factory making this interface for xpcheckbox widgets
  // only.
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
      return static_cast<const xpcheckbox*>(widget())->Caption();
    }
    return QAccessibleWidget::text(t);
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    // Value 2 is the mixed state, reported as mixed and not as checked; 0 leaves both flags off.
    const int v = static_cast<const xpcheckbox*>(widget())->Value();
    s.checkable = true;
    s.checked = v == 1;
    s.checkStateMixed = v == 2;
    return s;
  }

  QStringList actionNames() const override {
    if (!widget()->isEnabled()) return {};
    return {toggleAction(), pressAction()};
  }

  void doAction(const QString& action) override {
    if (!widget()->isEnabled()) return;
    // Toggle and press do the same thing here, so a reader may use either.
    if (action != toggleAction() && action != pressAction()) return;
    press_later(widget(), [](QWidget* w) {
      // As a click: Click first, then the value cycles.
      auto* box = static_cast<xpcheckbox*>(w);
      emit box->Click();
      // The value is read after Click has been emitted, so a change made by a directly connected
      // handler counts. From there 0 becomes 1, and both 1 and the mixed 2 become 0; any other
      // value is left alone.
      const int v = box->Value();
      if (v == 1 || v == 2) {
        box->set_Value(0);
      } else if (v == 0) {
        box->set_Value(1);
      }
    });
  }
};

// A frame shows its caption in the title bar and carries the window's
// controls; its bars, grips, icon and caption shadow are drawing only.
class FrameAccessible : public QAccessibleWidget {
 public:
  explicit FrameAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Client) {}

  // The count, the child at an index and the index of a child must all come from shown(), or a
  // reader would walk a list that disagrees with itself. An index holds only until the frame's
  // children or open menus change.
  int childCount() const override { return static_cast<int>(shown().size()); }
  QAccessibleInterface* child(int index) const override {
    const QList<QWidget*> children = shown();
    if (index < 0 || index >= children.size()) return nullptr;
    return QAccessible::queryAccessibleInterface(children.at(index));
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    // An interface need not stand for a widget, or for any object at all; such a child gets -1, as
    // does a widget that shown() leaves out.
    if (!child || !child->object() || !child->object()->isWidgetType()) return -1;
    return static_cast<int>(shown().indexOf(static_cast<QWidget*>(child->object())));
  }

 private:
  // The order is the order of reading: the title bar, then the frame's own children in Qt's order,
  // then open menus.
  QList<QWidget*> shown() const {
    auto* frame = static_cast<xp_canvas*>(widget());
    QList<QWidget*> out;
    // Added by hand because the loop below drops it together with the other named elements of the
    // frame.
    if (QWidget* title = frame->element(QStringLiteral("pictop"))) out.push_back(title);
    for (QObject* o : frame->children()) {
      auto* w = qobject_cast<QWidget*>(o);
      if (!w || w->isWindow() || exposed_as(w, kHidden)) continue;
      // Being called like an element is not enough: the widget must be the very one the frame
      // returns for that name.
      if (w == frame->element(w->objectName())) continue;  // a bar of the frame
      out.push_back(w);
    }
    // Qt leaves popup menus out of the application's windows: an open menu
    // of this window is found here, while it is open.
    if (QWidget* window = frame->window()) {
      // Searches the whole window, not just the frame, so menus owned by nested controls are found
      // too. One owned directly by the frame is not listed twice, since a popup is a window and
      // was skipped above.
      for (QMenu* menu : window->findChildren<QMenu*>())
        if (menu->isVisible()) out.push_back(menu);
    }
    return out;
  }
};

// A text box's scrolled area, a box's row of buttons: containers only. Qt
// has them report the focus of the control they hold (their focus proxy), so
// a screen reader would meet two focused objects at once.
class ContainerAccessible : public QAccessibleWidget {
 public:
  ContainerAccessible(QWidget* w, QAccessible::Role role) : QAccessibleWidget(w, role) {}
  QAccessible::State state() const override {
    QAccessible::State st = QAccessibleWidget::state();
    // The rest of Qt's state is kept; only the two focus flags are cleared, leaving focus to the
    // control inside.
    st.focused = false;
    st.focusable = false;
    return st;
  }
};

// The title bar reads as the caption it shows, once; its icon, shadow and
// grips are not read. (Qt gives AT-SPI a title bar as a text field.)
class TitleBarAccessible : public QAccessibleWidget {
 public:
  explicit TitleBarAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::StaticText) {}
  // These three answers have to agree: no children, nothing at any index, and no index for any
  // widget.
  int childCount() const override { return 0; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
};

// A one-line field or a page of text: its text, cursor and selection, and
// for a field, editing while it is not read-only.
class TextAccessible : public QAccessibleWidget,
                       public QAccessibleTextInterface,
                       public QAccessibleEditableTextInterface {
 public:
  // The widget must be a QLineEdit or a QTextEdit. The methods below try line() first and
  // otherwise use page() without testing it, so any other widget would mean a null pointer.
  TextAccessible(QWidget* w, QAccessible::Role role) : QAccessibleWidget(w, role) {}

  void* interface_cast(QAccessible::InterfaceType t) override {
    // The result travels as a void pointer, so the cast to the exact base must happen here: with
    // several base classes, each one's part lies at its own address in the object.
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    // A page falls through to Qt's answer. A read-only field still offers this interface, but
    // replaceText then does nothing.
    if (t == QAccessible::EditableTextInterface && line())
      return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    if (read_only()) {
      s.readOnly = true;
    } else {
      s.editable = true;
    }
    s.selectableText = true;
    s.multiLine = page() != nullptr;
    return s;
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return all();
    return QAccessibleWidget::text(t);
  }

  // -- text --
  QString text(int start, int end) const override { return all().mid(start, end - start); }
  // Counted in QString's UTF-16 units, so a character outside the basic plane takes two offsets.
  int characterCount() const override { return static_cast<int>(all().size()); }

  int cursorPosition() const override {
    if (QLineEdit* l = line()) return l->cursorPosition();
    return page()->textCursor().position();
  }
  void setCursorPosition(int position) override {
    if (QLineEdit* l = line()) return l->setCursorPosition(position);
    // A fresh cursor has no selection, so moving it this way drops the old one. The position is
    // clamped because QTextCursor refuses one outside the document and would stay at 0.
    QTextCursor c(page()->document());
    c.setPosition(clamped(position));
    page()->setTextCursor(c);
  }

  int selectionCount() const override {
    if (QLineEdit* l = line()) return l->hasSelectedText() ? 1 : 0;
    return page()->textCursor().hasSelection() ? 1 : 0;
  }
  void selection(int index, int* start, int* end) const override {
    *start = *end = 0;
    // There is at most one selection, with index 0. Any other index, or no selection, leaves the
    // range at 0, 0.
    if (index != 0 || selectionCount() == 0) return;
    if (QLineEdit* l = line()) {
      *start = l->selectionStart();
      *end = *start + l->selectionLength();
    } else {
      *start = page()->textCursor().selectionStart();
      *end = page()->textCursor().selectionEnd();
    }
  }
  void setSelection(int index, int start, int end) override {
    if (index != 0) return;
    // Qt's field wants a start and a length: 2 to 5 becomes start 2, length 3.
    if (QLineEdit* l = line()) return l->setSelection(start, end - start);
    QTextCursor c(page()->document());
    // The first call sets the anchor and the second drags the cursor away from it, so the cursor
    // ends up at `end`.
    c.setPosition(clamped(start));
    c.setPosition(clamped(end), QTextCursor::KeepAnchor);
    page()->setTextCursor(c);
  }
  // Replaces the current selection, as these widgets hold only one.
  void addSelection(int start, int end) override { setSelection(0, start, end); }
  void removeSelection(int index) override {
    if (index != 0) return;
    if (QLineEdit* l = line()) return l->deselect();
    // Starts from the page's own cursor, not a fresh one, so that the cursor stays where it was.
    QTextCursor c = page()->textCursor();
    c.clearSelection();
    page()->setTextCursor(c);
  }

  QRect characterRect(int offset) const override {
    if (QLineEdit* l = line()) {
      const QFontMetrics fm(l->font());
      const QString t = all();
      const QRect inside = l->contentsRect().marginsRemoved(l->textMargins());
      const int x = inside.left() + fm.horizontalAdvance(t.left(offset));
      // At the end of the text there is no character to measure, so the width is 1, as for a thin
      // cursor.
      const int w = offset < t.size() ? fm.horizontalAdvance(t.at(offset)) : 1;
      const QPoint top_left = l->mapToGlobal(QPoint(x, inside.center().y() - fm.height() / 2));
      return QRect(top_left, QSize(w, fm.height()));
    }
    QTextCursor c(page()->document());
    c.setPosition(clamped(offset));
    // cursorRect answers in the viewport's coordinates, so the viewport does the mapping to the
    // screen. Its width is the cursor's and is replaced by the character's.
    QRect r = page()->cursorRect(c);
    const QString t = all();
    r.setWidth(offset < t.size() ? QFontMetrics(page()->font()).horizontalAdvance(t.at(offset))
                                 : 1);
    return QRect(page()->viewport()->mapToGlobal(r.topLeft()), r.size());
  }
  int offsetAtPoint(const QPoint& point) const override {
    if (QLineEdit* l = line()) return l->cursorPositionAt(l->mapFromGlobal(point));
    return page()->cursorForPosition(page()->viewport()->mapFromGlobal(point)).position();
  }
  void scrollToSubstring(int start, int end) override {
    if (QLineEdit* l = line()) return l->setCursorPosition(end);
    // The end is visited first and the start last, so the start is in view even when the passage
    // is taller than the page. The page's cursor is left at the start; a field's goes to the end.
    QTextCursor c(page()->document());
    c.setPosition(clamped(end));
    page()->setTextCursor(c);
    c.setPosition(clamped(start));
    page()->setTextCursor(c);
    page()->ensureCursorVisible();
  }
  // Whatever the offset, the answer is one run over the whole text with no attributes.
  QString attributes(int, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
    return QString();
  }

  // -- editing, for a field that is not locked --
  void deleteText(int start, int end) override { replaceText(start, end, QString()); }
  void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
  void replaceText(int start, int end, const QString& text) override {
    QLineEdit* l = line();
    // Qt's read-only flag stops typing, not a call to insert(), so it is tested here.
    if (!l || l->isReadOnly()) return;
    // insert() replaces whatever is selected, which covers all three edits: deleteText(2, 5)
    // selects three characters and inserts nothing, and insertText(4, "x") selects none and
    // inserts at 4.
    l->setSelection(start, end - start);
    l->insert(text);
  }

 private:
  QLineEdit* line() const { return qobject_cast<QLineEdit*>(widget()); }
  QTextEdit* page() const { return qobject_cast<QTextEdit*>(widget()); }
  bool read_only() const { return line() ? line()->isReadOnly() : page()->isReadOnly(); }
  QString all() const { return line() ? line()->text() : page()->toPlainText(); }
  // The upper bound is the count itself, not one less: the place after the last character is a
  // valid cursor position.
  int clamped(int position) const { return std::clamp(position, 0, characterCount()); }
};

// Qt calls this once for the object's own class and then for each base class until something is
// returned, so the class names below match derived classes too. Null passes the question on, in
// the end to Qt's own interfaces.
QAccessibleInterface* factory(const QString& class_name, QObject* object) {
  if (!object || !object->isWidgetType()) return nullptr;
  auto* w = static_cast<QWidget*>(object);
  if (class_name == QLatin1String("savorin::xpcmdbutton") ||
      class_name == QLatin1String("savorin::xptopbuttons")) {
    return new ButtonAccessible(w);
  }
  if (class_name == QLatin1String("savorin::xpcheckbox")) return new CheckBoxAccessible(w);
  if (class_name == QLatin1String("savorin::xp_canvas")) return new FrameAccessible(w);
  // Unmarked fields fall through and keep Qt's interface.
  if (class_name == QLatin1String("QLineEdit") && exposed_as(w, kField))
    return new TextAccessible(w, QAccessible::EditableText);
  if (class_name == QLatin1String("QTextBrowser") && exposed_as(w, kDocument))
    return new TextAccessible(w, QAccessible::Document);
  if (class_name == QLatin1String("QDialogButtonBox"))
    return new ContainerAccessible(w, QAccessible::Grouping);
  if (w->objectName() == QLatin1String("qt_scrollarea_viewport"))
    return new ContainerAccessible(w, QAccessible::Client);
  // Interfaces are made as soon as a widget exists, so each is told apart by
  // what it already has: a name and a parent, or its class.
  if (w->objectName() == QLatin1String("pictop") && qobject_cast<xp_canvas*>(w->parentWidget()))
    return new TitleBarAccessible(w);
  // The program's own windows are windows, not plain containers.
  if (w->isWindow() && class_name == QLatin1String(w->metaObject()->className()) &&
      class_name.startsWith(QLatin1String("savorin::"))) {
    // The class test above holds only on Qt's first call for an object, the one with its own class
    // name, so a base class in this namespace does not make a window count as the program's own.
    return new QAccessibleWidget(w, QAccessible::Window);
  }
  return nullptr;
}

}  // namespace

void install_accessibility() {
  // A local static is initialised once, so repeated calls register the factory a single time.
  static const bool installed = [] {
    QAccessible::installFactory(factory);
    return true;
  }();
  (void)installed;
}

void expose_as_field(QLineEdit* field) {
  // The factory is registered here as well, so marking a field needs no earlier setup call.
  install_accessibility();
  field->setProperty(kExposeAs, QLatin1String(kField));
}

// The factory pairs this mark with the class name QTextBrowser, which its derived classes match
// too.
void expose_as_document(QTextEdit* page) {
  install_accessibility();
  page->setProperty(kExposeAs, QLatin1String(kDocument));
}

void hide_from_screen_readers(QWidget* control) {
  // Only a frame's list of children reads this mark, and it does so on each question, so it works
  // for direct children of an xp_canvas and may be set at any time.
  control->setProperty(kExposeAs, QLatin1String(kHidden));
}

}  // namespace savorin::skin
