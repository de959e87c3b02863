#pragma once

// What the user typed while adding or editing a recipe, kept beside the
// database until it is saved or declined, so that neither closing the window
// nor a crash loses it. The draft is written when the window closes and, while
// typing, at most kWriteDelayMs after a change; the next start offers it back.

#include <QObject>
#include <QString>
#include <QTimer>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace savorin {

struct Draft {
  enum class Kind { kAdd, kEdit };
  Kind kind = Kind::kAdd;
  // Adding: the category chosen (may be empty). Editing: the recipe's category.
  std::string category;
  // Editing: the name of the stored recipe being changed.
  std::string recipe;
  // Text1..Text4 as the window hands them to the store.
  std::array<std::string, 4> fields;

  bool operator==(const Draft&) const = default;
};

// The draft files of the database at `db_path` (its path without ".mdb")
// live beside it, so they live wherever the database does: one per window
// ("Recipe.<process>-<window>.draft"), so that two windows on one book keep
// what each was typing. "Recipe.draft" is what earlier versions kept.
QString draft_path(const std::string& db_path);
QString window_draft_path(const std::string& db_path, long long process, int window);

// The drafts beside the database that no running window keeps any more
// ("Recipe.draft" and those of windows that have ended), oldest first.
std::vector<QString> left_drafts(const std::string& db_path);

// Writes the draft in one step (a crash leaves the old draft or the new one),
// readable by the user alone, never through a link at `path`. False when it
// cannot be written.
bool write_draft(const QString& path, const Draft& draft);
// nullopt when there is no draft or it cannot be read.
std::optional<Draft> read_draft(const QString& path);
void remove_draft(const QString& path);

// Keeps the draft of the four recipe fields up to date on disk while the user
// adds or edits a recipe.
class DraftKeeper : public QObject {
  Q_OBJECT

 public:
  static constexpr int kWriteDelayMs = 2000;

  // `current` gives what the window holds now, or nullopt when the fields
  // cannot be typed into; `db_path` the database the draft goes beside
  // (empty: nowhere yet).
  DraftKeeper(QObject* parent, const std::array<QWidget*, 4>& fields,
              std::function<std::optional<Draft>()> current, std::function<std::string()> db_path);
  ~DraftKeeper() override;

  // This window's own draft file (empty while there is no database).
  QString path() const;

  // Adding or editing begins: what the fields hold now is not unsaved work.
  // While a draft is kept already, the earlier starting point stays.
  void begin();
  // A restored draft: everything it holds is unsaved work.
  void begin_restored();
  // Saved or declined: nothing is kept any more and the file goes.
  void discard();
  // Writes what is unsaved now; removes the file when nothing is.
  void write_now();

  bool keeping() const { return keeping_; }
  void set_write_delay(int ms) { timer_.setInterval(ms); }

 private:
  void changed();

  std::function<std::optional<Draft>()> current_;
  std::function<std::string()> db_path_;
  int window_;  // this keeper's number among the process's windows
  QTimer timer_;
  bool keeping_ = false;
  std::array<std::string, 4> baseline_;
  std::optional<Draft> written_;
};

}  // namespace savorin
