/*
 * Drives xpcmdbutton from outside and checks the cell it shows, the pixels it paints, the signals
 * it raises and the properties it stores. The fixture builds a fresh holder window for each test,
 * and buttons are parented to it, so they die with it. Painting is judged by grabbing the widget
 * and comparing it with cells of the button picture, behaviour by shown_cell(), signal counts and
 * ordered logs. The hover poll reads the real cursor while the looks follow delivered events, so
 * tests that depend on MouseOut have to keep the two in step.
 */
#include "ui/controls/xpcmdbutton.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include "tests/ui/skin_test_util.h"

namespace savorin {
namespace {

using skin_test::rgb;

class XpCmdButtonTest : public ::testing::Test {
 protected:
  // The application must exist before any QWidget is built, so app() comes first. Parking the
  // cursor keeps a position left by an earlier test from lying over the new button.
  void SetUp() override {
    skin_test::app();
    skin_test::park_cursor();
    holder_ = std::make_unique<QWidget>();
    holder_->setObjectName("main");
    holder_->resize(300, 100);
  }
  void TearDown() override { holder_.reset(); }
  // Takes the path of a button without stored properties: InitProperties() here, where the
  // round-trip test calls ReadProperties() instead. The explicit show() on the button matters for
  // a second call, because a child added to a window that is already visible stays hidden until
  // shown. The holder owns the result.
  xpcmdbutton* make(const QString& name, QSize size) {
    auto* b = new xpcmdbutton(holder_.get(), name);
    b->InitProperties();
    b->setGeometry(QRect(QPoint(20, 20), size));
    holder_->show();
    b->show();
    return b;
  }
  std::unique_ptr<QWidget> holder_;
};

// Cuts one of the five cells out of the picture. The slice test reads a cell as 18 by 21 pixels:
// its last three columns start at 15 and its last three rows at 18.
QImage cell(int index) {
  return skin::sprite_cell(skin::picture("button"), 1, 5, index);
}

// Corners unchanged, edges stretched along their length only, centre both ways.
TEST_F(XpCmdButtonTest, EveryLookIsANineSliceOfItsCellAtTheWindowsSizes) {
  // The heights stretch the middle both ways: a cell has 15 rows between its 3-pixel borders,
  // height 17 leaves room for 11 of them and height 25 needs 19.
  const QSize sizes[] = {{41, 17}, {185, 25}};
  struct Look {
    const char* name;
    int cell;
    int state;
    bool enabled;
    QRgb outline;
  };
  // These are the looks that State and Enabled select without any input; hover and pressed need
  // mouse or key events and are tested further down.
  const Look looks[] = {{"normal", 0, 0, true, 0x003C74},
                        {"highlighted", 4, 1, true, 0x003C74},
                        {"disabled", 2, 0, false, 0xC9C7BA}};
  for (QSize size : sizes) {
    for (const Look& look : looks) {
      SCOPED_TRACE(testing::Message() << look.name << " " << size.width() << "x" << size.height());
      xpcmdbutton* b = make("b", size);
      // An empty caption keeps text off the face, so every pixel read below comes from the
      // picture.
      b->set_Caption("");
      b->set_State(look.state);
      b->set_Enabled(look.enabled);
      ASSERT_EQ(b->shown_cell(), look.cell);
      const QImage face = skin_test::grab(*b);
      const QImage c = cell(look.cell);
      ASSERT_EQ(face.size(), size);
      const int w = size.width(), h = size.height();
      for (int y = 0; y < 3; ++y) {
        // Corners map one to one. At 41 by 17 the right corner columns 38 to 40 match cell columns
        // 15 to 17, and the bottom rows 14 to 16 match cell rows 18 to 20.
        for (int x = 0; x < 3; ++x) {
          EXPECT_EQ(face.pixel(x, y), c.pixel(x, y));
          EXPECT_EQ(face.pixel(w - 3 + x, y), c.pixel(15 + x, y));
          EXPECT_EQ(face.pixel(x, h - 3 + y), c.pixel(x, 18 + y));
          EXPECT_EQ(face.pixel(w - 3 + x, h - 3 + y), c.pixel(15 + x, 18 + y));
        }
      }
      // The outline runs unbroken in the look's colour along all four edges.
      for (int x = 3; x < w - 3; ++x) {
        ASSERT_EQ(face.pixel(x, 0), rgb(look.outline)) << x;
        ASSERT_EQ(face.pixel(x, h - 1), rgb(look.outline)) << x;
      }
      for (int y = 3; y < h - 3; ++y) {
        ASSERT_EQ(face.pixel(0, y), rgb(look.outline)) << y;
        ASSERT_EQ(face.pixel(w - 1, y), rgb(look.outline)) << y;
      }
      // Top and bottom edges repeat their cell rows; side edges and centre take
      // only colours of their cell area, with its first and last rows kept.
      for (int y = 0; y < 3; ++y) {
        for (int x = 3; x < w - 3; ++x) {
          ASSERT_EQ(face.pixel(x, y), c.pixel(3, y));
          ASSERT_EQ(face.pixel(x, h - 3 + y), c.pixel(3, 18 + y));
        }
      }
      for (int x = 0; x < 3; ++x) {
        // Rows 3 and h - 4 are the first and last of the stretched part and must show cell rows 3
        // and 17, whatever rows are dropped or repeated between them.
        EXPECT_EQ(face.pixel(x, 3), c.pixel(x, 3));
        EXPECT_EQ(face.pixel(x, h - 4), c.pixel(x, 17));
        QSet<QRgb> column;
        // Membership in the set allows any choice of source rows but rejects blended colours that
        // the cell column does not contain.
        for (int y = 3; y < 18; ++y) column.insert(c.pixel(x, y));
        for (int y = 3; y < h - 3; ++y) ASSERT_TRUE(column.contains(face.pixel(x, y))) << y;
      }
      EXPECT_EQ(face.pixel(w / 2, 3), c.pixel(8, 3));
      EXPECT_EQ(face.pixel(w / 2, h - 4), c.pixel(8, 17));
      // Deleted early because the next look puts its button at the same place in the same holder.
      // A deleted child leaves its parent's list, so the holder does not delete it again.
      delete b;
    }
  }
}

TEST_F(XpCmdButtonTest, MouseLooksFollowTheButtonsHeld) {
  xpcmdbutton* b = make("add", {57, 25});
  int down = 0, up = 0;
  QObject::connect(b, &xpcmdbutton::MouseDown, [&](short&, short&, float&, float&) { ++down; });
  QObject::connect(b, &xpcmdbutton::MouseUp, [&](short&, short&, float&, float&) { ++up; });
  QSignalSpy click(b, &xpcmdbutton::Click);

  QTest::mouseMove(b, {10, 10});
  EXPECT_EQ(b->shown_cell(), xpcmdbutton::kHover);
  EXPECT_TRUE(b->hover_timer_running());

  QTest::mousePress(b, Qt::RightButton, {}, {10, 10});
  EXPECT_EQ(b->shown_cell(), xpcmdbutton::kPressed);  // whichever button
  // Built by hand to state the held buttons exactly. On a move the look depends on them: right
  // held gives hover, left held gives pressed, although a press of either shows pressed.
  QMouseEvent right_move(QEvent::MouseMove, QPointF(11, 10), b->mapToGlobal(QPointF(11, 10)),
                         Qt::NoButton, Qt::RightButton, Qt::NoModifier);
  QApplication::sendEvent(b, &right_move);
  EXPECT_EQ(b->shown_cell(), xpcmdbutton::kHover);
  QMouseEvent left_move(QEvent::MouseMove, QPointF(12, 10), b->mapToGlobal(QPointF(12, 10)),
                        Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(b, &left_move);
  EXPECT_EQ(b->shown_cell(), xpcmdbutton::kPressed);
  QTest::mouseRelease(b, Qt::RightButton, {}, {10, 10});
  // Rest, not hover, until the next move.
  EXPECT_EQ(b->shown_cell(), xpcmdbutton::kNormal);
  EXPECT_EQ(down, 1);
  EXPECT_EQ(up, 1);
  // The right button alone was pressed and released here, so Click is not limited to the left one.
  EXPECT_EQ(click.count(), 1);
}

TEST_F(XpCmdButtonTest, ClickFollowsMouseUpOnlyForAReleaseOnTheButton) {
  xpcmdbutton* b = make("add", {57, 25});
  QStringList order;
  QObject::connect(b, &xpcmdbutton::MouseDown,
                   [&](short&, short&, float&, float&) { order << "down"; });
  QObject::connect(b, &xpcmdbutton::MouseUp,
                   [&](short&, short&, float&, float&) { order << "up"; });
  QObject::connect(b, &xpcmdbutton::Click, [&] { order << "click"; });

  QTest::mouseClick(b, Qt::LeftButton, {}, {28, 12});
  EXPECT_EQ(order, (QStringList{"down", "up", "click"}));

  order.clear();
  QTest::mousePress(b, Qt::LeftButton, {}, {28, 12});
  // x = 200 lies far beyond the width of 57, so MouseUp is still raised but Click is not.
  QTest::mouseRelease(b, Qt::LeftButton, {}, {200, 12});  // dragged off
  EXPECT_EQ(order, (QStringList{"down", "up"}));

  // A double click as the platform sends it: the second press arrives as a
  // double click, which is no press and no click of its own.
  order.clear();
  QTest::mouseClick(b, Qt::LeftButton, {}, {28, 12});
  QTest::mouseDClick(b, Qt::LeftButton, {}, {28, 12});
  QTest::mouseRelease(b, Qt::LeftButton, {}, {28, 12});
  // The first click gives down, up, click; the double click adds nothing, and its release adds
  // only the last up.
  EXPECT_EQ(order, (QStringList{"down", "up", "click", "up"}));
}

TEST_F(XpCmdButtonTest, MouseMoveHandlerCanChangeTheButtonRead) {
  xpcmdbutton* b = make("add", {57, 25});
  // The arguments are references, so the value the handler writes is the one the control then
  // uses: 1 makes it show pressed with no button held.
  QObject::connect(b, &xpcmdbutton::MouseMove,
                   [](short& button, short&, float&, float&) { button = 1; });
  QTest::mouseMove(b, {10, 10});
  EXPECT_EQ(b->shown_cell(), xpcmdbutton::kPressed);
}

TEST_F(XpCmdButtonTest, MouseOutWithinOneTimerPeriodAfterTheCursorLeaves) {
  xpcmdbutton* b = make("add", {57, 25});
  QSignalSpy out(b, &xpcmdbutton::MouseOut);
  // Both steps are needed: setPos places the cursor that the poll reads, and mouseMove delivers
  // the event that starts the hover.
  QCursor::setPos(b->mapToGlobal(QPoint(10, 10)));
  QTest::mouseMove(b, {10, 10});
  ASSERT_EQ(b->shown_cell(), xpcmdbutton::kHover);
  ASSERT_TRUE(b->hover_timer_running());
  EXPECT_EQ(xpcmdbutton::kTimerInterval, 10);

  // The right and bottom boundary count as inside.
  QCursor::setPos(b->mapToGlobal(QPoint(57, 25)));
  QTest::qWait(40);
  EXPECT_EQ(out.count(), 0);
  EXPECT_TRUE(b->hover_timer_running());

  // x = 58 is the first column outside, and y = 12 is well inside, so x alone decides.
  QCursor::setPos(b->mapToGlobal(QPoint(58, 12)));
  ASSERT_TRUE(out.wait(1000));
  EXPECT_EQ(out.count(), 1);
  EXPECT_FALSE(b->hover_timer_running());
  EXPECT_EQ(b->shown_cell(), xpcmdbutton::kNormal);
}

TEST_F(XpCmdButtonTest, StateAndEnabledChooseTheRestLook) {
  xpcmdbutton* b = make("add", {57, 25});
  b->set_State(1);
  EXPECT_EQ(b->shown_cell(), xpcmdbutton::kHighlighted);
  b->set_State(2);  // keeps the previous rest cell
  EXPECT_EQ(b->shown_cell(), xpcmdbutton::kHighlighted);
  // Starting again from 0 shows that State 2 has no look of its own: after 1 it stays highlighted,
  // after 0 it stays normal.
  b->set_State(0);
  b->set_State(2);
  EXPECT_EQ(b->shown_cell(), xpcmdbutton::kNormal);

  // The hover starts before disabling, so a poll is already running and must still end with
  // MouseOut.
  QTest::mouseMove(b, {10, 10});
  b->set_Enabled(false);
  EXPECT_EQ(b->shown_cell(), xpcmdbutton::kDisabled);
  EXPECT_EQ(b->caption_colour(), QColor(161, 161, 146));
  QSignalSpy out(b, &xpcmdbutton::MouseOut);
  skin_test::park_cursor();
  ASSERT_TRUE(out.wait(1000));  // the poll still ends, the look stays disabled
  EXPECT_EQ(b->shown_cell(), xpcmdbutton::kDisabled);
  b->setEnabled(true);  // Qt's own switch works as well
  EXPECT_EQ(b->shown_cell(), xpcmdbutton::kNormal);
  EXPECT_EQ(b->caption_colour(), QColor(Qt::black));
}

TEST_F(XpCmdButtonTest, CaptionIsCentredEvenWhenWiderThanTheButton) {
  xpcmdbutton* b = make("Website", {185, 25});
  b->set_Caption("Help");
  const QRect small = b->caption_rect();
  // 92 and 12 are the halves of 185 and 25; one pixel of slack covers rounding when the text size
  // is odd or even.
  EXPECT_LE(std::abs(small.center().x() - 92), 1);
  EXPECT_LE(std::abs(small.center().y() - 12), 1);
  b->set_Caption("Website ( More 29,000 recipes) and a great deal more text than fits");
  const QRect wide = b->caption_rect();
  ASSERT_GT(wide.width(), 185);
  // The button's last column is 184. A text from -20 to 204 sticks out by 20 on each side, and -20
  // + (204 - 184) gives 0.
  EXPECT_LE(std::abs(wide.left() + (wide.right() - 184)), 1);  // equal overflow
}

TEST_F(XpCmdButtonTest, StoredPropertiesRoundTripAndDefaultsStayOut) {
  const QFont tahoma("Tahoma", 9);
  // The holder gets the same font as the button, which makes the button's font a default that
  // WriteProperties() leaves out.
  holder_->setFont(tahoma);
  xpcmdbutton* edit = new xpcmdbutton(holder_.get(), "Edit");
  edit->ReadProperties(PropertyBag{{"font", tahoma}});
  EXPECT_EQ(edit->Caption(), "Edit");  // no stored caption: the instance name
  EXPECT_TRUE(edit->Enabled());
  PropertyBag saved;
  edit->WriteProperties(saved);
  EXPECT_TRUE(saved.empty()) << saved.keys().join(",").toStdString();

  // Mixed spellings of the names show that lookups ignore case. Writing back uses the control's
  // own spelling and a fixed order, which the key list below checks too.
  const PropertyBag stored{{"CAPTION", QString("Save Edited")},
                           {"enabled", 0},
                           {"State", 1},
                           {"Font", QFont("SimSun", 9)}};
  xpcmdbutton* b = new xpcmdbutton(holder_.get(), "saveedited");
  b->ReadProperties(stored);
  EXPECT_EQ(b->Caption(), "Save Edited");
  EXPECT_FALSE(b->Enabled());
  EXPECT_EQ(b->State(), 1);
  EXPECT_EQ(b->Font().family(), "SimSun");
  PropertyBag again;
  b->WriteProperties(again);
  EXPECT_EQ(again.keys(), (QStringList{"State", "Enabled", "Caption", "Font"}));
  EXPECT_EQ(again.ReadProperty("enabled").toInt(), 0);
  EXPECT_EQ(again.ReadProperty("caption").toString(), "Save Edited");
}

TEST_F(XpCmdButtonTest, ScreenReadersSeeAPushButtonNamedByItsCaptionThatPresses) {
  xpcmdbutton* b = make("print", {57, 25});
  b->set_Caption("Print");
  QSignalSpy click(b, &xpcmdbutton::Click);
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(b);
  ASSERT_NE(iface, nullptr);
  EXPECT_EQ(iface->role(), QAccessible::Button);
  EXPECT_EQ(iface->text(QAccessible::Name), "Print");
  QAccessibleActionInterface* actions = iface->actionInterface();
  ASSERT_NE(actions, nullptr);
  ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
  actions->doAction(QAccessibleActionInterface::pressAction());
  // The call returns before Click, which may open a box that waits for an answer.
  EXPECT_EQ(click.count(), 0);
  QCoreApplication::processEvents();
  EXPECT_EQ(click.count(), 1);

  b->set_Enabled(false);
  // The interface fetched while enabled follows the live state: it offers no actions now, and a
  // press asked for anyway raises no Click.
  EXPECT_TRUE(actions->actionNames().isEmpty());
  actions->doAction(QAccessibleActionInterface::pressAction());
  QCoreApplication::processEvents();
  EXPECT_EQ(click.count(), 1);
}

TEST_F(XpCmdButtonTest, KeysRaiseKeyEventsSpaceAndEnterPressAndTabbingShowsTheFocus) {
  xpcmdbutton* first = make("add", {57, 25});
  xpcmdbutton* b = make("delete", {57, 25});
  // make() puts both buttons at (20, 20), so the second is moved clear of the first.
  b->move(100, 20);
  b->set_Caption("");
  const QImage unfocused = skin_test::grab(*b);
  holder_->activateWindow();
  // Keyboard focus needs an active window; without this wait the Tab below might not reach the
  // second button.
  ASSERT_TRUE(QTest::qWaitForWindowActive(holder_.get()));
  first->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(first, Qt::Key_Tab);
  ASSERT_TRUE(b->hasFocus());
  const QImage focused = skin_test::grab(*b);
  EXPECT_NE(focused, unfocused);
  EXPECT_EQ(focused.pixel(0, 0), unfocused.pixel(0, 0));  // the face itself is unchanged
  EXPECT_EQ(focused.pixel(28, 0), unfocused.pixel(28, 0));
  // A box opens over the window and closes again: the focus comes back with its mark.
  {
    QWidget box;
    box.show();
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
  }
  holder_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(holder_.get()));
  ASSERT_TRUE(b->hasFocus());
  EXPECT_EQ(skin_test::grab(*b), focused);
  // Focus given by the program (not the keys) shows no mark.
  first->setFocus(Qt::OtherFocusReason);
  b->setFocus(Qt::OtherFocusReason);
  EXPECT_EQ(skin_test::grab(*b), unfocused);
  first->setFocus(Qt::OtherFocusReason);
  b->setFocus(Qt::TabFocusReason);

  QSignalSpy click(b, &xpcmdbutton::Click);
  std::vector<int> codes;
  QObject::connect(b, &xpcmdbutton::KeyDown, [&](short& code, short&) { codes.push_back(code); });
  // Characters are stored negated so that one list holds both signals and their order: the A key
  // gives 65, then -'a'.
  QObject::connect(b, &xpcmdbutton::KeyPress, [&](short& ascii) { codes.push_back(-ascii); });
  QTest::keyClick(b, Qt::Key_A);
  EXPECT_EQ(click.count(), 0);
  // Space shows the pressed look while it is down and clicks when it comes up.
  QTest::keyPress(b, Qt::Key_Space);
  EXPECT_EQ(b->shown_cell(), xpcmdbutton::kPressed);
  EXPECT_EQ(click.count(), 0);
  QTest::keyRelease(b, Qt::Key_Space);
  EXPECT_EQ(b->shown_cell(), xpcmdbutton::kNormal);
  EXPECT_EQ(click.count(), 1);
  QTest::keyClick(b, Qt::Key_Return);
  QTest::keyClick(b, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(click.count(), 3);
  EXPECT_EQ(codes, (std::vector<int>{65, -'a', 32, -' ', 13, -13, 13, -13}));
  // A press whose key comes up elsewhere does not click.
  QTest::keyPress(b, Qt::Key_Space);
  // Moving the focus while Space is down cancels the press. The release is still sent to b itself,
  // yet it must neither click nor leave the pressed look behind.
  first->setFocus(Qt::TabFocusReason);
  QTest::keyRelease(b, Qt::Key_Space);
  EXPECT_EQ(click.count(), 3);
  EXPECT_EQ(b->shown_cell(), xpcmdbutton::kNormal);
  QTest::keyClick(b, Qt::Key_Space, Qt::ControlModifier);
  EXPECT_EQ(click.count(), 3);
}

TEST_F(XpCmdButtonTest, DraggingOutWithTheButtonHeldEndsInMouseOutAndBackInIsPressed) {
  xpcmdbutton* b = make("add", {57, 25});
  int moves = 0;
  QObject::connect(b, &xpcmdbutton::MouseMove, [&](short&, short&, float&, float&) { ++moves; });
  QSignalSpy out(b, &xpcmdbutton::MouseOut);
  // Moves the real cursor and sends the matching event with the left button held, so the poll and
  // the event agree on the position.
  auto held_move = [&](QPoint p) {
    QCursor::setPos(b->mapToGlobal(p));
    QMouseEvent e(QEvent::MouseMove, QPointF(p), QPointF(b->mapToGlobal(p)), Qt::NoButton,
                  Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(b, &e);
  };
  QCursor::setPos(b->mapToGlobal(QPoint(10, 10)));
  QTest::mousePress(b, Qt::LeftButton, {}, {10, 10});
  held_move({12, 10});
  EXPECT_EQ(moves, 1);
  held_move({80, 10});  // captured and outside: no event, no repaint
  EXPECT_EQ(moves, 1);
  // The outside move changes nothing by itself; the pressed look lasts until the poll finds the
  // cursor outside and raises MouseOut.
  EXPECT_EQ(b->shown_cell(), xpcmdbutton::kPressed);
  ASSERT_TRUE(out.wait(1000));
  EXPECT_EQ(b->shown_cell(), xpcmdbutton::kNormal);
  // Coming back with the button still held shows pressed again and restarts the poll that MouseOut
  // had ended.
  held_move({20, 10});
  EXPECT_EQ(b->shown_cell(), xpcmdbutton::kPressed);
  EXPECT_TRUE(b->hover_timer_running());
  QTest::mouseRelease(b, Qt::LeftButton, {}, {20, 10});
}

}  // namespace
}  // namespace savorin
