#pragma once

// Marking the typed words in the recipe fields: a light yellow behind every
// place the search's rules find a typed word (store/search/text_fold.h). One
// -line fields get see-through marks painted over them (a QLineEdit draws no
// formats); multi-line fields get extra selections.

#include <QString>
#include <QWidget>
#include <string>
#include <utility>
#include <vector>

namespace savorin {

// Where `words` are found in `text`, as [begin, end) positions in its UTF-16
// units (QString indexes).
std::vector<std::pair<int, int>> find_ranges(const QString& text,
                                             const std::vector<std::string>& words);

// Marks `words` in `field` (a QLineEdit or QPlainTextEdit) and keeps the
// marks right as its text changes or scrolls; no words remove them.
void highlight_words(QWidget* field, const std::vector<std::string>& words);

// The marks `field` shows now, as positions (for tests).
std::vector<std::pair<int, int>> highlighted(const QWidget* field);

}  // namespace savorin
