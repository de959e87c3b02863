/*
 * Drives an xpcheckbox with simulated mouse events and property calls, then reads back its value,
 * picture cell and signals. The fixture gives each test a shown window holding one initialised
 * box. The expected cells follow one pattern: four times the value, plus 0 at rest, 1 on hover, 2
 * pressed or 3 disabled, so a ticked box under the cursor shows 1 * 4 + 1 = 5.
 */
#include "ui/controls/xpcheckbox.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "tests/ui/skin_test_util.h"

namespace savorin {
namespace {

class XpCheckBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    skin_test::app();
    skin_test::park_cursor();
    window_ = std::make_unique<QWidget>();
    window_->resize(300, 100);
    box_ = new xpcheckbox(window_.get(), "Check1");
    box_->InitProperties();
    box_->setGeometry(10, 10, 150, 25);
    window_->show();
  }
  void TearDown() override { window_.reset(); }
  std::unique_ptr<QWidget> window_;
  // Not deleted by the fixture: the box is given window_ at construction and TearDown resets only
  // window_, so don't use it after that.
  xpcheckbox* box_ = nullptr;
};

TEST_F(XpCheckBoxTest, ClickRaisesClickWithTheOldValueThenCycles) {
  std::vector<int> seen;
  // The handler reads Value while Click is being raised, so seen collects the value from before
  // each change: 0, 1 and 2, where the checks after the clicks find 1, 0 and 0.
  QObject::connect(box_, &xpcheckbox::Click, [&] { seen.push_back(box_->Value()); });
  QTest::mouseClick(box_, Qt::LeftButton, {}, {8, 12});
  EXPECT_EQ(box_->Value(), 1);
  EXPECT_EQ(box_->shown_cell(), 4);
  QTest::mouseClick(box_, Qt::LeftButton, {}, {60, 12});  // on the caption
  EXPECT_EQ(box_->Value(), 0);
  box_->set_Value(2);
  EXPECT_EQ(box_->shown_cell(), 8);
  QTest::mouseClick(box_, Qt::LeftButton, {}, {8, 12});
  EXPECT_EQ(box_->Value(), 0);
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));

  box_->set_Value(3);  // keeps the picture and the value
  EXPECT_EQ(box_->shown_cell(), 0);
  // A click at value 3 still raises Click, the fourth entry in seen, but changes nothing.
  QTest::mouseClick(box_, Qt::LeftButton, {}, {8, 12});
  EXPECT_EQ(box_->Value(), 3);
  EXPECT_EQ(seen.size(), 4u);
}

TEST_F(XpCheckBoxTest, HoverPressedAndDisabledCells) {
  box_->set_Value(1);
  QTest::mouseMove(box_, {8, 12});
  EXPECT_EQ(box_->shown_cell(), 5);
  QTest::mousePress(box_, Qt::LeftButton, {}, {8, 12});
  EXPECT_EQ(box_->shown_cell(), 6);
  // Released outside: pressed until the poll restores the rest cell.
  QTest::mouseRelease(box_, Qt::LeftButton, {}, {200, 12});
  EXPECT_EQ(box_->shown_cell(), 6);
  QSignalSpy out(box_, &xpcheckbox::MouseOut);
  skin_test::park_cursor();
  ASSERT_TRUE(out.wait(1000));
  EXPECT_EQ(box_->shown_cell(), 4);

  box_->set_Enabled(false);
  EXPECT_EQ(box_->shown_cell(), 7);
  EXPECT_EQ(box_->caption_colour(), QColor(161, 161, 146));
  box_->set_ForeColor(0x0000FF);  // red, once enabled again
  EXPECT_EQ(box_->caption_colour(), QColor(161, 161, 146));
  box_->set_Enabled(true);
  // The colour set while disabled was kept. Its low byte is red, so 0x0000FF gives 255, 0, 0.
  EXPECT_EQ(box_->caption_colour(), QColor(255, 0, 0));
}

TEST_F(XpCheckBoxTest, SheetCellsCarryTheirMarks) {
  const QImage sheet = skin::picture("checkbox");
  ASSERT_EQ(sheet.size(), QSize(16, 192));
  // Twelve cells stacked in a 16 by 192 sheet are 16 by 16 each, so cell 4 starts at row 64.
  auto cell = [&](int i) { return skin::sprite_cell(sheet, 12, 1, i); };
  EXPECT_EQ(cell(0).pixel(1, 8), skin_test::rgb(0x1F5080));   // outline
  EXPECT_EQ(cell(3).pixel(1, 8), skin_test::rgb(0xCFCFBF));   // disabled outline
  EXPECT_EQ(cell(4).pixel(7, 11), skin_test::rgb(0x20A020));  // the tick
  EXPECT_EQ(cell(6).pixel(7, 11), skin_test::rgb(0x1F801F));  // pressed tick
  EXPECT_EQ(cell(8).pixel(8, 8), skin_test::rgb(0xA0D0A0));   // mixed at rest
  EXPECT_EQ(cell(9).pixel(8, 8), skin_test::rgb(0x20A020));   // mixed on hover
}

TEST_F(XpCheckBoxTest, BoxAndCaptionSitAtTheLeftAndCentredVertically) {
  box_->set_Caption("A rather long caption for a check box");
  for (int h : {16, 25, 40}) {
    box_->resize(150, h);
    // The 16-pixel box counts as 240 in fifteenths of a pixel, and remainders are dropped: height
    // 25 gives (375 - 240) / 2 = 67, then 67 / 15 = 4.
    EXPECT_EQ(box_->box_rect(), QRect(0, (h * 15 - 240) / 2 / 15, 16, 16)) << h;
    EXPECT_EQ(box_->caption_rect().left(), 32);
  }
}

TEST_F(XpCheckBoxTest, PropertiesRoundTripInTheirOrder) {
  PropertyBag fresh;
  box_->WriteProperties(fresh);
  EXPECT_TRUE(fresh.empty());
  xpcheckbox* b = new xpcheckbox(window_.get(), "Check2");
  b->ReadProperties(PropertyBag{{"forecolor", 255}, {"VALUE", 2}, {"caption", QString("Mixed")}});
  EXPECT_EQ(b->Value(), 2);
  EXPECT_EQ(b->Caption(), "Mixed");
  PropertyBag saved;
  b->WriteProperties(saved);
  // Names are matched without regard to case on reading, and saved in a fixed order and spelling.
  EXPECT_EQ(saved.keys(), (QStringList{"Value", "Caption", "ForeColor"}));
}

TEST_F(XpCheckBoxTest, ScreenReadersSeeACheckBoxThatToggles) {
  box_->set_Caption("Vegetarian");
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box_);
  ASSERT_NE(iface, nullptr);
  EXPECT_EQ(iface->role(), QAccessible::CheckBox);
  EXPECT_EQ(iface->text(QAccessible::Name).toStdString(), "Vegetarian");
  EXPECT_FALSE(iface->state().checked);
  iface->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  EXPECT_EQ(box_->Value(), 0);  // after the call has returned
  // The toggle waits in the event queue, so the value changes only once events are processed.
  QCoreApplication::processEvents();
  EXPECT_EQ(box_->Value(), 1);
  EXPECT_TRUE(iface->state().checked);
}

}  // namespace
}  // namespace savorin
