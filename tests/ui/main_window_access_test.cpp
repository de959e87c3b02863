// The main window for the keyboard and for the eyes, offscreen: the command
// shortcuts, the way from the find field into the tree and back, where the
// focus goes after a command, Delete in the tree, a shown recipe the filter
// hides, the read-only caption, the skin's colours under a dark desktop
// palette and where the print preview opens.

#include <gtest/gtest.h>

#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "store/category_schema.h"
#include "store/jet/database.h"
#include "tests/support/read_only_env.h"
#include "tests/support/test_support.h"
#include "tests/ui/book_window_test.h"
#include "tests/ui/db_records.h"
#include "tests/ui/main_window_fixture.h"
#include "tests/ui/qt_test_env.h"
#include "ui/frame/xp_canvas.h"
#include "ui/main/draft.h"
#include "ui/main/find_controller.h"
#include "ui/main/find_field.h"
#include "ui/main/focus_after.h"
#include "ui/main/frmprint.h"
#include "ui/main/main_window.h"
#include "ui/main/messages.h"
#include "ui/main/read_only_look.h"
#include "ui/main/runtime.h"
#include "ui/main/settings.h"
#include "ui/main/shortcuts.h"

namespace savorin {
namespace {

namespace ts = testing_support;

constexpr char kPassword[] = "keys-window-pw";

class WindowAccess : public testing_ui::BookWindowTest {
 public:
  WindowAccess() : BookWindowTest(kPassword) {}
  void SetUp() override {
    BookWindowTest::SetUp();
    make({{"Breads", {{"Rye Bread", "Ann", "rye flour", "Bake."}}},
          {"Soups",
           {{"Lentil Soup", "Bob", "lentils, lemon", "Simmer."},
            {"Beef Stew", "Cy", "beef", "Stew."},
            {"Tomato Soup", "Di", "tomatoes", "Blend."}}}});
  }
  void TearDown() override {
    if (frmprint* preview = frmprint::loaded()) delete preview;
    BookWindowTest::TearDown();
  }

  QWidget* w(const char* name) const { return window_->control(name); }
  FindField* find_field() const { return static_cast<FindField*>(w("Find")); }

  void find(const char* typed) {
    find_field()->setFocus();
    find_field()->selectAll();
    QTest::keyClicks(find_field(), typed);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window_->finder().settled(); }, 10000));
  }
  std::string text(int i) const { return trim_spaces(window_->field_text(i)); }
  void type(int field, const char* s) {
    auto* edit = qobject_cast<QLineEdit*>(w(("Text" + std::to_string(field + 1)).c_str()));
    ASSERT_TRUE(edit && !edit->isReadOnly());
    edit->selectAll();
    edit->del();
    QTest::keyClicks(edit, s);
  }
  void key(QWidget* to, QKeyCombination combination) {
    QTest::keyClick(to, combination.key(), combination.keyboardModifiers());
  }
  bool focused(QWidget* widget) const { return QApplication::focusWidget() == widget; }
  std::vector<std::string> names(const std::string& category) const {
    std::vector<std::string> out;
    for (const auto& r : testing_ui::records(db(), category, connect()))
      out.push_back(trim_spaces(r[0].value_or("")));
    return out;
  }
};

TEST_F(WindowAccess, FromFindDownAndEnterReachAShownRecipeAndUpComesBack) {
  open();
  find("soup");
  key(find_field(), Qt::Key_Down);
  EXPECT_TRUE(focused(window_->Tv()));
  EXPECT_EQ(chosen(), "Soups/Lentil Soup");
  EXPECT_EQ(text(0), "");  // chosen, not yet shown
  key(window_->Tv(), Qt::Key_Down);
  EXPECT_EQ(chosen(), "Soups/Tomato Soup");
  key(window_->Tv(), Qt::Key_Return);
  EXPECT_EQ(text(0), "Tomato Soup");
  key(window_->Tv(), Qt::Key_Up);
  EXPECT_EQ(chosen(), "Soups/Lentil Soup");
  key(window_->Tv(), Qt::Key_Space);
  EXPECT_EQ(text(0), "Lentil Soup");
  // Up from the first result goes back to the field, which keeps its text.
  key(window_->Tv(), Qt::Key_Up);
  EXPECT_TRUE(focused(find_field()));
  EXPECT_EQ(find_field()->text(), "soup");
  // Enter in the field shows the first result at once.
  click("Soups", "Tomato Soup");
  find_field()->setFocus();
  key(find_field(), Qt::Key_Return);
  EXPECT_TRUE(focused(window_->Tv()));
  EXPECT_EQ(text(0), "Lentil Soup");
}

