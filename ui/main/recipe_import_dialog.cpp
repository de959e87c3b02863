/*
 * Asks for one source of recipes, typed or picked from the file system, and hands it back as
 * trimmed text. Both pickers just write into the line edit, so its textChanged signal is the one
 * place that switches the import button on or off. Nothing here reads the source or tests whether
 * it exists; the caller gets the text after the dialog is accepted.
 */
#include "ui/main/recipe_import_dialog.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace savorin {

RecipeImportDialog::RecipeImportDialog(const QString& category, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("recipeImportDialog"));
  setWindowTitle(tr("Import Recipes"));
  auto* text = new QLabel(tr("Add the recipes of a MealMaster file, a saved recipe page, a JSON "
                             "file, another recipe program's export (Paprika, Mealie, Tandoor, "
                             "Nextcloud Cookbook, Cooklang, MasterCook, Gourmet, RecipeML, "
                             "RezKonv), a folder or zip archive of them, or a web page to the "
                             "category \"%1\".")
                              .arg(category),
                          this);
  text->setWordWrap(true);
  auto* label = new QLabel(tr("&File or web address:"), this);
  source_ = new QLineEdit(this);
  source_->setObjectName(QStringLiteral("importSource"));
  source_->setAccessibleName(tr("File or web address"));
  source_->setMinimumWidth(360);
  label->setBuddy(source_);
  auto* browse = new QPushButton(tr("&Browse..."), this);
  browse->setObjectName(QStringLiteral("importBrowse"));
  browse->setAccessibleName(tr("Browse for a recipe file"));
  // Push buttons in a dialog are auto-default, so a focused one would take Enter for itself.
  // Turned off here and for the folder button, Enter stays with the import button.
  browse->setAutoDefault(false);
  auto* folder = new QPushButton(tr("F&older..."), this);
  folder->setObjectName(QStringLiteral("importBrowseFolder"));
  folder->setAccessibleName(tr("Browse for a folder of recipe files"));
  folder->setAutoDefault(false);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
  import_ = buttons->addButton(tr("&Import"), QDialogButtonBox::AcceptRole);
  import_->setObjectName(QStringLiteral("importStart"));
  import_->setAccessibleName(tr("Import the recipes"));
  import_->setDefault(true);
  // The field starts empty and textChanged has not fired yet, so the button must be switched off
  // by hand.
  import_->setEnabled(false);

  auto* row = new QHBoxLayout;
  row->addWidget(source_, 1);
  row->addWidget(browse);
  row->addWidget(folder);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text);
  layout->addWidget(label);
  layout->addLayout(row);
  layout->addWidget(buttons);

  // Judged on the trimmed text, as source() returns it: three blanks leave the button off, "
  // a.mmf" turns it on.
  connect(source_, &QLineEdit::textChanged, this,
          [this](const QString& t) { import_->setEnabled(!t.trimmed().isEmpty()); });
  connect(browse, &QPushButton::clicked, this, &RecipeImportDialog::browse);
  connect(folder, &QPushButton::clicked, this, [this] {
    const QString dir = QFileDialog::getExistingDirectory(
        this, tr("Choose a Folder of Recipe Files"), QDir::homePath());
    // A cancelled picker returns an empty string; what was typed before is then kept.
    if (!dir.isEmpty()) source_->setText(dir);
  });
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Trimmed so that blanks pasted around a path or address do not become part of it.
QString RecipeImportDialog::source() const {
  return source_->text().trimmed();
}

void RecipeImportDialog::browse() {
  const QString file = QFileDialog::getOpenFileName(
      this, tr("Choose a Recipe File"), QDir::homePath(),
      tr("Recipe files (*.mmf *.mm *.txt *.html *.htm *.json *.zip *.paprikarecipes "
         "*.paprikarecipe *.cook *.mxp *.mx2 *.grmt *.xml *.rk);;All files (*)"));
  if (!file.isEmpty()) source_->setText(file);
}

}  // namespace savorin
