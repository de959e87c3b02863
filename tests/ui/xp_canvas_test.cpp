/*
 * Drives the window frame as a user would and checks its geometry, its pixels and its effect on
 * the window around it. A fixture puts one xp_canvas into a frameless window of 410 x 332 at (100,
 * 100); the expected numbers below follow from that. Input goes to the named parts that element()
 * returns, and results are read from the window's geometry, from grabbed images and from the bar
 * surfaces. The look follows window activation with a delay, so tests wait for it before they
 * compare colours. Some tests call the shaping and sizing functions directly, without a drag.
 */
#include "ui/frame/xp_canvas.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "tests/ui/skin_test_util.h"
#include "ui/frame/trans_colour.h"

namespace savorin {
namespace {

using skin_test::rgb;

// Each test gets a fresh window and frame, already shown and with the active look, so no test
// depends on what another left behind.
class XpCanvasTest : public ::testing::Test {
 protected:
  // The order matters: the application must exist before any widget, and the cursor is parked
  // before the window appears so that it does not hover over it. The window has no layout, so the
  // frame is sized by hand to fill it.
  void SetUp() override {
    skin_test::app();
    skin_test::park_cursor();
    window_ = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint);
    window_->setGeometry(100, 100, 410, 332);
    canvas_ = new xp_canvas(window_.get(), "frmprintXP");
    canvas_->ReadProperties(PropertyBag{{"caption", QString("Print Recipe")}});
    canvas_->setGeometry(0, 0, 410, 332);
    window_->show();
    window_->activateWindow();
    QApplication::processEvents();
    // On a loaded machine activation comes late, and the frame meanwhile
    // shows its inactive look: the tests start from the active one.
    EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    EXPECT_TRUE(QTest::qWaitFor([this] { return canvas_->active_look(); }, 2000));
  }
  void TearDown() override { window_.reset(); }

  QImage frame() { return skin_test::grab(*canvas_); }
  // Builds the move by hand so that the held buttons are stated explicitly, with NoButton as the
  // button that changed, as in a real move. sendEvent delivers it before returning. The position
  // is local to the target and may lie outside it, as it does while a button is held.
  void send_move(QWidget* target, QPoint local, Qt::MouseButtons held) {
    QMouseEvent e(QEvent::MouseMove, QPointF(local), QPointF(target->mapToGlobal(local)),
                  Qt::NoButton, held, Qt::NoModifier);
    QApplication::sendEvent(target, &e);
  }
  // Press on `element` at `at`, release `by` pixels further.
  void drag(const char* element, QPoint at, QPoint by) {
    QWidget* w = canvas_->element(element);
    QTest::mousePress(w, Qt::LeftButton, {}, at);
    send_move(w, at + by, Qt::LeftButton);
    QTest::mouseRelease(w, Qt::LeftButton, {}, at + by);
  }

