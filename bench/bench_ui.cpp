// The store's refill with the real main window and tree widget (offscreen),
// beside the engine's part of it, in one interleaved run:
//   savorin-bench-ui FILE LABEL [--reps N] [--password P]
// Prints one "name: value" line per figure.

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "store/jet/database.h"
#include "store/recipe_bas.h"
#include "ui/main/main_window.h"
#include "ui/main/runtime.h"
#include "ui/main/settings.h"

namespace {

namespace fs = std::filesystem;

class SilentDialogs : public savorin::runtime::UiDialogs {
 public:
  int msg_box(const std::string&, int, const std::string&) override { return savorin::kOk; }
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

long engine_read_names(const std::string& file, const std::string& password) {
  auto db = jet::OpenDatabase(file, false, false, ";Pwd=" + password);
  long names = 0;
  for (const std::string& table : db->TableDefs().names()) {
    if (savorin::is_skipped_table(table)) continue;
    auto rs = db->OpenRecordset(table);
    const std::int64_t count = rs->RecordCount();
    if (count == 0) continue;
    rs->MoveFirst();
    for (std::int64_t i = 0; i < count; ++i) {
      names += rs->Fields(0).Value().has_value();
      rs->MoveNext();
    }
  }
  db->Close();
  return names;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);

  std::vector<std::string> pos;
  int reps = 5;
  std::string password;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--reps" && i + 1 < argc)
      reps = std::max(1, std::atoi(argv[++i]));
    else if (a == "--password" && i + 1 < argc)
      password = argv[++i];
    else
      pos.push_back(a);
  }
  if (pos.size() < 2) {
    std::fprintf(stderr, "usage: savorin-bench-ui FILE LABEL [--reps N] [--password P]\n");
    return 2;
  }
  const fs::path file = fs::absolute(pos[0]);
  const std::string label = pos[1];

  try {
    // A program folder of its own: the file under its usual name and the
    // password in the settings file.
    const fs::path folder = file.parent_path() / ("ui-" + label);
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::create_symlink(file, folder / "Recipe.mdb");
    std::ofstream(folder / "Savorin.ini") << "[General]\ndbPassword=" << password << "\n";

    SilentDialogs dialogs;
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

    std::vector<double> fill, fill_painted, engine, ratio;
    for (int r = 0; r < reps; ++r) {
      // As if another program had written: the refill reads every table.
      fs::last_write_time(file, fs::file_time_type::clock::now());
      t.restart();
      window.store().fill_tree();
      const double f = ms(t);
      QApplication::processEvents();
      fill_painted.push_back(ms(t));
      fill.push_back(f);

      t.restart();
      engine_read_names(file.string(), password);
      const double e = ms(t);
      engine.push_back(e);
      ratio.push_back(f / e);
    }

    // A change with the window's refill, on the same file.
    const std::string cat = [&] {
      auto db = jet::OpenDatabase(file.string(), false, true, ";Pwd=" + password);
      std::string last;
      for (const std::string& n : db->TableDefs().names())
        if (!savorin::is_skipped_table(n)) last = n;
      return last;
    }();
    std::vector<double> add, update, remove;
    const std::string added = "Benchmark Soufflé au Fromage";
    for (int r = 0; r < reps; ++r) {
      window.set_field_text(0, added);
      window.set_field_text(1, "Bench Author");
      window.set_field_text(2, std::string(400, 'i'));
      window.set_field_text(3, std::string(1500, 'j'));
      t.restart();
      window.store().add_recipe(cat);
      window.store().fill_tree();
      add.push_back(ms(t));
      window.set_field_text(0, added);
      t.restart();
      window.store().update_recipe(cat, added);
      update.push_back(ms(t));
      t.restart();
      window.store().delete_recipe(cat, added);
      remove.push_back(ms(t));
    }

    const double fill_ms = median(fill);
    auto print = [&](const char* name, double v, const char* unit) {
      std::printf("%s_%s_%s: %.3f\n", name, label.c_str(), unit, v);
    };
    print("ui_first_show", first_show, "ms");
    print("ui_tree_complete", tree_complete, "ms");
    print("ui_fill_tree", fill_ms, "ms");
    print("ui_fill_tree_painted", median(fill_painted), "ms");
    print("ui_engine_read", median(engine), "ms");
    print("ratio_ui_fill_tree_engine", median(ratio), "x");
    print("ui_add_with_refill", median(add), "ms");
    print("ui_update_with_refill", median(update), "ms");
    print("ui_delete_with_refill", median(remove), "ms");
    print("ratio_ui_add_fill", median(add) / fill_ms, "x");
    print("ratio_ui_update_fill", median(update) / fill_ms, "x");
    print("ratio_ui_delete_fill", median(remove) / fill_ms, "x");
    int items = 0;
    const QAbstractItemModel* tree = window.Tv()->model();
    for (int i = 0; i < tree->rowCount(); ++i) {
      const QModelIndex root = tree->index(i, 0);
      ++items;
      for (int c = 0; c < tree->rowCount(root); ++c)
        items += 1 + tree->rowCount(tree->index(c, 0, root));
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
