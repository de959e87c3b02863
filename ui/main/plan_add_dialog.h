#pragma once

// "Add to Plan": the day, meal and servings for a recipe chosen in the tree.

#include <QDialog>
#include <optional>
#include <string>

#include "store/plan/plan_store.h"

class QComboBox;
class QDateEdit;
class QDoubleSpinBox;

namespace savorin {

class PlanAddDialog : public QDialog {
  Q_OBJECT

 public:
  // `day` (YYYY-MM-DD) is offered first.
  PlanAddDialog(const std::string& category, const std::string& name, const std::string& day,
                QWidget* parent);
  // Meaningful after exec() returned Accepted.
  std::string day() const;
  plan::Meal meal() const;
  // None: as many as the recipe makes.
  std::optional<double> servings() const;

  QDateEdit* day_field() const { return day_; }
  QComboBox* meal_field() const { return meal_; }
  QDoubleSpinBox* servings_field() const { return servings_; }

 private:
  QDateEdit* day_;
  QComboBox* meal_;
  QDoubleSpinBox* servings_;
};

}  // namespace savorin
