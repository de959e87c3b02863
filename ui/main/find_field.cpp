#include "ui/main/find_field.h"

#include <QKeyEvent>
#include <QLabel>
#include <QShortcut>

#include "ui/main/language.h"
#include "ui/main/runtime.h"

namespace savorin {

namespace {
constexpr int kCountGap = 4;  // pixels between the count and the field's right edge
}

FindField::FindField(QWidget* parent) : QLineEdit(parent) {
  setObjectName(QStringLiteral("Find"));
  setPlaceholderText(tr(kHint));
  setAccessibleName(tr(kHint));
  // As the recipe fields: black on white.
  QPalette pal = palette();
  pal.setColor(QPalette::Base, Qt::white);
  pal.setColor(QPalette::Text, Qt::black);
  setPalette(pal);

  count_ = new QLabel(this);
  count_->setObjectName(QStringLiteral("FindCount"));
  // The count itself reaches a screen reader as the field's description.
  count_->setAccessibleName(tr("Recipes found"));
  count_->setAttribute(Qt::WA_TransparentForMouseEvents);
  // Grey and a little smaller than what is typed, readable on white.
  QPalette count_pal = count_->palette();
  count_pal.setColor(QPalette::WindowText, QColor(0x6D, 0x6D, 0x6D));
  count_->setPalette(count_pal);
  QFont count_font = font();
  count_font.setPointSizeF(count_font.pointSizeF() * 0.85);
  count_->setFont(count_font);
  count_->hide();
  // The typed text keeps its room: the count shrinks as the text grows.
  connect(this, &QLineEdit::textChanged, this, [this] { place_count(); });
}

QString FindField::count_text(std::size_t count) {
  if (count == 0) return tr("No recipes");
  if (count == 1) return tr("1 recipe");
  const QString pattern = tr("%1 recipes");
  // A translation groups the digits as its language does ("1.234" in German).
  if (language::numbers() != QLocale::c())
    return pattern.arg(language::numbers().toString(static_cast<qulonglong>(count)));
  QString digits = QString::number(count);
  for (int i = digits.size() - 3; i > 0; i -= 3) digits.insert(i, QLatin1Char(','));
  return pattern.arg(digits);
}

void FindField::set_count(std::size_t count) {
  QString digits = count_text(count);
  digits.truncate(digits.indexOf(QLatin1Char(' ')));
  show_note(count_text(count), count_text(count), count == 0 ? QStringLiteral("0") : digits);
}

void FindField::show_searching() {
  show_note(tr("Searching\u2026"), tr("Searching"), QStringLiteral("\u2026"));
}

void FindField::show_problem(const QString& why) {
  show_note(tr("Cannot search"), tr("Cannot search: %1").arg(why), QStringLiteral("!"));
}

void FindField::show_note(const QString& shown, const QString& told, const QString& brief) {
  setToolTip(shown == told ? QString() : told);
  if (!count_->isHidden() && full_ == shown && accessibleDescription() == told) return;
  full_ = shown;
  brief_ = brief;
  count_->setText(shown);
  count_->show();
  place_count();
  setAccessibleDescription(told);  // raises the change a screen reader speaks
}

void FindField::hide_count() {
  setToolTip(QString());
  if (count_->isHidden()) return;
  count_->hide();
  // Must follow hide(): place_count() clears the margin only for a hidden label.
  place_count();
  setAccessibleDescription(QString());
}

QString FindField::count_text() const {
  return count_->isHidden() ? QString() : full_;
}

void FindField::focus_on_find_key(QWidget* window) {
  // The window owns the shortcut, while the connection below ends with this field.
  auto* shortcut = new QShortcut(QKeySequence::Find, window);
  shortcut->setContext(Qt::WindowShortcut);
  connect(shortcut, &QShortcut::activated, this, [this] {
    setFocus(Qt::ShortcutFocusReason);
    selectAll();
  });
}

QSize FindField::sizeHint() const {
  return QSize(QLineEdit::sizeHint().width(), runtime::twips_to_pixels(kHeightTwips));
}

void FindField::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && !text().isEmpty()) {
    // clear() raises textChanged first, so listeners have seen the empty text by the time
    // escaped() comes. Escape in an empty field goes on to QLineEdit.
    clear();
    emit escaped();
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void FindField::resizeEvent(QResizeEvent* event) {
  QLineEdit::resizeEvent(event);
  place_count();
}

void FindField::place_count() {
  if (count_->isHidden()) {
    setTextMargins(0, 0, 0, 0);
    return;
  }
  // The full count while the typed text leaves room for it, else the brief one.
  const int typed = fontMetrics().horizontalAdvance(text()) + fontMetrics().averageCharWidth() * 2;
  const int full = QFontMetrics(count_->font()).horizontalAdvance(full_);
  count_->setText(typed + full + kCountGap * 2 <= width() ? full_ : brief_);
  const QSize hint = count_->sizeHint();
  count_->setGeometry(width() - hint.width() - kCountGap, (height() - hint.height()) / 2,
                      hint.width(), hint.height());
  // Typed text stops short of the count.
  setTextMargins(0, 0, hint.width() + kCountGap, 0);
}

}  // namespace savorin