TEST_F(WindowAccess, FocusAfterSaveSaveEditedAndCancelIsWhereTheWorkGoesOn) {
  open();
  // Save: the new recipe chosen in the tree, which has the focus.
  key(window_->Tv(), Qt::CTRL | Qt::Key_N);
  click("Soups");
  type(0, "Beef Stew");  // a second of that name: the new one is chosen
  script_.answer(kYes);
  key(w("Text1"), Qt::CTRL | Qt::Key_S);
  EXPECT_EQ(names("Soups"),
            (std::vector<std::string>{"Lentil Soup", "Beef Stew", "Tomato Soup", "Beef Stew"}));
  EXPECT_TRUE(focused(window_->Tv()));
  EXPECT_EQ(window_->Tv()->chosen().row(), 3);
  EXPECT_EQ(chosen(), "Soups/Beef Stew");

  // Save Edited: the edited recipe stays chosen, its category open.
  click("Soups", "Lentil Soup");
  key(window_->Tv(), Qt::CTRL | Qt::Key_E);
  EXPECT_TRUE(focused(w("Text1")));
  type(0, "Red Lentil Soup");
  key(w("Text1"), Qt::CTRL | Qt::Key_S);
  EXPECT_EQ(names("Soups")[0], "Red Lentil Soup");
  EXPECT_TRUE(focused(window_->Tv()));
  EXPECT_EQ(chosen(), "Soups/Red Lentil Soup");
  EXPECT_TRUE(window_->Tv()->isExpanded(node("Soups")));

  // Cancel: the tree. While a category is to be chosen, the tree says so.
  QTest::mouseClick(w("add"), Qt::LeftButton);
  EXPECT_TRUE(focused(w("Text1")));
  EXPECT_EQ(window_->Tv()->accessibleDescription(), kChooseCategoryToAdd);
  QTest::mouseClick(w("Cancel"), Qt::LeftButton);
  EXPECT_TRUE(focused(window_->Tv()));
  EXPECT_EQ(window_->Tv()->accessibleDescription(), "");

  // Del Category: the tree, where the category is chosen.
  QTest::mouseClick(w("xpcmdbutton1"), Qt::LeftButton);
  EXPECT_TRUE(focused(window_->Tv()));
  EXPECT_EQ(window_->Tv()->accessibleDescription(), kChooseCategoryToDelete);
  QTest::mouseClick(w("cancelcata"), Qt::LeftButton);
  EXPECT_EQ(window_->Tv()->accessibleDescription(), "");
}

TEST_F(WindowAccess, ARestoredDraftOfAnAddChoosesItsCategoryInTheTree) {
  Draft d;
  d.category = "Soups";
  d.fields = {"Pea Soup", "Eve", "peas", "Boil."};
  ASSERT_TRUE(write_draft(QString::fromStdString((dir_ / "Recipe.draft").string()), d));
  script_.answer(kYes);
  open();
  ASSERT_TRUE(QTest::qWaitFor([&] { return text(0) == "Pea Soup"; }, 3000));
  EXPECT_EQ(script_.calls().at(0).title, messages::kRestoreDraftTitle);
  EXPECT_EQ(window_->store().state().selCategory, "Soups");
  EXPECT_EQ(window_->Tv()->selectionModel()->selectedIndexes(), QModelIndexList{node("Soups")});
  EXPECT_TRUE(focused(w("Text1")));
}

