// Recipe files through the main window, offscreen: dropping files and web
// addresses onto the tree, the tree's menu by mouse and keyboard with its
// dialogs, the progress dialog's Cancel; each import's database checked with
// mdbtools and the engine.

#include "ui/main/recipe_files_ui.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAccessible>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <array>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <thread>

#include "store/category_schema.h"
#include "store/jet/database.h"
#include "store/recipe_io/mealmaster_reader.h"
#include "store/recipe_io/mealmaster_writer.h"
#include "tests/net/local_server.h"
#include "tests/recipe_io/mealmaster_test_text.h"
#include "tests/support/test_support.h"
#include "tests/ui/db_records.h"
#include "tests/ui/main_window_fixture.h"
#include "tests/ui/qt_test_env.h"
#include "ui/main/language.h"
#include "ui/main/main_window.h"
#include "ui/main/recipe_import_dialog.h"
#include "ui/main/runtime.h"
#include "ui/main/settings.h"

namespace savorin {
namespace {

namespace fs = std::filesystem;
using recipe_io_test::recipe;
using runtime::ScriptedDialogs;
using testing_support::TempDir;
using testing_ui::Record;

// The same password goes into the settings file, the new database and the connect text of each
// opening here; the three must agree or the window cannot open the book.
constexpr char kPassword[] = "qehzom53704196";

std::vector<Record> records(const fs::path& file, const std::string& table) {
  return testing_ui::records(file, table, std::string(";Pwd=") + kPassword);
}

// Each test opens the main window on a small protected database, starts a job by drop or menu, and
// waits for its closing message with outcome. Jobs go on while events are handled, so results are
// checked only after that wait.
class RecipeFilesUiTest : public ::testing::Test {
 public:
  // The path, the dialogs, the settings file and the database are all in place before a test opens
  // the window. Soups starts empty, so its record counts are those of the imports alone; Breads
  // starts with one recipe.
  void SetUp() override {
    runtime::set_app_path(QString::fromStdString(dir_.path().string()));
    runtime::set_dialogs(&script_);
    testing_support::write_file(dir_ / "Savorin.ini",
                                std::string("[General]\ndbPassword=") + kPassword + "\n");
    jet::CreateDatabase(db_file().string(), kPassword);
    auto db = jet::OpenDatabase(db_file().string(), false, false, std::string(";Pwd=") + kPassword);
    for (const char* name : {"Breads", "Soups"}) {
      db->TableDefs().Append(category_table_def(*db, name));
    }
    auto rs = db->OpenRecordset("Breads");
    rs->AddNew();
    // Field 0 gets the name "Rye " and fields 1 to 3 get "x ", each with the trailing space that
    // stored fields carry.
    for (int i = 0; i < 4; ++i) rs->Fields(i).SetValue(std::string(i ? "x " : "Rye "));
    rs->Update();
  }
  // The window is destroyed while its settings and dialogs still exist; then the runtime lets go
  // of script_, which dies with the fixture.
  void TearDown() override {
    window_.reset();
    settings_.reset();
    runtime::set_dialogs(nullptr);
    runtime::set_app_path(QString());
  }

  fs::path db_file() const { return dir_ / "Recipe.mdb"; }

  main& open_window() { return testing_ui::open_main_window(dir_.path(), settings_, window_); }
  RecipeFilesUi& files() const { return *window_->findChild<RecipeFilesUi*>("recipeFiles"); }

  // An empty category gives the root and an empty recipe gives the category itself. Without a
  // match the index is invalid, which drop reads as the empty space below the rows.
  QModelIndex node(const std::string& category, const std::string& recipe = "") const {
    const QAbstractItemModel* m = window_->Tv()->model();
    const QModelIndex root = m->index(0, 0);
    if (category.empty()) return root;
    for (int i = 0; i < m->rowCount(root); ++i) {
      const QModelIndex cat = m->index(i, 0, root);
      if (cat.data().toString().toStdString() != category) continue;
      if (recipe.empty()) return cat;
      for (int j = 0; j < m->rowCount(cat); ++j) {
        if (m->index(j, 0, cat).data().toString().toStdString() == recipe)
          return m->index(j, 0, cat);
      }
    }
    return {};
  }
  // Reads what the tree displays, not the database: names come without the trailing space, and the
  // list is empty while the tree shows categories alone.
  std::vector<std::string> recipes_shown(const std::string& category) const {
    std::vector<std::string> out;
    const QModelIndex cat = node(category);
    for (int j = 0; j < window_->Tv()->model()->rowCount(cat); ++j) {
      out.push_back(window_->Tv()->model()->index(j, 0, cat).data().toString().toStdString());
    }
    return out;
  }
  // An item has a rectangle only when its parents are open, so they are expanded and the item
  // scrolled into view first. The point is in viewport coordinates.
  QPoint centre_of(const QModelIndex& index) const {
    QTreeView* tv = window_->Tv();
    for (QModelIndex p = index.parent(); p.isValid(); p = p.parent()) tv->expand(p);
    tv->scrollTo(index);
    return tv->visualRect(index).center();
  }

