/*
 * Tests a store of named values that keeps only what differs from a default. A write compares the
 * value with its default and stores or removes the entry; a read finds the key in any case or
 * falls back to the default it is given. Both rest on the same notion of equality, which the later
 * tests pin down for booleans, fonts and pictures.
 */
#include "ui/main/property_bag.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include "tests/ui/offscreen.h"

namespace savorin {
namespace {

TEST(PropertyBag, KeysMatchIgnoringCaseAndKeepTheirStoredSpelling) {
  PropertyBag bag{{"caption", QString("Savorin v0.10")}, {"fixed_single", -1}};
  EXPECT_EQ(bag.ReadProperty("Caption", QString("xp_canvas1")).toString(), "Savorin v0.10");
  EXPECT_EQ(bag.ReadProperty("FIXED_SINGLE", 0).toInt(), -1);
  EXPECT_EQ(bag.ReadProperty("Icon", QString("none")).toString(), "none");

  // Writing under another spelling replaces the value but keeps the first key, so the list still
  // says "caption".
  bag.WriteProperty("CAPTION", QString("Print Recipe"), QString("xp_canvas1"));
  EXPECT_EQ(bag.keys(), (QStringList{"caption", "fixed_single"}));
  EXPECT_EQ(bag.ReadProperty("caption").toString(), "Print Recipe");
}

TEST(PropertyBag, DefaultsAreNotWrittenAndRemoveAStoredEntry) {
  PropertyBag bag;
  bag.WriteProperty("State", 0, 0);
  bag.WriteProperty("Enabled", -1, -1);
  bag.WriteProperty("Caption", QString("add"), QString("add"));
  EXPECT_TRUE(bag.empty());

  bag.WriteProperty("Enabled", 0, -1);
  ASSERT_TRUE(bag.contains("enabled"));
  // Writing the default over a stored 0 has to drop the entry; leaving it would make the next read
  // return the old 0.
  bag.WriteProperty("enabled", -1, -1);
  EXPECT_FALSE(bag.contains("Enabled"));
}

TEST(PropertyBag, RoundTripsEveryKindOfValue) {
  struct Case {
    const char* key;
    QVariant value;
    QVariant default_value;
  };
  QFont tahoma("Tahoma", 9);
  // Differs from the default font in family alone, so a comparison by size would take the two for
  // equal.
  QFont other("SimSun", 9);
  const Case cases[] = {
      {"Caption", QString("Website ( More 29,000 recipes)"), QString("Website")},
      {"Caption", QString(""), QString("xpcmdbutton1")},  // an empty caption is a value
      {"State", 1, 0},
      {"Value", 2, 0},
      {"BackColor", static_cast<qint64>(0x8000000F), static_cast<qint64>(0)},
      {"Font", other, tahoma},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    PropertyBag bag;
    bag.WriteProperty(c.key, c.value, c.default_value);
    ASSERT_TRUE(bag.contains(c.key));
    EXPECT_TRUE(PropertyBag::same_value(bag.ReadProperty(c.key, c.default_value), c.value));
  }
}

// True is stored as -1, so a bool true equals -1 and not 1. Text forms are read as well.
TEST(PropertyBag, BooleansAreMinusOneAndCompareWithBools) {
  EXPECT_TRUE(PropertyBag::same_value(true, -1));
  EXPECT_TRUE(PropertyBag::same_value(false, 0));
  EXPECT_FALSE(PropertyBag::same_value(true, 1));
  EXPECT_TRUE(stored_bool(-1));
  EXPECT_TRUE(stored_bool(QString("True")));
  EXPECT_FALSE(stored_bool(0));
  EXPECT_FALSE(stored_bool(QString("False")));
  EXPECT_EQ(stored_bool_value(true).toInt(), -1);

  PropertyBag bag;
  bag.WriteProperty("Enabled", true, -1);  // True equals the default True
  EXPECT_TRUE(bag.empty());
}

TEST(PropertyBag, PicturesCompareByPixels) {
  int argc = 1;
  char arg0[] = "test";
  char* argv[] = {arg0, nullptr};
  // Pixmaps need a GUI application, and the platform has to be chosen before that is made.
  testing_qt::use_offscreen_platform();
  QGuiApplication app(argc, argv);
  QImage red(16, 16, QImage::Format_ARGB32);
  red.fill(Qt::red);
  QImage blue = red;
  blue.fill(Qt::blue);
  const QIcon builtin(QPixmap::fromImage(red));
  // Built as a separate pixmap from the same image, so the two icons are equal only if their
  // pixels are compared, not their identity.
  const QIcon same_pixels(QPixmap::fromImage(red));
  const QIcon program(QPixmap::fromImage(blue));

  PropertyBag bag;
  bag.WriteProperty("Icon", same_pixels, builtin);
  EXPECT_FALSE(bag.contains("Icon"));
  bag.WriteProperty("Icon", program, builtin);
  ASSERT_TRUE(bag.contains("icon"));
  EXPECT_FALSE(PropertyBag::same_value(bag.ReadProperty("icon"), builtin));
}

}  // namespace
}  // namespace savorin
