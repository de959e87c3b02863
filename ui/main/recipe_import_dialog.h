#pragma once

// "Import Recipes": where the recipes for a category come from, typed (a
// file, a folder or a web address) or chosen with "Browse..." (a file) or
// "Folder..." (a folder).

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

namespace savorin {

class RecipeImportDialog : public QDialog {
  Q_OBJECT

 public:
  RecipeImportDialog(const QString& category, QWidget* parent);
  // The file or address given; meaningful after exec() returned Accepted.
  QString source() const;

 private:
  void browse();

  QLineEdit* source_;
  QPushButton* import_;
};

}  // namespace savorin
