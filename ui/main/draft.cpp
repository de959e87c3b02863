/*
 * Stores unsaved recipe text as small JSON files beside the database and decides when such a file
 * is written, replaced or removed. A DraftKeeper takes a process-wide window number, which
 * together with the process id names its file. Changes in the fields start a timer that ends in
 * write_now(), which compares the window's current contents with a baseline and with the last
 * draft written. Nothing is written until begin() or begin_restored() has been called, and
 * discard() ends that state. left_drafts() uses the numbers in the file names to pass over drafts
 * whose window still runs.
 */
#include "ui/main/draft.h"

#include <signal.h>
#include <unistd.h>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <mutex>
#include <set>

#include "store/private_file.h"

namespace savorin {

namespace {

// These words go into the file. read_draft() takes anything but "edit" as adding, so renaming that
// word would turn existing edit drafts into additions.
constexpr char kAdd[] = "add";
constexpr char kEdit[] = "edit";

QString q(const std::string& s) {
  return QString::fromStdString(s);
}

// An empty field counts as blank too, because find_first_not_of finds nothing in it.
bool blank(const std::array<std::string, 4>& fields) {
  return std::all_of(fields.begin(), fields.end(), [](const std::string& f) {
    return f.find_first_not_of(" \t\r\n") == std::string::npos;
  });
}

// A draft is larger than any four fields a window could hold only when it
// is something else.
constexpr std::size_t kMostDraftBytes = 64u << 20;

// The windows of this process that keep a draft, by number. A number is
// never given twice, so a later window never takes an ended one's draft
// for its own.
std::mutex windows_mutex;
std::set<int> live_windows;
int last_window = 0;

int take_window_number() {
  std::lock_guard<std::mutex> lock(windows_mutex);
  live_windows.insert(++last_window);
  return last_window;
}

void give_back_window_number(int n) {
  std::lock_guard<std::mutex> lock(windows_mutex);
  live_windows.erase(n);
}

// For this process the set of live numbers decides, since the process outlives its closed windows.
// For others, signal 0 only tests existence. The check for a positive id matters because kill()
// treats zero and negative ids as process groups.
bool window_is_running(long long process, int window) {
  if (process == static_cast<long long>(::getpid())) {
    std::lock_guard<std::mutex> lock(windows_mutex);
    return live_windows.count(window) > 0;
  }
  // A process that is gone cannot be signalled; one of another user's
  // (EPERM) is there.
  return process > 0 && (::kill(static_cast<pid_t>(process), 0) == 0 || errno == EPERM);
}

}  // namespace

QString draft_path(const std::string& db_path) {
  return db_path.empty() ? QString() : q(db_path) + QStringLiteral(".draft");
}

QString window_draft_path(const std::string& db_path, long long process, int window) {
  if (db_path.empty()) return QString();
  return q(db_path) + QStringLiteral(".%1-%2.draft").arg(process).arg(window);
}

std::vector<QString> left_drafts(const std::string& db_path) {
  if (db_path.empty()) return {};
  const QFileInfo db(q(db_path));
  const QString stem = db.fileName();
  // The wildcard below is wider than the naming scheme: for "Recipe" it also finds
  // "Recipe2.draft", which this pattern rejects, while "Recipe.4711-2.draft" yields process 4711
  // and window 2. The digit limits keep both numbers within the types they are converted to.
  const QRegularExpression own(QStringLiteral("^%1\\.(\\d{1,10})-(\\d{1,6})\\.draft$")
                                   .arg(QRegularExpression::escape(stem)));
  std::vector<QFileInfo> found;
  const QFileInfoList entries = db.dir().entryInfoList({stem + QStringLiteral("*.draft")},
                                                       QDir::Files | QDir::Hidden | QDir::System);
  for (const QFileInfo& f : entries) {
    // This name carries no process or window number, so there is no owner to check.
    if (f.fileName() == stem + QStringLiteral(".draft")) {
      found.push_back(f);
      continue;
    }
    const auto m = own.match(f.fileName());
    if (m.hasMatch() && !window_is_running(m.captured(1).toLongLong(), m.captured(2).toInt())) {
      found.push_back(f);
    }
  }
  std::stable_sort(found.begin(), found.end(), [](const QFileInfo& a, const QFileInfo& b) {
    return a.lastModified() < b.lastModified();
  });
  std::vector<QString> out;
  for (const QFileInfo& f : found) out.push_back(f.filePath());
  return out;
}

bool write_draft(const QString& path, const Draft& draft) {
  QJsonArray fields;
  for (const std::string& f : draft.fields) fields.append(q(f));
  QJsonObject o;
  o[QStringLiteral("kind")] = QLatin1String(draft.kind == Draft::Kind::kEdit ? kEdit : kAdd);
  o[QStringLiteral("category")] = q(draft.category);
  o[QStringLiteral("recipe")] = q(draft.recipe);
  o[QStringLiteral("fields")] = fields;

  // Recipes of a password-protected database: no one else reads the draft.
  return write_private_file(QFile::encodeName(path).toStdString(),
                            QJsonDocument(o).toJson().toStdString());
}

std::optional<Draft> read_draft(const QString& path) {
  const auto bytes = read_private_file(QFile::encodeName(path).toStdString(), kMostDraftBytes);
  if (!bytes) return std::nullopt;
  const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(*bytes));
  if (!doc.isObject()) return std::nullopt;
  const QJsonObject o = doc.object();
  const QJsonArray fields = o.value(QStringLiteral("fields")).toArray();
  // write_now() and the window rely on four fields, so a file with any other number is refused
  // whole; a missing category or recipe merely reads as empty.
  if (fields.size() != 4) return std::nullopt;
  Draft d;
  d.kind = o.value(QStringLiteral("kind")).toString() == QLatin1String(kEdit) ? Draft::Kind::kEdit
                                                                              : Draft::Kind::kAdd;
  d.category = o.value(QStringLiteral("category")).toString().toStdString();
  d.recipe = o.value(QStringLiteral("recipe")).toString().toStdString();
  for (int i = 0; i < 4; ++i) d.fields[i] = fields.at(i).toString().toStdString();
  return d;
}

