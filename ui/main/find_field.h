#pragma once

// The find field above the tree: a one-line text field in the style of the
// recipe fields, with the hint "Find a recipe" and, inside it on the right,
// how many recipes the typed text found ("37 recipes", only "37" when the
// typed text needs the room). The count is also the
// field's accessible description, so a screen reader says it as it changes.
// Escape empties a field holding text. The field knows nothing of recipes:
// its owner searches on textChanged and reports back through set_count.

#include <QLineEdit>
#include <QString>
#include <cstddef>

class QLabel;

namespace savorin {

class FindField : public QLineEdit {
  Q_OBJECT

 public:
  // The field's height in twips: that of the one-line recipe fields.
  static constexpr int kHeightTwips = 285;
  static constexpr char kHint[] = QT_TR_NOOP("Find a recipe");

  explicit FindField(QWidget* parent = nullptr);

  // Shows "No recipes", "1 recipe", "37 recipes", "29,000 recipes".
  void set_count(std::size_t count);
  // Shows "Searching…" while the recipes are being read.
  void show_searching();
  // Shows "Cannot search", with `why` as its tooltip and description.
  void show_problem(const QString& why);
  // Hides the count (nothing is being searched).
  void hide_count();
  // The count as shown, empty when hidden.
  QString count_text() const;
  static QString count_text(std::size_t count);

  // Ctrl+F anywhere in `window` puts the focus here, its text selected.
  void focus_on_find_key(QWidget* window);

  QSize sizeHint() const override;

 signals:
  // Escape emptied the field.
  void escaped();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void place_count();
  // `brief` is shown in place of `shown` when the typed text needs the room.
  void show_note(const QString& shown, const QString& told, const QString& brief);

  QLabel* count_ = nullptr;
  QString full_, brief_;
};

}  // namespace savorin
