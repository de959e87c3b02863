/*
 * Asks for the day, meal and servings with which a recipe is to be planned. The constructor builds
 * the form and presets the offered day, dinner and the recipe's own servings; the accessors turn
 * the fields back into plan values for the caller. The category and name are only shown, so the
 * caller has to keep them for the entry it stores.
 */
#include "ui/main/plan_add_dialog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

namespace savorin {

PlanAddDialog::PlanAddDialog(const std::string& category, const std::string& name,
                             const std::string& day, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("planAddDialog"));
  setWindowTitle(tr("Add to Plan"));
  auto* form = new QFormLayout(this);
  auto* what = new QLabel(QString::fromStdString(name) + QStringLiteral(" (") +
                              QString::fromStdString(category) + QStringLiteral(")"),
                          this);
  what->setObjectName(QStringLiteral("planRecipe"));
  form->addRow(what);

  day_ = new QDateEdit(QDate::fromString(QString::fromStdString(day), Qt::ISODate), this);
  day_->setObjectName(QStringLiteral("planDay"));
  day_->setCalendarPopup(true);
  day_->setDisplayFormat(QStringLiteral("ddd d MMM yyyy"));
  day_->setAccessibleName(tr("Day"));
  form->addRow(tr("&Day:"), day_);

  meal_ = new QComboBox(this);
  meal_->setObjectName(QStringLiteral("planMeal"));
  meal_->setAccessibleName(tr("Meal"));
  // Items are added in the order of the enum's values, so an item's index is its plan::Meal;
  // meal() casts it back and relies on this order.
  for (int m = 0; m < plan::kMealCount; ++m) {
    meal_->addItem(
        QCoreApplication::translate("savorin::plan", plan::meal_name(static_cast<plan::Meal>(m))));
  }
  meal_->setCurrentIndex(static_cast<int>(plan::Meal::kDinner));
  form->addRow(tr("&Meal:"), meal_);

  servings_ = new QDoubleSpinBox(this);
  servings_->setObjectName(QStringLiteral("planServings"));
  servings_->setAccessibleName(tr("Servings"));
  servings_->setDecimals(1);
  servings_->setRange(0, 1000);
  servings_->setSingleStep(1);
  // Qt shows this text in place of the number at the minimum, so 0 reads as the recipe's own
  // amount and servings() returns none for it. With one decimal the smallest real choice is 0.1.
  servings_->setSpecialValueText(tr("As the recipe makes"));
  servings_->setValue(0);
  form->addRow(tr("&Servings:"), servings_);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText(tr("Add"));
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("planAdd"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  form->addRow(buttons);
}

// Gives YYYY-MM-DD whatever the display format, the same form the constructor parses.
std::string PlanAddDialog::day() const {
  return day_->date().toString(Qt::ISODate).toStdString();
}

plan::Meal PlanAddDialog::meal() const {
  return static_cast<plan::Meal>(meal_->currentIndex());
}

std::optional<double> PlanAddDialog::servings() const {
  if (servings_->value() <= 0) return std::nullopt;
  return servings_->value();
}

}  // namespace savorin
