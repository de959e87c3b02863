#pragma once

// Recipe files in the main window's tree: a menu on a node (right-click, or
// the Menu key or Shift+F10 on the chosen node) with "Import recipes...",
// "Export to MealMaster..." and "Export..." (JSON-LD, Nextcloud Cookbook,
// PDF), and dropping recipe files, folders, archives or web addresses onto
// a category (or one of its recipes) to add their recipes there. An import
// of files, folders or web pages first reads them in a trial run and shows
// what it would store, asking before it does (a page is fetched once); afterwards the category is
// opened and the first new recipe shown. An import or export runs on a thread of its own behind a
// progress dialog with Cancel; one message tells the outcome, and the tree is read again after an
// import.

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QEvent;
class QMenu;
class QMimeData;
class QModelIndex;
class QPoint;
class QProgressDialog;
class QThread;
class QTimer;

namespace savorin {

class main;
class Settings;
struct JobProgress;

class RecipeFilesUi : public QObject {
  Q_OBJECT

 public:
  // Becomes a child of `window`; `settings` (which must outlive it) gives
  // the database password at the time of each job.
  RecipeFilesUi(main& window, Settings& settings);
  ~RecipeFilesUi() override;

  // Whether an import or export is under way.
  bool busy() const { return static_cast<bool>(job_); }
  // The menu shown last (tests read its items), or nullptr.
  QMenu* menu() const;

  // Imports `sources` (files or web addresses) into `category`.
  void import_into(const std::string& category, const std::vector<std::string>& sources);
  // Asks for a file and exports the book (empty category), a category or a
  // recipe into it.
  void export_from(const std::string& category, const std::string& name);
  // The same in an open format, chosen in the file dialog.
  void export_open_from(const std::string& category, const std::string& name);

  // The sources a drop's data names: local files and web addresses from a
  // URI list, else addresses or file names from plain text, one a line.
  static std::vector<std::string> sources_of(const QMimeData& data);

 signals:
  // A node's menu is about to show: others may add their entries. `name` is
  // empty unless the node is a recipe; `category` is empty for the root.
  void menu_building(QMenu* menu, const std::string& category, const std::string& name);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Job;
  // The category a node stands for (its own, or its recipe's); empty for the
  // root and the category that can never be chosen.
  std::string category_of(const QModelIndex& node) const;
  void show_menu(const QModelIndex& node, const QPoint& global);
  void ask_and_import(const std::string& category);
  void start(std::unique_ptr<Job> job, const QString& what);
  // `format` is an ExportJob::Format.
  void start_export(const std::string& category, const std::string& name, const QString& file,
                    bool cp437, int format);
  void start_import(const std::string& category, const std::vector<std::string>& sources,
                    bool dry_run, std::vector<std::shared_ptr<const std::string>> pages = {});
  // Opens the category in the tree and shows the recipe, as a click would.
  void reveal(const std::string& category, const std::string& name);
  void update_progress();
  void finish();

  main& window_;
  Settings& settings_;
  QPointer<QMenu> menu_;
  std::unique_ptr<Job> job_;
  QProgressDialog* progress_ = nullptr;
  QTimer* timer_ = nullptr;
};

}  // namespace savorin
