// A memo's text put in by show_memo_text, against the same memo given it by
// QPlainTextEdit::setPlainText: same text, cursor, scrolling, undo state and
// pixels, whatever the memo held and however the user had moved in it.

#include "ui/main/memo_text.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <string>

#include "tests/ui/qt_test_env.h"

namespace savorin {
namespace {

// Joins numbered phrases with the separator and adds none at the end: words(2) gives "Simmer0
// gently, stir Simmer1 gently, stir". With the default space the result is one long paragraph that
// has to wrap; with a line feed each phrase becomes its own block.
QString words(int count, const QString& separator = QStringLiteral(" ")) {
  QStringList out;
  for (int i = 0; i < count; ++i) out << QStringLiteral("Simmer%1 gently, stir").arg(i);
  return out.join(separator);
}

// Both sides of a comparison are built here with the same size and a scroll bar that is always on,
// so their text wraps at the same width and their pixels can be compared. The shaped flag is the
// one difference between them.
struct Memo {
  explicit Memo(bool shaped) {
    edit.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit.resize(320, 140);
    if (shaped) keep_shaped_text(&edit);
    edit.show();
  }
  QPlainTextEdit edit;
};

struct State {
  std::string text;
  // first_shown is the text position under the viewport's top left corner, so a view that shows
  // other text is caught even when the scroll bar values agree.
  int position, anchor, scroll, first_shown;
  bool undo, redo, modified;
  QImage pixels;
};

// Pending events are handled first, so that layout, scrolling and painting still queued by the
// last change are in the values read below.
State state_of(QPlainTextEdit& e) {
  QApplication::processEvents();
  return {e.toPlainText().toStdString(),
          e.textCursor().position(),
          e.textCursor().anchor(),
          e.verticalScrollBar()->value(),
          e.cursorForPosition(QPoint(2, 2)).position(),
          e.document()->isUndoAvailable(),
          e.document()->isRedoAvailable(),
          e.document()->isModified(),
          e.grab().toImage()};
}

TEST(MemoText, ShowsTextAsSetPlainTextDoesWhateverCameBefore) {
  const QString one = words(120);
  const QString other = words(90) + QStringLiteral(" and then some");
  const QString lines = words(40, QStringLiteral("\n"));
  // The doubled line feed leaves an empty block between the two long paragraphs.
  const QString paragraphs = words(60) + QStringLiteral("\n\n") + words(70);
  struct Case {
    const char* name;
    QString before, after;
  } cases[] = {
      {"one paragraph after another", one, other},
      {"the same paragraph again", one, one},
      {"lines after a paragraph", one, lines},
      {"a paragraph after lines", lines, one},
      {"paragraphs after paragraphs", paragraphs, lines},
      {"empty after a paragraph", one, QString()},
      {"a paragraph after empty", QString(), one},
      {"a short line after a paragraph", one, QStringLiteral("Salt")},
  };
  // What the user may have done to the text shown before.
  const std::function<void(QPlainTextEdit&)> moves[] = {
      [](QPlainTextEdit&) {},
      [](QPlainTextEdit& e) {  // scrolled to the end and selected there
        e.verticalScrollBar()->setValue(e.verticalScrollBar()->maximum());
        QTextCursor c = e.textCursor();
        c.movePosition(QTextCursor::End);
        // The anchor stays at the end while the position moves back a word, so the two differ and
        // a selection is left for the next text to clear. With empty text both stay at 0.
        c.movePosition(QTextCursor::PreviousWord, QTextCursor::KeepAnchor);
        e.setTextCursor(c);
      },
      [](QPlainTextEdit& e) {  // typed at the end, leaving something to undo
        e.moveCursor(QTextCursor::End);
        QTest::keyClicks(&e, QStringLiteral(" pepper"));
      },
  };
  for (const Case& c : cases) {
    for (std::size_t m = 0; m < std::size(moves); ++m) {
      SCOPED_TRACE(testing::Message() << c.name << ", move " << m);
      // A fresh pair for each of the 8 cases and 3 moves, 24 in all, so no undo history or
      // scrolling carries over from one to the next.
      Memo plain(false), ours(true);
      plain.edit.setPlainText(c.before);
      show_memo_text(&ours.edit, c.before);
      for (Memo* memo : {&plain, &ours}) {
        QApplication::processEvents();
        moves[m](memo->edit);
      }
      // The spy is attached after the first text and the user's move, so it counts signals of the
      // second text alone.
      QSignalSpy changed(&ours.edit, &QPlainTextEdit::textChanged);
      plain.edit.setPlainText(c.after);
      show_memo_text(&ours.edit, c.after);
      // One signal is enough; the number may differ from what setPlainText sends.
      EXPECT_GE(changed.count(), 1);

      const State want = state_of(plain.edit), got = state_of(ours.edit);
      EXPECT_EQ(got.text, want.text);
      EXPECT_EQ(got.position, want.position);
      EXPECT_EQ(got.anchor, want.anchor);
      EXPECT_EQ(got.scroll, want.scroll);
      EXPECT_EQ(got.first_shown, want.first_shown);
      EXPECT_EQ(got.undo, want.undo);
      EXPECT_EQ(got.redo, want.redo);
      EXPECT_EQ(got.modified, want.modified);
      EXPECT_TRUE(got.pixels == want.pixels);

      // Typing afterwards goes where it went, and looks the same.
      for (Memo* memo : {&plain, &ours}) {
        memo->edit.moveCursor(QTextCursor::End);
        QTest::keyClicks(&memo->edit, QStringLiteral(" Serve hot."));
      }
      const State typed_want = state_of(plain.edit), typed_got = state_of(ours.edit);
      EXPECT_EQ(typed_got.text, typed_want.text);
      EXPECT_EQ(typed_got.scroll, typed_want.scroll);
      EXPECT_TRUE(typed_got.pixels == typed_want.pixels);
    }
  }
}

}  // namespace
}  // namespace savorin