  // The window owns the frame as its child, so resetting this pointer destroys both and canvas_
  // must not be deleted on its own.
  std::unique_ptr<QWidget> window_;
  xp_canvas* canvas_ = nullptr;
};

TEST_F(XpCanvasTest, DesignSizeDividesIntoTitleBordersAndBody) {
  struct Rect {
    const char* name;
    QRect rect;
  };
  // The parts add up without overlap: 29 + 298 + 5 = 332 in height and 5 + 400 + 5 = 410 in width.
  const Rect rects[] = {{"pictop", {0, 0, 410, 29}},
                        {"picbottom", {0, 327, 410, 5}},
                        {"picleft", {0, 29, 5, 298}},
                        {"picright", {405, 29, 5, 298}}};
  for (const Rect& r : rects) {
    EXPECT_EQ(canvas_->element(r.name)->geometry(), r.rect) << r.name;
  }
  const QImage img = frame();
  // The body, 400 x 298, in the fixed beige.
  for (QPoint p :
       {QPoint(5, 29), QPoint(404, 29), QPoint(5, 326), QPoint(404, 326), QPoint(200, 150)}) {
    EXPECT_EQ(img.pixel(p), rgb(0xECE9D8)) << p.x() << "," << p.y();
  }
  // Borders: the active columns and rows, stretched along their length.
  const QRgb left[] = {0x0019CF, 0x0734DA, 0x0E4FE5, 0x166AEE, 0x0855DD};
  // The left colours run from the outer edge inwards, the right and bottom ones from the body
  // outwards. The last entry of both these arrays, 0x00138C, is the outermost line.
  const QRgb right[] = {0x0048F1, 0x003BDA, 0x002FC4, 0x0021A9, 0x00138C};
  const QRgb bottom[] = {0x0048F1, 0x003DDD, 0x002EBF, 0x001EA0, 0x00138C};
  for (int i = 0; i < 5; ++i) {
    // First, middle and last row of the side borders, to show that the colours stay the same along
    // the whole length.
    for (int y : {29, 150, 326}) {
      EXPECT_EQ(img.pixel(i, y), rgb(left[i])) << i;
      EXPECT_EQ(img.pixel(405 + i, y), rgb(right[i])) << i;
    }
    // Columns 0 and 409 belong to the bottom bar too: it runs the full width below the side
    // borders.
    for (int x : {0, 200, 409}) EXPECT_EQ(img.pixel(x, 327 + i), rgb(bottom[i])) << i;
  }
}

TEST_F(XpCanvasTest, TitleCapsAreCopiedAndOnlyTheMiddleStretched) {
  canvas_->set_Caption("");  // nothing drawn over the bar
  const QImage top = skin::picture("frame_top_active");
  ASSERT_EQ(top.size(), QSize(66, 29));
  const QImage bar = canvas_->bar_surface("pictop");
  ASSERT_EQ(bar.size(), QSize(410, 29));
  for (int y = 0; y < 29; ++y) {
    // The caps are 5 columns wide. The right one begins at 405 in the bar and at 66 - 5 = 61 in
    // the picture.
    for (int x = 0; x < 5; ++x) {
      ASSERT_EQ(bar.pixel(x, y), top.pixel(x, y));
      ASSERT_EQ(bar.pixel(405 + x, y), top.pixel(61 + x, y));
    }
    // One column, 30, can stand for the whole stretched middle because the expected picture varies
    // there by row and not by column.
    for (int x = 5; x < 405; ++x) ASSERT_EQ(bar.pixel(x, y), top.pixel(30, y)) << x << "," << y;
  }
  // The light band in row 1 and the darker bottom row.
  EXPECT_EQ(bar.pixel(200, 1), rgb(0x3F97FF));
  EXPECT_EQ(bar.pixel(200, 28), rgb(0x0043CF));
}

TEST_F(XpCanvasTest, UnshapedWindowShowsTheTwentyFourKeyPixelsInMagenta) {
  const QImage img = frame();
  // Key pixels per row in one corner: 5 + 3 + 2 + 1 + 1 = 12, and 24 for both.
  const int per_row[] = {5, 3, 2, 1, 1, 0};
  int keyed = 0;
  for (int y = 0; y < 29; ++y) {
    for (int x = 0; x < 410; ++x) {
      if (img.pixel(x, y) != skin::kKeyColour) continue;
      ++keyed;
      // Stops the test before a stray key pixel further down could index past the table below.
      ASSERT_LT(y, 5);
      // Mirrors the right half onto the left, so x = 409 counts as 0 and one table serves both
      // corners.
      const int from_edge = x < 205 ? x : 409 - x;
      EXPECT_LT(from_edge, per_row[y]) << x << "," << y;
    }
  }
  EXPECT_EQ(keyed, 24);
}

TEST_F(XpCanvasTest, ShapedWindowLosesExactlyTheCornerPixels) {
  // Without this call the window has no mask and the key pixels stay visible, as the test before
  // this one shows.
  canvas_->make_trans(window_.get());
  const QRegion mask = window_->mask();
  const int per_row[] = {5, 3, 2, 1, 1, 0};
  int missing = 0;
  for (int y = 0; y < 332; ++y) {
    for (int x = 0; x < 410; ++x) {
      const bool in = mask.contains(QPoint(x, y));
      const int from_edge = x < 205 ? x : 409 - x;
      // The row is tested first, so the table of six entries is not read for the rows below it.
      const bool key = y < 6 && from_edge < per_row[y];
      ASSERT_EQ(in, !key) << x << "," << y;
      missing += in ? 0 : 1;
    }
  }
  EXPECT_EQ(missing, 24);
}

TEST_F(XpCanvasTest, ShapeKeepsEverythingWithoutKeyPixelsInTheTopSixRows) {
  QImage surface(100, 20, QImage::Format_RGB32);
  surface.fill(Qt::white);
  surface.setPixel(3, 6, skin::kKeyColour);  // row 6 is not scanned
  EXPECT_EQ(trans_colour::region_by_colour(surface, 100, 20, skin::kKeyColour),
            QRegion(0, 0, 100, 20));
  // Row 5 is the last one scanned, so this pixel is cut out while the one in row 6 stays.
  surface.setPixel(99, 5, skin::kKeyColour);
  EXPECT_EQ(trans_colour::region_by_colour(surface, 100, 20, skin::kKeyColour),
            QRegion(0, 0, 100, 20) - QRegion(99, 5, 1, 1));
  // A wider window than its surface: pixels outside never match.
  EXPECT_EQ(trans_colour::region_by_colour(surface, 120, 20, 0xFF123456), QRegion(0, 0, 120, 20));

  // Maximised, the title has square corners and no key pixels.
  window_->setWindowState(Qt::WindowMaximized);
  // Runs the layout for the maximised state at once, so that make_trans works from the square
  // title and not from the rounded one. The mask is then the full rectangle, not an empty region.
  canvas_->UserControl_Resize();
  canvas_->make_trans(window_.get());
  EXPECT_EQ(window_->mask(), QRegion(0, 0, window_->width(), window_->height()));
}

TEST_F(XpCanvasTest, EdgeCodeTable) {
  // The rectangle is 410 x 332 times 15. Codes 0 to 3 stand for left, right, top and bottom, and 4
  // to 7 for the corners bottom right, bottom left, top right and top left. The opposite side
  // stays put: code 0 with dx = 150 moves x from 1500 to 1650 and cuts the width from 6150 to
  // 6000, so the right edge remains at 7650.
  const QRectF b(1500, 1500, 6150, 4980);
  const double dx = 150, dy = -75;
  struct Case {
    int edge;
    QRectF expected;
  };
  const Case cases[] = {
      {0, {1650, 1500, 6000, 4980}}, {1, {1500, 1500, 6300, 4980}}, {2, {1500, 1425, 6150, 5055}},
      {3, {1500, 1500, 6150, 4905}}, {4, {1500, 1500, 6300, 4905}}, {5, {1650, 1500, 6000, 4905}},
      {6, {1500, 1425, 6300, 5055}}, {7, {1650, 1425, 6000, 5055}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edge);
    const auto r = xp_canvas::resized_bounds(b, c.edge, dx, dy);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(*r, c.expected);
  }
  // Codes outside 0 to 7 give no rectangle.
  EXPECT_FALSE(xp_canvas::resized_bounds(b, 8, dx, dy).has_value());
  EXPECT_FALSE(xp_canvas::resized_bounds(b, -1, dx, dy).has_value());
  // A negative size is refused; zero is a size.
  EXPECT_FALSE(xp_canvas::resized_bounds(b, 0, 6200, 0).has_value());
  EXPECT_TRUE(xp_canvas::resized_bounds(b, 0, 6150, 0).has_value());
}

TEST_F(XpCanvasTest, BorderAndGripDragsResizeOnRelease) {
  struct Case {
    const char* element;
    QPoint at, by;
    QRect expected;
  };
  // Positions are local to the element; the expected rectangles are the window's. Dragging the
  // left border by -20 moves x from 100 to 80 and widens 410 to 430. Dragging it by 500 would
  // leave 410 - 500 = -90, so the window keeps its size.
  const Case cases[] = {
      {"picright", {2, 100}, {10, 0}, {100, 100, 420, 332}},
      {"picleft", {2, 100}, {-20, 0}, {80, 100, 430, 332}},
      {"imgresize7", {4, 4}, {-5, -5}, {95, 95, 415, 337}},
      {"picbottom", {100, 2}, {0, 7}, {100, 100, 410, 339}},
      {"imgresize4", {4, 6}, {3, 4}, {100, 100, 413, 336}},
      {"picleft", {2, 100}, {500, 0}, {100, 100, 410, 332}},  // past the right edge
      {"picright", {2, 100}, {0, 0}, {100, 100, 410, 332}},   // no move
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.element << " by " << c.by.x() << "," << c.by.y());
    // Every case starts from the same geometry, so the expected rectangles do not depend on the
    // order of the table.
    window_->setGeometry(100, 100, 410, 332);
    QWidget* w = canvas_->element(c.element);
    QTest::mousePress(w, Qt::LeftButton, {}, c.at);
    send_move(w, c.at + c.by, Qt::LeftButton);
    EXPECT_EQ(window_->geometry(), QRect(100, 100, 410, 332));  // nothing while held
    QTest::mouseRelease(w, Qt::LeftButton, {}, c.at + c.by);
    EXPECT_EQ(window_->geometry(), c.expected);
  }
}