  // Drags `data` over `index` and drops it there; whether the tree took it.
  bool drop(QMimeData* data, const QModelIndex& index) {
    QWidget* viewport = window_->Tv()->viewport();
    // An invalid index stands for empty space, taken as a point 5 pixels in from the viewport's
    // lower left corner.
    const QPoint at = index.isValid() ? centre_of(index) : QPoint(5, viewport->height() - 5);
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    // Noted before the drop is sent. The drop event is delivered even after a refused move, so a
    // refusal also shows that the drop itself does nothing.
    const bool taken = move.isAccepted();
    QDropEvent dropped(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &dropped);
    // The data belongs to this method from the call on; urls and text allocate it for exactly one
    // drop.
    delete data;
    return taken && dropped.isAccepted();
  }
  static QMimeData* urls(const QList<QUrl>& list) {
    auto* data = new QMimeData;
    data->setUrls(list);
    return data;
  }
  static QMimeData* text(const QString& t) {
    auto* data = new QMimeData;
    data->setText(t);
    return data;
  }

  // Waits for the next message, which ends a job, and returns it.
  std::string outcome() {
    // Waits until there are more messages than already seen and no job is running. If a job showed
    // a preview and then its result, both count as seen and the last one is returned. After 20
    // seconds the test is marked failed but still gets the last prompt, or an empty string if
    // there is none.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return script_.calls().size() > messages_seen_ && !files().busy(); }, 20000));
    messages_seen_ = script_.calls().size();
    return script_.calls().empty() ? std::string() : script_.calls().back().prompt;
  }

  // Runs `answer` on the next modal dialog once it is shown (polled, so as
  // not to sit under the dialog's own event loop).
  void answer_modal(std::function<void(QWidget*)> answer) {
    auto* poll = new QTimer(window_.get());
    QObject::connect(poll, &QTimer::timeout, [poll, answer] {
      QWidget* modal = QApplication::activeModalWidget();
      // A job's progress dialog is modal too; without this test it would be taken for the dialog
      // to answer.
      if (!modal || qobject_cast<QProgressDialog*>(modal)) return;
      // Stopped before the answer runs, so that an event loop inside the answer cannot start it a
      // second time.
      poll->stop();
      poll->deleteLater();
      answer(modal);
    });
    poll->start(20);
  }

  // Writes recipes named "Soup 0", "Soup 1" and so on, with the authors "Cook 0", "Cook 1". The
  // names depend only on the count, so two such files dropped on one category hold the same
  // recipes.
  fs::path mealmaster_file(const std::string& name, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
      text += recipe("Soup " + std::to_string(i), {"      2 c  Stock", "", "  Simmer.", "",
                                                   "  From: Cook " + std::to_string(i)});
    }
    testing_support::write_file(dir_ / name, text);
    return dir_ / name;
  }

  // First member, destroyed last: the folder outlives the window that has files open in it.
  TempDir dir_;
  ScriptedDialogs script_;
  std::unique_ptr<Settings> settings_;
  std::unique_ptr<main> window_;
  // How many entries of script_.calls() earlier waits have used up. A test that leaves a message
  // unread gets that old one from its next wait.
  std::size_t messages_seen_ = 0;
};

// Covers the places a drop can land: a category, a recipe inside one, the root and empty space.
// Files arrive both as URLs and as a plain text line.
TEST_F(RecipeFilesUiTest, DroppedFilesAddTheirRecipesToTheCategoryUnderThem) {
  open_window();
  const fs::path mmf = mealmaster_file("soups.mmf", 2);
  ASSERT_TRUE(
      drop(urls({QUrl::fromLocalFile(QString::fromStdString(mmf.string()))}), node("Soups")));
  EXPECT_EQ(outcome(), "2 recipes added to Soups.");
  EXPECT_EQ(recipes_shown("Soups"), (std::vector<std::string>{"Soup 0", "Soup 1"}));
  const auto stored = records(db_file(), "Soups");
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[0][1], "Cook 0 ");
  // The ingredient line of the source loses its padding and double space, lines are joined with CR
  // LF, and one space ends the field.
  EXPECT_EQ(stored[0][2], "Servings: 4\r\n2 c Stock ");
  // A second reader, independent of the engine that wrote the file, is asked only where it is
  // installed.
  if (testing_support::have_mdbtools()) {
    EXPECT_NE(testing_support::mdb_export(db_file(), "Soups").find("\"Soup 1 \",\"Cook 1 \""),
              std::string::npos);
  }

