/*
 * Marks the searched words in a field without touching its text. highlight_words() hangs a
 * FieldMarks object on the field the first time there are words, and later calls find it again and
 * hand it the new list. One-line fields get see-through boxes painted over them by LineMarks,
 * multi-line ones get extra selections, and both recompute their marks when the text changes.
 * find_ranges() supplies the positions for either kind, turning the search code's UTF-8 byte
 * ranges into QString positions.
 */
#include "ui/main/find_highlight.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextCursor>

#include "store/search/text_fold.h"

namespace savorin {

namespace {

// Light yellow: behind the text in multi-line fields, laid over it (so
// see-through) in one-line fields.
const QColor kBehind(0xFF, 0xEC, 0x80);
const QColor kOver(0xFF, 0xD8, 0x00, 0x70);

// A one-line field's marks, drawn over it once it has painted itself. No
// widget of its own, so that screen readers see the field as it is.
class LineMarks : public QObject {
 public:
  explicit LineMarks(QLineEdit* edit) : QObject(edit), edit_(edit) {
    edit->installEventFilter(this);
    // Repaints the whole field, as an edit can add, move or remove marks far from the cursor.
    connect(edit, &QLineEdit::textChanged, edit, qOverload<>(&QWidget::update));
  }

  void set_words(const std::vector<std::string>& words) {
    words_ = words;
    edit_->update();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // sendEvent() below brings the same paint event back through this filter. painting_ lets that
    // inner one pass to the field; without it the filter would call itself without end.
    if (watched != edit_ || event->type() != QEvent::Paint || painting_ || words_.empty())
      return false;
    painting_ = true;
    QCoreApplication::sendEvent(edit_, event);  // the field paints itself first
    painting_ = false;
    paint();
    // The field has already painted itself, so the outer event stops here; passing it on would
    // paint over the marks.
    return true;
  }

 private:
  void paint() {
    const QString text = edit_->text();
    const auto ranges = find_ranges(text, words_);
    if (ranges.empty()) return;
    // Where QLineEdit lays out its text: the contents rectangle less the
    // text margins, two pixels in from the left, one line high in the middle.
    QStyleOptionFrame frame;
    frame.initFrom(edit_);
    frame.rect = edit_->rect();
    frame.lineWidth = edit_->hasFrame()
                          ? edit_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, edit_)
                          : 0;
    QRect r = edit_->style()->subElementRect(QStyle::SE_LineEditContents, &frame, edit_);
    r = r.marginsRemoved(edit_->textMargins());
    const QFontMetrics fm = edit_->fontMetrics();
    const int x0 = r.x() + 2;
    const int y = r.y() + (r.height() - fm.height() + 1) / 2;
    QPainter p(edit_);
    // Keeps the marks of long text off the frame and out of the margin reserved by
    // setTextMargins().
    p.setClipRect(r);
    for (const auto& [begin, end] : ranges) {
      // Each edge is the width of all the text before it: a match from 3 to 5 begins after the
      // first three characters and ends after the first five.
      const int left = x0 + fm.horizontalAdvance(text.left(begin));
      const int right = x0 + fm.horizontalAdvance(text.left(end));
      p.fillRect(QRect(left, y, right - left, fm.height()), kOver);
    }
  }

  QLineEdit* edit_;
  std::vector<std::string> words_;
  bool painting_ = false;
};

// The marks of one field, kept as its child.
class FieldMarks : public QObject {
 public:
  explicit FieldMarks(QWidget* field) : QObject(field), field_(field) {
    setObjectName(QStringLiteral("FindMarks"));
    if (auto* edit = qobject_cast<QLineEdit*>(field)) {
      line_ = new LineMarks(edit);
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(field)) {
      connect(memo, &QPlainTextEdit::textChanged, this, [this] { mark_memo(); });
    }
  }

  void set_words(const std::vector<std::string>& words) {
    words_ = words;
    if (line_) {
      line_->set_words(words);
    } else {
      mark_memo();
    }
  }
  const std::vector<std::string>& words() const { return words_; }

 private:
  // Extra selections are display only, so neither the document nor its undo history changes. Each
  // call replaces the whole set, and with no words the empty list clears it.
  void mark_memo() {
    auto* memo = qobject_cast<QPlainTextEdit*>(field_);
    if (!memo) return;
    QList<QTextEdit::ExtraSelection> marks;
    if (!words_.empty()) {
      for (const auto& [begin, end] : find_ranges(memo->toPlainText(), words_)) {
        QTextEdit::ExtraSelection mark;
        mark.cursor = QTextCursor(memo->document());
        // Positions in toPlainText() serve as document positions, since a line break counts as one
        // character in both.
        mark.cursor.setPosition(begin);
        mark.cursor.setPosition(end, QTextCursor::KeepAnchor);
        mark.format.setBackground(kBehind);
        marks.push_back(mark);
      }
    }
    memo->setExtraSelections(marks);
  }

  QWidget* field_;
  LineMarks* line_ = nullptr;
  std::vector<std::string> words_;
};

// FieldMarks declares no Q_OBJECT, so findChild() cannot tell it from another QObject by type. The
// object name does that, and must stay the same here and in the constructor.
FieldMarks* marks_of(const QWidget* field) {
  return field->findChild<FieldMarks*>(QStringLiteral("FindMarks"), Qt::FindDirectChildrenOnly);
}

}  // namespace

std::vector<std::pair<int, int>> find_ranges(const QString& text,
                                             const std::vector<std::string>& words) {
  std::vector<std::pair<int, int>> out;
  if (words.empty()) return out;
  const QByteArray utf8 = text.toUtf8();
  const std::string_view bytes(utf8.constData(), static_cast<std::size_t>(utf8.size()));
  const auto ranges = search::highlight_ranges(bytes, words);
  // Byte offsets to UTF-16 positions, walking the bytes once.
  std::size_t byte = 0;
  int unit = 0;
  // Moves forward only, so the ranges must come in ascending order without overlap. Continuation
  // bytes add nothing, a lead byte adds one unit, and the lead of a four-byte sequence adds two,
  // for its surrogate pair. In "crème" the è takes two bytes, so byte range 0 to 6 becomes 0 to 5.
  auto advance_to = [&](std::size_t target) {
    for (; byte < target; ++byte) {
      const auto b = static_cast<unsigned char>(bytes[byte]);
      if ((b & 0xC0) != 0x80) unit += b >= 0xF0 ? 2 : 1;
    }
    return unit;
  };
  for (const search::TextRange& r : ranges) {
    const int begin = advance_to(r.begin);
    const int end = advance_to(r.end);
    out.emplace_back(begin, end);
  }
  return out;
}

void highlight_words(QWidget* field, const std::vector<std::string>& words) {
  FieldMarks* marks = marks_of(field);
  if (!marks) {
    // A field that never had marks gets no object just to hold an empty list.
    if (words.empty()) return;
    marks = new FieldMarks(field);
  }
  marks->set_words(words);
}

// Computed afresh from the field's present text and the words last set, not read back from what
// was painted. A field without marks, or of another kind, gives an empty list.
std::vector<std::pair<int, int>> highlighted(const QWidget* field) {
  const FieldMarks* marks = marks_of(field);
  if (!marks) return {};
  QString text;
  if (auto* edit = qobject_cast<const QLineEdit*>(field)) text = edit->text();
  if (auto* memo = qobject_cast<const QPlainTextEdit*>(field)) text = memo->toPlainText();
  return find_ranges(text, marks->words());
}

}  // namespace savorin
