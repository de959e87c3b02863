// The main window offscreen, on real database files made by the engine, with
// scripted dialog answers: its controls against the designed table, its
// modes, and every command's checks, messages and effect on the database.

#include "ui/main/main_window.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QDesktopServices>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <array>
#include <filesystem>
#include <memory>
#include <optional>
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
#include "ui/frame/skin_art.h"
#include "ui/frame/xp_canvas.h"
#include "ui/main/draft.h"
#include "ui/main/frmprint.h"
#include "ui/main/messages.h"
#include "ui/main/runtime.h"
#include "ui/main/settings.h"
#include "ui/main/shell_open.h"

namespace savorin {
namespace {

namespace fs = std::filesystem;
using runtime::ScriptedDialogs;
using testing_support::read_file;
using testing_support::TempDir;
using testing_support::write_file;
using testing_ui::Record;

// Runs the main window against real database files in a temporary folder and checks controls,
// modes, messages and stored records. A test writes a book with make_database(), opens the window,
// queues the answers for coming dialogs in script_, and then clicks and types as a user would.
// Results are read twice: from the window through text(), pair(), tree() and state(), and from the
// file through the engine with records() and tables(). Answers must be queued before the press
// that opens the box, and script_ is cleared wherever earlier boxes would disturb the count. Table
// tests build a new book and window for each case.
constexpr char kPassword[] = "qehzom53704196";
// The whole prompt is compared, so the capitals and the CRLF line ends count. The category is
// named in capitals here although the table is called Soups.
constexpr char kConfirmSoups[] =
    "The Category is: SOUPS\r\nIs This Category Right ?\r\n"
    "If Not Right Choose [ No ] and then choose the Right Category";

// The default suits books made with kPassword. records() and tables() take that default, so tests
// that make a book with another password check it through the window instead of calling them.
std::string connect(const std::string& password = kPassword) {
  return ";Pwd=" + password;
}

// Stands in for the browser.
class UrlCatcher : public QObject {
  Q_OBJECT

 public slots:
  // QDesktopServices finds this slot by its name "open" and calls it with the address. That lookup
  // goes through the meta-object, which is why the class needs Q_OBJECT and the source includes
  // its own moc output at the end.
  void open(const QUrl& url) { opened.push_back(url); }

 public:
  std::vector<QUrl> opened;
};

// ---------------------------------------------------------------------------
// Database fixtures and read-back through the engine.

void make_database(const fs::path& file,
                   const std::vector<std::pair<std::string, std::vector<Record>>>& categories,
                   const std::string& password = kPassword) {
  jet::CreateDatabase(file.string(), password);
  auto db = jet::OpenDatabase(file.string(), false, false, connect(password));
  for (const auto& [name, records] : categories) {
    // The table has to exist before a recordset can be opened on it. A category with an empty
    // record list still gets its table, which is how Drinks comes to be in the tree without
    // recipes.
    db->TableDefs().Append(savorin::category_table_def(*db, name));
    auto rs = db->OpenRecordset(name);
    for (const Record& r : records) {
      rs->AddNew();
      // Fields are filled by position, so the order in a Record must match the columns that
      // category_table_def() creates: name, author, ingredients, instructions.
      for (int i = 0; i < 4; ++i) rs->Fields(i).SetValue(r[i]);
      rs->Update();
    }
    rs->Close();
  }
  // The file is closed here before a window opens it, so the window meets a finished book and not
  // one that is still being written.
  db->Close();
}

std::vector<Record> records(const fs::path& file, const std::string& table) {
  return testing_ui::records(file, table, connect());
}

std::vector<std::string> tables(const fs::path& file) {
  auto db = jet::OpenDatabase(file.string(), false, false, connect());
  std::vector<std::string> out;
  // Tables that the program does not treat as categories are left out, so the result can be
  // compared with the category names alone. The names come back in alphabetical order: Desserts,
  // appended last, is expected between Breads and Drinks.
  for (const std::string& n : db->TableDefs().names())
    if (!is_skipped_table(n)) out.push_back(n);
  db->Close();
  return out;
}

// Nothing is added to the texts, so callers write them in their stored form, with one trailing
// space. A typed "Pie" is thus expected as "Pie ", and a field left empty as " ".
Record stored(const char* name, const char* author, const char* ingredients,
              const char* instructions) {
  return {std::string(name), std::string(author), std::string(ingredients),
          std::string(instructions)};
}

// ---------------------------------------------------------------------------
// The window under test.

class MainWindowTest : public ::testing::Test {
 public:
  void SetUp() override {
    // These hooks are global and must be in place before a window is made: the folder decides
    // which book and settings are used, boxes are answered from script_, and ending the program
    // only raises a counter, so the test process lives on.
    runtime::set_app_path(QString::fromStdString(dir_.path().string()));
    runtime::set_dialogs(&script_);
    runtime::set_end_handler([this] { ++ended_; });
    // The password must equal the one make_database() uses by default, or the standard book would
    // not open. Tests with another password or with none either rewrite this file or check what
    // the window does about the mismatch.
    write_file(dir_ / "Savorin.ini", std::string("[General]\ndbPassword=") + kPassword +
                                         "\nWebSiteAddress=https://savorin.org/\n");
  }
  void TearDown() override {
    // The preview is a window of its own that outlives a test unless it is deleted here. After
    // that the main window goes before the settings it was built on, and the hooks go last, since
    // they refer to members of this fixture.
    if (frmprint* preview = frmprint::loaded()) delete preview;
    window_.reset();
    settings_.reset();
    runtime::set_dialogs(nullptr);
    runtime::set_end_handler(nullptr);
    runtime::set_app_path(QString());
    set_shell_launcher(nullptr);
  }

  fs::path db_file() const { return dir_ / "Recipe.mdb"; }

  // Soups with Stew and Broth, Breads with Rye and an empty Drinks.
  void make_standard_database() {
    // Soups comes last, so the first fill opens it and leaves Breads closed. Stew is the first
    // record and Broth the second, which the tests that delete the first record depend on. The
    // ingredients of Stew hold a CRLF, to show that line ends survive reading and saving.
    make_database(db_file(), {{"Breads", {stored("Rye ", "Ann ", "Flour ", "Bake. ")}},
                              {"Drinks", {}},
                              {"Soups",
                               {stored("Stew ", "Bob ", "Beef\r\nCarrots ", "Simmer. "),
                                stored("Broth ", "Cy ", "Bones ", "Boil. ")}}});
  }

  // May be called again within a test, as the table tests do. The new window is built before the
  // assignment drops the old one, so a test that needs the old one gone first, such as those on
  // drafts, resets window_ itself.
  main& open_window() { return testing_ui::open_main_window(dir_.path(), settings_, window_); }

  // The tree read at startup arrives on its own.
  void wait_for_tree() {
    // For the tests that build the window by hand; open_window() already waits like this. It asks
    // whether loading is over, not whether nodes arrived, so it also ends for a book that cannot
    // be read.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window_->tree_loading(); }, 10000));
  }

  // Opens the window on a damaged book: one box at start names `category`
  // and says how to recover; a change is then refused as for a book that may
  // not be written, saying why, and the file keeps every byte.
  void expect_damage_told_once_in(const std::string& category);

  QWidget* w(const char* name) const {
    QWidget* c = window_->control(name);
    // An unknown name is recorded as a failure, and the null pointer is still returned. A caller
    // that would go on to use it needs its own ASSERT.
    EXPECT_NE(c, nullptr) << name;
    return c;
  }

  // Clicks a control as the user would; it must be there to click.
  void press(const char* name) {
    QWidget* c = w(name);
    // ASSERT leaves only this method, not the test that called it. A hidden or disabled button
    // therefore shows up as a failure here, followed by those of the checks that relied on the
    // press.
    ASSERT_TRUE(c->isVisible()) << name << " is hidden";
    ASSERT_TRUE(c->isEnabled()) << name << " is disabled";
    QTest::mouseClick(c, Qt::LeftButton);
  }

  static std::string text_of(const QModelIndex& node) {
    return node.data(Qt::DisplayRole).toString().toStdString();
  }

  QModelIndex find_node(const std::string& category, const std::string& recipe = "") const {
    // An empty category stands for the root node, and an empty recipe for the category itself.
    // Names are matched as the tree shows them, without the trailing space of the stored form. If
    // nothing matches, the index is invalid.
    return testing_ui::tree_node(window_->Tv()->model(), category, recipe);
  }

  bool expanded(const std::string& category) const {
    return window_->Tv()->isExpanded(find_node(category));
  }

  QIcon icon(const QModelIndex& node) const { return node.data(Qt::DecorationRole).value<QIcon>(); }