  // Onto a recipe: into its category, renamed to stay findable; a file:// line of plain text.
  ASSERT_TRUE(drop(text("file://" + QString::fromStdString(mmf.string())), node("Breads", "Rye")));
  EXPECT_EQ(outcome(), "2 recipes added to Breads.");
  // The same recipes again: already there, so the preview says nothing would be added.
  ASSERT_TRUE(drop(urls({QUrl::fromLocalFile(QString::fromStdString(mmf.string()))}),
                   node("Soups", "Soup 0")));
  EXPECT_NE(outcome().find("2 recipes already there, not added again:"), std::string::npos);

  // Not onto the root or empty space; nothing asked, nothing stored.
  const std::size_t calls = script_.calls().size();
  EXPECT_FALSE(drop(urls({QUrl::fromLocalFile(QString::fromStdString(mmf.string()))}), node("")));
  EXPECT_FALSE(
      drop(urls({QUrl::fromLocalFile(QString::fromStdString(mmf.string()))}), QModelIndex()));
  // Handles events for a moment, so a job started by mistake would have time to show its message.
  QTest::qWait(20);
  EXPECT_EQ(script_.calls().size(), calls);
  // Still 2: the repeated drop on Soup 0 added nothing, and neither did the refused ones.
  EXPECT_EQ(records(db_file(), "Soups").size(), 2u);
}

// While a category is being chosen for a new recipe the tree shows
// categories alone, and still does after an import.
TEST_F(RecipeFilesUiTest, AnImportKeepsTheTreeAsItIsShown) {
  open_window();
  // This click switches the tree to categories alone; the next line makes sure of it, since the
  // test would prove nothing otherwise.
  QTest::mouseClick(window_->control("add"), Qt::LeftButton);
  ASSERT_TRUE(recipes_shown("Breads").empty());
  ASSERT_TRUE(drop(
      urls({QUrl::fromLocalFile(QString::fromStdString(mealmaster_file("a.mmf", 1).string()))}),
      node("Soups")));
  EXPECT_EQ(outcome(), "1 recipe added to Soups.");
  // The tree shows no recipe while the database holds the new one, so the import was stored
  // without changing the view.
  EXPECT_TRUE(recipes_shown("Soups").empty());
  EXPECT_EQ(records(db_file(), "Soups").size(), 1u);
}

// The tree accepts both drops, and the refusal comes as a message from the job: one for a page
// without a recipe, one for an address of a kind that is not fetched.
TEST_F(RecipeFilesUiTest, WhatIsNoRecipeSourceIsSaidAndStoresNothing) {
  open_window();
  testing_support::write_file(dir_ / "page.html", "<html><body>No recipe here.</body></html>");
  // Read after the window is open, so the comparison covers only what the two refused imports
  // might have written.
  const std::string before = testing_support::read_file(db_file());
  ASSERT_TRUE(
      drop(urls({QUrl::fromLocalFile(QString::fromStdString((dir_ / "page.html").string()))}),
           node("Soups")));
  EXPECT_EQ(outcome(),
            (dir_ / "page.html").string() +
                " holds no recipe that Savorin can read, so there is nothing to import.");
  EXPECT_EQ(script_.calls().back().title, "Savorin - Command Not Completed");
  ASSERT_TRUE(drop(text("ftp://example.org/soup"), node("Soups")));
  EXPECT_NE(outcome().find("is not a web address Savorin fetches"), std::string::npos);
  EXPECT_EQ(testing_support::read_file(db_file()), before);
}