// After a system move the window system may still route the next press, its
// moves and its release to the title bar; a press over the right border must
// size the window all the same.
TEST_F(XpCanvasTest, APressOnTheBorderSizesEvenWhenTheTitleBarReceivesIt) {
  window_->setGeometry(100, 100, 410, 332);
  QWidget* top = canvas_->element("pictop");
  // The point on the right border expressed in the title bar's own coordinates. It lies below the
  // bar, as the assertion confirms, so the frame has to decide by position and not by the
  // receiving widget.
  const QPoint on_border =
      top->mapFromGlobal(canvas_->element("picright")->mapToGlobal(QPoint(2, 100)));
  ASSERT_FALSE(top->rect().contains(on_border));
  QTest::mousePress(top, Qt::LeftButton, {}, on_border);
  send_move(top, on_border + QPoint(10, 0), Qt::LeftButton);
  // Both moves are measured from the press. The window must grow by the final 20 pixels, not by 10
  // + 20.
  send_move(top, on_border + QPoint(20, 0), Qt::LeftButton);
  EXPECT_EQ(window_->geometry(), QRect(100, 100, 410, 332));  // nothing moves while held
  QTest::mouseRelease(top, Qt::LeftButton, {}, on_border + QPoint(20, 0));
  EXPECT_EQ(window_->geometry(), QRect(100, 100, 430, 332));
}

