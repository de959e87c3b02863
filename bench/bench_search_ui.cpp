// Finding recipes in the real main window (offscreen), key by key, as far as
// the tree showing what was found:
//   savorin-bench-search-ui FILE LABEL [--reps N] [--password P]
// Each keystroke is timed from the key press until the tree holds the
// result and the window has handled every event it caused; the first one
// includes reading the recipes. Prints one "name: value" line per figure.

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_ui_setup.h"
#include "ui/main/find_controller.h"
#include "ui/main/find_field.h"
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
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Presses `key` (with its text) in `field` until the window has shown the
// result and handled every event it caused; returns the milliseconds it
// took. With `reading`, also until the recipes have been read and the result
// shown from them (the first keystroke). Otherwise the check of the file the
// first keystroke of a search starts in the background is not waited for:
// the result is shown before it.
double keystroke(savorin::main& window, QWidget* field, int key, const QString& text,
                 bool reading) {
  QElapsedTimer t;
  t.start();
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(field, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(field, &release);
  while (reading && !window.finder().settled())
    QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  QApplication::processEvents();
  const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
  while (!window.finder().settled()) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  return ms;
}

const char* const kTyping[] = {"chicken garlic",    "creme brulee",       "zoe muller",
                               "tomato basil soup", "grandmas apple pie", "xyz"};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const auto args = savorin_bench::parse_ui_bench_args(argc, argv, "savorin-bench-search-ui", 3);
  if (!args) return 2;
  const std::string& label = args->label;
  const int reps = args->reps;
  try {
    const fs::path folder = savorin_bench::make_program_folder(*args, "search-ui-");
    SilentDialogs dialogs;
    savorin::runtime::set_dialogs(&dialogs);
    savorin::runtime::set_app_path(QString::fromStdString(folder.string()));
    savorin::Settings settings(QString::fromStdString((folder / "Savorin.ini").string()), nullptr);

    std::vector<double> first, later;
    for (int r = 0; r < reps; ++r) {
      // A window of its own each round: nothing read before the first key.
      savorin::main window(settings);
      window.show();
      while (window.tree_loading()) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
      QWidget* field = window.control("Find");
      // The first keystroke right as the field gets the focus, which starts
      // the reading: timed from the focus on.
      QElapsedTimer from_focus;
      from_focus.start();
      field->setFocus();
      bool first_key = true;
      for (const char* query : kTyping) {
        const QString q = QString::fromUtf8(query);
        for (int n = 0; n < q.size(); ++n) {
          const QChar c = q[n];
          const int key = c == u' ' ? Qt::Key_Space : Qt::Key_A + (c.unicode() - u'a');
          const double ms = keystroke(window, field, key, QString(c), first_key);
          if (first_key) {
            first.push_back(static_cast<double>(from_focus.nsecsElapsed()) / 1e6);
            first_key = false;
          } else {
            later.push_back(ms);
          }
        }
        // Emptied again for the next query, as Escape does.
        keystroke(window, field, Qt::Key_Escape, QString(), false);
      }
    }
    std::printf("search_window_first_keystroke_ms_%s: %.3f\n", label.c_str(), median(first));
    std::printf("search_window_keystroke_median_ms_%s: %.3f\n", label.c_str(), median(later));
    std::printf("search_window_keystroke_max_ms_%s: %.3f\n", label.c_str(),
                *std::max_element(later.begin(), later.end()));
    std::printf("search_window_keystrokes_%s: %zu\n", label.c_str(), later.size());
    fs::remove_all(folder);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "savorin-bench-search-ui: %s\n", e.what());
    return 1;
  }
  return 0;
}