// Goes from key to stored record without the mouse: the menu key, a mnemonic, then Return in the
// dialog's address field.
TEST_F(RecipeFilesUiTest, TheMenuByKeyboardImportsThroughTheImportDialog) {
  open_window();
  const fs::path mmf = mealmaster_file("three.mmf", 3);
  QTreeView* tv = window_->Tv();
  tv->setFocus();
  // The menu opened by key belongs to the current item, so this choice decides that the import
  // goes to Soups.
  tv->setCurrentIndex(node("Soups"));
  QTest::keyClick(tv, Qt::Key_Menu);
  QMenu* menu = files().menu();
  ASSERT_NE(menu, nullptr);
  // The menu is waited for until it is visible, since the mnemonic typed below has to reach an
  // open menu.
  ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 2000));
  ASSERT_GE(menu->actions().size(), 3);  // other rooms add their entries below
  EXPECT_EQ(menu->actions()[0]->text(), "&Import recipes...");
  EXPECT_EQ(menu->actions()[1]->text(), "&Export to MealMaster...");
  EXPECT_EQ(menu->actions()[2]->text(), "E&xport...");
  EXPECT_TRUE(menu->actions()[0]->isEnabled());
  // An action's text carries the ampersand that marks its mnemonic, while the name given to a
  // screen reader must come without it: "E&xport..." is spoken as "Export...".
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(menu);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->text(QAccessible::Name), "Recipe files");
  ASSERT_GE(a->childCount(), 3);
  EXPECT_EQ(a->child(0)->text(QAccessible::Name), "Import recipes...");
  EXPECT_EQ(a->child(1)->text(QAccessible::Name), "Export to MealMaster...");
  EXPECT_EQ(a->child(2)->text(QAccessible::Name), "Export...");

  // Armed before the key that opens the dialog. The callback holds references to locals of this
  // test, which stay alive while outcome waits.
  answer_modal([&](QWidget* modal) {
    auto* dialog = qobject_cast<RecipeImportDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    auto* source = dialog->findChild<QLineEdit*>("importSource");
    EXPECT_EQ(source->accessibleName(), "File or web address");
    source->setText(QString::fromStdString(mmf.string()));
    // Return in the field has to start the import, with no button pressed.
    QTest::keyClick(source, Qt::Key_Return);
  });
  QTest::keyClick(menu, Qt::Key_I);  // the item's mnemonic
  EXPECT_EQ(outcome(), "3 recipes added to Soups.");
  EXPECT_EQ(records(db_file(), "Soups").size(), 3u);
  if (testing_support::have_mdbtools()) {
    EXPECT_NE(testing_support::mdb_export(db_file(), "Soups")
                  .find("\"Soup 2 \",\"Cook 2 \",\"Servings: 4\r\n2 c Stock \",\"Simmer. \""),
              std::string::npos);
  }
}

// A round trip: recipes are imported, one is exported by menu, and the written file is parsed
// again and compared with the stored record.
TEST_F(RecipeFilesUiTest, TheMenuByMouseExportsARecipeThatReadsBackAsStored) {
  open_window();
  ASSERT_TRUE(drop(
      urls({QUrl::fromLocalFile(QString::fromStdString(mealmaster_file("s.mmf", 2).string()))}),
      node("Soups")));
  // Uses up the import's message; without this the wait after the export could return at once with
  // the old one.
  outcome();
  QWidget* viewport = window_->Tv()->viewport();
  const QPoint at = centre_of(node("Soups", "Soup 1"));
  // Qt wants both positions, the one inside the viewport to find the item and the one on the
  // screen to place the menu.
  QContextMenuEvent click(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
  QApplication::sendEvent(viewport, &click);
  QMenu* menu = files().menu();
  ASSERT_NE(menu, nullptr);
  const fs::path out = dir_ / "exported.mmf";
  answer_modal([&](QWidget* modal) {
    auto* chooser = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->objectName(), "exportFileDialog");
    // Typed into the name field, as a user does.
    auto* name = chooser->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    name->setText(QString::fromStdString(out.string()));
    // accept is protected in QFileDialog, so it is called by name through the meta-object system.
    QMetaObject::invokeMethod(chooser, "accept");
  });
  menu->actions()[1]->trigger();
  EXPECT_EQ(outcome(), "1 recipe written to " + out.string() + ".");
  auto back = recipe_io::read_mealmaster(testing_support::read_file(out));
  ASSERT_EQ(back.size(), 1u);
  // Soup 1 was the second recipe imported, hence record 1.
  const Record stored = records(db_file(), "Soups")[1];
  // Stored fields end in one space that the exported file does not carry, so it is added back
  // before comparing.
  EXPECT_EQ(back[0].recipe.name + " ", stored[0]);
  EXPECT_EQ(back[0].recipe.author + " ", stored[1]);
  EXPECT_EQ(back[0].recipe.ingredients + " ", stored[2]);
  EXPECT_EQ(back[0].recipe.instructions + " ", stored[3]);
  EXPECT_EQ(back[0].categories, std::vector<std::string>{"Soups"});
  // No partly written file may be left beside the finished one.
  EXPECT_FALSE(fs::exists(out.string() + ".part"));
}