  void click_node(const std::string& category, const std::string& recipe = "") {
    const QModelIndex item = find_node(category, recipe);
    ASSERT_TRUE(item.isValid()) << category << "/" << recipe;
    QTreeView* tv = window_->Tv();
    // An item below a closed node has no rectangle to click, so the way to it is opened first.
    // Clicking Stew thus also leaves Soups expanded, which matters to tests that look at open
    // nodes.
    for (QModelIndex p = item.parent(); p.isValid(); p = p.parent()) tv->expand(p);
    tv->scrollTo(item);
    const QRect rect = tv->visualRect(item);
    // visualRect() gives viewport coordinates, so the click goes to the viewport and not to the
    // tree widget. Scrolling comes before the rectangle is read, because it moves the item.
    QTest::mouseClick(tv->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
  }

  // The tree as indented lines.
  std::vector<std::string> tree() const {
    std::vector<std::string> out;
    const QAbstractItemModel* m = window_->Tv()->model();
    // The depth gives the indent: none for the root, two spaces for a category, four for a recipe.
    // Closed nodes are walked too, so the lines say nothing about what is expanded. A
    // std::function is used because the lambda calls itself.
    std::function<void(const QModelIndex&, int)> walk = [&](const QModelIndex& item, int depth) {
      out.push_back(std::string(depth * 2, ' ') + text_of(item));
      for (int i = 0; i < m->rowCount(item); ++i) walk(m->index(i, 0, item), depth + 1);
    };
    for (int i = 0; i < m->rowCount(); ++i) walk(m->index(i, 0), 0);
    return out;
  }
  bool tree_has_recipes() const {
    // Four leading spaces mean depth two, which is a recipe. One such line tells the full tree
    // from the bare list of categories shown while adding a recipe or deleting a category.
    for (const std::string& line : tree())
      if (line.rfind("    ", 0) == 0) return true;
    return false;
  }

  std::string text(int field) const { return window_->field_text(field); }
  bool locked(int field) const {
    // Fields are counted from 0, the controls from 1: field 2 is Text3. Name and author are line
    // edits; whatever is not one is taken for a plain text edit, so the index has to stay within 0
    // to 3.
    QWidget* c = w(("Text" + std::to_string(field + 1)).c_str());
    if (auto* e = qobject_cast<QLineEdit*>(c)) return e->isReadOnly();
    return static_cast<QPlainTextEdit*>(c)->isReadOnly();
  }
  // Not the opposite of all_editable(): with only some fields locked, both are false. The mode
  // test therefore checks the two of them after each step.
  bool all_locked() const { return locked(0) && locked(1) && locked(2) && locked(3); }
  bool all_editable() const { return !locked(0) && !locked(1) && !locked(2) && !locked(3); }
  void type(int field, const QString& s) {
    // Key events to a read-only field would change nothing, so a locked field is reported at once
    // instead of surfacing later as a wrong text.
    ASSERT_FALSE(locked(field)) << "Text" << field + 1 << " is locked";
    QWidget* c = w(("Text" + std::to_string(field + 1)).c_str());
    if (auto* e = qobject_cast<QLineEdit*>(c)) {
      // The old text is removed first, so the field ends up with exactly the typed text. Typing an
      // empty string just clears it.
      e->selectAll();
      e->del();
      QTest::keyClicks(e, s);
    } else {
      auto* m = static_cast<QPlainTextEdit*>(c);
      m->selectAll();
      m->textCursor().removeSelectedText();
      QTest::keyClicks(m, s);
    }
  }

  // Which of the three pairs is shown: "", "new", "edit", "category" or a
  // broken mix.
  std::string pair() const {
    const auto shown = [&](const char* n) { return w(n)->isVisible(); };
    // A pair counts only when both of its buttons are visible; the number of visible buttons then
    // catches strays. Save with saveedited alone gives no pair but n = 2 where 0 is right, so
    // "(mixed)"; two full pairs give n = 4 where 2 is right, so "newedit(mixed)".
    std::string out;
    if (shown("Save") && shown("Cancel")) out += "new";
    if (shown("saveedited") && shown("canceledit")) out += "edit";
    if (shown("delcatagroy") && shown("cancelcata")) out += "category";
    const int n = shown("Save") + shown("Cancel") + shown("saveedited") + shown("canceledit") +
                  shown("delcatagroy") + shown("cancelcata");
    if (n != (out.empty() ? 0 : 2)) out += "(mixed)";
    return out;
  }

  // Returned by reference, because two tests also write to it to set up a state that clicks alone
  // would not give them.
  RecipeState& state() { return window_->store().state(); }

  TempDir dir_;
  ScriptedDialogs script_;
  int ended_ = 0;
  std::unique_ptr<Settings> settings_;
  // Members are destroyed in reverse order, so the window goes before the settings it refers to,
  // and both before the folder that holds their files.
  std::unique_ptr<main> window_;
};

// ---------------------------------------------------------------------------
// Layout.

struct Designed {
  const char* name;
  const char* caption;           // "" when none is checked
  int left, top, width, height;  // twips, relative to the container
  // Visibility just after the start. The three pairs of Save and Cancel buttons are hidden then
  // and share one place on the frame, so showing two pairs at once would overlap them.
  bool shown;
};

// The design of the window, restated here as the check.
constexpr Designed kDesign[] = {
    {"xp_canvas1", "Savorin v0.10", 0, 0, 9735, 6495, true},
    {"xpcmdbutton2", "Add Category", 120, 480, 1245, 300, true},
    {"xpcmdbutton1", "Del Category", 1410, 480, 1260, 300, true},
    // The find field takes the tree's top 285 twips and a 60-twip gap.
    {"Find", "Find a recipe", 120, 840, 2535, 285, true},
    {"Tv", "", 120, 1185, 2535, 5190, true},
    {"Picture1", "", 2800, 436, 6858, 510, true},
    {"add", "ADD", 0, 60, 855, 375, true},
    {"delete", "Delete", 840, 60, 855, 375, true},
    {"Edit", "Edit", 1680, 60, 855, 375, true},
    {"print", "Print", 2520, 60, 855, 375, true},
    {"Website", "Website ( More 29,000 recipes)", 3360, 60, 2775, 375, true},
    {"help", "Help", 6120, 60, 615, 375, true},
    {"Text1", "", 4200, 1200, 3495, 285, true},
    {"Text2", "", 4200, 1680, 3495, 285, true},
    {"Text3", "", 3000, 2280, 6495, 1455, true},
    {"Text4", "", 3000, 4080, 6495, 2295, true},
    {"Save", "Save", 8160, 1220, 855, 255, false},
    {"Cancel", "Cancel", 8160, 1700, 855, 255, false},
    {"saveedited", "Save Edited", 7920, 1220, 1215, 255, false},
    {"canceledit", "Cancel", 7920, 1695, 855, 255, false},
    {"delcatagroy", "Delete a Category", 7920, 1220, 1575, 255, false},
    {"cancelcata", "Cancel", 7920, 1695, 855, 255, false},
    {"xptopbuttons3", "", 8670, 90, 315, 315, true},
    {"xptopbuttons2", "", 9010, 90, 315, 315, true},
    {"xptopbuttons1", "", 9360, 90, 315, 315, true},
};

int px(int twips) {
  // Integer arithmetic that rounds to the nearest pixel: 436 twips give 887 / 30 = 29, and 9010
  // give 18035 / 30 = 601, where plain division by 15 would give 600. Values must not be negative,
  // since division rounds toward zero.
  return (twips * 2 + 15) / 30;
}  // nearest pixel, 15 twips each

TEST_F(MainWindowTest, EveryControlSitsWhereDesignedWithItsCaptionAndState) {
  make_standard_database();
  main& m = open_window();
  EXPECT_EQ(m.objectName(), QStringLiteral("main"));
  EXPECT_EQ(m.windowTitle(), QStringLiteral("Savorin v0.10"));
  // The frame is 649 by 433 pixels, from 9735 by 6495 twips. The window is one row taller; what
  // that row shows is checked with the separator and the bottom border.
  EXPECT_EQ(m.size(), QSize(649, 434));
  for (const Designed& d : kDesign) {
    SCOPED_TRACE(d.name);
    QWidget* c = w(d.name);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->objectName().toStdString(), d.name);
    // geometry() is relative to the parent, as the table's numbers are, so ADD at 0, 60 lies on
    // the tool strip and not on the frame. Position and size are rounded separately, so a right
    // edge may differ by a pixel from rounding the sum.
    EXPECT_EQ(c->geometry(), QRect(px(d.left), px(d.top), px(d.width), px(d.height)));
    EXPECT_EQ(c->isVisible(), d.shown);
    EXPECT_FALSE(c->accessibleName().isEmpty());
    // What a screen reader is told.
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(c);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text(QAccessible::Name), c->accessibleName());
    if (*d.caption) {
      EXPECT_EQ(c->accessibleName(), QString::fromUtf8(d.caption));
      // Buttons must also paint the designed caption. For the rest, such as the find field, the
      // caption is checked as the accessible name alone.
      if (auto* b = qobject_cast<QAbstractButton*>(c)) {
        EXPECT_EQ(b->text(), d.caption);
      }
    }
  }
  // The six tool buttons lie on the tool strip, the rest on the frame.
  for (const char* n : {"add", "delete", "Edit", "print", "Website", "help"})
    EXPECT_EQ(w(n)->parentWidget(), w("Picture1")) << n;
  EXPECT_EQ(w("Tv")->parentWidget(), w("xp_canvas1"));
  // The middle one of the three title bar buttons. Its neighbours minimise and close the window,
  // as a later test shows.
  EXPECT_FALSE(w("xptopbuttons2")->isEnabled());

  // Labels at their place, sized to their text, naming their fields.
  const struct {
    const char* label;
    const char* text;
    int left, top;
    const char* field;
  } labels[] = {{"Label1", "Recipe Name:", 3000, 1250, "Text1"},
                {"Label2", "Author:", 3000, 1750, "Text2"},
                {"Label3", "Ingredients:", 3000, 2040, "Text3"},
                {"Label4", "Preparation Instructions:", 3000, 3840, "Text4"}};
  for (const auto& l : labels) {
    auto* label = qobject_cast<QLabel*>(w(l.label));
    ASSERT_NE(label, nullptr) << l.label;
    EXPECT_EQ(label->text(), l.text);
    EXPECT_EQ(label->pos(), QPoint(px(l.left), px(l.top)));
    // The label must be at least as wide as its text in the font in use, or the end would be cut
    // off. Its width is not fixed in the table, since it depends on that font.
    EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
    // The buddy ties the label to its field, and the field takes the label's text, colon included,
    // as its accessible name.
    EXPECT_EQ(label->buddy(), w(l.field));
    EXPECT_EQ(w(l.field)->accessibleName(), l.text);
  }

  // Fonts: Tahoma 9 pt on the buttons, MS Sans Serif 8.25 pt bold in the tree.
  EXPECT_EQ(w("add")->font().family(), QStringLiteral("Tahoma"));
  EXPECT_DOUBLE_EQ(w("add")->font().pointSizeF(), 9.0);
  EXPECT_TRUE(w("Tv")->font().bold());
  EXPECT_DOUBLE_EQ(w("Tv")->font().pointSizeF(), 8.25);