void remove_draft(const QString& path) {
  if (!path.isEmpty()) QFile::remove(path);
}

DraftKeeper::DraftKeeper(QObject* parent, const std::array<QWidget*, 4>& fields,
                         std::function<std::optional<Draft>()> current,
                         std::function<std::string()> db_path)
    : QObject(parent),
      current_(std::move(current)),
      db_path_(std::move(db_path)),
      window_(take_window_number()) {
  timer_.setSingleShot(true);
  timer_.setInterval(kWriteDelayMs);
  connect(&timer_, &QTimer::timeout, this, &DraftKeeper::write_now);
  for (QWidget* w : fields) {
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
      connect(edit, &QLineEdit::textChanged, this, &DraftKeeper::changed);
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) {
      connect(memo, &QPlainTextEdit::textChanged, this, &DraftKeeper::changed);
    }
  }
}

// Only the number is given back. A draft file still on disk stays, and from now on left_drafts()
// reports it.
DraftKeeper::~DraftKeeper() {
  give_back_window_number(window_);
}

QString DraftKeeper::path() const {
  return window_draft_path(db_path_(), ::getpid(), window_);
}

void DraftKeeper::begin() {
  if (keeping_) return;
  keeping_ = true;
  written_.reset();
  // With no current contents the baseline is four empty strings, so any text that is not blank
  // then counts as unsaved.
  const std::optional<Draft> now = current_();
  baseline_ = now ? now->fields : std::array<std::string, 4>{};
}

void DraftKeeper::begin_restored() {
  keeping_ = true;
  written_.reset();
  // The empty baseline makes write_now() keep the restored text even if the user never touches it.
  baseline_ = {};
}

void DraftKeeper::discard() {
  keeping_ = false;
  timer_.stop();
  written_.reset();
  remove_draft(path());
}

// A running timer is not restarted: with the default delay, changes at 0, 500 and 1900 ms lead to
// one write at about 2000 ms, holding the text of that moment.
void DraftKeeper::changed() {
  // At most one write per delay, however fast the typing.
  if (keeping_ && !timer_.isActive()) timer_.start();
}

void DraftKeeper::write_now() {
  // A direct call also covers the pending change, so the timer need not fire again for it.
  timer_.stop();
  if (!keeping_) return;
  const QString path = this->path();
  if (path.isEmpty()) return;
  const std::optional<Draft> now = current_();
  if (!now || now->fields == baseline_ || blank(now->fields)) {
    // The file can exist while written_ is empty, since begin() resets written_ without touching
    // the disk.
    if (written_ || QFile::exists(path)) remove_draft(path);
    written_.reset();
    return;
  }
  if (written_ == now) return;
  // A draft that cannot be written is not worth a message in the middle of
  // typing; the next change tries again.
  if (write_draft(path, *now)) written_ = now;
}

}  // namespace savorin