// A folder is first read in a trial run: the preview says what would be
// stored and asks. No stores nothing; Yes stores, opens the category and
// shows the first new recipe. Then the tree's Export... writes JSON-LD.
TEST_F(RecipeFilesUiTest, APreviewAsksBeforeStoringAndTheFirstNewRecipeIsShown) {
  open_window();
  // One folder for each recipe, and both recipes name an image. Only Borscht's folder gets the
  // image file, which is why the report speaks of photos of 2 recipes but of 1 photo file not
  // read.
  const fs::path folder = dir_ / "Cookbook";
  for (const char* name : {"Borscht", "Kvass"}) {
    fs::create_directories(folder / name);
    testing_support::write_file(
        folder / name / "recipe.json",
        std::string(R"({"@type":"Recipe","name":")") + name +
            R"(","recipeIngredient":["2 beets"],"recipeInstructions":["Grate."],"image":"full.jpg"})");
  }
  testing_support::write_file(folder / "Borscht" / "full.jpg", "\xFF\xD8\xFF");
  const auto folder_url = QUrl::fromLocalFile(QString::fromStdString(folder.string()));
  const std::string before = testing_support::read_file(db_file());

  // The answer is queued before the drop, since the question comes up while the job is running.
  script_.answer(kNo);
  ASSERT_TRUE(drop(urls({folder_url}), node("Soups")));
  const std::string preview = outcome();
  EXPECT_EQ(preview,
            "A trial run: nothing was stored.\r\n\r\n2 recipes would be added to Soups.\r\n\r\n"
            "Photos of 2 recipes would not be kept.\r\n\r\nNot read: 1 photo file.\r\n\r\n"
            "Import these 2 recipes into Soups now?");
  EXPECT_EQ(script_.calls().back().buttons, kYesNo | 32);
  // After No the database must match byte for byte, so the trial run may not even have opened a
  // table for writing with lasting effect.
  EXPECT_EQ(testing_support::read_file(db_file()), before);

  script_.answer(kYes);
  // Dropped on the recipe Rye, so the recipes go into its category, Breads. The names are new
  // there, as nothing was stored by the first run.
  ASSERT_TRUE(drop(urls({folder_url}), node("Breads", "Rye")));
  EXPECT_EQ(outcome(),
            "2 recipes added to Breads.\r\n\r\nPhotos of 2 recipes not kept.\r\n\r\n"
            "Not read: 1 photo file.");
  // Borscht is the first of the two new recipes: the tree's current item and the fields of the
  // window must both move to it.
  EXPECT_EQ(window_->Tv()->currentIndex(), node("Breads", "Borscht"));
  EXPECT_TRUE(window_->Tv()->isExpanded(node("Breads")));
  EXPECT_EQ(window_->field_text(0), "Borscht ");
  EXPECT_NE(window_->field_text(2).find("2 beets"), std::string::npos);

  const QWidget* viewport = window_->Tv()->viewport();
  // The menu is opened on the category this time, so all of its recipes are exported: Rye and the
  // two new ones make 3.
  const QPoint at = centre_of(node("Breads"));
  QContextMenuEvent click(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
  QApplication::sendEvent(window_->Tv()->viewport(), &click);
  QMenu* menu = files().menu();
  ASSERT_NE(menu, nullptr);
  const fs::path out = dir_ / "breads.json";
  answer_modal([&](QWidget* modal) {
    auto* chooser = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->objectName(), "exportOpenDialog");
    EXPECT_EQ(chooser->nameFilters().size(), 3);
    chooser->findChild<QLineEdit*>("fileNameEdit")->setText(QString::fromStdString(out.string()));
    QMetaObject::invokeMethod(chooser, "accept");
  });
  menu->actions()[2]->trigger();
  EXPECT_EQ(outcome(), "3 recipes written to " + out.string() + ".");
  const std::string json = testing_support::read_file(out);
  // The file is checked for a recipe that came in by the import and for the category written with
  // it.
  EXPECT_NE(json.find("\"name\": \"Kvass\""), std::string::npos) << json;
  EXPECT_NE(json.find("\"recipeCategory\": \"Breads\""), std::string::npos);
}

