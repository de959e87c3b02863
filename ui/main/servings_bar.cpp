/*
 * Turns what the user picks in two small fields into a scaled copy of the ingredient text shown in
 * the memo. Every scaled view is computed from the stored text, not from what the box shows, so
 * rounding does not build up from one choice to the next. A flag records whether the memo holds
 * such a copy; saving the original view, restoring it and printing all depend on it. The memo must
 * already hold a recipe's text when the bar is told about that recipe, because the bar resets its
 * state without rewriting the box.
 */
#include "ui/main/servings_bar.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QTextBlock>
#include <QTextCursor>
#include <cmath>

#include "store/ingredients/ingredient_line.h"
#include "ui/main/language.h"
#include "ui/main/memo_text.h"
#include "ui/main/runtime.h"

namespace savorin {

namespace {

using ingredients::UnitSystem;

const QColor kQuiet(0x80, 0x80, 0x80);

// Whole numbers print without a decimal point, others with up to four significant digits: 4 gives
// "4", 2.5 gives "2.5".
QString servings_text(double v) {
  return std::floor(v) == v ? QString::number(static_cast<long long>(v))
                            : QString::number(v, 'g', 4);
}

// A scaled amount with the decimal sign of the user's language ("1,5 l"),
// when a translation is loaded; the rest of the line stays as written.
QString local_amount(QString line) {
  const QChar point = language::numbers().decimalPoint().front();
  if (point == QLatin1Char('.')) return line;
  // Matches only a decimal number at the start of the line, so "1.5 l" becomes "1,5 l" while a
  // point later in the line stays.
  static const QRegularExpression amount(QStringLiteral("^\\s*\\d+(\\.)\\d"));
  if (const QRegularExpressionMatch m = amount.match(line); m.hasMatch())
    line[m.capturedStart(1)] = point;
  return line;
}

// Also parses the free text typed into the input box, so "4 people", zero, "nan" and anything
// above kMaxServings all give nullopt.
std::optional<double> servings_of(const QString& text) {
  bool ok = false;
  double v = text.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(v) || v <= 0 || v > ingredients::kMaxServings) return std::nullopt;
  return v;
}

}  // namespace

ServingsBar::ServingsBar(QPlainTextEdit* memo, QWidget* parent) : QWidget(parent), memo_(memo) {
  setObjectName(QStringLiteral("ServingsBar"));
  setAccessibleName(tr("Servings and units"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(4);
  row->addStretch(1);

  auto* label = new QLabel(tr(kServingsName), this);
  label->setFont(runtime::designed_font("MS Sans Serif", 8.25, false));
  row->addWidget(label);

  // As the recipe fields: black on white.
  auto field_colours = [](QWidget* w) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    w->setPalette(pal);
  };
  servings_ = new QLineEdit(this);
  servings_->setObjectName(QStringLiteral("ServingsField"));
  servings_->setAccessibleName(tr(kServingsName));
  // Zero digits are allowed so that the field can be emptied.
  servings_->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,5}")), servings_));
  servings_->setFixedWidth(servings_->fontMetrics().horizontalAdvance(QStringLiteral("00000")) +
                           10);
  field_colours(servings_);
  label->setBuddy(servings_);
  row->addWidget(servings_);

  units_ = new QComboBox(this);
  units_->setObjectName(QStringLiteral("UnitsChoice"));
  units_->setAccessibleName(tr(kUnitsName));
  // a combo box is read out by its choice; the description says what it chooses
  units_->setAccessibleDescription(tr("Units of the ingredients: as written, metric or US"));
  // The order matters: units() maps index 1 to metric and 2 to US, and recipe_shown() goes back to
  // index 0.
  units_->addItems({tr("as written"), tr("metric"), tr("US")});
  // Its list is a focusable object of its own to a screen reader.
  units_->view()->setAccessibleName(tr(kUnitsName));
  field_colours(units_);
  row->addWidget(units_);

  note_ = new QLabel(this);
  note_->setObjectName(QStringLiteral("ServingsNote"));
  QPalette note_pal = note_->palette();
  note_pal.setColor(QPalette::WindowText, QColor(0x6D, 0x6D, 0x6D));
  note_->setPalette(note_pal);
  // Inserted before the stretch, so the note sits at the left edge and the fields stay at the
  // right.
  row->insertWidget(0, note_);

  // textEdited fires for the user's typing only, not for setText().
  connect(servings_, &QLineEdit::textEdited, this, [this] { servings_typed(); });
  connect(servings_, &QLineEdit::editingFinished, this, [this] { servings_done(); });
  connect(units_, &QComboBox::currentIndexChanged, this, [this] { show_lines(); });
}

void ServingsBar::place_in_tab_order(QWidget* before, QWidget* after) {
  QWidget::setTabOrder(before, servings_);
  QWidget::setTabOrder(servings_, units_);
  QWidget::setTabOrder(units_, after);
}

UnitSystem ServingsBar::units() const {
  switch (units_->currentIndex()) {
    case 1:
      return UnitSystem::metric;
    case 2:
      return UnitSystem::us;
    default:
      return UnitSystem::as_written;
  }
}

std::optional<double> ServingsBar::typed_servings() const {
  return servings_of(servings_->text());
}

