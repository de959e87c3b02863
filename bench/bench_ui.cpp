// The real main window (offscreen) on a large collection: its tree fill
// beside the engine's names-only scan, and its commands as a user gives
// them, each with the tree's update:
//   savorin-bench-ui FILE LABEL [--reps N] [--password P]
// Prints one "name: value" line per figure, each the median of N rounds.
//   ui_fill_tree      the window's full refill, painted
//   ui_add, ui_update, ui_delete
//                     Save (after choosing a category and typing a recipe),
//                     Save Edited and Delete, from the button's handler until
//                     the window has processed what followed
//   ui_show           the End key on the tree (the last recipe, a click's
//                     equivalent) until its fields are shown
// The commands go through the window's handlers and the tree through its
// widget, so that the figures follow the window as it changes.

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bench/bench_ui_setup.h"
#include "bench/names_scan.h"
#include "store/jet/database.h"
#include "store/recipe_bas.h"
#include "ui/main/main_window.h"
#include "ui/main/runtime.h"
#include "ui/main/settings.h"

namespace {

namespace fs = std::filesystem;

// Answers every question Yes and every message OK.
class YesDialogs : public savorin::runtime::UiDialogs {
 public:
  int msg_box(const std::string&, int buttons, const std::string&) override {
    return (buttons & 0x7) == savorin::kYesNo ? savorin::kYes : savorin::kOk;
  }
  std::string input_box(const std::string&, const std::string&) override { return ""; }
  std::string password_box(const std::string&, const std::string&) override { return ""; }
};

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double ms(const QElapsedTimer& t) {
  return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

// Runs `step`, lets the window process what it set off, and returns how long
// both took.
double timed(const std::function<void()>& step) {
  QElapsedTimer t;
  t.start();
  step();
  QApplication::processEvents();
  return ms(t);
}

void press(QWidget* w, int key) {
  QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
  QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(w, &down);
  QApplication::sendEvent(w, &up);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);

  const auto args = savorin_bench::parse_ui_bench_args(argc, argv, "savorin-bench-ui", 5);
  if (!args) return 2;
  const fs::path& file = args->file;
  const std::string& label = args->label;
  const int reps = args->reps;
  const std::string& password = args->password;
  try {
    const fs::path folder = savorin_bench::make_program_folder(*args, "ui-");

    YesDialogs dialogs;
    savorin::runtime::set_dialogs(&dialogs);
    savorin::runtime::set_app_path(QString::fromStdString(folder.string()));
    savorin::Settings settings(QString::fromStdString((folder / "Savorin.ini").string()), nullptr);

    QElapsedTimer t;
    t.start();
    savorin::main window(settings);
    window.show();
    QApplication::processEvents();
    const double first_show = ms(t);
    // The tree is read on a thread of its own at startup.
    while (window.tree_loading()) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    const double tree_complete = ms(t);

    // The last category and its last recipe: what the fill makes visible.
    std::string cat, last_name;
    {
      auto db = jet::OpenDatabase(file.string(), false, true, ";Pwd=" + password);
      for (const std::string& n : db->TableDefs().names())
        if (!savorin::is_skipped_table(n)) cat = n;
      db->OpenRecordset(cat)->ScanField(0, [&](jet::Bookmark, std::optional<std::string_view> v) {
        last_name = savorin::trim_spaces(std::string(v.value_or("")));
      });
    }
    QWidget* tree = window.control("Tv");

    std::vector<double> fill, ratio, add, update, remove, show;
    bool shown_last = true;
    const std::string added = "Benchmark Soufflé au Fromage";
    for (int r = 0; r < reps; ++r) {
      // As if another program had written: the refill reads every table.
      // The fill and the scan each go first once and second once (fill,
      // scan, scan, fill): whichever runs second finds the file's pages in
      // the processor's caches, and the order must not decide the ratio.
      auto refill = [&] {
        fs::last_write_time(file, fs::file_time_type::clock::now());
        return timed([&] { window.store().fill_tree(); });
      };
      auto scan = [&] {
        QElapsedTimer s;
        s.start();
        savorin_bench::names_only_scan(file.string(), password);
        return ms(s);
      };
      double f = refill();
      double n = scan();
      n += scan();
      f += refill();
      fill.push_back(f / 2);
      ratio.push_back(f / n);

      if (tree) {
        tree->setFocus();
        press(tree, Qt::Key_Home);  // the root: shows nothing
        QApplication::processEvents();
        show.push_back(timed([&] { press(tree, Qt::Key_End); }));
        shown_last = shown_last && savorin::trim_spaces(window.field_text(0)) == last_name;
      }

      // Add: choose the category, type the recipe, Save (and Yes).
      window.add_Click();
      window.store().Tv_NodeClick(cat, cat, savorin::kRootText);
      window.set_field_text(0, added);
      window.set_field_text(1, "Bench Author");
      window.set_field_text(2, std::string(400, 'i'));
      window.set_field_text(3, std::string(1500, 'j'));
      add.push_back(timed([&] { window.Save_Click(); }));

      // Update: show it, Edit, change it, Save Edited.
      window.store().Tv_NodeClick(added, "", cat);
      window.Edit_Click();
      window.set_field_text(3, std::string(1600, 'k'));
      update.push_back(timed([&] { window.saveedited_Click(); }));

      // Delete: show it, Delete.
      window.store().Tv_NodeClick(added, "", cat);
      remove.push_back(timed([&] { window.delete_Click(); }));
    }

    auto print = [&](const char* name, double v, const char* unit) {
      std::printf("%s_%s_%s: %.3f\n", name, label.c_str(), unit, v);
    };
    print("ui_first_show", first_show, "ms");
    print("ui_tree_complete", tree_complete, "ms");
    print("ui_fill_tree", median(fill), "ms");
    print("ratio_ui_fill_tree_names_scan", median(ratio), "x");
    if (!show.empty()) print("ui_show", median(show), "ms");
    print("ui_add", median(add), "ms");
    print("ui_update", median(update), "ms");
    print("ui_delete", median(remove), "ms");
    // Whether the End key showed the recipe the fill made visible.
    print("ui_show_found", shown_last && !show.empty() ? 1 : 0, "bool");
    int items = 0;
    const QAbstractItemModel* model = window.Tv()->model();
    for (int i = 0; i < model->rowCount(); ++i) {
      const QModelIndex root = model->index(i, 0);
      ++items;
      for (int c = 0; c < model->rowCount(root); ++c)
        items += 1 + model->rowCount(model->index(c, 0, root));
    }
    print("ui_tree_items", items, "count");
    savorin::runtime::set_dialogs(nullptr);
    window.hide();
    fs::remove_all(folder);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "savorin-bench-ui: %s\n", e.what());
    return 1;
  }
  return 0;
}