TEST_F(XpCanvasTest, FixedSingleTurnsSizingAndMaximisingOff) {
  struct Pointer {
    const char* element;
    Qt::CursorShape shape;
  };
  const Pointer sizing[] = {
      {"picleft", Qt::SizeHorCursor},      {"picright", Qt::SizeHorCursor},
      {"picbottom", Qt::SizeVerCursor},    {"imgresize6", Qt::SizeBDiagCursor},
      {"imgresize2", Qt::SizeVerCursor},   {"imgresize4", Qt::SizeFDiagCursor},
      {"imgresize5", Qt::SizeBDiagCursor}, {"imgresize7", Qt::SizeFDiagCursor}};
  for (const Pointer& p : sizing) {
    EXPECT_EQ(canvas_->element(p.element)->cursor().shape(), p.shape) << p.element;
  }
  canvas_->set_Fixed_Single(true);
  for (const Pointer& p : sizing) {
    // The attribute shows that the part has no cursor of its own any more, which a comparison with
    // the arrow shape would not prove.
    EXPECT_FALSE(canvas_->element(p.element)->testAttribute(Qt::WA_SetCursor)) << p.element;
  }
  drag("picright", {2, 100}, {30, 0});
  EXPECT_EQ(window_->geometry(), QRect(100, 100, 410, 332));
  QWidget* top = canvas_->element("pictop");
  QTest::mouseDClick(top, Qt::LeftButton, {}, {200, 10});
  // QTest::mouseDClick sends the double click alone here, so the release that ends it is sent
  // separately.
  QTest::mouseRelease(top, Qt::LeftButton, {}, {200, 10});
  EXPECT_FALSE(window_->windowState() & Qt::WindowMaximized);
  // Moving by the title still works.
  drag("pictop", {200, 10}, {40, 25});
  // 100 + 40 and 100 + 25: a fixed window keeps its size but can still be moved.
  EXPECT_EQ(window_->pos(), QPoint(140, 125));
}