// The source is a pipe the test fills: the progress dialog is up (and the
// window behind it blocked) while the import waits for more.
TEST_F(RecipeFilesUiTest, CancelInTheProgressDialogStoresNothing) {
  // The pipe lets the test hold the import at a known point, so Cancel is pressed while reading is
  // truly under way and not by luck of timing.
  open_window();
  const fs::path fifo = dir_ / "slow.mmf";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // By default a write to a pipe without a reader ends the process; ignored, the signal turns into
  // a failed write that the writer can survive.
  std::signal(SIGPIPE, SIG_IGN);
  std::promise<void> go_on;
  // A thread of its own, because opening a pipe for writing blocks until someone reads it, and the
  // reader is the import started further down.
  std::thread writer([&, later = go_on.get_future()]() mutable {
    std::ofstream out(fifo, std::ios::binary);
    std::string head;
    // 80000 bytes are more than a Linux pipe holds by default (65536), so the flush finishes only
    // once the import has taken some of them.
    for (int i = 0; head.size() < 80000; ++i)
      head += recipe("Slow " + std::to_string(i), {"  Wait."});
    out << head << std::flush;
    // Holds the pipe open without sending more, which keeps the import waiting until tell is
    // called.
    later.wait();
    out << recipe("Last", {"  Done."});
  });
  // The writer ends however the test does: a reader that comes and goes
  // lets it open the pipe, and its writes then fail instead of killing us.
  struct Finish {
    // Holds references only, so it is declared after the promise, thread and path and is destroyed
    // before them, also when a failed ASSERT leaves the test early.
    std::promise<void>& go_on;
    std::thread& writer;
    const fs::path& fifo;
    bool told = false;
    void tell() {
      // Setting a promise twice throws, and both the test and the destructor call tell.
      if (!told) go_on.set_value();
      told = true;
    }
    ~Finish() {
      tell();
      // A non-blocking open for reading succeeds at once and releases a writer still stuck in its
      // own open.
      const int fd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
      if (fd >= 0) ::close(fd);
      // Destroying a thread that was not joined would end the program.
      writer.join();
    }
  } finish{go_on, writer, fifo};
  const std::string before = testing_support::read_file(db_file());
  ASSERT_TRUE(
      drop(urls({QUrl::fromLocalFile(QString::fromStdString(fifo.string()))}), node("Soups")));
  QProgressDialog* progress = nullptr;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        // Looked up anew on each round because the dialog does not exist at first. The label text
        // shows that recipes have been counted, so the job is past opening its source.
        progress = window_->findChild<QProgressDialog*>("recipeFilesProgress");
        return progress && progress->isVisible() && progress->labelText().contains("recipes read");
      },
      10000));
  EXPECT_EQ(QApplication::activeModalWidget(), progress);
  auto* cancel = progress->findChild<QPushButton*>();
  ASSERT_NE(cancel, nullptr);
  QTest::mouseClick(cancel, Qt::LeftButton);
  // The label has to change at once, while the import is still waiting for the pipe; so it is
  // checked before the writer is let go.
  EXPECT_EQ(progress->labelText(), "Cancelling...");
  // Lets the writer send the rest and close the pipe, so the read that was waiting can end and the
  // job can report.
  finish.tell();
  EXPECT_EQ(outcome(), "The import was cancelled; nothing was added to Soups.");
  EXPECT_EQ(testing_support::read_file(db_file()), before);
}

// A page that arrives slowly through a pipe and would take long to reach
// the size bound; the writer ends once no one reads.
class SlowPage {
 public:
  // Creates the pipe before the thread starts, so the thread finds it when it opens the path. Each
  // object needs a path of its own, as creating a pipe fails where something already exists.
  explicit SlowPage(fs::path fifo) : fifo_(std::move(fifo)) {
    EXPECT_EQ(mkfifo(fifo_.c_str(), 0600), 0);
    std::signal(SIGPIPE, SIG_IGN);
    writer_ = std::thread([this] {
      const int fd = ::open(fifo_.c_str(), O_WRONLY);
      if (fd < 0) return;
      // The first round sends only the opening bracket, so the page starts like JSON; later rounds
      // send just under 1 MiB each. With 200 ms after each of 200 rounds the page takes at least
      // 40 seconds, far beyond the 5 seconds that the tests allow.
      const std::string chunk = "[" + std::string((1u << 20) - 1, ' ');
      for (int i = 0; i < 200; ++i) {
        // A write fails once the reader has closed its end, and that is how a cancelled import
        // also stops this thread.
        if (::write(fd, chunk.data(), i ? chunk.size() - 1 : 1) < 0) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
      }
      ::close(fd);
    });
  }
  // If no import ever opened the pipe, the thread still waits in open; this short-lived reader
  // releases it. Only then can the join return.
  ~SlowPage() {
    const int fd = ::open(fifo_.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
    writer_.join();
  }
  const fs::path& path() const { return fifo_; }

 private:
  fs::path fifo_;
  // Started in the constructor's body and not in an initializer, when fifo_ already has its value
  // for the thread to read.
  std::thread writer_;
};

// Both ways out of the dialog run against the same kind of slow page, each with its own pipe, in
// one window, so the second round also shows that a new import can start after a cancelled one.
TEST_F(RecipeFilesUiTest, EscapeOrClosingTheProgressCancelsAtOnce) {
  open_window();
  const std::string before = testing_support::read_file(db_file());
  for (const bool escape : {true, false}) {
    SCOPED_TRACE(escape ? "Escape" : "the dialog closed");
    SlowPage page(dir_ / (escape ? "escape.json" : "close.json"));
    ASSERT_TRUE(drop(urls({QUrl::fromLocalFile(QString::fromStdString(page.path().string()))}),
                     node("Soups")));
    QProgressDialog* progress = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          progress = window_->findChild<QProgressDialog*>("recipeFilesProgress");
          return progress && progress->isVisible();
        },
        10000));
    QTest::qWait(300);  // well into the page
    const auto asked = std::chrono::steady_clock::now();
    if (escape) {
      QTest::keyClick(progress, Qt::Key_Escape);
    } else {
      progress->close();
    }
    EXPECT_EQ(outcome(), "The import was cancelled; nothing was added to Soups.");
    // The page alone would need 40 seconds, so ending within 5 shows that the read is broken off
    // and not waited out.
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(5));
    EXPECT_FALSE(files().busy());
  }
  EXPECT_EQ(testing_support::read_file(db_file()), before);
}