  // At start the fields are locked and empty.
  EXPECT_TRUE(all_locked());
  for (int i = 0; i < 4; ++i) EXPECT_EQ(text(i), "");
}

TEST_F(MainWindowTest, TabGoesThroughTheControlsInTheDesignedOrder) {
  make_standard_database();
  open_window();
  EXPECT_EQ(QApplication::focusWidget(), w("Tv"));  // the first in the tab order
  w("Tv")->setFocus();
  // Hidden pairs are skipped.
  const std::vector<std::string> expected = {
      "Tv",           "Text1",         "Text2",       "Text3", "Text4", "help",
      "Website",      "print",         "delete",      "add",   "Edit",  "xpcmdbutton1",
      "xpcmdbutton2", "ServingsField", "UnitsChoice", "Find",  "Tv"};
  // The focus is noted before Tab is pressed, so the list begins with the control focused at the
  // start. The seventeenth entry is the tree again, which shows that the round closes. Text3 and
  // Text4 appear in the middle, so Tab leaves the multi-line fields instead of being typed into
  // them.
  std::vector<std::string> seen;
  for (size_t i = 0; i < expected.size(); ++i) {
    QWidget* f = QApplication::focusWidget();
    seen.push_back(f ? f->objectName().toStdString() : "(none)");
    QTest::keyClick(f ? f : window_.get(), Qt::Key_Tab);
  }
  EXPECT_EQ(seen, expected);
}

// ---------------------------------------------------------------------------
// Startup.

TEST_F(MainWindowTest, StartupFillsTheTreeWithCategoriesAndRecipes) {
  make_standard_database();
  open_window();
  // The nodes carry trimmed names: the stored "Rye " is shown as "Rye". Categories are
  // alphabetical, while recipes keep the order of their records, Stew before Broth.
  EXPECT_EQ(tree(), (std::vector<std::string>{"Ruririr Avuz", "  Breads", "    Rye", "  Drinks",
                                              "  Soups", "    Stew", "    Broth"}));
  EXPECT_TRUE(script_.calls().empty());
  EXPECT_EQ(pair(), "");
  // Only the way to the last node is opened.
  EXPECT_TRUE(expanded(""));
  EXPECT_FALSE(expanded("Breads"));
  EXPECT_TRUE(expanded("Soups"));

  // The skin's pictures: root, closed book (open when selected), page.
  const auto same = [](const QIcon& icon, QIcon::Mode mode, int image) {
    // Both images are brought to one format, so the comparison is about pixels and not about how
    // they are stored. The check for null is needed because two missing pictures would otherwise
    // count as equal.
    const QImage want = skin::tree_image(image).toImage();
    return !want.isNull() &&
           icon.pixmap(16, 16, mode).toImage().convertToFormat(want.format()) == want;
  };
  EXPECT_TRUE(same(icon(find_node("")), QIcon::Normal, kImageRoot));
  EXPECT_TRUE(same(icon(find_node("")), QIcon::Selected, kImageRoot));
  EXPECT_TRUE(same(icon(find_node("Soups")), QIcon::Normal, kImageClosedBook));
  EXPECT_TRUE(same(icon(find_node("Soups")), QIcon::Selected, kImageOpenBook));
  EXPECT_TRUE(same(icon(find_node("Soups", "Stew")), QIcon::Normal, kImagePage));
  // A selected recipe shows the open book, like a selected category, and not a page of its own.
  EXPECT_TRUE(same(icon(find_node("Soups", "Stew")), QIcon::Selected, kImageOpenBook));
}

TEST_F(MainWindowTest, StartupWithoutAReadableDatabaseShowsAnEmptyTreeAndNoMessage) {
  const struct {
    const char* label;
    std::function<void(MainWindowTest&)> prepare;
  } cases[] = {
      {"missing", [](MainWindowTest&) {}},
      {"wrong password",
       [](MainWindowTest& t) {
         // The book is sound, but its password differs from the one in Savorin.ini. The start
         // stays silent about it; the user is told when a command needs the book.
         make_database(t.db_file(), {{"Soups", {}}}, "other");
       }},
      {"not a database", [](MainWindowTest& t) { write_file(t.db_file(), "not a database"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    std::error_code ignored;
    fs::remove(db_file(), ignored);
    c.prepare(*this);
    open_window();
    EXPECT_TRUE(tree().empty());
    // No box in any of the three cases, as the problem is left for the first command to report.
    // The test of a missing database presses ADD and gets that message.
    EXPECT_TRUE(script_.calls().empty());
  }
}

// ---------------------------------------------------------------------------
// Modes and transitions.

struct ModeStep {
  // A row gives the action and the state expected right after it. Rows build on each other, so a
  // new one must fit between its neighbours: it starts from what the row above leaves.
  const char* action;
  std::function<void(MainWindowTest&)> act;
  const char* pair;
  bool editable;
  // True when recipes are in the tree, false when only the categories are, as while adding a
  // recipe or choosing a category to delete.
  bool full_tree;
  const char* sel_category;
  const char* messages;  // prompts shown by this step, joined by "|"
};

std::string joined(const std::vector<std::string>& prompts) {
  // Two prompts "a" and "b" give "a|b", and none gives an empty string. One comparison thus covers
  // the texts, their order and their number.
  std::string out;
  for (const std::string& p : prompts) out += (out.empty() ? "" : "|") + p;
  return out;
}

TEST_F(MainWindowTest, ModesFollowTheCommandsInTheirOrder) {
  make_standard_database();
  open_window();
  using T = MainWindowTest;
  // The chosen category is the part most easily broken. ADD keeps it, Cancel empties it, Del
  // Category empties it, but cancelling a deletion keeps what was clicked meanwhile. Clicking a
  // recipe does not set it. Locking is separate from the pairs: starting a category deletion while
  // adding leaves the fields editable, even after it is cancelled.
  const ModeStep steps[] = {
      {"click category Soups", [](T& t) { t.click_node("Soups"); }, "", false, true, "Soups", ""},
      {"ADD", [](T& t) { t.press("add"); }, "new", true, false, "Soups", ""},
      {"type a name", [](T& t) { t.type(0, "Soup of the day"); }, "new", true, false, "Soups", ""},
      {"Cancel", [](T& t) { t.press("Cancel"); }, "", false, true, "", ""},
      {"Edit on an empty window", [](T& t) { t.press("Edit"); }, "", false, true, "",
       "Please Choose a Recipe To Edit"},
      {"click recipe Stew", [](T& t) { t.click_node("Soups", "Stew"); }, "", false, true, "", ""},
      {"Edit", [](T& t) { t.press("Edit"); }, "edit", true, true, "", ""},
      {"Cancel editing", [](T& t) { t.press("canceledit"); }, "", false, true, "", ""},
      {"Del Category", [](T& t) { t.press("xpcmdbutton1"); }, "category", false, false, "", ""},
      {"click category Breads", [](T& t) { t.click_node("Breads"); }, "category", false, false,
       "Breads", ""},
      {"Cancel category deletion", [](T& t) { t.press("cancelcata"); }, "", false, true, "Breads",
       ""},
      {"ADD again", [](T& t) { t.press("add"); }, "new", true, false, "Breads", ""},
      {"Del Category while adding", [](T& t) { t.press("xpcmdbutton1"); }, "category", true, false,
       "", ""},
      {"Cancel category deletion, fields stay editable", [](T& t) { t.press("cancelcata"); }, "",
       true, true, "", ""},
      {"Edit hides the other pairs", [](T& t) { t.press("add"); }, "new", true, false, "", ""},
      {"Edit with an empty name", [](T& t) { t.press("Edit"); }, "", true, false, "",
       "Please Choose a Recipe To Edit"},
  };
  for (const ModeStep& s : steps) {
    SCOPED_TRACE(s.action);
    // Cleared for each step, so the messages compared below are those of this step alone.
    script_.clear();
    s.act(*this);
    EXPECT_EQ(pair(), s.pair);
    EXPECT_EQ(all_editable(), s.editable);
    EXPECT_EQ(all_locked(), !s.editable);
    EXPECT_EQ(tree_has_recipes(), s.full_tree);
    EXPECT_EQ(state().selCategory, s.sel_category);
    EXPECT_EQ(joined(script_.prompts()), s.messages);
  }
}

TEST_F(MainWindowTest, AddingEmptiesTheFieldsAndPutsTheCursorInTheName) {
  make_standard_database();
  open_window();
  click_node("Soups", "Stew");
  EXPECT_EQ(text(0), "Stew ");  // the stored form, untrimmed
  // Unlike the name, the other fields are shown without the trailing space of the stored form. The
  // line break inside the text stays a CRLF.
  EXPECT_EQ(text(2), "Beef\r\nCarrots");
  press("add");
  for (int i = 0; i < 4; ++i) EXPECT_EQ(text(i), "");
  EXPECT_EQ(QApplication::focusWidget(), w("Text1"));
}

TEST_F(MainWindowTest, CancelEditingKeepsTheChangedTextLockedAndTheStoredRecipe) {
  make_standard_database();
  open_window();
  click_node("Soups", "Stew");
  press("Edit");
  type(1, "Someone else");
  press("canceledit");
  EXPECT_EQ(text(1), "Someone else");
  EXPECT_TRUE(all_locked());
  // Cancelling clears the category of the recipe but keeps its name. That half-empty state is what
  // makes Delete answer that no recipe is chosen, and Edit has to fill the category in again.
  EXPECT_EQ(state().selRecipeCategory, "");
  EXPECT_EQ(state().selRecipe, "Stew");
  EXPECT_EQ(records(db_file(), "Soups")[0][1], "Bob ");
  // Clicking the same node again reads the record anew and replaces the abandoned text with the
  // stored author.
  click_node("Soups", "Stew");
  EXPECT_EQ(text(1), "Bob");
}

TEST_F(MainWindowTest, EditAgainAfterACancelledEditSavesTheSameRecipe) {
  make_standard_database();
  open_window();
  click_node("Soups", "Stew");
  press("Edit");
  type(1, "Someone else");
  press("canceledit");
  press("Edit");
  // The second Edit must restore the category that the cancel had cleared. Without it, saving
  // would not know which table holds the recipe.
  EXPECT_EQ(state().selRecipeCategory, "Soups");
  type(1, "Dan");
  script_.clear();
  press("saveedited");
  EXPECT_EQ(script_.prompts(), std::vector<std::string>{"Recipe UpDated"});
  // The whole record is compared: the author changes, while the other three fields, read into the
  // window and written back, come out exactly as they were stored.
  EXPECT_EQ(records(db_file(), "Soups")[0],
            stored("Stew ", "Dan ", "Beef\r\nCarrots ", "Simmer. "));
  EXPECT_EQ(pair(), "");
  EXPECT_TRUE(all_locked());
}

TEST_F(MainWindowTest, ArrowKeysInTheTreeSelectANodeAsAClickDoes) {
  make_standard_database();
  open_window();
  click_node("Soups");
  EXPECT_EQ(state().selCategory, "Soups");
  window_->Tv()->expand(find_node("Soups"));
  window_->Tv()->setFocus();
  QTest::keyClick(window_->Tv(), Qt::Key_Down);  // Stew
  EXPECT_EQ(state().selRecipe, "Stew");
  EXPECT_EQ(text(3), "Simmer.");
  QTest::keyClick(window_->Tv(), Qt::Key_Down);  // Broth
  EXPECT_EQ(state().selRecipe, "Broth");
  EXPECT_EQ(text(1), "Cy");
  // Emptied by hand, so that the value found after the keys can only come from the move back onto
  // Soups.
  state().selCategory.clear();
  QTest::keyClick(window_->Tv(), Qt::Key_Up);
  QTest::keyClick(window_->Tv(), Qt::Key_Up);  // Soups
  EXPECT_EQ(state().selCategory, "Soups");
  // The first Up went from Broth to Stew and showed it; the second reached the category, which
  // leaves the last shown recipe as it was.
  EXPECT_EQ(state().selRecipe, "Stew");
}

TEST_F(MainWindowTest, TheWindowDoesNotWaitForTheTree) {
  make_standard_database();
  settings_ =
      std::make_unique<Settings>(QString::fromStdString((dir_ / "Savorin.ini").string()), nullptr);
  // Built by hand, because open_window() would not return until the tree had arrived, and the
  // state before that is what counts here.
  window_ = std::make_unique<main>(*settings_);
  // Read elsewhere, shown only once events run: nothing to click before.
  EXPECT_TRUE(window_->tree_loading());
  EXPECT_TRUE(tree().empty());
  window_->show();
  wait_for_tree();
  EXPECT_EQ(tree(), (std::vector<std::string>{"Ruririr Avuz", "  Breads", "    Rye", "  Drinks",
                                              "  Soups", "    Stew", "    Broth"}));
  EXPECT_TRUE(expanded("Soups"));
}

TEST_F(MainWindowTest, ACommandBeforeTheTreeArrivesKeepsItsTree) {
  make_standard_database();
  settings_ =
      std::make_unique<Settings>(QString::fromStdString((dir_ / "Savorin.ini").string()), nullptr);
  window_ = std::make_unique<main>(*settings_);
  window_->show();
  window_->add_Click();  // before the startup read is back
  wait_for_tree();
  // The startup read comes back after ADD has shown the bare categories. Its result must be
  // dropped: putting it in the tree would bring the recipes back in the middle of adding.
  EXPECT_EQ(tree(), (std::vector<std::string>{"Ruririr Avuz", "  Breads", "  Drinks", "  Soups"}));
  EXPECT_EQ(pair(), "new");
}

TEST_F(MainWindowTest, AfterAChangeTheTreeIsShownAsAfterStartup) {
  make_standard_database();
  open_window();
  RecipeTree* tv = window_->Tv();
  // Opened by hand to show that saving refills the tree from scratch: Breads is closed again
  // afterwards, and only the way to the edited recipe is open.
  tv->expand(find_node("Breads"));
  click_node("Soups", "Stew");
  press("Edit");
  type(0, "Stew II");
  press("saveedited");
  EXPECT_EQ(tree(), (std::vector<std::string>{"Ruririr Avuz", "  Breads", "    Rye", "  Drinks",
                                              "  Soups", "    Stew II", "    Broth"}));
  // As a fresh fill leaves it, with the edited recipe chosen: the way to it open.
  EXPECT_TRUE(expanded(""));
  EXPECT_FALSE(expanded("Breads"));
  EXPECT_TRUE(expanded("Soups"));
  EXPECT_EQ(tv->chosen(), find_node("Soups", "Stew II"));
}

TEST_F(MainWindowTest, AScreenReaderChoosesNodesThroughTheTreesItems) {
  make_standard_database();
  open_window();
  QAccessibleInterface* tree_a11y = QAccessible::queryAccessibleInterface(window_->Tv());
  ASSERT_NE(tree_a11y, nullptr);
  // The tree's items as a screen reader walks them: the shown nodes, nested.
  const auto item = [&](const std::string& name) {
    // Looked up by name each time it is needed, so the state read is the current one and not that
    // of an interface kept from before an action.
    return testing_ui::accessible_item(tree_a11y, name);
  };
  // The action runs from the event loop, as a key press would.
  const auto act = [&](QAccessibleInterface* node, const char* action) {
    // The ASSERTs leave only the lambda. The action is merely queued by doAction(), so events have
    // to be processed before its effect can be checked.
    ASSERT_NE(node->actionInterface(), nullptr);
    ASSERT_TRUE(node->actionInterface()->actionNames().contains(action)) << action;
    node->actionInterface()->doAction(action);
    QApplication::processEvents();
  };
  QAccessibleInterface* broth = item("Broth");
  ASSERT_NE(broth, nullptr);
  EXPECT_TRUE(broth->state().selectable);
  act(broth, "Show recipe");
  EXPECT_EQ(state().selRecipe, "Broth");
  EXPECT_EQ(state().selRecipeCategory, "Soups");
  EXPECT_EQ(text(1), "Cy");
  EXPECT_TRUE(item("Broth")->state().selected);
  EXPECT_EQ(window_->Tv()->chosen(), find_node("Soups", "Broth"));

  QAccessibleInterface* breads = item("Breads");
  ASSERT_NE(breads, nullptr);
  act(breads, "Choose category");
  EXPECT_EQ(state().selCategory, "Breads");
  // Choosing a category moves the selection but leaves the shown recipe alone, the same rule as
  // for the arrow keys.
  EXPECT_EQ(state().selRecipe, "Broth");
  EXPECT_TRUE(item("Breads")->state().selected);
  EXPECT_FALSE(item("Broth")->state().selected);
}

TEST_F(MainWindowTest, CloseEndsTheProgramAndMinimiseKeepsTheMode) {
  make_standard_database();
  open_window();
  click_node("Soups", "Stew");
  press("Edit");
  press("xptopbuttons3");
  EXPECT_TRUE(window_->isMinimized());
  window_->showNormal();
  EXPECT_EQ(pair(), "edit");
  EXPECT_TRUE(all_editable());

  press("xptopbuttons1");
  // The end handler counts instead of quitting, so the window can still be examined. Closing must
  // end the program exactly once, hide the window and release the database and the state.
  EXPECT_EQ(ended_, 1);
  EXPECT_FALSE(window_->isVisible());
  EXPECT_EQ(state().selRecipe, "");
  EXPECT_EQ(state().dbPath, "");
  EXPECT_EQ(state().db, nullptr);
  // Closing in the middle of an edit asks nothing. Typed text is kept as a draft instead, which
  // the tests on drafts cover.
  EXPECT_TRUE(script_.calls().empty());
}

// ---------------------------------------------------------------------------
// Recipe commands.

TEST_F(MainWindowTest, SaveAsksForTheCategoryAndAddsTheRecipeOnYes) {
  const struct {
    const char* label;
    bool choose_category;
    std::vector<int> answers;
    std::vector<std::string> prompts;
    bool added;
  } cases[] = {
      {"no category chosen", false, {}, {"Please Choose a Category"}, false},
      {"not confirmed", true, {kNo}, {kConfirmSoups}, false},
      {"confirmed", true, {kYes}, {kConfirmSoups, "Recipe Added"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    std::error_code ignored;
    fs::remove(db_file(), ignored);
    make_standard_database();
    open_window();
    press("add");
    if (c.choose_category) click_node("Soups");
    // Spaces on both sides, to show the stored form: the name is trimmed and one space is
    // appended, which gives "Pie ". The empty instructions are stored as a single space.
    type(0, "  Pie ");
    type(1, "Ann");
    type(2, "Flour");
    type(3, "");
    script_.clear();
    for (int a : c.answers) script_.answer(a);
    press("Save");
    EXPECT_EQ(script_.prompts(), c.prompts);
    const auto soups = records(db_file(), "Soups");
    EXPECT_EQ(pair(), "new");  // the pair stays after a save too
    if (c.added) {
      ASSERT_EQ(soups.size(), 3u);
      EXPECT_EQ(soups[2], stored("Pie ", "Ann ", "Flour ", " "));
      // Where mdbtools is installed, a reader independent of the engine confirms the record.
      // Without it the engine's own reading above has to do.
      if (testing_support::have_mdbtools()) {
        EXPECT_NE(testing_support::mdb_export(db_file(), "Soups")
                      .find("\"Pie \",\"Ann \",\"Flour \",\" \""),
                  std::string::npos)
            << testing_support::mdb_export(db_file(), "Soups");
      }
      EXPECT_EQ(script_.calls()[0].buttons, 292);  // a question, No the default
      EXPECT_EQ(script_.calls()[0].title, "Choose Category");
      EXPECT_EQ(state().selCategory, "");
      EXPECT_TRUE(all_locked());
      EXPECT_EQ(text(0), "");
      // A successful save brings back the full tree with the new recipe in it. After a refused one
      // the tree keeps showing categories only, so another can be chosen and the save tried again.
      EXPECT_TRUE(find_node("Soups", "Pie").isValid());
    } else {
      EXPECT_EQ(soups.size(), 2u);
      EXPECT_TRUE(all_editable());
      EXPECT_EQ(text(0), "  Pie ");
      EXPECT_FALSE(tree_has_recipes());
    }
  }
}

TEST_F(MainWindowTest, SaveToAnotherCategoryAfterNoAsksAgainWithTheNewOne) {
  make_standard_database();
  open_window();
  click_node("Soups");
  press("add");
  type(0, "Bread soup");
  script_.answer(kNo);
  press("Save");
  click_node("Breads");
  script_.answer(kYes);
  press("Save");
  // The first question answered with No, the second with Yes, then "Recipe Added". The second
  // names the category clicked in between, so the choice is read anew at each save.
  ASSERT_EQ(script_.calls().size(), 3u);
  // 26 characters reach just past the line break: 17 before the name, 6 for BREADS, 2 for the CRLF
  // and the first letter of the next line.
  EXPECT_EQ(script_.calls()[1].prompt.substr(0, 26), "The Category is: BREADS\r\nI");
  EXPECT_EQ(records(db_file(), "Breads").size(), 2u);
  EXPECT_EQ(records(db_file(), "Soups").size(), 2u);
}

TEST_F(MainWindowTest, SavedEditRenamesTheClickedRecipe) {
  make_standard_database();
  open_window();
  click_node("Soups", "Stew");
  press("Edit");
  type(0, "Stew II");
  press("saveedited");
  EXPECT_EQ(script_.prompts(), std::vector<std::string>{"Recipe UpDated"});
  // The record is looked up by the name that was clicked, not by the one now in the field. Looking
  // for "Stew II" would find nothing to change.
  EXPECT_EQ(records(db_file(), "Soups")[0],
            stored("Stew II ", "Bob ", "Beef\r\nCarrots ", "Simmer. "));
  EXPECT_FALSE(find_node("Soups", "Stew").isValid());
  EXPECT_TRUE(find_node("Soups", "Stew II").isValid());
  if (testing_support::have_mdbtools()) {
    const std::string exported = testing_support::mdb_export(db_file(), "Soups");
    EXPECT_NE(exported.find("\"Stew II \",\"Bob \""), std::string::npos) << exported;
    // The closing quote belongs to the search text, so that the new name, which begins with the
    // same letters, does not match.
    EXPECT_EQ(exported.find("\"Stew \""), std::string::npos) << exported;
  }
  EXPECT_EQ(pair(), "");
  EXPECT_TRUE(all_locked());
  EXPECT_EQ(text(0), "");
  EXPECT_EQ(state().selRecipe, "");
  EXPECT_EQ(state().selRecipeCategory, "");
}

TEST_F(MainWindowTest, AnEditThatDoesNotFitSavesNothingAndKeepsTheTypedText) {
  make_standard_database();
  open_window();
  click_node("Soups", "Stew");
  press("Edit");
  type(0, "Stew II");
  // 45 characters more than the 255 a text column takes. The name typed before it would fit, yet
  // it must not be stored either: an edit is written whole or not at all.
  type(1, QString(300, 'a'));
  press("saveedited");
  ASSERT_EQ(script_.calls().size(), 1u);
  EXPECT_NE(script_.calls()[0].prompt.find("Author"), std::string::npos);
  EXPECT_NE(script_.calls()[0].prompt.find("255"), std::string::npos);
  EXPECT_NE(script_.calls()[0].prompt.find("Nothing was saved"), std::string::npos);
  EXPECT_NE(script_.calls()[0].prompt.find("characters long. "), std::string::npos);
  const std::string& said = script_.calls()[0].prompt;
  // The first and the last place found are the same, so the word does not come twice. The first
  // letter is left off to cover both "Shorten" and "shorten".
  EXPECT_EQ(said.find("horten"), said.rfind("horten")) << said;  // one piece of advice
  EXPECT_EQ(records(db_file(), "Soups")[0][0], "Stew ");
  EXPECT_EQ(text(0), "Stew II");
  EXPECT_EQ(text(1), std::string(300, 'a'));
  EXPECT_EQ(pair(), "edit");
  EXPECT_TRUE(all_editable());
  // The recipe stays chosen and the mode stays on, so after shortening the text the same Save
  // Edited can be pressed again.
  EXPECT_EQ(state().selRecipe, "Stew");
}

TEST_F(MainWindowTest, DeleteRemovesTheClickedRecipeAndSaysSoOnlyWhenItDid) {
  const struct {
    const char* label;
    std::function<void(MainWindowTest&)> prepare;
    std::vector<std::string> prompts;
    size_t soups_left;
  } cases[] = {
      {"nothing shown", [](MainWindowTest&) {}, {"Please Choose a Recipe To Delete"}, 2},
      {"recipe shown",
       [](MainWindowTest& t) { t.click_node("Soups", "Stew"); },
       {"Record Deleted"},
       1},
      {"recipe vanished since the fill",
       [](MainWindowTest& t) {
         t.click_node("Soups", "Stew");
         // The window lets go of the file before the test changes it through a connection of its
         // own. The tree is not refilled by this, so it still lists Stew when Delete is pressed.
         t.window_->store().close_db();
         auto db = jet::OpenDatabase(t.db_file().string(), false, false, connect());
         auto rs = db->OpenRecordset("Soups");
         rs->MoveFirst();
         rs->Delete();
         rs->Close();
         db->Close();
       },
       {"The recipe \"Stew\" was not found in the category \"Soups\", so nothing was deleted.\r\n"
        "Another program may have deleted or renamed it; the tree now shows the recipes "
        "Recipe.mdb holds."},
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    std::error_code ignored;
    fs::remove(db_file(), ignored);
    make_standard_database();
    open_window();
    c.prepare(*this);
    script_.clear();
    press("delete");
    EXPECT_EQ(script_.prompts(), c.prompts);
    const auto soups = records(db_file(), "Soups");
    EXPECT_EQ(soups.size(), c.soups_left);
    if (!soups.empty()) {
      // Broth is the second record, so it is the last one left in all three cases; a deletion that
      // hit the wrong row would show here.
      EXPECT_EQ(soups.back()[0], "Broth ");
    }
  }
}

TEST_F(MainWindowTest, DeleteActsOnTheFirstOfTwoRecipesWithOneName) {
  make_database(
      db_file(),
      {{"Soups", {stored("Stew ", "first ", "a ", "b "), stored("Stew ", "second ", "c ", "d ")}}});
  open_window();
  click_node("Soups", "Stew");
  // Recipes are told apart by name only, so with two alike the first in record order goes. The
  // second, with its different author, must remain.
  press("delete");
  const auto soups = records(db_file(), "Soups");
  ASSERT_EQ(soups.size(), 1u);
  EXPECT_EQ(soups[0][1], "second ");
  EXPECT_EQ(text(0), "");
}

TEST_F(MainWindowTest, DeleteWithoutARecipeClickedInTheTreeDeletesNothing) {
  const struct {
    const char* label;
    std::function<void(MainWindowTest&)> prepare;
    const char* name_shown;
  } cases[] = {
      {"a typed name, no recipe clicked",
       [](MainWindowTest& t) {
         t.press("add");
         t.type(0, "Typed");
       },
       "Typed"},
      {"editing cancelled",
       [](MainWindowTest& t) {
         t.click_node("Soups", "Stew");
         t.press("Edit");
         // The name is still shown, but the cancel has emptied the recipe's category. A name in
         // the field is thus not enough to delete by; a recipe has to be chosen in the tree.
         t.press("canceledit");
       },
       "Stew "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    std::error_code ignored;
    fs::remove(db_file(), ignored);
    make_standard_database();
    open_window();
    c.prepare(*this);
    script_.clear();
    press("delete");
    ASSERT_EQ(script_.calls().size(), 1u);
    EXPECT_NE(script_.calls()[0].prompt.find("No recipe is chosen"), std::string::npos);
    EXPECT_EQ(records(db_file(), "Soups").size(), 2u);
    EXPECT_EQ(text(0), c.name_shown);
  }
}

// ---------------------------------------------------------------------------
// Category commands.

TEST_F(MainWindowTest, AddCategoryCreatesTheTableNamedAndLeavesTheMode) {
  const struct {
    const char* label;
    const char* answer;
    std::vector<std::string> tables_after;
    // "(failure)" is a marker and not a text to compare: it asks for a second box which says that
    // no category was created.
    const char* message;  // first message after the input box, or ""
  } cases[] = {
      {"a new name",
       "Desserts",
       {"Breads", "Desserts", "Drinks", "Soups"},
       "Desserts Category Created"},
      {"cancelled", "", {"Breads", "Drinks", "Soups"}, ""},
      {"a name in use", "soups", {"Breads", "Drinks", "Soups"}, "(failure)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    std::error_code ignored;
    fs::remove(db_file(), ignored);
    make_standard_database();
    open_window();
    // Starting in the middle of adding a recipe shows that the command leaves a mode alone: the
    // buttons, the typed name and the editable fields are checked for each outcome.
    press("add");
    type(0, "kept");
    script_.clear();
    script_.answer_text(c.answer);
    press("xpcmdbutton2");
    ASSERT_GE(script_.calls().size(), 1u);
    EXPECT_EQ(script_.calls()[0].prompt, "Enter a Name For New Category");
    EXPECT_EQ(script_.calls()[0].title, "Create New Category");
    // "soups" is refused because Soups exists, so table names that differ only in case count as
    // the same.
    EXPECT_EQ(tables(db_file()), c.tables_after);
    if (std::string(c.message).empty()) {
      EXPECT_EQ(script_.calls().size(), 1u);
    } else if (std::string(c.message) == "(failure)") {
      ASSERT_EQ(script_.calls().size(), 2u);
      EXPECT_NE(script_.calls()[1].prompt.find("No category was created"), std::string::npos);
    } else {
      ASSERT_EQ(script_.calls().size(), 2u);
      EXPECT_EQ(script_.calls()[1].prompt, c.message);
      EXPECT_TRUE(find_node("Desserts").isValid());
    }
    EXPECT_EQ(pair(), "new");
    EXPECT_EQ(text(0), "kept");
    EXPECT_TRUE(all_editable());
  }
}

TEST_F(MainWindowTest, DeleteCategoryAsksAndDeletesTheChosenCategory) {
  make_standard_database();
  open_window();
  const std::string confirm =
      "This will Delete Category \"Soups\"\r\nAll of It's Recipes\r\nDo you want to continue ?";

  press("xpcmdbutton1");
  press("delcatagroy");  // nothing chosen since entering the mode
  EXPECT_EQ(script_.prompts(), std::vector<std::string>{"Please Choose a Category"});

  click_node("Soups");
  script_.clear();
  script_.answer(kNo);
  press("delcatagroy");
  EXPECT_EQ(script_.prompts(), std::vector<std::string>{confirm});
  EXPECT_EQ(script_.calls()[0].buttons, 276);
  EXPECT_EQ(script_.calls()[0].title, "Warnning");
  EXPECT_EQ(tables(db_file()).size(), 3u);
  // After No the mode goes on with the bare category list, so another category can be chosen
  // without pressing Del Category again.
  EXPECT_FALSE(tree_has_recipes());

  script_.clear();
  script_.answer(kYes);
  press("delcatagroy");
  EXPECT_EQ(script_.prompts(),
            (std::vector<std::string>{confirm, "Category Soups Has Been Deleted"}));
  EXPECT_EQ(tables(db_file()), (std::vector<std::string>{"Breads", "Drinks"}));
  EXPECT_TRUE(tree_has_recipes());
  EXPECT_EQ(pair(), "category");
  // The deleted category stays chosen although its table is gone. The next step relies on that to
  // ask for the same one a second time.
  EXPECT_EQ(state().selCategory, "Soups");

  // Again at once: asked again, then the failure is reported and nothing else changes.
  script_.clear();
  script_.answer(kYes);
  press("delcatagroy");
  ASSERT_EQ(script_.calls().size(), 2u);
  EXPECT_EQ(script_.calls()[0].prompt, confirm);
  EXPECT_NE(script_.calls()[1].prompt.find("may have been deleted"), std::string::npos);
  EXPECT_EQ(tables(db_file()), (std::vector<std::string>{"Breads", "Drinks"}));
}

TEST_F(MainWindowTest, TheNothingCategoryIsNeverChosenNorDeleted) {
  try {
    make_database(db_file(),
                  {{"Soups", {stored("Stew ", "Bob ", "a ", "b ")}}, {"zzzNothing", {}}});
  } catch (const jet::Error& e) {
    // Only the refusal of this name skips the test. Any other error of the engine is thrown on and
    // fails it.
    if (e.code() != jet::ErrorCode::kInvalidName) throw;
    GTEST_SKIP() << "the engine cannot create the table zzzNothing: " << e.what();
  }
  open_window();
  press("xpcmdbutton1");
  click_node("zzzNothing");
  EXPECT_EQ(state().selCategory, "");
  press("delcatagroy");
  EXPECT_EQ(script_.prompts(), std::vector<std::string>{"Please Choose a Category"});
  script_.clear();
  // A click cannot choose this category, as just shown, so the state is set directly. The command
  // then drops the choice without a box, and the table stays.
  state().selCategory = kNothingCategory;  // as only another program could leave it
  press("delcatagroy");
  EXPECT_TRUE(script_.calls().empty());
  EXPECT_EQ(state().selCategory, "");
  EXPECT_EQ(tables(db_file()), (std::vector<std::string>{"Soups", "zzzNothing"}));
}

// ---------------------------------------------------------------------------
// Failures that reach a command.

TEST_F(MainWindowTest, SavingToADeletedCategoryReportsItAndKeepsTheTypedRecipe) {
  make_standard_database();
  open_window();
  click_node("Drinks");
  press("add");
  type(0, "Lemonade");
  {
    auto db = jet::OpenDatabase(db_file().string(), false, false, connect());
    // The table goes while the window still has it in the tree and chosen for the save. The
    // confirmation is therefore asked as usual, and the failure comes only when the record is to
    // be written.
    db->TableDefs().Delete("Drinks");
    db->Close();
  }
  script_.answer(kYes);
  press("Save");
  ASSERT_EQ(script_.calls().size(), 2u);
  EXPECT_EQ(script_.calls()[1].title, "Savorin - Command Not Completed");
  EXPECT_NE(script_.calls()[1].prompt.find("may have been deleted"), std::string::npos);
  // A failed save must not cost the user anything: text, mode and chosen category are the same as
  // before the press.
  EXPECT_EQ(text(0), "Lemonade");
  EXPECT_TRUE(all_editable());
  EXPECT_EQ(state().selCategory, "Drinks");
  EXPECT_EQ(pair(), "new");
}

TEST_F(MainWindowTest, AMissingDatabaseIsReportedWithWhereToPutIt) {
  open_window();
  press("add");
  ASSERT_EQ(script_.calls().size(), 1u);
  EXPECT_NE(script_.calls()[0].prompt.find("could not be found in " + dir_.path().string()),
            std::string::npos);
  // The command stopped at the fill: the steps before it kept their effect.
  EXPECT_EQ(pair(), "");
}

TEST_F(MainWindowTest, AWrongPasswordOffersToEnterTheRightOneWhichIsKeptAndUsed) {
  make_database(db_file(), {{"Soups", {stored("Stew ", "Bob ", "a ", "b ")}}}, "right-one");
  open_window();
  EXPECT_TRUE(tree().empty());
  // Two answers are queued, one for the question whether to enter a password and one for the input
  // box. The third box only informs, so it needs no answer.
  script_.answer(kYes);
  script_.answer_text("right-one");
  press("add");
  ASSERT_EQ(script_.calls().size(), 3u);
  EXPECT_NE(script_.calls()[0].prompt.find("password is wrong"), std::string::npos);
  EXPECT_NE(script_.calls()[0].prompt.find("Savorin.ini"), std::string::npos);
  // Masked, because the value may carry an icon and a default button besides the two buttons asked
  // for here.
  EXPECT_EQ(script_.calls()[0].buttons & kYesNo, kYesNo);
  EXPECT_EQ(script_.calls()[1].kind, ScriptedDialogs::Kind::kPassword);
  EXPECT_NE(script_.calls()[2].prompt.find("only you can read"), std::string::npos);
  for (const auto& call : script_.calls())
    EXPECT_EQ(call.prompt.find("right-one"), std::string::npos);  // never shown
  // Kept, private, used at once and at the next start.
  EXPECT_EQ(fs::status(dir_ / "Savorin.ini").permissions(),
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_FALSE(tree().empty());
  script_.clear();
  press("add");
  EXPECT_TRUE(script_.calls().empty());
  // The old window is dropped first, so the new one cannot borrow an open database. It has the
  // password from Savorin.ini alone, and the tree proves that it was stored there.
  window_.reset();
  open_window();
  EXPECT_TRUE(find_node("Soups", "Stew").isValid());
}

// A password the file cannot hold cannot be the right one: the reason is
// shown and it is not kept.
TEST_F(MainWindowTest, APasswordTheFileCannotHoldIsRefusedWithTheReason) {
  make_database(db_file(), {{"Soups", {}}}, "right-one");
  const std::string before = read_file(dir_ / "Savorin.ini");
  open_window();
  script_.answer(kYes);
  // One character more than the 20 allowed. The password is turned down for its length, and the
  // settings are compared byte for byte to show that it was not stored.
  script_.answer_text(std::string(21, 'p'));
  press("add");
  ASSERT_EQ(script_.calls().size(), 3u);
  EXPECT_NE(script_.calls()[2].prompt.find("at most 20 characters"), std::string::npos)
      << script_.calls()[2].prompt;
  EXPECT_NE(script_.calls()[2].prompt.find("not kept"), std::string::npos);
  EXPECT_EQ(read_file(dir_ / "Savorin.ini"), before);
  EXPECT_TRUE(tree().empty());
}

TEST_F(MainWindowTest, DecliningToEnterThePasswordChangesNothing) {
  make_database(db_file(), {{"Soups", {}}}, "right-one");
  const std::string before = read_file(dir_ / "Savorin.ini");
  open_window();
  script_.answer(kNo);
  press("add");
  // After No neither the input box nor a second message follows; the command simply ends.
  EXPECT_EQ(script_.calls().size(), 1u);
  EXPECT_EQ(read_file(dir_ / "Savorin.ini"), before);
}

// ---------------------------------------------------------------------------
// Printing, help and the web site are wired to their services.

TEST_F(MainWindowTest, PrintWritesTheFilesAndShowsThePreview) {
  make_standard_database();
  open_window();
  press("print");
  EXPECT_EQ(script_.prompts(), std::vector<std::string>{"Please Choose a Recipe"});
  EXPECT_FALSE(fs::exists(dir_ / "print.txt"));

  click_node("Soups", "Stew");
  script_.clear();
  press("print");
  EXPECT_TRUE(script_.calls().empty());
  // Twelve characters: "Name: " has 6, "Stew" 4 and the CRLF 2. The name is printed without the
  // trailing space of its stored form.
  EXPECT_EQ(read_file(dir_ / "print.txt").substr(0, 12), "Name: Stew\r\n");
  ASSERT_NE(frmprint::loaded(), nullptr);
  EXPECT_EQ(frmprint::loaded()->windowTitle(), QStringLiteral("Print [ Stew ] Recipe"));
  EXPECT_TRUE(frmprint::loaded()->isVisible());
}

TEST_F(MainWindowTest, WebsiteOpensTheSettingsAddressAndHelpTheHelpFile) {
  make_standard_database();
  write_file(dir_ / "help.hlp", "<html><body>Help</body></html>");
  open_window();
  UrlCatcher browser;
  // Addresses with this scheme now go to the catcher instead of a real browser. The handler is
  // global, so it is removed right after the press, before the local object it points to is
  // destroyed.
  QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
  std::vector<ShellCommand> started;
  set_shell_launcher([&](const ShellCommand& c) { started.push_back(c); });
  press("Website");
  QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
  EXPECT_EQ(browser.opened, std::vector<QUrl>{QUrl(QStringLiteral("https://savorin.org/"))});
  EXPECT_TRUE(script_.calls().empty());
  press("help");
  // What the launcher receives depends on the desktop: with an opener installed there is a command
  // to look at, without one the list is empty and a box is expected instead.
  for (const ShellCommand& c : started)
    EXPECT_TRUE(c.arguments.join(QLatin1Char(' ')).contains(QStringLiteral("help")));
  // Only a desktop without an opener for the page is told of.
  if (started.empty()) {
    ASSERT_EQ(script_.calls().size(), 1u);
    EXPECT_NE(script_.calls()[0].prompt.find("no program to open the help page"),
              std::string::npos);
  } else {
    EXPECT_TRUE(script_.calls().empty());
  }
}

// Without a browser (the test platform has none) Website says so, and what to
// install; an address that is not a web one stays silent.
TEST_F(MainWindowTest, WebsiteWithoutABrowserSaysWhatToInstall) {
  make_standard_database();
  open_window();
  press("Website");
  ASSERT_EQ(script_.calls().size(), 1u);
  EXPECT_NE(script_.calls()[0].prompt.find("no program to open the web site https://savorin.org/"),
            std::string::npos)
      << script_.calls()[0].prompt;
  EXPECT_NE(script_.calls()[0].prompt.find("xdg-utils"), std::string::npos);
}

// ---------------------------------------------------------------------------
// Files that are not as they should be, and what was typed.

// Each case of a table starts again from the standard database.
void fresh_standard_window(MainWindowTest& t) {
  std::error_code ignored;
  fs::remove(t.db_file(), ignored);
  t.make_standard_database();
  t.open_window();
}

// The boxes a start shows come once the window is on the screen.
void wait_for_a_box(const ScriptedDialogs& script) {
  // Returns at once if a box is already recorded, so a test that opened another window before has
  // to clear the script first, or it would wait for nothing.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !script.calls().empty(); }, 2000)) << "no box came";
}

void MainWindowTest::expect_damage_told_once_in(const std::string& category) {
  const std::string before = read_file(db_file());
  open_window();
  wait_for_a_box(script_);
  ASSERT_EQ(script_.calls().size(), 1u);
  EXPECT_EQ(script_.calls()[0].title, "Savorin - Recipe.mdb Is Damaged");
  const std::string& said = script_.calls()[0].prompt;
  // The text before the name and the full stop after it are part of the search, so the category
  // must be the only one listed. A second name would break the match.
  EXPECT_NE(said.find("shown without some or all of their recipes: " + category + "."),
            std::string::npos)
      << said;
  EXPECT_NE(said.find("savorin-db recover"), std::string::npos) << said;
  // ADD writes nothing by itself, but it is refused already, before anything can be typed that
  // could not be saved.
  press("add");
  ASSERT_EQ(script_.calls().size(), 2u);
  EXPECT_NE(script_.calls()[1].prompt.find("is damaged, so Savorin opened it for reading only"),
            std::string::npos)
      << script_.calls()[1].prompt;
  // Opening, showing and refusing must not repair or touch the file, since the recovery the
  // message speaks of needs it as it is.
  EXPECT_EQ(read_file(db_file()), before);
}

// Overwrites the row offset of the data page holding `marker` so that its
// row cannot be read; the rest of the file stays readable.
void damage_row_holding(const fs::path& file, const std::string& marker) {
  std::string bytes = read_file(file);
  constexpr std::size_t kPage = 4096;
  for (std::size_t page = 0; page + kPage <= bytes.size(); page += kPage) {
    // Pages whose first byte is not 0x01 hold no rows and are skipped even if the marker is in
    // them. The marker has to be in the file as plain bytes, and in the first row of its page, for
    // that is the row damaged below.
    if (bytes[page] != 0x01 || bytes.substr(page, kPage).find(marker) == std::string::npos)
      continue;
    bytes[page + 14] = 0x10;  // the first row would start inside the page header
    bytes[page + 15] = 0x00;
    write_file(file, bytes);
    // One page is enough. Going on could damage a second copy of the text and put more than one
    // category in the message.
    return;
  }
  FAIL() << "no data page holds " << marker;
}

TEST_F(MainWindowTest, AReadOnlyDatabaseIsShownAndEveryChangeSaysWhyNot) {
  make_standard_database();
  const std::string before = read_file(db_file());
  testing_support::ReadOnlyEnv env;
  open_window();
  // The environment is swapped after the window is open, so the tree has to be filled again before
  // the store notices that the file is read-only.
  window_->store().set_env(&env);
  window_->store().fill_tree();
  EXPECT_TRUE(window_->store().read_only());
  EXPECT_EQ(tree(), (std::vector<std::string>{"Ruririr Avuz", "  Breads", "    Rye", "  Drinks",
                                              "  Soups", "    Stew", "    Broth"}));
  click_node("Soups", "Stew");
  EXPECT_EQ(text(1), "Bob");
  for (const char* command : {"add", "Edit", "delete", "xpcmdbutton2", "xpcmdbutton1"}) {
    SCOPED_TRACE(command);
    script_.clear();
    press(command);
    ASSERT_EQ(script_.calls().size(), 1u);
    const std::string& said = script_.calls()[0].prompt;
    EXPECT_NE(said.find("can only be read"), std::string::npos) << said;
    // The reason is the missing right to write. Speaking of the disk would send the user looking
    // in the wrong place.
    EXPECT_EQ(said.find("disk"), std::string::npos) << said;
    EXPECT_EQ(pair(), "");
    EXPECT_TRUE(all_locked());
    EXPECT_EQ(text(1), "Bob");
  }
  EXPECT_EQ(read_file(db_file()), before);
  // The environment is a local object that is gone before TearDown closes the window, so the store
  // must not keep a pointer to it.
  window_->store().set_env(nullptr);
}

TEST_F(MainWindowTest, AFolderThatMayNotBeWrittenRefusesTheSaveAndKeepsTheText) {
  make_standard_database();
  const std::string before = read_file(db_file());
  // Here only the folder refuses writing, not the book. The window therefore starts adding as
  // usual, and the refusal comes at the save, after the text was typed.
  testing_support::ReadOnlyEnv env(/*folder_only=*/true);
  open_window();
  window_->store().set_env(&env);
  press("add");
  click_node("Soups");
  type(0, "Pie");
  script_.clear();
  script_.answer(kYes);
  press("Save");
  ASSERT_EQ(script_.calls().size(), 2u);
  const std::string& said = script_.calls()[1].prompt;
  EXPECT_NE(said.find("can only be read"), std::string::npos) << said;
  // Unlike the refusal of ADD, this message has to mention the typed recipe, because there is one
  // by now.
  EXPECT_NE(said.find("still in the fields"), std::string::npos) << said;
  EXPECT_EQ(said.find("disk"), std::string::npos) << said;
  EXPECT_EQ(text(0), "Pie");
  EXPECT_TRUE(all_editable());
  EXPECT_EQ(read_file(db_file()), before);
  window_->store().set_env(nullptr);
}

TEST_F(MainWindowTest, ARecipeWithoutANameIsNotSavedAndTheTextStays) {
  using T = MainWindowTest;
  const struct {
    const char* label;
    std::function<void(T&)> prepare;
    const char* button;
  } cases[] = {
      {"Save",
       [](T& t) {
         t.press("add");
         t.click_node("Soups");
         t.type(0, "   ");
         t.type(1, "Ann");
       },
       "Save"},
      {"Save Edited",
       [](T& t) {
         t.click_node("Soups", "Stew");
         t.press("Edit");
         t.type(0, "  ");
         t.type(1, "Ann");
       },
       "saveedited"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    fresh_standard_window(*this);
    c.prepare(*this);
    script_.clear();
    script_.answer(kYes);  // a confirmation, should one be asked
    press(c.button);
    // One box only: the name is checked before the question about the category, so the user is not
    // asked to confirm a recipe that cannot be saved.
    EXPECT_EQ(script_.prompts(), std::vector<std::string>{messages::kEmptyName});
    const auto soups = records(db_file(), "Soups");
    ASSERT_EQ(soups.size(), 2u);
    EXPECT_EQ(soups[0][0], "Stew ");
    EXPECT_EQ(text(1), "Ann");
    EXPECT_TRUE(all_editable());
  }
}

TEST_F(MainWindowTest, SaveEditedWithNoRecipeChosenSaysWhyAndKeepsTheText) {
  make_standard_database();
  open_window();
  press("add");
  type(0, "Typed");
  // Edit asks for a name in the field and not for a clicked recipe, so the typed text is enough to
  // enter the mode. What is missing comes out when the edit is saved, and the text must survive
  // that.
  press("Edit");
  ASSERT_EQ(pair(), "edit");
  script_.clear();
  press("saveedited");
  EXPECT_EQ(script_.prompts(), std::vector<std::string>{messages::kNoRecipeToChange});
  EXPECT_EQ(text(0), "Typed");
  EXPECT_TRUE(all_editable());
  EXPECT_EQ(records(db_file(), "Soups").size(), 2u);
}

TEST_F(MainWindowTest, AnEditedRecipeAnotherProgramRemovedCanBeAddedAgain) {
  for (const int answer : {kNo, kYes}) {
    SCOPED_TRACE(answer == kYes ? "added as new" : "kept in the fields");
    fresh_standard_window(*this);
    click_node("Soups", "Stew");
    press("Edit");
    type(1, "Dan");
    // The window closes the book so that the test can delete Stew through its own connection,
    // which the block ends again before the window opens the file to save.
    window_->store().close_db();
    {
      auto db = jet::OpenDatabase(db_file().string(), false, false, connect());
      auto rs = db->OpenRecordset("Soups");
      rs->MoveFirst();
      rs->Delete();
    }
    script_.clear();
    script_.answer(answer);
    press("saveedited");
    ASSERT_GE(script_.calls().size(), 1u);
    EXPECT_EQ(script_.calls()[0].prompt, messages::edited_recipe_vanished("Soups", "Stew"));
    const auto soups = records(db_file(), "Soups");
    if (answer == kYes) {
      EXPECT_EQ(script_.prompts().back(), "Recipe Added");
      // Broth was the only record left, so the recipe added again comes second. It is stored with
      // the edited author and the other fields as the window still held them.
      ASSERT_EQ(soups.size(), 2u);
      EXPECT_EQ(soups[1], stored("Stew ", "Dan ", "Beef\r\nCarrots ", "Simmer. "));
      EXPECT_EQ(pair(), "");
      EXPECT_TRUE(all_locked());
      EXPECT_TRUE(find_node("Soups", "Stew").isValid());
    } else {
      EXPECT_EQ(soups.size(), 1u);
      EXPECT_EQ(text(1), "Dan");
      EXPECT_EQ(text(0), "Stew ");
      EXPECT_EQ(pair(), "edit");
      EXPECT_TRUE(all_editable());
    }
  }
}

TEST_F(MainWindowTest, AClickedRecipeThatIsGoneEmptiesTheFieldsSaysSoAndRefillsTheTree) {
  using T = MainWindowTest;
  const auto change = [](T& t, const std::function<void(jet::Database&)>& f) {
    // The window has to let go of the file first; otherwise it could go on with what it has
    // already read and not see the change.
    t.window_->store().close_db();
    auto db = jet::OpenDatabase(t.db_file().string(), false, false, connect());
    f(*db);
    db->Close();
  };
  const auto delete_first = [](const char* table) {
    // The table name is captured by value. It points to a string literal, so the function stays
    // usable after delete_first() has returned.
    return [table](jet::Database& db) {
      auto rs = db.OpenRecordset(table);
      rs->MoveFirst();
      rs->Delete();
      rs->Close();
    };
  };
  const struct {
    const char* label;
    std::function<void(jet::Database&)> remove;
    const char* category;
    const char* recipe;
    std::string message;
  } cases[] = {
      {"the recipe deleted", delete_first("Soups"), "Soups", "Stew",
       messages::recipe_vanished("Soups", "Stew")},
      {"its category emptied", delete_first("Breads"), "Breads", "Rye",
       messages::recipe_vanished("Breads", "Rye")},
      {"its category deleted", [](jet::Database& db) { db.TableDefs().Delete("Soups"); }, "Soups",
       "Broth", messages::category_vanished("Soups")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    fresh_standard_window(*this);
    // A recipe is shown first, so that empty fields afterwards mean they were emptied, and not
    // that nothing was ever in them.
    click_node("Soups", "Broth");
    ASSERT_EQ(text(1), "Cy");
    ASSERT_TRUE(find_node(c.category, c.recipe).isValid());
    change(*this, c.remove);
    script_.clear();
    click_node(c.category, c.recipe);
    EXPECT_EQ(script_.prompts(), std::vector<std::string>{c.message});
    for (int i = 0; i < 4; ++i) EXPECT_EQ(text(i), "");
    EXPECT_TRUE(all_locked());
    EXPECT_EQ(state().selRecipe, "");
    // The message comes with a refill, so the node that led nowhere is gone. Breads remains in
    // each case, even after losing its only recipe.
    EXPECT_FALSE(find_node(c.category, c.recipe).isValid());
    EXPECT_TRUE(find_node("Breads").isValid());
  }
}

TEST_F(MainWindowTest, ATableThatIsNoRecipeTableSaysSoWithoutTalkingOfTypedText) {
  make_standard_database();
  {
    auto db = jet::OpenDatabase(db_file().string(), false, false, connect());
    // One column instead of the four of a recipe table. The tree still lists its row by the first
    // field, so the problem comes out only when the row is clicked.
    jet::TableDef def = db->CreateTableDef("Notes");
    def.Fields().Append(def.CreateField("Title", jet::ColumnType::kText));
    db->TableDefs().Append(def);
    auto rs = db->OpenRecordset("Notes");
    rs->AddNew();
    rs->Fields(0).SetValue(std::string("Shopping"));
    rs->Update();
    rs->Close();
    db->Close();
  }
  open_window();
  click_node("Notes", "Shopping");
  ASSERT_EQ(script_.calls().size(), 1u);
  const std::string& said = script_.calls()[0].prompt;
  EXPECT_NE(said.find("\"Notes\" is not a table of recipes"), std::string::npos) << said;
  EXPECT_EQ(said.find("typed"), std::string::npos) << said;
}

TEST_F(MainWindowTest, AFileThatCanBeReadOnlyInPartIsToldOnceAndLeftAsItIs) {
  make_database(db_file(),
                {{"Breads", {stored("Rye ", "Ann ", "Flour ", "Bake. ")}},
                 {"Soups", {stored("MARKERSTEW ", "Bob ", "Beef ", "Simmer. ")}}},
                "");
  // The settings must match the empty password the book was made with; otherwise the window would
  // report a wrong password and never come to the damage.
  write_file(dir_ / "Savorin.ini", "[General]\ndbPassword=\n");
  damage_row_holding(db_file(), "MARKERSTEW");
  expect_damage_told_once_in("Soups");
  // Soups stays in the tree without its recipe, and Breads is complete: one unreadable row does
  // not hide the rest of the book.
  EXPECT_EQ(tree(), (std::vector<std::string>{"Ruririr Avuz", "  Breads", "    Rye", "  Soups"}));
}

// A book cut short reads without a failure, a category just shows fewer
// recipes: the definitions tell, and the window says so once.
TEST_F(MainWindowTest, ABookCutShortIsToldOnceWithItsCategoryAndLeftAsItIs) {
  std::vector<Record> soups;
  // 200 recipes hold at least 5090 characters, more than one page of 4096 bytes, so the category
  // cannot fit on a single page.
  for (int i = 0; i < 200; ++i)
    soups.push_back({"Soup " + std::to_string(i) + " ", "Bob ", "Beef ", "Simmer. "});
  make_database(db_file(),
                {{"Breads", {stored("Rye ", "Ann ", "Flour ", "Bake. ")}}, {"Soups", soups}}, "");
  write_file(dir_ / "Savorin.ini", "[General]\ndbPassword=\n");
  // Takes off the last page and 7 bytes of the one before, so the file no longer ends on a page
  // boundary. Soups was written last, and it must be the only category named.
  fs::resize_file(db_file(), fs::file_size(db_file()) - 4096 - 7);
  expect_damage_told_once_in("Soups");
}

// A journal beside the book that may not be applied (here: not one of ours)
// is moved aside by the first open: the book is shown as it is, and the user
// is told once, at start, what was found and what to do.
TEST_F(MainWindowTest, AJournalSetAsideAtStartIsToldAndTheBookShown) {
  make_standard_database();
  const fs::path journal = db_file().string() + "-journal";
  write_file(journal, "not a journal at all\n");
  open_window();
  wait_for_a_box(script_);
  ASSERT_EQ(script_.calls().size(), 1u);
  EXPECT_EQ(script_.calls()[0].title, "Savorin - Recipe.mdb-journal Set Aside");
  // The message must give the full new path, so the user can find the file. It is renamed and not
  // deleted; the old name is free afterwards.
  EXPECT_NE(script_.calls()[0].prompt.find(journal.string() + ".set-aside"), std::string::npos)
      << script_.calls()[0].prompt;
  EXPECT_FALSE(fs::exists(journal));
  EXPECT_TRUE(find_node("Soups", "Stew").isValid());
}

TEST_F(MainWindowTest, APrintThatCannotWriteItsFilesSaysWhichAndWhatToDo) {
  make_standard_database();
  // A directory cannot be overwritten by a file of the same name, whatever rights the user running
  // the test has. Removing write permission would not stop root.
  fs::create_directory(dir_ / "print.txt");  // in the way of the file, even for root
  open_window();
  click_node("Soups", "Stew");
  press("print");
  ASSERT_EQ(script_.calls().size(), 1u);
  const std::string& said = script_.calls()[0].prompt;
  // rfind() with position 0 looks at the start only, so this checks what the message begins with.
  EXPECT_EQ(said.rfind("The recipe was not printed: Could not create ", 0), 0u) << said;
  EXPECT_NE(said.find("print.txt"), std::string::npos) << said;
  EXPECT_NE(said.find("press Print again."), std::string::npos) << said;
  EXPECT_EQ(frmprint::loaded(), nullptr);
}

// -- Drafts --

// The draft files beside the book, whichever windows wrote them.
std::vector<fs::path> draft_files(const fs::path& dir) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(dir)) {
    // Found by extension, because each window chooses its own file name and a test cannot know it
    // beforehand.
    if (e.path().extension() == ".draft") out.push_back(e.path());
  }
  return out;
}

TEST_F(MainWindowTest, ClosingWhileAddingKeepsTheRecipeAndTheNextStartOffersItBack) {
  make_standard_database();
  open_window();
  click_node("Soups");
  press("add");
  type(0, "Pie");
  type(1, "Ann");
  type(2, "Flour");
  type(3, "Bake.");
  press("xptopbuttons1");
  EXPECT_EQ(ended_, 1);
  const auto files = draft_files(dir_.path());
  ASSERT_EQ(files.size(), 1u);
  const std::optional<Draft> kept = read_draft(QString::fromStdString(files[0].string()));
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(*kept, (Draft{Draft::Kind::kAdd, "Soups", "", {"Pie", "Ann", "Flour", "Bake."}}));
  EXPECT_EQ(fs::status(files[0]).permissions(), fs::perms::owner_read | fs::perms::owner_write);

  // The window must be gone before the next one starts, because a draft that belongs to a running
  // window is not offered.
  window_.reset();
  script_.clear();
  script_.answer(kYes);
  open_window();
  wait_for_a_box(script_);
  ASSERT_EQ(script_.calls().size(), 1u);
  EXPECT_EQ(script_.calls()[0].prompt, messages::restore_draft("Pie"));
  EXPECT_EQ(script_.calls()[0].title, messages::kRestoreDraftTitle);
  EXPECT_EQ(pair(), "new");
  EXPECT_TRUE(all_editable());
  EXPECT_EQ(text(0), "Pie");
  EXPECT_EQ(text(3), "Bake.");
  EXPECT_EQ(state().selCategory, "Soups");

  script_.clear();
  script_.answer(kYes);
  press("Save");
  EXPECT_EQ(script_.prompts(), (std::vector<std::string>{kConfirmSoups, "Recipe Added"}));
  EXPECT_EQ(records(db_file(), "Soups").back(), stored("Pie ", "Ann ", "Flour ", "Bake. "));
  // Once the recipe is in the book its draft is obsolete. Left behind, it would be offered again
  // at the next start.
  EXPECT_TRUE(draft_files(dir_.path()).empty());
}

TEST_F(MainWindowTest, ClosingWhileEditingKeepsTheChangeForTheSameRecipe) {
  make_standard_database();
  open_window();
  click_node("Soups", "Stew");
  press("Edit");
  type(1, "Dan");
  window_->close();
  window_.reset();
  script_.answer(kYes);
  open_window();
  wait_for_a_box(script_);
  EXPECT_EQ(script_.prompts(), std::vector<std::string>{messages::restore_draft("Stew")});
  EXPECT_EQ(pair(), "edit");
  EXPECT_EQ(text(1), "Dan");
  script_.clear();
  // The restored edit still knows its recipe: saving changes the existing first record and does
  // not add a second Stew.
  press("saveedited");
  EXPECT_EQ(script_.prompts(), std::vector<std::string>{"Recipe UpDated"});
  EXPECT_EQ(records(db_file(), "Soups")[0],
            stored("Stew ", "Dan ", "Beef\r\nCarrots ", "Simmer. "));
  EXPECT_TRUE(draft_files(dir_.path()).empty());
}

TEST_F(MainWindowTest, ADraftIsWrittenSoonAfterTypingAndGoesWhenDeclinedOrCancelled) {
  using T = MainWindowTest;
  const struct {
    const char* label;
    std::function<void(T&)> begin;
    std::function<void(T&)> end;  // after the draft is on disk
  } cases[] = {
      {"Cancel while adding", [](T& t) { t.press("add"); }, [](T& t) { t.press("Cancel"); }},
      {"Cancel while editing",
       [](T& t) {
         t.click_node("Soups", "Stew");
         t.press("Edit");
       },
       [](T& t) { t.press("canceledit"); }},
      {"declined at the next start", [](T& t) { t.press("add"); },
       [](T& t) {
         t.window_->close();
         t.window_.reset();
         t.script_.answer(kNo);
         t.open_window();
         wait_for_a_box(t.script_);
         EXPECT_EQ(t.script_.calls().size(), 1u);
         EXPECT_EQ(t.pair(), "");
         EXPECT_TRUE(t.all_locked());
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    fresh_standard_window(*this);
    // The delay is cut to 10 ms, so the wait of 60 ms below is enough for the draft to be written
    // without closing the window.
    window_->draft().set_write_delay(10);
    c.begin(*this);
    // Entering a mode writes nothing yet; the draft begins with the first typed text.
    EXPECT_TRUE(draft_files(dir_.path()).empty());
    type(2, "Flour");
    QTest::qWait(60);  // no close: a crash now would still keep it
    EXPECT_FALSE(draft_files(dir_.path()).empty());
    script_.clear();
    c.end(*this);
    EXPECT_TRUE(draft_files(dir_.path()).empty());
  }
}

TEST_F(MainWindowTest, TwoWindowsOnOneBookKeepADraftEach) {
  make_standard_database();
  open_window();
  auto other = std::make_unique<main>(*settings_);
  other->show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !other->tree_loading(); }, 10000));
  // Both windows use the same settings and book, so separate file names are what keeps one draft
  // from overwriting the other.
  ASSERT_NE(window_->draft().path(), other->draft().path());

  // Each window adds a recipe of its own, and both drafts go on disk.
  click_node("Soups");
  press("add");
  type(0, "Mine");
  window_->draft().write_now();
  // press() and w() look in window_ only, so the second window's controls are reached directly.
  QTest::mouseClick(other->control("add"), Qt::LeftButton);
  auto* name = qobject_cast<QLineEdit*>(other->control("Text1"));
  ASSERT_NE(name, nullptr);
  QTest::keyClicks(name, "Theirs");
  other->draft().write_now();
  ASSERT_EQ(draft_files(dir_.path()).size(), 2u);

  // The first one's Cancel takes its own draft only.
  press("Cancel");
  ASSERT_EQ(draft_files(dir_.path()).size(), 1u);
  EXPECT_EQ(read_draft(other->draft().path())->fields[0], "Theirs");

  // While the second window runs, a new one does not offer its draft; once
  // it has ended, the next start does.
  window_.reset();
  open_window();
  // Gives the start time to show a box, since such boxes come only once the window is on the
  // screen. Checking at once would pass even if one were about to appear.
  QTest::qWait(100);
  EXPECT_TRUE(script_.calls().empty());
  window_.reset();
  // The path is copied while the window still exists; it is needed after the window is destroyed.
  const QString theirs = other->draft().path();
  other->close();
  other.reset();
  ASSERT_TRUE(QFile::exists(theirs));
  script_.answer(kYes);
  open_window();
  wait_for_a_box(script_);
  EXPECT_EQ(script_.prompts(), std::vector<std::string>{messages::restore_draft("Theirs")});
  EXPECT_EQ(text(0), "Theirs");
  // Taken on as the new window's own draft.
  EXPECT_FALSE(QFile::exists(theirs));
  EXPECT_TRUE(QFile::exists(window_->draft().path()));
}

TEST_F(MainWindowTest, ADraftNeverGoesThroughALinkAtItsName) {
  make_standard_database();
  open_window();
  write_file(dir_ / "victim", "keep me");
  const fs::path own = window_->draft().path().toStdString();
  // The link takes the name the window will use for its draft. Writing through it would overwrite
  // the file it points to, so the link itself must be replaced by a regular file that only the
  // owner can read and write.
  fs::create_symlink(dir_ / "victim", own);
  click_node("Soups");
  press("add");
  type(0, "Pie");
  window_->draft().write_now();
  EXPECT_EQ(read_file(dir_ / "victim"), "keep me");
  EXPECT_FALSE(fs::is_symlink(own));
  EXPECT_EQ(fs::status(own).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  // Nor is a draft read through one.
  fs::create_symlink(own, dir_ / "Recipe.draft");
  EXPECT_FALSE(read_draft(QString::fromStdString((dir_ / "Recipe.draft").string())));
}

TEST_F(MainWindowTest, NothingTypedLeavesNoDraft) {
  make_standard_database();
  open_window();
  click_node("Soups", "Stew");
  // Opening a recipe for editing fills the fields, but that is not typed text. The draft must
  // depend on a change, not on the fields being non-empty.
  press("Edit");
  window_->close();
  EXPECT_TRUE(draft_files(dir_.path()).empty());
  window_.reset();
  open_window();
  press("add");
  window_->close();
  EXPECT_TRUE(draft_files(dir_.path()).empty());
}

// ---------------------------------------------------------------------------
// Screen readers, keys and looks.

// Every interface under `node` down to the controls, as "role name" lines;
// the insides of Qt's own fields and tree are not walked.
void walk_accessible(QAccessibleInterface* node, std::vector<QAccessibleInterface*>& out) {
  out.push_back(node);
  const QAccessible::Role role = node->role();
  // These are added to the list, but their children are not: a tree would bring in its items, and
  // a combo box its own inner parts.
  if (role == QAccessible::EditableText || role == QAccessible::Tree ||
      role == QAccessible::ComboBox)
    return;
  for (int i = 0; i < node->childCount(); ++i) {
    QAccessibleInterface* child = node->child(i);
    if (child) walk_accessible(child, out);
  }
}

TEST_F(MainWindowTest, ScreenReadersMeetOneCaptionNamedPartsAndHonestFields) {
  make_standard_database();
  open_window();
  QAccessibleInterface* window = QAccessible::queryAccessibleInterface(window_.get());
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->role(), QAccessible::Window);
  std::vector<QAccessibleInterface*> all;
  walk_accessible(window, all);
  int captions = 0;
  for (QAccessibleInterface* a : all) {
    const QString name = a->text(QAccessible::Name);
    const QString what = QString::number(a->role()) + " " + a->object()->objectName();
    // A client without a name would be read out as an anonymous area. The object name goes into
    // the message, since there is nothing else to tell which one it was.
    EXPECT_FALSE(a->role() == QAccessible::Client && name.isEmpty()) << what.toStdString();
    if (a->role() == QAccessible::StaticText && name == main::kCaption) ++captions;
    // Parts that serve only the look. A screen reader must not come across them, although they
    // exist as widgets.
    for (const char* hidden : {"Line1", "List1", "picbottom", "imgicon", "lblshadow"})
      EXPECT_NE(a->object()->objectName(), hidden);
  }
  EXPECT_EQ(captions, 1);  // the title bar's; not its label and shadow too
  EXPECT_NE(std::find_if(all.begin(), all.end(),
                         [&](QAccessibleInterface* a) { return a->object() == w("add"); }),
            all.end());

  // The name and author fields: read-only while locked, editable while not.
  click_node("Soups", "Stew");
  for (bool editing : {false, true}) {
    SCOPED_TRACE(editing ? "editing" : "locked");
    if (editing) press("Edit");
    for (const char* name : {"Text1", "Text2"}) {
      QAccessibleInterface* field = QAccessible::queryAccessibleInterface(w(name));
      EXPECT_EQ(field->role(), QAccessible::EditableText) << name;
      EXPECT_EQ(field->state().readOnly, !editing) << name;
      EXPECT_EQ(field->state().editable, editing) << name;
      ASSERT_NE(field->textInterface(), nullptr);
      EXPECT_EQ(field->textInterface()->text(0, field->textInterface()->characterCount()),
                QString::fromStdString(text(name[4] - '1')));
    }
  }
  // Typing through the screen reader goes into an unlocked field only.
  QAccessibleInterface* author = QAccessible::queryAccessibleInterface(w("Text2"));
  // Replaces the three letters of "Bob". The same call after the cancel must change nothing,
  // because it would bypass the keyboard, where the read-only state is enforced otherwise.
  author->editableTextInterface()->replaceText(0, 3, QStringLiteral("Dan"));
  EXPECT_EQ(text(1), "Dan");
  press("canceledit");
  author->editableTextInterface()->replaceText(0, 3, QStringLiteral("Eve"));
  EXPECT_EQ(text(1), "Dan");
}

TEST_F(MainWindowTest, KeyboardAndScreenReaderPressesReachTheCommands) {
  make_standard_database();
  open_window();
  // A screen reader's press returns before the box the command opens.
  QAccessibleInterface* edit = QAccessible::queryAccessibleInterface(w("Edit"));
  edit->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  // Nothing has happened yet: the press is queued. If the command ran inside the call, the screen
  // reader would be blocked for as long as its box is open.
  EXPECT_TRUE(script_.calls().empty());
  QCoreApplication::processEvents();
  EXPECT_EQ(script_.prompts(), std::vector<std::string>{"Please Choose a Recipe To Edit"});

  // Space and Enter on the focused button.
  click_node("Soups", "Stew");
  // The keys go to the button with the focus, Space for one and Enter for the other, so both ways
  // of pressing are covered within one edit.
  w("Edit")->setFocus(Qt::TabFocusReason);
  QTest::keyClick(w("Edit"), Qt::Key_Space);
  EXPECT_EQ(pair(), "edit");
  w("canceledit")->setFocus(Qt::TabFocusReason);
  QTest::keyClick(w("canceledit"), Qt::Key_Return);
  EXPECT_EQ(pair(), "");
  EXPECT_TRUE(all_locked());
}

TEST_F(MainWindowTest, TheSeparatorAndTheBottomBorderAreDrawnAsDesigned) {
  make_standard_database();
  main& m = open_window();
  auto* frame = qobject_cast<xp_canvas*>(w("xp_canvas1"));
  ASSERT_NE(frame, nullptr);
  // Converted to RGB32 so that pixels can be compared as plain values with those of the bars' own
  // pictures.
  const QImage shot = m.grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(shot.size(), QSize(649, 434));
  // Line1 runs under the title bar and the bottom border, which hide its ends.
  const QImage top = frame->bar_surface("pictop");
  const QImage bottom = frame->bar_surface("picbottom");
  // Three columns around the separator. The screen must show the bars' own pixels there; any
  // difference would mean the line is painted over them. Row 428 of the window is row 0 of the
  // bottom border.
  for (int x = 186; x <= 188; ++x) {
    for (int y = 24; y < xp_canvas::kTitleHeight; ++y)
      EXPECT_EQ(shot.pixel(x, y), top.pixel(x, y)) << x << "," << y;
    for (int y = 428; y < 433; ++y)
      EXPECT_EQ(shot.pixel(x, y), bottom.pixel(x, y - 428)) << x << "," << y;
  }
  // The window's last row, below the frame, carries on the bottom border.
  const QRgb outer = bottom.pixel(0, 4);  // the look shown now
  for (int x : {0, 187, 648}) EXPECT_EQ(shot.pixel(x, 433), outer) << x;
}

}  // namespace
}  // namespace savorin

#include "main_window_test.moc"
