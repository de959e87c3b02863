/*
 * Keeps one half-typed recipe as a small JSON file beside the database. A change in a field starts
 * a single-shot timer; when it fires, write_now() asks the owner's callback for the window's
 * contents and writes, skips or deletes the file. Nothing is written until begin() or
 * begin_restored() has set the baseline that counts as no unsaved work, and discard() ends the
 * keeping again.
 */
#include "ui/main/draft.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <algorithm>

namespace savorin {

namespace {

constexpr char kAdd[] = "add";
constexpr char kEdit[] = "edit";

QString q(const std::string& s) {
  return QString::fromStdString(s);
}

bool blank(const std::array<std::string, 4>& fields) {
  return std::all_of(fields.begin(), fields.end(), [](const std::string& f) {
    return f.find_first_not_of(" \t\r\n") == std::string::npos;
  });
}

}  // namespace

// An empty result means there is nowhere to write: write_now() stops on it and remove_draft()
// ignores it.
QString draft_path(const std::string& db_path) {
  return db_path.empty() ? QString() : q(db_path) + QStringLiteral(".draft");
}

bool write_draft(const QString& path, const Draft& draft) {
  QJsonArray fields;
  for (const std::string& f : draft.fields) fields.append(q(f));
  QJsonObject o;
  o[QStringLiteral("kind")] = QLatin1String(draft.kind == Draft::Kind::kEdit ? kEdit : kAdd);
  o[QStringLiteral("category")] = q(draft.category);
  o[QStringLiteral("recipe")] = q(draft.recipe);
  o[QStringLiteral("fields")] = fields;

  QSaveFile file(path);
  // Where no temporary file can be made beside the target, open() fails instead of overwriting the
  // old draft in place.
  file.setDirectWriteFallback(false);
  if (!file.open(QIODevice::WriteOnly)) return false;
  // Recipes of a password-protected database: no one else reads the draft.
  file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  file.write(QJsonDocument(o).toJson());
  // A failed write() shows up here: commit() then returns false and leaves the old file as it was.
  return file.commit();
}

std::optional<Draft> read_draft(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
  if (!doc.isObject()) return std::nullopt;
  const QJsonObject o = doc.object();
  const QJsonArray fields = o.value(QStringLiteral("fields")).toArray();
  // A missing or misshapen array arrives here with the wrong size, so the loop below can count on
  // four entries.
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
                         std::function<QString()> path)
    : QObject(parent), current_(std::move(current)), path_(std::move(path)) {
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

void DraftKeeper::begin() {
  if (keeping_) return;
  keeping_ = true;
  // Forgets the last write, so that the same text typed in a new session is written again.
  written_.reset();
  const std::optional<Draft> now = current_();
  baseline_ = now ? now->fields : std::array<std::string, 4>{};
}

void DraftKeeper::begin_restored() {
  keeping_ = true;
  written_.reset();
  baseline_ = {};
}

void DraftKeeper::discard() {
  // Keeping ends before the file goes, so that no later timeout writes it again.
  keeping_ = false;
  timer_.stop();
  written_.reset();
  remove_draft(path_());
}

void DraftKeeper::changed() {
  // At most one write per delay, however fast the typing.
  if (keeping_ && !timer_.isActive()) timer_.start();
}

void DraftKeeper::write_now() {
  timer_.stop();
  if (!keeping_) return;
  const QString path = path_();
  if (path.isEmpty()) return;
  const std::optional<Draft> now = current_();
  // Text back at the baseline, or nothing but whitespace, is no unsaved work. The exists() test
  // also catches a file from an earlier run, which written_ knows nothing of.
  if (!now || now->fields == baseline_ || blank(now->fields)) {
    if (written_ || QFile::exists(path)) remove_draft(path);
    written_.reset();
    return;
  }
  // Compares the whole draft, category and recipe included, not just the fields.
  if (written_ == now) return;
  // A draft that cannot be written is not worth a message in the middle of
  // typing; the next change tries again.
  if (write_draft(path, *now)) written_ = now;
}

}  // namespace savorin