TEST_F(XpCanvasTest, TitleDragMovesTheWindowByItselfWhereTheSystemRefuses) {
  // The window starts at (100, 100), so it ends at (70, 112). The caption drag that follows
  // continues from there to (80, 122), which shows that the text over the bar moves the window as
  // well.
  drag("pictop", {200, 10}, {-30, 12});
  EXPECT_EQ(window_->geometry(), QRect(70, 112, 410, 332));
  drag("lblcaption", {3, 3}, {10, 10});
  EXPECT_EQ(window_->pos(), QPoint(80, 122));
  // The icon, the shadow (where the caption does not cover it) and the body
  // neither move nor size the window.
  drag("imgicon", {1, 1}, {25, 25});
  QWidget* shadow = canvas_->element("lblshadow");
  drag("lblshadow", {shadow->width() - 1, shadow->height() - 1}, {25, 25});
  // The body is the canvas itself and not one of its named parts, so its press, move and release
  // are sent without drag().
  QTest::mousePress(canvas_, Qt::LeftButton, {}, {200, 150});
  send_move(canvas_, {230, 180}, Qt::LeftButton);
  QTest::mouseRelease(canvas_, Qt::LeftButton, {}, {230, 180});
  EXPECT_EQ(window_->geometry(), QRect(80, 122, 410, 332));
}

TEST_F(XpCanvasTest, DoubleClickOnTheTitleTogglesMaximised) {
  // Points clear of the grips and of the caption above the bar.
  const std::pair<const char*, QPoint> places[] = {{"pictop", {300, 15}}, {"lblcaption", {3, 3}}};
  for (const auto& [element, at] : places) {
    SCOPED_TRACE(element);
    QWidget* w = canvas_->element(element);
    // A real double click begins with an ordinary click, so that is sent first; it must not start
    // a move that disturbs the toggle.
    QTest::mouseClick(w, Qt::LeftButton, {}, at);
    QTest::mouseDClick(w, Qt::LeftButton, {}, at);
    QTest::mouseRelease(w, Qt::LeftButton, {}, at);
    EXPECT_TRUE(window_->windowState() & Qt::WindowMaximized);
    QTest::qWait(20);  // the platform sizes the window
    // Maximised: the title does not move it and border drags do nothing.
    const QRect maximised = window_->geometry();
    drag("pictop", {100, 10}, {30, 30});
    drag("picright", {2, 100}, {-30, 0});
    // Compared with the geometry read after the wait, since the maximised size depends on the
    // platform's screen.
    EXPECT_EQ(window_->geometry(), maximised);
    // The same sequence a second time must lead back to the normal state, which also gives the
    // next place in the table an unmaximised window.
    QTest::mouseClick(w, Qt::LeftButton, {}, at);
    QTest::mouseDClick(w, Qt::LeftButton, {}, at);
    QTest::mouseRelease(w, Qt::LeftButton, {}, at);
    EXPECT_FALSE(window_->windowState() & Qt::WindowMaximized);
  }
}

TEST_F(XpCanvasTest, LooksFollowActivation) {
  ASSERT_EQ(QApplication::activeWindow(), window_.get());
  canvas_->SetFocus();
  EXPECT_TRUE(canvas_->active_look());
  QWidget other;
  other.setGeometry(600, 100, 100, 100);
  other.show();
  other.activateWindow();
  // The frame notices the loss of activation with some delay, so the condition is polled for up to
  // a second instead of being tested once.
  QTRY_VERIFY_WITH_TIMEOUT(!canvas_->active_look(), 1000);
  EXPECT_EQ(skin_test::grab(*canvas_).pixel(200, 1), rgb(0x9BB7EA));  // the pale band
  EXPECT_EQ(skin_test::grab(*canvas_).pixel(0, 100), rgb(0x5B68CD));
  window_->activateWindow();
  QTRY_VERIFY_WITH_TIMEOUT(canvas_->active_look(), 1000);
  EXPECT_EQ(skin_test::grab(*canvas_).pixel(200, 1), rgb(0x3F97FF));
}

TEST_F(XpCanvasTest, MinimisedWindowKeepsItsTitlePainting) {
  const QImage before = canvas_->bar_surface("pictop");
  window_->setWindowState(Qt::WindowMinimized);
  // While minimised the title keeps its old surface. Had it been painted for the new width of 300,
  // the right cap would appear in columns 295 to 299 and differ from the first 300 columns of the
  // old bar. The bottom bar does get its new width, which proves that the layout ran.
  canvas_->set_Caption("Print Recipe");  // a layout pass while minimised
  canvas_->resize(300, 200);
  EXPECT_EQ(canvas_->bar_surface("pictop").copy(0, 0, 300, 29), before.copy(0, 0, 300, 29));
  EXPECT_EQ(canvas_->bar_surface("picbottom").size(), QSize(300, 5));
}