// No message can be awaited here, since the window goes away with the job; the time taken and the
// unchanged database are the evidence.
TEST_F(RecipeFilesUiTest, ClosingTheWindowStopsAnImportWhileItsPageIsRead) {
  open_window();
  SlowPage page(dir_ / "slow.json");
  const std::string before = testing_support::read_file(db_file());
  ASSERT_TRUE(drop(urls({QUrl::fromLocalFile(QString::fromStdString(page.path().string()))}),
                   node("Soups")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return files().busy(); }, 10000));
  QTest::qWait(300);  // well into the page
  const auto closed = std::chrono::steady_clock::now();
  window_->close();
  // Destroying the window has to end the import running for it, so the time is measured until
  // after this line.
  window_.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - closed, std::chrono::seconds(5));
  EXPECT_EQ(testing_support::read_file(db_file()), before);
}

TEST_F(RecipeFilesUiTest, AWebAddressDroppedIsFetchedAndImported) {
  // Lives in the test's own scope, so it keeps serving through both the preview and the import.
  recipe_io_test::LocalServer server;
  if (!server.up()) GTEST_SKIP() << "python3 could not start the local web server";
  open_window();
  ASSERT_TRUE(
      drop(urls({QUrl(QString::fromStdString(server.url("/recipe.html")))}), node("Soups")));
  EXPECT_EQ(outcome(), "1 recipe added to Soups.");
  // The preview came first, from the same fetch.
  ASSERT_GE(script_.calls().size(), 2u);
  // The last call is the result that outcome returned; the one before it is the preview with its
  // question.
  EXPECT_EQ(script_.calls()[script_.calls().size() - 2].prompt,
            "A trial run: nothing was stored.\r\n\r\n1 recipe would be added to Soups.\r\n\r\n"
            "Import this recipe into Soups now?");
  EXPECT_EQ(records(db_file(), "Soups")[0][0], "Fetched Soup ");
  // The address itself is an ordinary web address, and only the server's answer points to a file.
  // The target of a redirect must be held to the same rule as a dropped address.
  ASSERT_TRUE(drop(text(QString::fromStdString(server.url("/to-file"))), node("Soups")));
  EXPECT_NE(outcome().find("redirects to file:///etc/passwd, which is not a web address"),
            std::string::npos);
  EXPECT_EQ(records(db_file(), "Soups").size(), 1u);
}

// A finished job's progress dialog is gone when its message comes: a screen
// reader would still find it among the program's windows.
TEST_F(RecipeFilesUiTest, TheProgressDialogIsGoneWhenTheOutcomeIsTold) {
  // Looks at the program's windows at the very moment a message is raised, which a check after the
  // job could not do. A progress dialog counts as a top-level widget even when it has a parent.
  struct Watching : ScriptedDialogs {
    bool progress_left = false;
    int msg_box(const std::string& prompt, int buttons, const std::string& title) override {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QProgressDialog*>(w)) progress_left = true;
      return ScriptedDialogs::msg_box(prompt, buttons, title);
    }
  } watching;
  // From here the calls are recorded in watching and not in script_, so outcome, which reads
  // script_, cannot be used and the test waits by itself.
  runtime::set_dialogs(&watching);
  open_window();
  const fs::path mmf = mealmaster_file("one.mmf", 1);
  ASSERT_TRUE(
      drop(urls({QUrl::fromLocalFile(QString::fromStdString(mmf.string()))}), node("Soups")));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !watching.calls().empty() && !files().busy(); }, 20000));
  // watching dies at the end of this test, before TearDown destroys the window, so the runtime
  // goes back to the fixture's dialogs first.
  runtime::set_dialogs(&script_);
  ASSERT_FALSE(watching.calls().empty());
  EXPECT_EQ(watching.calls().back().prompt, "1 recipe added to Soups.");
  EXPECT_FALSE(watching.progress_left);
}