TEST_F(WindowAccess, EachShortcutPressesItsCommandFromAnyFieldAndIsInItsTooltip) {
  open();
  click("Breads", "Rye Bread");
  struct Case {
    QKeyCombination keys;
    const char* field;  // where the focus is when it is pressed
    std::function<bool()> done;
  };
  const Case cases[] = {
      {Qt::CTRL | Qt::Key_E, "Text1", [&] { return w("saveedited")->isVisible(); }},
      {Qt::CTRL | Qt::Key_N, "Text3", [&] { return w("Save")->isVisible() && text(0).empty(); }},
      {Qt::CTRL | Qt::SHIFT | Qt::Key_N, "Find",
       [&] {
         return !script_.calls().empty() &&
                script_.calls().back().kind == runtime::ScriptedDialogs::Kind::kInput;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QKeySequence(c.keys).toString().toStdString());
    w(c.field)->setFocus();
    key(w(c.field), c.keys);
    EXPECT_TRUE(c.done());
  }
  // Print needs a recipe shown again (Add emptied the fields).
  QTest::mouseClick(w("Cancel"), Qt::LeftButton);
  click("Breads", "Rye Bread");
  key(w("Text4"), Qt::CTRL | Qt::Key_P);
  ASSERT_NE(frmprint::loaded(), nullptr);
  EXPECT_TRUE(frmprint::loaded()->isVisible());

  for (const CommandKey& c : command_keys()) {
    const QString keys = c.keys.toString(QKeySequence::NativeText);
    for (const char* name : c.controls)
      if (name) {
        EXPECT_TRUE(w(name)->toolTip().contains(keys)) << name;
      }
  }
}

TEST_F(WindowAccess, DeleteInTheTreeAsksBeforeItDeletes) {
  open();
  click("Soups", "Beef Stew");
  click("Soups", "Lentil Soup");
  window_->Tv()->choose(node("Soups", "Beef Stew"));  // chosen, another one shown
  window_->Tv()->setFocus();
  script_.answer(kNo);
  key(window_->Tv(), Qt::Key_Delete);
  ASSERT_EQ(script_.calls().size(), 1u);
  EXPECT_EQ(script_.calls()[0].prompt, "Delete the recipe \"Beef Stew\" from Soups?");
  EXPECT_EQ(script_.calls()[0].title, kDeleteFromTreeTitle);
  EXPECT_EQ(script_.calls()[0].buttons, kYesNo | 32 | kDefaultButton2);
  EXPECT_EQ(names("Soups").size(), 3u);

  script_.clear();
  script_.answer(kYes);
  key(window_->Tv(), Qt::Key_Delete);
  EXPECT_EQ(
      script_.prompts(),
      (std::vector<std::string>{"Delete the recipe \"Beef Stew\" from Soups?", "Record Deleted"}));
  // The chosen recipe went, not the one shown before.
  EXPECT_EQ(names("Soups"), (std::vector<std::string>{"Lentil Soup", "Tomato Soup"}));
  EXPECT_TRUE(focused(window_->Tv()));

  // A category is not deleted by the key.
  script_.clear();
  window_->Tv()->choose(node("Soups"));
  key(window_->Tv(), Qt::Key_Delete);
  EXPECT_TRUE(script_.calls().empty());
}

TEST_F(WindowAccess, ARecipeTheFilterHidesIsNoLongerShownNorDeleted) {
  open();
  click("Soups", "Lentil Soup");
  find("lentil");
  EXPECT_EQ(text(0), "Lentil Soup");  // still found: still shown
  find("zzzq");
  EXPECT_EQ(find_field()->count_text(), "No recipes");
  for (int i = 0; i < 4; ++i) EXPECT_EQ(text(i), "") << i;
  QTest::mouseClick(w("delete"), Qt::LeftButton);
  EXPECT_EQ(script_.prompts(), std::vector<std::string>{"Please Choose a Recipe To Delete"});
  EXPECT_EQ(names("Soups").size(), 3u);

  // What is typed while editing is never emptied by a search.
  key(find_field(), Qt::Key_Escape);
  click("Soups", "Beef Stew");
  QTest::mouseClick(w("Edit"), Qt::LeftButton);
  type(1, "Eve");
  find("zzzq");
  EXPECT_EQ(text(0), "Beef Stew");
  EXPECT_EQ(text(1), "Eve");
}

TEST_F(WindowAccess, AReadOnlyBookSaysSoInItsCaptionAndImportRefusesFirst) {
  open();
  auto* frame = qobject_cast<xp_canvas*>(w("xp_canvas1"));
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->Caption(), main::kCaption);
  ts::ReadOnlyEnv env;
  window_->store().set_env(&env);
  window_->store().fill_tree();
  EXPECT_EQ(frame->Caption(), kReadOnlyCaption);
  EXPECT_EQ(window_->windowTitle(), kReadOnlyCaption);

  // The import menu's item: refused before any dialog opens.
  bool dialog_opened = false;
  QTimer guard;
  QObject::connect(&guard, &QTimer::timeout, [&] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      dialog_opened = true;
      modal->close();
    }
  });
  guard.start(10);
  window_->Tv()->choose(node("Soups"));
  window_->Tv()->setFocus();
  key(window_->Tv(), Qt::Key_Menu);
  auto* menu = window_->Tv()->findChild<QMenu*>(QStringLiteral("recipeFilesMenu"));
  ASSERT_NE(menu, nullptr);
  ASSERT_FALSE(menu->actions().isEmpty());
  EXPECT_EQ(menu->activeAction(), menu->actions().first());  // ready for Enter
  menu->actions().first()->trigger();
  menu->close();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !script_.calls().empty(); }, 2000));
  ASSERT_EQ(script_.calls().size(), 1u);
  EXPECT_NE(script_.calls()[0].prompt.find("can only be read"), std::string::npos);
  EXPECT_FALSE(dialog_opened);

  window_->store().set_env(nullptr);
  window_->store().fill_tree();
  EXPECT_EQ(frame->Caption(), main::kCaption);
}

