#pragma once

// Text shown in the main window's memos (QPlainTextEdit): a recipe's
// ingredients and instructions, often one long paragraph, laid out once
// instead of two or three times.

class QPlainTextEdit;
class QString;

namespace savorin {

// Makes each of the memo's paragraphs keep its shaped glyphs once laid out,
// so that moving the cursor and painting do not shape the text again. Call
// once, when the memo is made; it holds for the memo's document from then on.
void keep_shaped_text(QPlainTextEdit* memo);

// What memo->setPlainText(text) does for the user: the text shown from its
// start, the cursor before its first character, nothing to undo, not
// modified, textChanged emitted. setPlainText lays out a one-paragraph text
// that replaces another twice; this lays it out once.
void show_memo_text(QPlainTextEdit* memo, const QString& text);

}  // namespace savorin
