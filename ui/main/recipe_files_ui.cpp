/*
 * Puts a context menu and drag and drop on the recipe tree and carries imports and exports from
 * the user's choice to the final message. The event filter and the menu lead to import_into or the
 * two export choosers, which build a Job and pass it to start. That runs the job on its own thread
 * while a timer copies its progress into a dialog, and the thread's end brings control to finish.
 * An import of rereadable sources goes round twice: finish shows the trial run as a preview and,
 * on a yes, starts the real import with the pages already fetched. The job's results are read only
 * after its thread has ended; until then the two sides share just the atomics in JobProgress.
 */
#include "ui/main/recipe_files_ui.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDir>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>
#include <QTreeView>
#include <QUrl>
#include <filesystem>
#include <optional>

#include "store/recipe_bas.h"
#include "store/recipe_io/recipe_source.h"
#include "ui/main/focus_after.h"
#include "ui/main/import_report_words.h"
#include "ui/main/language.h"
#include "ui/main/main_window.h"
#include "ui/main/messages.h"
#include "ui/main/recipe_files_job.h"
#include "ui/main/recipe_import_dialog.h"
#include "ui/main/recipe_tree_model.h"
#include "ui/main/runtime.h"
#include "ui/main/runtime_folders.h"
#include "ui/main/settings.h"

