/*
 * Checks a caption button widget by its picture, its events and what screen readers are told.
 * Expected pictures are cut from the skin sheets by sheet_cell() and compared with a grab of the
 * widget. The fixture gives each test a new parent window, make() puts buttons into it, and the
 * tests drive them with simulated mouse events and cursor moves. Leaving the button is found by a
 * timer that polls the cursor, so those tests wait on signal spies instead of checking at once.
 */
#include "ui/controls/xptopbuttons.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "tests/ui/skin_test_util.h"

namespace savorin {
namespace {

using skin_test::rgb;

class XpTopButtonsTest : public ::testing::Test {
 protected:
  // A QWidget needs an application object to exist first, so app() has to come before the window
  // is made.
  void SetUp() override {
    skin_test::app();
    skin_test::park_cursor();
    window_ = std::make_unique<QWidget>();
    window_->resize(200, 60);
  }
  // The window deletes the buttons still parented to it, so a test need not delete what make()
  // returned.
  void TearDown() override { window_.reset(); }
  xptopbuttons* make(int value, bool enabled = true) {
    auto* b = new xptopbuttons(window_.get(), "xptopbuttons1");
    b->ReadProperties(PropertyBag{{"Value", value}, {"Enabled", enabled ? -1 : 0}});
    // A 21 pixel button here covers x 100 to 120 and y 6 to 26, which leaves room inside the 200
    // by 60 window for the cursor to leave on any side.
    b->move(100, 6);
    window_->show();
    b->show();  // showing runs show_rest
    return b;
  }
  std::unique_ptr<QWidget> window_;
};

// A sheet is cut into four cells, which the tests below read as 0 at rest, 1 hovered, 2 pressed
// and 3 disabled.
QImage sheet_cell(const char* sheet, int cell) {
  return skin::sprite_cell(skin::picture(sheet), 1, 4, cell);
}

TEST_F(XpTopButtonsTest, EachKindShowsTheWholeCellOfItsSheet) {
  struct Case {
    int value;
    bool enabled;
    const char* sheet;
    int cell;
  };
  // Value picks the sheet, and being disabled picks cell 3 instead of cell 0.
  const Case cases[] = {{0, true, "caption_close", 0},    {1, false, "caption_maximise", 3},
                        {2, true, "caption_minimise", 0}, {3, true, "caption_restore", 0},
                        {3, false, "caption_restore", 3}, {0, false, "caption_close", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sheet << " cell " << c.cell);
    xptopbuttons* b = make(c.value, c.enabled);
    EXPECT_EQ(skin_test::grab(*b), sheet_cell(c.sheet, c.cell));
    // make() puts each button at the same spot, so this one goes before the next is shown.
    delete b;
  }
}

TEST_F(XpTopButtonsTest, SheetsCarryTheirNotableColours) {
  // Body colours in the middle row of the normal cells, white glyph and outline.
  EXPECT_EQ(sheet_cell("caption_close", 0).pixel(3, 10), rgb(0xDF8060));
  EXPECT_EQ(sheet_cell("caption_minimise", 0).pixel(3, 10), rgb(0x5080F0));
  EXPECT_EQ(sheet_cell("caption_close", 0).pixel(10, 0), rgb(0xFFFFFF));
  EXPECT_EQ(sheet_cell("caption_close", 1).pixel(3, 10), rgb(0xF0805F));
  EXPECT_EQ(sheet_cell("caption_maximise", 2).pixel(3, 10), rgb(0x0040AF));
  EXPECT_EQ(sheet_cell("caption_close", 3).pixel(10, 0), rgb(0xEFF0DF));
  // The disabled restore cell shows the single-window glyph of maximise.
  const QImage restore_off = sheet_cell("caption_restore", 3);
  const QImage max_off = sheet_cell("caption_maximise", 3);
  EXPECT_EQ(restore_off, max_off);
  // The normal cells differ, which shows that the two sheets are not simply the same picture.
  EXPECT_NE(sheet_cell("caption_restore", 0), sheet_cell("caption_maximise", 0));
}

TEST_F(XpTopButtonsTest, SizeStaysTwentyOnePixelsWhateverTheContainerAsks) {
  xptopbuttons* b = make(0);
  b->resize(40, 10);
  EXPECT_EQ(b->size(), QSize(21, 21));
  b->setGeometry(0, 0, 315, 315);
  EXPECT_EQ(b->size(), QSize(21, 21));
}

TEST_F(XpTopButtonsTest, ValueOutsideTheKindsKeepsTheSheetLastUsed) {
  xptopbuttons* fresh = make(0);
  fresh->set_Value(5);
  // 5 is no kind, so the sheet of make(0) stays. Repeating this from 2 shows that the last sheet
  // is kept, not that sheet 0 is a fallback.
  EXPECT_EQ(fresh->sheet_index(), 0);
  xptopbuttons* min = make(2);
  min->set_Value(5);
  EXPECT_EQ(min->sheet_index(), 2);
  EXPECT_EQ(min->accessible_caption().toStdString(), "Minimize");
}

TEST_F(XpTopButtonsTest, PressReleaseAndDoubleClickLooksAndClicks) {
  xptopbuttons* b = make(0);
  QSignalSpy click(b, &xptopbuttons::Click);
  QStringList order;
  // The slots note the cell shown at the moment of each event, which reveals whether the picture
  // changed before the event was raised.
  QObject::connect(b, &xptopbuttons::MouseDown, [&](short&, short&, float&, float&) {
    order << QString("down:%1").arg(b->shown_cell());
  });
  QObject::connect(b, &xptopbuttons::MouseUp, [&](short&, short&, float&, float&) {
    order << QString("up:%1").arg(b->shown_cell());
  });
  QTest::mouseMove(b, {10, 10});
  EXPECT_EQ(b->shown_cell(), 1);
  QTest::mousePress(b, Qt::LeftButton, {}, {10, 10});
  QTest::mouseRelease(b, Qt::LeftButton, {}, {10, 10});
  // The picture changes before the events are raised; rest, not hover, after.
  EXPECT_EQ(order, (QStringList{"down:2", "up:0"}));
  EXPECT_EQ(click.count(), 1);

  QTest::mouseClick(b, Qt::LeftButton, {}, {10, 10});
  // The count stood at 1 and the plain click adds one. The double-click event and its release
  // complete the gesture and must add none, giving 2.
  QTest::mouseDClick(b, Qt::LeftButton, {}, {10, 10});
  QTest::mouseRelease(b, Qt::LeftButton, {}, {10, 10});
  EXPECT_EQ(click.count(), 2);  // one Click for the double click
}

TEST_F(XpTopButtonsTest, LeavingInAnyDirectionIsNoticedWithinATimerPeriod) {
  xptopbuttons* b = make(2);
  // Waits out the MouseOut that follows creation, so the loop below cannot take it for one of its
  // own.
  QSignalSpy first(b, &xptopbuttons::MouseOut);
  ASSERT_TRUE(first.wait(1000));  // the poll runs from creation, once
  // One point beyond each edge: left, right, top, bottom. The far ones are at 22 because 21 still
  // counts as inside.
  const QPoint exits[] = {{-1, 10}, {22, 10}, {10, -1}, {10, 22}};
  for (QPoint exit : exits) {
    SCOPED_TRACE(testing::Message() << exit.x() << "," << exit.y());
    QCursor::setPos(b->mapToGlobal(QPoint(10, 10)));
    // The move event turns the hover picture on, while the poll goes by where the cursor is, so
    // both are set.
    QTest::mouseMove(b, {10, 10});
    ASSERT_EQ(b->shown_cell(), 1);
    QCursor::setPos(b->mapToGlobal(QPoint(21, 21)));  // the boundary is inside
    QTest::qWait(30);
    ASSERT_TRUE(b->hover_timer_running());
    QSignalSpy out(b, &xptopbuttons::MouseOut);
    QCursor::setPos(b->mapToGlobal(exit));
    ASSERT_TRUE(out.wait(1000));
    EXPECT_EQ(b->shown_cell(), 0);
    EXPECT_FALSE(b->hover_timer_running());
  }
}

TEST_F(XpTopButtonsTest, DisabledButtonRaisesOneMouseOutAndStaysDisabled) {
  xptopbuttons* b = make(1, false);
  QSignalSpy out(b, &xptopbuttons::MouseOut);
  ASSERT_TRUE(out.wait(1000));
  // Leaves time for a second MouseOut, which the count would then show.
  QTest::qWait(30);
  EXPECT_EQ(out.count(), 1);
  EXPECT_EQ(b->shown_cell(), 3);
  // Only values that differ from the defaults are written: a disabled maximise button gives both
  // keys, an enabled close button none.
  PropertyBag bag;
  b->WriteProperties(bag);
  EXPECT_EQ(bag.keys(), (QStringList{"Value", "Enabled"}));
  PropertyBag close_bag;
  make(0)->WriteProperties(close_bag);
  EXPECT_TRUE(close_bag.empty());
}

TEST_F(XpTopButtonsTest, ScreenReadersFindCloseMinimizeAndMaximize) {
  struct Case {
    int value;
    bool enabled;
    const char* name;
  };
  const Case cases[] = {{0, true, "Close"}, {2, true, "Minimize"}, {1, false, "Maximize"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    xptopbuttons* b = make(c.value, c.enabled);
    QSignalSpy click(b, &xptopbuttons::Click);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(b);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::Button);
    EXPECT_EQ(iface->text(QAccessible::Name).toStdString(), c.name);
    ASSERT_NE(iface->actionInterface(), nullptr);
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The action must not raise Click from inside doAction(). It comes with the next round of
    // events, and only when the button is enabled.
    EXPECT_EQ(click.count(), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(click.count(), c.enabled ? 1 : 0);
  }
}

}  // namespace
}  // namespace savorin