// In German the whole report is German: the trial run's with what is left out
// and not read, its question, and an import's skipped and already there
// recipes, each name as the source gives it.
TEST_F(RecipeFilesUiTest, TheImportReportSpeaksTheUsersLanguage) {
  // Installed before the window is opened, so its texts are made in German from the start.
  ASSERT_TRUE(language::install(*qApp, QStringLiteral("de"),
                                {QStringLiteral(SAVORIN_APP_DIR "/translations")}));
  struct English {
    // Runs on every way out of the test, a failed ASSERT included: the application object is
    // shared, and later tests expect English text.
    ~English() { language::install(*qApp, QString()); }
  } english;
  open_window();
  const fs::path folder = dir_ / "Kochbuch";
  for (const char* name : {"Borschtsch", "Kwass"}) {
    fs::create_directories(folder / name);
    testing_support::write_file(
        folder / name / "recipe.json",
        std::string(R"({"@type":"Recipe","name":")") + name +
            R"(","recipeIngredient":["2 Rote Bete"],"recipeInstructions":["Reiben."],"image":"a.jpg"})");
  }
  // Only one of the two recipes that name a photo has the file, so the report must use the plural
  // for the recipes and the singular for the file.
  testing_support::write_file(folder / "Kwass" / "a.jpg", "\xFF\xD8\xFF");
  script_.answer(kNo);
  ASSERT_TRUE(
      drop(urls({QUrl::fromLocalFile(QString::fromStdString(folder.string()))}), node("Soups")));
  EXPECT_EQ(outcome(),
            "Ein Probelauf: Es wurde nichts gespeichert.\r\n\r\n2 Rezepte kämen zu Soups hinzu."
            "\r\n\r\nFotos von 2 Rezepten würden nicht übernommen.\r\n\r\nNicht gelesen: 1 "
            "Fotodatei.\r\n\r\nDiese 2 Rezepte jetzt in Soups importieren?");

  const fs::path mmf = mealmaster_file("suppen.mmf", 1);
  // A second recipe is added without its closing line, so the file holds one complete recipe and
  // one that breaks off.
  testing_support::write_file(mmf, testing_support::read_file(mmf) +
                                       "MMMMM----- Recipe via Meal-Master (tm) v8.05\n\n"
                                       "      Title: Halbe Suppe\n\n      1 c  Wasser\n");
  ASSERT_TRUE(
      drop(urls({QUrl::fromLocalFile(QString::fromStdString(mmf.string()))}), node("Soups")));
  // The complete recipe is stored although the other is skipped, and the skipped one is reported
  // with its line, its title and the reason.
  EXPECT_EQ(outcome(),
            "1 Rezept zu Soups hinzugefügt.\r\n\r\n1 Rezept übersprungen:\r\nZeile 13, \"Halbe "
            "Suppe\": die Datei endet vor der Schlusszeile \"MMMMM\" des Rezepts.");
  ASSERT_TRUE(
      drop(urls({QUrl::fromLocalFile(QString::fromStdString(mmf.string()))}), node("Soups")));
  // Nothing new: the trial run's report alone, nothing asked.
  EXPECT_EQ(outcome(),
            "Ein Probelauf: Es wurde nichts gespeichert.\r\n\r\nZu Soups käme kein Rezept hinzu."
            "\r\n\r\n1 Rezept übersprungen:\r\nZeile 13, \"Halbe Suppe\": die Datei endet vor "
            "der Schlusszeile \"MMMMM\" des Rezepts.\r\n\r\n1 Rezept schon vorhanden, nicht noch "
            "einmal hinzugefügt:\r\nZeile 1, \"Soup 0\": steht schon in Soups.");

  // What is no source of recipes is said in German too, its name as it is.
  testing_support::write_file(dir_ / "leer.mmf", "");
  ASSERT_TRUE(
      drop(urls({QUrl::fromLocalFile(QString::fromStdString((dir_ / "leer.mmf").string()))}),
           node("Soups")));
  // The path comes first and unchanged, followed by the German text with the list of kinds that
  // can be imported.
  EXPECT_EQ(outcome(),
            (dir_ / "leer.mmf").string() +
                " ist leer. Savorin importiert MealMaster-Dateien, Rezeptseiten aus dem "
                "Web (gespeichert oder über ihre Adresse), JSON-Rezeptdaten (schema.org, "
                "Nextcloud Cookbook, Mealie, Tandoor), Paprika-, Cooklang-, MasterCook- "
                "(.mxp, .mx2), Gourmet-, RecipeML- und RezKonv-Dateien sowie Ordner und "
                "ZIP-Archive davon.");
}

}  // namespace
}  // namespace savorin