namespace savorin {

namespace {

// Plain text dropped is taken for sources only when it looks like a few.
constexpr int kMostDroppedLines = 20;
constexpr int kLongestDroppedLine = 2048;

// Message boxes break lines at CR LF.
std::string box_lines(const std::string& text) {
  // Expects lone LF line ends, turning "a\nb" into "a\r\nb"; a CR already in front of an LF would
  // be doubled.
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// Addresses are shown whole, files by their last part only: /data/soups.mmf becomes soups.mmf.
std::string shown_source(const std::string& source) {
  if (recipe_io::looks_like_address(source)) return source;
  return QFileInfo(QString::fromStdString(source)).fileName().toStdString();
}

// The heading of one source's part of a report of several.
std::string from_source(const std::string& source) {
  return language::fill(language::tx("savorin::import_report", "From %1:"),
                        {shown_source(source)}) +
         "\n";
}

// A name fit for a file: no folder separators or control characters.
QString file_name_for(const std::string& name) {
  // "Soup / Stew" becomes "Soup _ Stew". A name with nothing left after trimming becomes
  // "Recipes", which also serves exports of the whole book, where name and category are both
  // empty.
  QString out = QString::fromStdString(name).trimmed();
  for (QChar& c : out) {
    if (c == '/' || c == '\\' || c.category() == QChar::Other_Control) c = '_';
  }
  return out.isEmpty() ? QStringLiteral("Recipes") : out;
}

}  // namespace

// One piece of work with its progress and its outcome. Either `import` or `exporting` is set, and
// the thread's body and finish choose their branch by testing `import`. The thread works through a
// plain pointer to this object, so it must stay alive until the thread has ended.
struct RecipeFilesUi::Job {
  JobProgress progress;
  std::optional<ImportJob> import;
  std::optional<ExportJob> exporting;
  std::vector<ImportJob::Outcome> imported;
  ExportJob::Outcome exported;
  // Created in start; finish, or the destructor when the window goes first, waits for it and
  // deletes it.
  QThread* thread = nullptr;
};

// The filter sits on both the tree and its viewport, because keys arrive at the tree while mouse
// menus and drags arrive at the viewport.
RecipeFilesUi::RecipeFilesUi(main& window, Settings& settings)
    : QObject(&window), window_(window), settings_(settings) {
  setObjectName(QStringLiteral("recipeFiles"));
  RecipeTree* tree = window_.Tv();
  tree->installEventFilter(this);
  tree->viewport()->installEventFilter(this);
  tree->viewport()->setAcceptDrops(true);
}

RecipeFilesUi::~RecipeFilesUi() {
  // The thread still uses *job_, so it has to be stopped and waited for before the members are
  // destroyed. The wait lasts until the job next looks at the cancel flag or finishes.
  if (job_ && job_->thread) {
    job_->progress.cancel = true;
    job_->thread->wait();
    delete job_->thread;
  }
}

QMenu* RecipeFilesUi::menu() const {
  return menu_;
}

// URLs win over text when the data holds both. Text gives one source per line, and the whole text
// is turned down, not cut short, when it has too many lines or an overlong one.
std::vector<std::string> RecipeFilesUi::sources_of(const QMimeData& data) {
  std::vector<std::string> out;
  auto add = [&](const QUrl& url) {
    out.push_back(url.isLocalFile() ? url.toLocalFile().toStdString()
                                    : url.toString(QUrl::FullyEncoded).toStdString());
  };
  // Local files become plain paths; other URLs stay addresses in fully encoded form.
  if (data.hasUrls()) {
    for (const QUrl& url : data.urls()) add(url);
    return out;
  }
  if (!data.hasText()) return out;
  const QStringList lines = data.text().split('\n', Qt::SkipEmptyParts);
  if (lines.size() > kMostDroppedLines) return out;
  for (const QString& line : lines) {
    // Also removes the CR that splitting at LF leaves behind in text with CR LF line ends.
    const QString t = line.trimmed();
    if (t.isEmpty()) continue;
    // One overlong line discards the lines already collected too, as the text is then taken for
    // prose and not for a list of sources.
    if (t.size() > kLongestDroppedLine) return {};
    const QUrl url(t);
    if (url.isLocalFile()) {
      add(url);
    } else {
      out.push_back(t.toStdString());
    }
  }
  return out;
}

// Recipe nodes have an empty key, so their category is read from the parent; category nodes carry
// it as their own key. Empty is returned for an invalid node, for the root and for the
// kNothingCategory node, and callers take it to mean that nothing can be imported there.
std::string RecipeFilesUi::category_of(const QModelIndex& node) const {
  if (!node.isValid()) return {};
  const QString key = node.data(RecipeTreeModel::kKeyRole).toString();
  std::string category;
  if (!key.isEmpty()) {
    if (key == QLatin1String(kRootKey)) return {};
    category = key.toStdString();
  } else {
    category = node.parent().data(RecipeTreeModel::kKeyRole).toString().toStdString();
  }
  return category == kNothingCategory ? std::string() : category;
}

bool RecipeFilesUi::eventFilter(QObject* watched, QEvent* event) {
  RecipeTree* tree = window_.Tv();
  switch (event->type()) {
    case QEvent::KeyPress: {
      // The Menu key and Shift+F10 open the menu of the chosen node, whatever
      // the platform makes of them.
      auto* k = static_cast<QKeyEvent*>(event);
      const bool menu_key = k->key() == Qt::Key_Menu ||
                            (k->key() == Qt::Key_F10 && k->modifiers() == Qt::ShiftModifier);
      if (watched != tree || !menu_key) break;
      // Built with the Keyboard reason and passed through this same filter, so it takes the branch
      // below that works from the current node and not from a mouse position. Returning its result
      // also keeps the key press from the tree.
      QContextMenuEvent keyboard(QContextMenuEvent::Keyboard, QPoint(), QPoint(), k->modifiers());
      return eventFilter(tree, &keyboard);
    }
    case QEvent::ContextMenu: {
      auto* e = static_cast<QContextMenuEvent*>(event);
      // A right click on empty space is swallowed as well, without showing a menu.
      if (watched == tree->viewport()) {
        const QModelIndex node = tree->indexAt(e->pos());
        if (node.isValid()) show_menu(node, e->globalPos());
        return true;
      }
      if (watched == tree && e->reason() != QContextMenuEvent::Mouse) {
        QModelIndex node = tree->currentIndex();
        // With no current node the menu opens on the first top-level node, so the keyboard reaches
        // it in a tree where nothing has been chosen yet.
        if (!node.isValid()) node = tree->model()->index(0, 0);
        if (node.isValid()) {
          // Scrolled into view first, because the menu is placed at the centre of the node's
          // visible rectangle.
          tree->scrollTo(node);
          show_menu(node, tree->viewport()->mapToGlobal(tree->visualRect(node).center()));
          if (menu_) highlight_first_item(menu_);
        }
        return true;
      }
      break;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
      if (watched != tree->viewport()) break;
      // Drag enter and drag move events both derive from QDropEvent, so one cast serves all three
      // types.
      auto* e = static_cast<QDropEvent*>(event);
      const std::string category = category_of(tree->indexAt(e->position().toPoint()));
      const auto sources = e->mimeData() ? sources_of(*e->mimeData()) : std::vector<std::string>{};
      // A drag is welcome over the whole tree; where it may land is told as it moves.
      const bool lands = !busy() && !sources.empty() && !category.empty();
      // Accepted on entry even where a drop could not land: Qt sends no move events to a widget
      // that refused the entry, so the later, finer answers would not be asked for.
      if (event->type() == QEvent::DragEnter && !busy() && !sources.empty()) {
        e->acceptProposedAction();
      } else if (lands) {
        e->acceptProposedAction();
      } else {
        e->ignore();
      }
      if (event->type() == QEvent::Drop && lands) {
        // After the drag has ended.
        QTimer::singleShot(0, this, [this, category, sources] { import_into(category, sources); });
      }
      return true;
    }
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

void RecipeFilesUi::show_menu(const QModelIndex& node, const QPoint& global) {
  if (menu_) menu_->deleteLater();
  const std::string category = category_of(node);
  // An empty key on a valid node marks a recipe; only then is its display text taken as the recipe
  // name. Categories and the root leave the name empty, which makes an export cover all their
  // recipes.
  const bool recipe = node.isValid() && node.data(RecipeTreeModel::kKeyRole).toString().isEmpty();
  const bool root =
      node.isValid() && node.data(RecipeTreeModel::kKeyRole).toString() == QLatin1String(kRootKey);
  const std::string name = recipe ? node.data(Qt::DisplayRole).toString().toStdString() : "";

  menu_ = new QMenu(window_.Tv());
  menu_->setObjectName(QStringLiteral("recipeFilesMenu"));
  menu_->setAccessibleName(tr("Recipe files"));
  menu_->setAttribute(Qt::WA_DeleteOnClose);
  QAction* in = menu_->addAction(tr("&Import recipes..."));
  in->setObjectName(QStringLiteral("importRecipes"));
  // The root has an empty category, so import is disabled there while both exports stay enabled.
  in->setEnabled(!category.empty() && !busy());
  in->setToolTip(tr("Add the recipes of a file or web page to this category"));
  QAction* out = menu_->addAction(tr("&Export to MealMaster..."));
  out->setObjectName(QStringLiteral("exportMealMaster"));
  out->setEnabled((root || !category.empty()) && !busy());
  out->setToolTip(recipe ? tr("Write this recipe as a MealMaster file")
                  : root ? tr("Write every recipe as a MealMaster file")
                         : tr("Write this category's recipes as a MealMaster file"));
  QAction* open = menu_->addAction(tr("E&xport..."));
  open->setObjectName(QStringLiteral("exportOpen"));
  open->setEnabled((root || !category.empty()) && !busy());
  open->setToolTip(tr("Write as JSON-LD, a Nextcloud Cookbook folder or a PDF cookbook"));
  // Category and name are captured by value, as the menu and the clicked node may be gone when the
  // action runs. The zero timer lets the triggered signal return before a modal dialog starts its
  // own event loop; the two actions below do the same.
  connect(open, &QAction::triggered, this, [this, category, name] {
    QTimer::singleShot(0, this, [this, category, name] { export_open_from(category, name); });
  });
  connect(in, &QAction::triggered, this, [this, category] {
    QTimer::singleShot(0, this, [this, category] { ask_and_import(category); });
  });
  connect(out, &QAction::triggered, this, [this, category, name] {
    QTimer::singleShot(0, this, [this, category, name] { export_from(category, name); });
  });
  // Emitted once the menu's own actions are in and before it is shown, so a listener can still add
  // to it or change it.
  emit menu_building(menu_, category, name);
  menu_->popup(global);
}

void RecipeFilesUi::ask_and_import(const std::string& category) {
  // Said before the user picks a file that could not be added anyway.
  if (window_.refuse_if_read_only()) return;
  RecipeImportDialog dialog(QString::fromStdString(category), &window_);
  if (dialog.exec() != QDialog::Accepted || dialog.source().isEmpty()) return;
  QString source = dialog.source();
  const QUrl url(source);
  if (url.isLocalFile()) source = url.toLocalFile();
  import_into(category, {source.toStdString()});
}

void RecipeFilesUi::import_into(const std::string& category,
                                const std::vector<std::string>& sources) {
  // The read-only check comes last, so the user is told about it only when there is something to
  // import and no other job in the way.
  if (busy() || sources.empty() || window_.refuse_if_read_only()) return;
  // Files and folders can be read twice, and a page is kept once fetched:
  // first a trial run, for the preview. A pipe is read once, straight into
  // the book.
  bool rereadable = true;
  // One source that cannot be reread turns the trial run off for all of them: two files and a pipe
  // go straight into the book. Web addresses do not count against it.
  for (const auto& s : sources) {
    if (recipe_io::looks_like_address(s)) continue;
    std::error_code ec;
    const auto status = std::filesystem::status(s, ec);
    rereadable = rereadable && (std::filesystem::is_regular_file(status) ||
                                std::filesystem::is_directory(status));
  }
  start_import(category, sources, rereadable);
}

void RecipeFilesUi::start_import(const std::string& category,
                                 const std::vector<std::string>& sources, bool dry_run,
                                 std::vector<std::shared_ptr<const std::string>> pages) {
  auto job = std::make_unique<Job>();
  // Filled by position, so the values must keep the order of ImportJob's fields. On the import
  // after a preview, `pages` holds the trial run's pages in the order of `sources`.
  job->import = ImportJob{window_.store().state().dbPath,
                          ";Pwd=" + settings_.dbPassword(),
                          category,
                          sources,
                          dry_run,
                          std::move(pages)};
  start(std::move(job),
        (dry_run ? tr("Reading recipes for %1...") : tr("Importing recipes into %1..."))
            .arg(QString::fromStdString(category)));
}

// Selects a recipe below its category as if it had been clicked. When the category is found but
// not the recipe, the category is selected; when neither is found, the selection stays as it is.
void RecipeFilesUi::reveal(const std::string& category, const std::string& name) {
  QTreeView* tv = window_.Tv();
  const QAbstractItemModel* m = tv->model();
  const QModelIndex root = m->index(0, 0);
  for (int i = 0; i < m->rowCount(root); ++i) {
    const QModelIndex cat = m->index(i, 0, root);
    if (cat.data(RecipeTreeModel::kKeyRole).toString().toStdString() != category) continue;
    tv->expand(root);
    tv->expand(cat);
    for (int j = 0; j < m->rowCount(cat); ++j) {
      const QModelIndex r = m->index(j, 0, cat);
      // The displayed text is trimmed but `name` is not, so callers must pass a name without outer
      // spaces.
      if (r.data().toString().trimmed().toStdString() != name) continue;
      tv->setCurrentIndex(r);
      tv->scrollTo(r);
      // setCurrentIndex alone does not count as a click, so the click handler is called directly.
      window_.Tv_NodeClick(r);
      return;
    }
    tv->setCurrentIndex(cat);
    return;
  }
}

void RecipeFilesUi::export_open_from(const std::string& category, const std::string& name) {
  if (busy()) return;
  QFileDialog chooser(&window_, tr("Export"));
  chooser.setObjectName(QStringLiteral("exportOpenDialog"));
  chooser.setAcceptMode(QFileDialog::AcceptSave);
  const QString jsonld = tr("Recipes as schema.org JSON-LD (*.json)");
  const QString nextcloud = tr("Nextcloud Cookbook folder (a folder of recipe folders)");
  const QString pdf = tr("PDF cookbook (*.pdf)");
  chooser.setNameFilters({jsonld, nextcloud, pdf});
  chooser.setDirectory(QDir::homePath());
  const QString base = file_name_for(!name.empty()      ? name
                                     : category.empty() ? "Recipes"
                                                        : category);
  chooser.selectFile(base + ".json");
  // Keeps the suggested name in step with the chosen format: for the category Soups, Soups.json,
  // Soups.pdf or, for the Nextcloud folder, plain Soups. Like the setup above it, this replaces a
  // name the user has typed.
  connect(&chooser, &QFileDialog::filterSelected, &chooser, [&](const QString& filter) {
    chooser.setDefaultSuffix(filter == jsonld ? "json" : filter == pdf ? "pdf" : "");
    chooser.selectFile(filter == jsonld ? base + ".json" : filter == pdf ? base + ".pdf" : base);
  });
  chooser.setDefaultSuffix(QStringLiteral("json"));
  if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty()) return;
  const QString filter = chooser.selectedNameFilter();
  // The format travels as an int and is cast back in start_export. Code page 437 concerns
  // MealMaster only, hence false.
  start_export(category, name, chooser.selectedFiles().front(), false,
               static_cast<int>(filter == jsonld ? ExportJob::Format::kJsonLd
                                : filter == pdf  ? ExportJob::Format::kPdf
                                                 : ExportJob::Format::kNextcloud));
}

void RecipeFilesUi::start_export(const std::string& category, const std::string& name,
                                 const QString& file, bool cp437, int format) {
  const auto f = static_cast<ExportJob::Format>(format);
  auto job = std::make_unique<Job>();
  job->exporting = ExportJob{window_.store().state().dbPath,
                             ";Pwd=" + settings_.dbPassword(),
                             category,
                             name,
                             file.toStdString(),
                             cp437,
                             f};
  start(std::move(job), f == ExportJob::Format::kMealMaster ? tr("Writing MealMaster...")
                                                            : tr("Exporting recipes..."));
}

// The counterpart of export_open_from for MealMaster. The chosen filter decides the encoding: only
// the DOS one asks for code page 437, and "All files" gives the same as the first.
void RecipeFilesUi::export_from(const std::string& category, const std::string& name) {
  if (busy()) return;
  QFileDialog chooser(&window_, tr("Export to MealMaster"));
  chooser.setObjectName(QStringLiteral("exportFileDialog"));
  chooser.setAcceptMode(QFileDialog::AcceptSave);
  chooser.setDefaultSuffix(QStringLiteral("mmf"));
  const QString utf8 = tr("MealMaster file (*.mmf)");
  const QString dos = tr("MealMaster file for DOS programs, code page 437 (*.mmf)");
  chooser.setNameFilters({utf8, dos, tr("All files (*)")});
  chooser.setDirectory(QDir::homePath());
  chooser.selectFile(file_name_for(!name.empty() ? name : category) + ".mmf");
  if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty()) return;
  start_export(category, name, chooser.selectedFiles().front(), chooser.selectedNameFilter() == dos,
               static_cast<int>(ExportJob::Format::kMealMaster));
}

void RecipeFilesUi::start(std::unique_ptr<Job> job, const QString& what) {
  job_ = std::move(job);
  Job* j = job_.get();
  // The store's handle would keep the file open behind the job's back.
  window_.store().close_db();
  // Runs on the new thread and touches nothing but the Job. The plain pointer stays valid because
  // job_ keeps the object until finish has waited for the thread.
  j->thread = QThread::create([j] {
    if (j->import) {
      j->imported = j->import->run(j->progress);
    } else {
      j->exported = j->exporting->run(j->progress);
    }
  });
  // Connected before the thread starts, so its end cannot be missed. This object lives on the
  // window's thread, so finish is queued there and does not run on the job's thread.
  connect(j->thread, &QThread::finished, this, &RecipeFilesUi::finish);

  // A range of 0 to 0 shows a busy bar, which stays until update_progress learns a total.
  progress_ = new QProgressDialog(what, tr("Cancel"), 0, 0, &window_);
  progress_->setObjectName(QStringLiteral("recipeFilesProgress"));
  progress_->setWindowTitle(runtime::box_title(""));
  progress_->setAccessibleName(what);
  progress_->setWindowModality(Qt::WindowModal);
  // Otherwise the dialog would close or reset itself on reaching its maximum, although the job may
  // still be storing recipes or have more sources to read.
  progress_->setAutoClose(false);
  progress_->setAutoReset(false);
  progress_->setMinimumDuration(0);
  // Cancel asks the job to stop; the dialog stays until it has.
  disconnect(progress_, &QProgressDialog::canceled, progress_, &QProgressDialog::cancel);
  // Only raises the flag. The job notices it at its next check, and finish then removes the dialog
  // and reports what happened.
  connect(progress_, &QProgressDialog::canceled, this, [this] {
    if (!job_) return;
    job_->progress.cancel = true;
    progress_->setLabelText(tr("Cancelling..."));
  });
  progress_->show();
  timer_ = new QTimer(this);
  connect(timer_, &QTimer::timeout, this, &RecipeFilesUi::update_progress);
  timer_->start(100);
  // Last, so that the progress dialog and the timer that finish takes down already exist.
  j->thread->start();
}

void RecipeFilesUi::update_progress() {
  // After a cancel the label must keep saying "Cancelling...", so updates stop here although the
  // timer goes on.
  if (!job_ || !progress_ || job_->progress.cancel) return;
  const JobProgress& p = job_->progress;
  QString label;
  if (job_->import) {
    // The index is held within the list; size() - 1 needs at least one source, which import_into
    // has made sure of.
    const std::string& source =
        job_->import->sources[std::min(p.source.load(), job_->import->sources.size() - 1)];
    const QString from = QString::fromStdString(shown_source(source));
    const std::size_t n = p.recipes;
    label = p.fetching ? tr("Fetching %1...").arg(from)
                       : tr("Importing recipes into %1 from %2...\n%3")
                             .arg(QString::fromStdString(job_->import->category), from,
                                  n == 1 ? tr("1 recipe read") : tr("%1 recipes read").arg(n));
  } else {
    const std::size_t n = p.recipes;
    label =
        (job_->exporting->format == ExportJob::Format::kMealMaster ? tr("Writing MealMaster...\n%1")
                                                                   : tr("Exporting recipes...\n%1"))
            .arg(n == 1 ? tr("1 recipe written") : tr("%1 recipes written").arg(n));
  }
  progress_->setLabelText(label);
  const std::uint64_t total = p.bytes_total, read = p.bytes_read;
  if (total > 0) {
    progress_->setMaximum(1000);
    // In thousandths: 512 of 2048 bytes gives 250. The cap keeps the bar in range should more be
    // read than the total said.
    progress_->setValue(static_cast<int>(std::min<std::uint64_t>(1000, read * 1000 / total)));
  } else {
    // Back to the busy bar, for instance when the next source has reset the total to 0.
    progress_->setMaximum(0);
  }
}

// Takes the job out of job_ before anything else, so that a yes to the preview can start a new job
// from in here while the old one is still being read.
void RecipeFilesUi::finish() {
  std::unique_ptr<Job> job = std::move(job_);
  // The finished signal is sent just before the thread really ends, and deleting a QThread that is
  // still running is fatal.
  job->thread->wait();
  delete job->thread;
  timer_->stop();
  timer_->deleteLater();
  timer_ = nullptr;
  // Gone at once, not after the message below: a screen reader would still
  // find the hidden dialog among the program's windows.
  delete progress_;
  progress_ = nullptr;

  const messages::Context context{messages::Doing::kOther, runtime::data_path().toStdString(),
                                  job->import ? job->import->category : job->exporting->category};
  auto failure_text = [&](const JobFailure& f) {
    // Engine errors get the message box wording for their code. kInvalidArgument is left out, as
    // it carries what the importer says about its source, and that is translated below.
    if (f.engine && f.code != jet::ErrorCode::kInvalidArgument) {
      return messages::failure(f.as_error(), context);
    }
    // What the import says of its source, in the user's language.
    return f.sentence.pattern.empty() ? f.message
                                      : jet::translated(f.sentence, import_report::translate);
  };
  std::string message;
  bool failed = false;
  if (job->import && job->import->dry_run) {
    // The preview: the trial run's report, then the question.
    const ImportJob trial = *job->import;
    std::size_t would_add = 0;
    bool stop = false;
    for (const auto& outcome : job->imported) {
      std::string part;
      if (outcome.failure) {
        failed = stop = true;
        part = failure_text(*outcome.failure);
      } else {
        // No failure means there is a result, as ImportJob::run sets one of the two for every
        // outcome.
        stop = stop || outcome.result->cancelled;
        would_add += outcome.result->added;
        part = recipe_io::describe_import(*outcome.result, trial.category, 20,
                                          import_report::translate);
      }
      if (job->imported.size() > 1) part = from_source(outcome.source) + part;
      message += (message.empty() ? "" : "\n\n") + part;
    }
    // The question is asked only when no source failed or was cancelled and something would be
    // added. With 3 recipes in the first source and a failure in the second, the report is shown
    // and nothing is imported.
    if (stop || would_add == 0) {
      runtime::dialogs().msg_box(box_lines(message),
                                 failed ? kOkOnly | messages::kWarning : kOkOnly,
                                 failed ? messages::kFailureTitle : "");
      return;
    }
    const int answer = runtime::dialogs().msg_box(
        box_lines(message + "\n\n" +
                  (would_add == 1
                       ? language::fill(language::tx("savorin::import_report",
                                                     "Import this recipe into %1 now?"),
                                        {trial.category})
                       : language::fill(language::tx("savorin::import_report",
                                                     "Import these %1 recipes into %2 now?"),
                                        {std::to_string(would_add), trial.category}))),
        kYesNo | 32);
    if (answer == kYes) {
      std::vector<std::shared_ptr<const std::string>> pages;
      // Collected in the order of the sources, since the job matches pages to sources by position.
      // Files contribute a null entry and are read again.
      for (const auto& outcome : job->imported) pages.push_back(outcome.page);
      start_import(trial.category, trial.sources, false, std::move(pages));
    }
    return;
  }
  if (job->import) {
    const std::string& category = job->import->category;
    bool added = false;
    for (const auto& outcome : job->imported) {
      std::string part;
      if (outcome.failure) {
        failed = true;
        part = failure_text(*outcome.failure);
      } else {
        added = added || outcome.result->added > 0;
        part = recipe_io::describe_import(*outcome.result, category, 20, import_report::translate);
      }
      if (job->imported.size() > 1) part = from_source(outcome.source) + part;
      message += (message.empty() ? "" : "\n\n") + part;
    }
    // A run that stored nothing leaves the tree, and with it the user's selection, untouched.
    if (added) {
      try {
        // As the tree is shown: with recipes, or categories alone while one
        // is being chosen.
        const auto& shown = window_.store().tree();
        if (shown && !shown->with_recipes) {
          window_.store().fill_category_tree();
        } else {
          window_.store().fill_tree();
          // Only the first source that added something is revealed, at its first recipe.
          for (const auto& outcome : job->imported) {
            if (!outcome.result || outcome.result->added == 0) continue;
            reveal(outcome.result->first_category, outcome.result->first_name);
            break;
          }
        }
      } catch (const std::exception& e) {
        // The recipes are already stored at this point, so the trouble is added to the report and
        // `failed` stays as it was.
        message += "\n\n" + language::fill(language::tx("savorin::import_report",
                                                        "The tree could not be read again: %1"),
                                           {e.what()});
      }
    }
  } else if (job->exported.failure) {
    failed = true;
    message = failure_text(*job->exported.failure) + "\nNo file was written.";
  } else {
    const auto& r = *job->exported.result;
    const std::string& file = job->exporting->file;
    if (r.cancelled) {
      message = "The export was cancelled; " + file + " was not written.";
    } else {
      message = std::to_string(r.recipes) + (r.recipes == 1 ? " recipe" : " recipes") +
                " written to " + file + ".";
      // The export itself succeeded; these names and the count of replaced characters below tell
      // the user what the file could not carry over exactly.
      if (!r.inexact.empty()) {
        message +=
            "\n\nThese read back otherwise than they are stored, as MealMaster cannot "
            "hold them whole:";
        for (const auto& name : r.inexact) message += "\n" + name;
      }
      if (r.replaced) {
        message += "\n\n" + std::to_string(r.replaced) +
                   " characters that code page 437 lacks were written as \"?\".";
      }
    }
  }
  // Shared by real imports and exports; a preview has returned earlier. One failed source among
  // several is enough for the warning look, though the text still reports each of them.
  runtime::dialogs().msg_box(box_lines(message), failed ? kOkOnly | messages::kWarning : kOkOnly,
                             failed ? messages::kFailureTitle : "");
}

}  // namespace savorin
