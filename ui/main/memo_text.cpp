#include "ui/main/memo_text.h"

#include <QPlainTextEdit>
#include <QString>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace savorin {

void keep_shaped_text(QPlainTextEdit* memo) {
  QTextDocument* doc = memo->document();
  // contentsChange comes before the layout hears of the change, so the
  // changed paragraphs keep their glyphs from their first layout on.
  QObject::connect(doc, &QTextDocument::contentsChange, memo, [doc](int from, int, int added) {
    for (QTextBlock b = doc->findBlock(from); b.isValid() && b.position() <= from + added;
         b = b.next())
      b.layout()->setCacheEnabled(true);
  });
}

void show_memo_text(QPlainTextEdit* memo, const QString& text) {
  QTextDocument* doc = memo->document();
  // The plain-text layout measures a single changed paragraph and then lays
  // it out again; a change in the number of paragraphs makes it drop the old
  // layout instead, and the new text is laid out once, when it is needed.
  if (doc->blockCount() == 1 && !text.contains(QLatin1Char('\n')))
    doc->setPlainText(QStringLiteral("\n"));
  // The document's own setPlainText leaves nothing to undo; the widget's
  // would also select all the text, which lays it out once more.
  doc->setPlainText(text);
  doc->setModified(false);
  memo->moveCursor(QTextCursor::Start);
}

}  // namespace savorin