void ServingsBar::recipe_shown(const std::string& stored) {
  // Showing a recipe costs what it did: nothing is copied or repainted that need not be.
  stored_ = stored;
  // An old copy must not survive here, or show_stored() could put the previous recipe back.
  stored_shown_.clear();  // taken from the box when first scaled
  own_ = ingredients::recipe_servings(stored);
  base_ = own_;
  const QSignalBlocker quiet_servings(servings_);
  // Without this, going back to index 0 would run show_lines() while the state is half reset.
  const QSignalBlocker quiet_units(units_);
  const QString own_text = own_ ? servings_text(*own_) : QString();
  if (servings_->text() != own_text) servings_->setText(own_text);
  if (units_->currentIndex() != 0) units_->setCurrentIndex(0);
  scaled_ = false;
  if (!note_->text().isEmpty()) note_->clear();
  if (!memo_->accessibleDescription().isEmpty()) memo_->setAccessibleDescription(QString());
}

void ServingsBar::set_editing(bool editing) {
  if (editing == editing_) return;
  editing_ = editing;
  if (editing) {
    // Must come before typing starts, or scaled amounts would be edited and then taken as the
    // stored text.
    show_stored();
    setEnabled(false);
    return;
  }
  setEnabled(true);
  // what was typed is what the database now holds (or will be shown next)
  QString typed = memo_->toPlainText();
  // The box separates lines with LF, while stored_ keeps CR LF.
  typed.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
  recipe_shown(typed.toStdString());
}

void ServingsBar::servings_typed() {
  // With no known base a number cannot scale anything yet, so it waits for servings_done(); an
  // emptied field is shown at once.
  if (base_ || servings_->text().isEmpty()) show_lines();
}

void ServingsBar::servings_done() {
  // asking_ stops a second box when the open dialog takes the focus and editing finishes again.
  if (base_ || asking_ || !typed_servings()) return;
  asking_ = true;
  const std::string answer =
      runtime::dialogs().input_box(tr(kBasePrompt).toStdString(), tr(kServingsName).toStdString());
  asking_ = false;
  base_ = servings_of(QString::fromStdString(answer));
  // Cancel or an unusable answer drops the typed number. The lines need no redraw, since without a
  // base the factor was 1 all along.
  if (!base_) {
    const QSignalBlocker quiet(servings_);
    servings_->clear();
    return;
  }
  show_lines();
}

void ServingsBar::show_stored() {
  if (!scaled_) return;
  show_memo_text(memo_, stored_shown_);
  scaled_ = false;
  note_->clear();
  memo_->setAccessibleDescription(QString());
}

void ServingsBar::show_lines() {
  if (editing_) return;
  const std::optional<double> target = typed_servings();
  // 6 typed for a recipe written for 4 gives 1.5. If either number is missing the factor is 1, so
  // units can still be converted alone.
  const double factor = (target && base_) ? *target / *base_ : 1;
  const UnitSystem system = units();
  if (factor == 1 && system == UnitSystem::as_written) return show_stored();

  // Once scaled, the box no longer holds the original, so it is saved only on the first change.
  if (!scaled_) stored_shown_ = memo_->toPlainText();  // still the stored text
  const std::vector<ingredients::ShownLine> lines =
      ingredients::scale_text(stored_, factor, system);
  QString text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i) text += QLatin1Char('\n');
    text += lines[i].changed ? local_amount(QString::fromStdString(lines[i].text))
                             : QString::fromStdString(lines[i].text);
  }
  show_memo_text(memo_, text);
  // the lines that were not scaled, quietly
  QTextDocument* doc = memo_->document();
  QTextBlock block = doc->begin();
  // Each newline in the joined text starts a block, so line i and block i go together.
  for (std::size_t i = 0; i < lines.size() && block.isValid(); ++i, block = block.next()) {
    if (!lines[i].unreadable) continue;
    QTextCursor c(block);
    c.select(QTextCursor::BlockUnderCursor);
    QTextCharFormat f;
    f.setForeground(kQuiet);
    f.setToolTip(tr("Not scaled: this line could not be read"));
    c.mergeCharFormat(f);
  }
  // Done after the colouring, which is itself an undoable edit; otherwise undo could step back
  // through the bar's own changes.
  doc->clearUndoRedoStacks();
  doc->setModified(false);
  scaled_ = true;

  QString note;
  // A factor other than 1 means base_ has a value, so it can be read here.
  if (factor != 1) note = tr("scaled from %1").arg(servings_text(*base_));
  if (system != UnitSystem::as_written) {
    if (!note.isEmpty()) note += QStringLiteral(", ");
    note += system == UnitSystem::metric ? tr("metric") : tr("US units");
  }
  note_->setText(note);
  memo_->setAccessibleDescription(tr("Ingredients %1").arg(note));
}

QString ServingsBar::printed_ingredients(const QString& shown) const {
  // For 8 servings in metric the heading is "for 8 servings, in metric units", on a line of its
  // own above the text.
  if (!scaled_) return shown;
  const std::optional<double> target = typed_servings();
  QString line;
  if (target && base_ && *target != *base_)
    line = tr("for %1 servings").arg(servings_text(*target));
  if (units() != UnitSystem::as_written) {
    if (!line.isEmpty()) line += QStringLiteral(", ");
    line += units() == UnitSystem::metric ? tr("in metric units") : tr("in US units");
  }
  return line + QLatin1Char('\n') + shown;
}

}  // namespace savorin