TEST_F(XpCanvasTest, TheTitleBarShowsThroughAroundEitherIcon) {
  for (const QIcon& icon : {skin::builtin_icon(), skin::program_icon()}) {
    canvas_->set_Icon(icon);
    // Lets the change of icon reach the screen before the frame is grabbed.
    QApplication::processEvents();
    const QImage img = frame();
    const QImage bar = canvas_->bar_surface("pictop");
    // The icon's corner pixels (6, 8) and (21, 23) are its background.
    for (QPoint p : {QPoint(6, 8), QPoint(21, 8), QPoint(6, 23), QPoint(21, 23)})
      EXPECT_EQ(img.pixel(p), bar.pixel(p)) << p.x() << "," << p.y();
    // Without this check an icon that was not drawn at all would pass the four comparisons above.
    EXPECT_NE(img.pixel(13, 15), bar.pixel(13, 15));  // and the picture is drawn
  }
  // The icon's own corner is transparent, so the bar can show through without a background being
  // painted for it.
  EXPECT_EQ(qAlpha(skin::program_icon().pixmap(16, 16).toImage().pixel(0, 0)), 0);
}

TEST_F(XpCanvasTest, AWindowAPixelTallerThanItsFrameContinuesTheBottomBorder) {
  // The frame still covers rows 0 to 331; row 332 is the window's own. That is why the window is
  // grabbed here and not the frame.
  window_->resize(410, 333);
  QApplication::processEvents();
  const QImage shot = window_->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QRgb outer = canvas_->bar_surface("picbottom").pixel(0, 4);
  ASSERT_EQ(outer, rgb(0x00138C));  // the active look's outermost row
  for (int x : {0, 200, 409}) EXPECT_EQ(shot.pixel(x, 332), outer) << x;
  // A window the user made larger shows its own back colour.
  window_->resize(410, 400);
  QApplication::processEvents();
  const QImage larger = window_->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_NE(larger.pixel(200, 332), rgb(0x00138C));
}

TEST_F(XpCanvasTest, StoredPropertiesOfBothWindowsRoundTrip) {
  EXPECT_EQ(canvas_->Caption(), "Print Recipe");
  EXPECT_EQ(window_->windowTitle(), "Print Recipe");
  PropertyBag print_bag;
  canvas_->WriteProperties(print_bag);
  // Properties with their default value are not written: SetUp gave only a caption, so only that
  // is stored.
  EXPECT_EQ(print_bag.keys(), QStringList{"Caption"});

  QWidget main_window;
  // Declared after its parent and so destroyed before it; the other way round the parent would try
  // to delete an object on the stack.
  xp_canvas main_canvas(&main_window, "xp_canvas1");
  // Names are matched without regard to case: the bag is filled in lower case, written back with
  // the names' usual capitals and read below in upper case. True is stored as -1 and comes back as
  // -1.
  const PropertyBag stored{
      {"caption", QString("Savorin v0.10")}, {"icon", skin::program_icon()}, {"fixed_single", -1}};
  main_canvas.ReadProperties(stored);
  EXPECT_EQ(main_canvas.Caption(), "Savorin v0.10");
  EXPECT_EQ(main_window.windowTitle(), "Savorin v0.10");
  EXPECT_TRUE(main_canvas.Fixed_Single());
  PropertyBag saved;
  main_canvas.WriteProperties(saved);
  EXPECT_EQ(saved.keys(), (QStringList{"Caption", "Icon", "Fixed_Single"}));
  EXPECT_EQ(saved.ReadProperty("FIXED_SINGLE").toInt(), -1);

  // Nothing stored: the control name and the built-in icon.
  xp_canvas fresh(&main_window, "xp_canvas2");
  fresh.ReadProperties(PropertyBag{});
  EXPECT_EQ(fresh.Caption(), "xp_canvas2");
  EXPECT_TRUE(PropertyBag::same_value(fresh.Icon(), skin::builtin_icon()));
  EXPECT_FALSE(fresh.Fixed_Single());
  // A value that is no picture is reported by an exception instead of being replaced by the
  // built-in icon.
  EXPECT_THROW(fresh.ReadProperties(PropertyBag{{"Icon", QString("not a picture")}}),
               std::invalid_argument);

  // An empty caption is a value of its own. It stays empty and does not fall back to the control's
  // name, which is used when nothing is stored.
  fresh.set_Caption("");
  EXPECT_EQ(fresh.Caption(), "");
  EXPECT_EQ(main_window.windowTitle(), "");
}

