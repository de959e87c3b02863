#pragma once

// The servings control above the Ingredients box: "Servings [4]" and a units
// choice (as written, metric, US). A recipe opens at its own servings with
// units as written, so the box shows the stored text exactly; a number typed
// (or another units choice) shows the lines scaled, the bar saying so, with
// the lines that could not be read, and so were not scaled, in grey. The
// stored text is never changed here: while the fields are being edited the
// box holds the stored text and the bar is off. When the recipe states no
// servings, the first number typed asks what it is written for.

#include <QString>
#include <QWidget>
#include <optional>
#include <string>

#include "store/ingredients/scaling.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace savorin {

class ServingsBar : public QWidget {
  Q_OBJECT

 public:
  static constexpr char kServingsName[] = QT_TR_NOOP("Servings");
  static constexpr char kUnitsName[] = QT_TR_NOOP("Units");
  static constexpr char kBasePrompt[] = QT_TR_NOOP("How many servings is this recipe written for?");

  // `memo` is the Ingredients box; it must outlive the bar.
  ServingsBar(QPlainTextEdit* memo, QWidget* parent);

  // The box was given `stored` (a recipe shown, emptied, restored): back to
  // its own servings, units as written.
  void recipe_shown(const std::string& stored);
  // The fields are unlocked for typing (true) or locked again (false); on
  // locking, what the box holds is taken as the stored text.
  void set_editing(bool editing);
  // Puts the bar's two fields in the tab order between `before` and `after`.
  void place_in_tab_order(QWidget* before, QWidget* after);

  // What a print of `shown` (the box's text) says: "for 8 servings" first
  // when the lines are scaled.
  QString printed_ingredients(const QString& shown) const;

  bool scaled() const { return scaled_; }
  std::optional<double> base() const { return base_; }
  QLineEdit* servings_field() const { return servings_; }
  QComboBox* units_box() const { return units_; }
  QLabel* note() const { return note_; }

 private:
  void servings_typed();
  void servings_done();
  void show_lines();
  void show_stored();
  std::optional<double> typed_servings() const;
  ingredients::UnitSystem units() const;

  QPlainTextEdit* memo_;
  QLineEdit* servings_ = nullptr;
  QComboBox* units_ = nullptr;
  QLabel* note_ = nullptr;
  std::string stored_;    // as the database holds it (CR LF)
  QString stored_shown_;  // as the box showed it, once scaled
  std::optional<double> own_;
  std::optional<double> base_;
  bool scaled_ = false;
  bool editing_ = false;
  bool asking_ = false;
};

}  // namespace savorin