// WCAG's relative luminance and contrast ratio.
double luminance(QColor c) {
  const auto channel = [](double v) {
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}
double contrast(QColor a, QColor b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
// How a label reads as painted: its background (a corner pixel) against the
// pixel of its text that stands out most.
double text_contrast(const QImage& shot, const QRect& area) {
  const QColor background = shot.pixelColor(area.topLeft());
  double best = 1.0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      best = std::max(best, contrast(background, shot.pixelColor(x, y)));
  return best;
}

// A desktop with a dark theme: light text on dark windows and fields.
class DarkDesktop {
 public:
  DarkDesktop() : before_(QApplication::palette()) {
    QPalette dark(QColor(0x35, 0x35, 0x35), QColor(0x2B, 0x2B, 0x2B));
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
      dark.setColor(role, QColor(0xF0, 0xF0, 0xF0));
    dark.setColor(QPalette::Base, QColor(0x1E, 0x1E, 0x1E));
    QApplication::setPalette(dark);
  }
  ~DarkDesktop() { QApplication::setPalette(before_); }

 private:
  QPalette before_;
};

TEST_F(WindowAccess, UnderADarkDesktopTheSkinKeepsItsReadableColours) {
  DarkDesktop dark;
  open();
  click("Soups", "Lentil Soup");
  const QImage shot = window_->grab().toImage();
  for (const char* name : {"Label1", "Label2", "Label3", "Label4"}) {
    const QRect area(w(name)->mapTo(window_.get(), QPoint(0, 0)), w(name)->size());
    EXPECT_GE(text_contrast(shot, area), 4.5) << name;
    EXPECT_GT(luminance(shot.pixelColor(area.topLeft())), 0.6) << name << " lies on the beige";
  }
  // The tool strip and the tree stay light, their texts dark.
  const QWidget* strip = w("Picture1");
  EXPECT_GT(luminance(shot.pixelColor(strip->mapTo(window_.get(), QPoint(strip->width() - 3, 1)))),
            0.8);
  QWidget* viewport = window_->Tv()->viewport();
  EXPECT_GT(luminance(shot.pixelColor(viewport->mapTo(
                window_.get(), QPoint(viewport->width() / 2, viewport->height() - 3)))),
            0.8);
  const QRect row = window_->Tv()->visualRect(node("Breads"));
  EXPECT_GE(text_contrast(shot, QRect(viewport->mapTo(window_.get(), row.topLeft()), row.size())),
            4.5);

  // The Add Category prompt, as the real box shows it.
  runtime::QtDialogs real;
  runtime::set_dialogs(&real);
  double prompt_contrast = 0;
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    if (!box) return;
    answer.stop();
    auto* label = box->findChild<QLabel*>();
    if (label) prompt_contrast = text_contrast(box->grab().toImage(), label->geometry());
    box->reject();
  });
  answer.start(10);
  QTest::mouseClick(w("xpcmdbutton2"), Qt::LeftButton);
  runtime::set_dialogs(&script_);
  EXPECT_GE(prompt_contrast, 4.5);
}

TEST_F(WindowAccess, ThePrintPreviewOpensOverTheMainWindow) {
  open();
  window_->move(40, 30);
  click("Breads", "Rye Bread");
  QTest::mouseClick(w("print"), Qt::LeftButton);
  frmprint* preview = frmprint::loaded();
  ASSERT_NE(preview, nullptr);
  const QRect screen = window_->screen()->availableGeometry();
  const QRect over = preview->frameGeometry();
  EXPECT_TRUE(screen.contains(over));
  // Centred over the main window, as far as the screen allows.
  const QPoint centre = window_->frameGeometry().center();
  if (screen.width() >= over.width() + 2 * std::abs(centre.x() - screen.center().x())) {
    EXPECT_LE(std::abs(over.center().x() - centre.x()), 1);
  }
  EXPECT_TRUE(window_->frameGeometry().intersects(over));
}

}  // namespace
}  // namespace savorin