TEST_F(XpCanvasTest, LayoutPassRaisesResizeAndSurvivesTinySizes) {
  QSignalSpy resized(canvas_, &xp_canvas::Resize);
  // The bars need 29 + 5 = 34 rows and only 20 are there, so the side borders would come out at
  // -14; their height must stop at 0.
  canvas_->resize(8, 20);  // narrower than the caps, lower than the bars
  EXPECT_GE(resized.count(), 1);
  EXPECT_EQ(canvas_->element("picleft")->height(), 0);
  canvas_->resize(410, 332);
  // The layout is worked out from the current size, so the tiny size leaves no trace after the
  // frame grows again.
  EXPECT_EQ(canvas_->element("picright")->geometry(), QRect(405, 29, 5, 298));
  // The bottom-right grip reaches 4 pixels above the bottom bar.
  EXPECT_EQ(canvas_->element("imgresize4")->geometry(), QRect(401, -4, 9, 9));
  EXPECT_EQ(canvas_->element("imgresize6")->geometry(), QRect(401, 0, 9, 9));
  // Grip positions are relative to their bar. The corner grips take 9 columns each, which leaves
  // 410 - 18 = 392 for the one between them.
  EXPECT_EQ(canvas_->element("imgresize2")->geometry(), QRect(9, 0, 392, 9));
}

TEST_F(XpCanvasTest, OnlyTheBodyRaisesMouseAndClickEventsToTheWindow) {
  QStringList events;
  // The handlers receive references, so their values are copied into the text at once. The list
  // records the order of the events as well as their number.
  QObject::connect(canvas_, &xp_canvas::MouseDown, [&](short& button, short&, float& x, float& y) {
    events << QString("down %1 %2,%3").arg(button).arg(x).arg(y);
  });
  QObject::connect(canvas_, &xp_canvas::MouseUp,
                   [&](short&, short&, float&, float&) { events << "up"; });
  QObject::connect(canvas_, &xp_canvas::Click, [&] { events << "click"; });
  QObject::connect(canvas_, &xp_canvas::DblClick, [&] { events << "dblclick"; });
  QTest::mouseClick(canvas_, Qt::RightButton, {}, {200, 150});
  EXPECT_EQ(events, (QStringList{"down 2 200,150", "up", "click"}));
  events.clear();
  // Point (2, 2) lies within the elements listed, and none of these clicks may be passed on as an
  // event of the canvas.
  for (const char* element : {"pictop", "picleft", "imgicon", "lblcaption", "imgresize4"}) {
    QTest::mouseClick(canvas_->element(element), Qt::LeftButton, {}, {2, 2});
  }
  EXPECT_TRUE(events.isEmpty()) << events.join(";").toStdString();
  QTest::mouseDClick(canvas_, Qt::LeftButton, {}, {200, 150});
  QTest::mouseRelease(canvas_, Qt::LeftButton, {}, {200, 150});
  // A double click raises neither a new "down" nor a "click"; its release still arrives as "up".
  EXPECT_EQ(events, (QStringList{"dblclick", "up"}));
}

TEST_F(XpCanvasTest, FocusEnteringTheFrameShowsTheActiveLookAtOnce) {
  auto* field = new QLineEdit(canvas_);
  field->setGeometry(20, 40, 100, 20);
  field->show();
  QWidget other;
  other.setGeometry(600, 100, 100, 100);
  other.show();
  other.activateWindow();
  QTRY_VERIFY_WITH_TIMEOUT(!canvas_->active_look(), 1000);
  // Once the inactive look is shown there is nothing left to watch for, so the watch must have
  // ended by itself.
  EXPECT_FALSE(canvas_->deactivation_watch_running());
  window_->activateWindow();
  field->setFocus();
  QApplication::processEvents();
  // Checked once, without polling: the focus entering the field has to bring the active look by
  // itself, not through a later timer.
  EXPECT_TRUE(canvas_->active_look());
  // The deactivation watch is off until the focus leaves again.
  EXPECT_FALSE(canvas_->deactivation_watch_running());
  // The look can change again only if the watch was started anew when the focus left, so this
  // covers the whole cycle.
  other.activateWindow();
  QTRY_VERIFY_WITH_TIMEOUT(!canvas_->active_look(), 1000);
}

}  // namespace
}  // namespace savorin
