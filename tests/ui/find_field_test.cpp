// The find field on its own, offscreen: hint, accessible name, the count and
// what a screen reader is told of it (the field's description: Qt announces
// its changes over AT-SPI), Escape, Ctrl+F.

#include "ui/main/find_field.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "tests/ui/qt_test_env.h"
#include "ui/main/runtime.h"

namespace savorin {
namespace {

// A window holding the field and another control that has the focus.
struct Window {
  Window() {
    auto* layout = new QVBoxLayout(&window);
    field = new FindField(&window);
    other = new QLineEdit(&window);
    layout->addWidget(field);
    layout->addWidget(other);
    window.resize(169, 80);
    window.show();
    other->setFocus();
    QApplication::setActiveWindow(&window);
  }
  QWidget window;
  FindField* field;
  QLineEdit* other;
};

TEST(FindField, ShowsTheHintAndIsNamedForScreenReaders) {
  Window w;
  EXPECT_EQ(w.field->placeholderText(), "Find a recipe");
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w.field);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->role(), QAccessible::EditableText);
  EXPECT_EQ(a->text(QAccessible::Name), "Find a recipe");
  EXPECT_EQ(w.field->count_text(), "");
  // The recipe fields' look and height.
  EXPECT_EQ(w.field->palette().color(QPalette::Base), QColor(Qt::white));
  EXPECT_EQ(w.field->palette().color(QPalette::Text), QColor(Qt::black));
  EXPECT_EQ(w.field->sizeHint().height(), runtime::twips_to_pixels(285));
}

TEST(FindField, CountIsShownInsideTheFieldAndToldToScreenReaders) {
  Window w;
  const struct {
    std::size_t count;
    const char* shown;
  } cases[] = {{37, "37 recipes"},
               {1, "1 recipe"},
               {0, "No recipes"},
               {999, "999 recipes"},
               {29000, "29,000 recipes"},
               {250000, "250,000 recipes"},
               {1234567, "1,234,567 recipes"}};
  auto description = [&] {
    return QAccessible::queryAccessibleInterface(w.field)->text(QAccessible::Description);
  };
  const QString before = description();
  auto* label = w.field->findChild<QLabel*>(QStringLiteral("FindCount"));
  ASSERT_TRUE(label);
  for (const auto& c : cases) {
    w.field->set_count(c.count);
    EXPECT_EQ(w.field->count_text(), c.shown);
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->text(), c.shown);
    EXPECT_EQ(description(), c.shown);
    // Typed text stops before the count, which lies inside the field.
    EXPECT_GE(w.field->textMargins().right(), label->width());
    EXPECT_TRUE(w.field->rect().contains(label->geometry())) << c.shown;
  }
  w.field->hide_count();
  EXPECT_EQ(w.field->count_text(), "");
  EXPECT_FALSE(label->isVisible());
  EXPECT_EQ(w.field->textMargins().right(), 0);
  EXPECT_EQ(description(), before);
}

TEST(FindField, ATypedPhraseKeepsItsRoomAndTheCountShrinks) {
  Window w;
  w.field->set_count(29000);
  auto* label = w.field->findChild<QLabel*>(QStringLiteral("FindCount"));
  ASSERT_TRUE(label);
  EXPECT_EQ(label->text(), "29,000 recipes");
  const QString phrase = QStringLiteral("lentil soup lemon");
  w.field->setText(phrase);
  // The phrase is readable whole; the count says the number alone.
  const int room = w.field->width() - w.field->textMargins().right();
  EXPECT_GT(room, w.field->fontMetrics().horizontalAdvance(phrase));
  EXPECT_EQ(label->text(), "29,000");
  EXPECT_EQ(w.field->count_text(), "29,000 recipes");
  w.field->set_count(0);
  EXPECT_EQ(label->text(), "0");
  w.field->setText(QStringLiteral("leek"));
  EXPECT_EQ(label->text(), "No recipes");
}

TEST(FindField, EscapeEmptiesTheField) {
  Window w;
  w.field->setFocus();
  QSignalSpy changed(w.field, &QLineEdit::textChanged);
  QSignalSpy escaped(w.field, &FindField::escaped);
  QTest::keyClicks(w.field, "soup");
  EXPECT_EQ(w.field->text(), "soup");
  QTest::keyClick(w.field, Qt::Key_Escape);
  EXPECT_EQ(w.field->text(), "");
  EXPECT_EQ(escaped.count(), 1);
  ASSERT_GE(changed.count(), 5);
  EXPECT_EQ(changed.last().at(0).toString(), "");

  // An empty field leaves Escape to the window.
  QKeyEvent again(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(w.field, &again);
  EXPECT_FALSE(again.isAccepted());
  EXPECT_EQ(escaped.count(), 1);
}

TEST(FindField, CtrlFPutsTheFocusThereWithItsTextSelected) {
  Window w;
  w.field->focus_on_find_key(&w.window);
  w.field->setText("leek");
  w.other->setFocus();
  ASSERT_TRUE(w.other->hasFocus());
  QTest::keySequence(w.other, QKeySequence::Find);
  EXPECT_TRUE(w.field->hasFocus());
  EXPECT_EQ(w.field->selectedText(), "leek");
  // Typing replaces what was there.
  QTest::keyClicks(w.field, "pea");
  EXPECT_EQ(w.field->text(), "pea");
}

}  // namespace
}  // namespace savorin
