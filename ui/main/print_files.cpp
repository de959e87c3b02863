/*
 * Lays out the four recipe fields as labelled lines, writes them as UTF-8 to print.txt, then
 * escapes the same lines into a fixed HTML frame for print.htm. write_print_files drives that
 * sequence, and the small file helpers turn a QFile error into an exception. The writer does not
 * call check_print_fields, so a caller that skips the check gets files with empty sections.
 */
#include "ui/main/print_files.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

namespace savorin {

namespace {

constexpr char kLineEnd[] = "\r\n";

// Reads errorString() at once, so call it straight after the failing operation, before another
// call on the file can change the error.
[[noreturn]] void fail(const QString& what, const QFile& file) {
  throw std::runtime_error(
      QStringLiteral("%1 %2: %3")
          .arg(what, QDir::toNativeSeparators(file.fileName()), file.errorString())
          .toStdString());
}

// A field's own breaks, whichever form the text box holds, each end a line.
QStringList field_lines(const QString& text) {
  QString unified = text;
  // CR LF has to go first: if lone CRs were replaced before it, "a\r\nb" would become "a\n\nb" and
  // gain a blank line.
  unified.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  unified.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  // An empty field still gives one empty line.
  return unified.split(QLatin1Char('\n'));
}

void write_lines(QFile& file, const QStringList& lines) {
  for (const QString& line : lines) {
    const QByteArray bytes = line.toUtf8() + kLineEnd;
    // The count is of UTF-8 bytes, not characters, and a short write counts as a failure.
    if (file.write(bytes) != bytes.size()) fail(QStringLiteral("Could not write"), file);
  }
}

void open_for_output(QFile& file) {
  // Opened without QIODevice::Text, as the CR LF is written explicitly and must not be translated
  // again.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    fail(QStringLiteral("Could not create"), file);
  }
}

void close_output(QFile& file) {
  // Writes are buffered, so a full disk may show only here; close() itself returns nothing to
  // test.
  if (!file.flush()) fail(QStringLiteral("Could not write"), file);
  file.close();
  if (file.error() != QFileDevice::NoError) fail(QStringLiteral("Could not write"), file);
}

}  // namespace

PrintCheck check_print_fields(const PrintFields& fields) {
  // Tests the untrimmed name, so a name of spaces alone passes here and ends as kNothingToPrint
  // below.
  if (fields.name.isEmpty()) return PrintCheck::kNoRecipe;
  if (trim_spaces(fields.name).isEmpty() || trim_spaces(fields.ingredients).isEmpty() ||
      trim_spaces(fields.instructions).isEmpty()) {
    return PrintCheck::kNothingToPrint;
  }
  return PrintCheck::kReady;
}

QString trim_spaces(const QString& text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && text[begin] == QLatin1Char(' ')) ++begin;
  while (end > begin && text[end - 1] == QLatin1Char(' ')) --end;
  // For "  ab " begin stops at 2 and end at 4, giving "ab"; for spaces alone the two meet and the
  // result is empty.
  return text.mid(begin, end - begin);
}

// Single-line fields give ten lines: five through the first heading, one of ingredients, two
// blanks and a heading, then one of instructions.
QStringList print_text_lines(const PrintFields& fields) {
  QStringList lines;
  lines << QStringLiteral("Name: ") + trim_spaces(fields.name) << QString()
        << QStringLiteral("Author: ") + trim_spaces(fields.author) << QString()
        << QStringLiteral("Ingredints:");
  lines << field_lines(trim_spaces(fields.ingredients));
  lines << QString() << QString() << QStringLiteral("Instructions:");
  lines << field_lines(trim_spaces(fields.instructions));
  return lines;
}

QStringList split_text_lines(const QString& text) {
  QStringList lines;
  qsizetype start = 0;
  const qsizetype size = text.size();
  for (qsizetype i = 0; i < size; ++i) {
    // For "a\r\nb\r\n" this yields "a" and "b": the LF after each CR is skipped, and start ends at
    // size, so no tail is added. A lone LF stays inside its line.
    if (text[i] != QLatin1Char('\r')) continue;
    lines << text.mid(start, i - start);
    if (i + 1 < size && text[i + 1] == QLatin1Char('\n')) ++i;
    start = i + 1;
  }
  if (start < size) lines << text.mid(start);
  return lines;
}

QString html_escape(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (const QChar c : text) {
    // One pass over the source keeps the "&" of an entity just written from being escaped again.
    // Quotes pass unchanged, so the result suits element text, not attribute values.
    if (c == QLatin1Char('&')) {
      out += QStringLiteral("&amp;");
    } else if (c == QLatin1Char('<')) {
      out += QStringLiteral("&lt;");
    } else if (c == QLatin1Char('>')) {
      out += QStringLiteral("&gt;");
    } else {
      out += c;
    }
  }
  return out;
}

QStringList print_page_lines(const QStringList& text_lines, const QString& web_site_address) {
  QStringList lines;
  lines << QStringLiteral("<HTML>") << QStringLiteral("<HEAD>")
        << QStringLiteral("    <TITLE>This Recipe by Savorin</TITLE>") << QStringLiteral("</HEAD>")
        << QStringLiteral("<BODY><FONT SIZE=\"3\" FACE=\"Arial\">")
        << QStringLiteral("<U>Printed from This Recipe by <B>Savorin (") +
               html_escape(web_site_address) + QStringLiteral(")</B></U><br><br><B>");
  for (const QString& line : text_lines) lines << html_escape(line) + QStringLiteral("<br>");
  lines << QStringLiteral("</B></FONT></BODY>") << QStringLiteral("</HTML>");
  return lines;
}

QString print_text_path(const QString& folder) {
  return QDir(folder).filePath(QStringLiteral("print.txt"));
}

QString print_page_path(const QString& folder) {
  return QDir(folder).filePath(QStringLiteral("print.htm"));
}

void write_print_files(const QString& folder, const PrintFields& fields,
                       const QString& web_site_address) {
  QFile text(print_text_path(folder));
  open_for_output(text);
  write_lines(text, print_text_lines(fields));
  close_output(text);

  QFile page(print_page_path(folder));
  // print.htm is emptied before print.txt is read back, so a failed read leaves an empty page
  // behind.
  open_for_output(page);
  // The page is built from what print.txt holds, as read back from the disk.
  if (!text.open(QIODevice::ReadOnly)) fail(QStringLiteral("Could not read"), text);
  const QByteArray bytes = text.readAll();
  // readAll() returns whatever it got, even on failure, so only error() tells a failed read from a
  // short file.
  if (text.error() != QFileDevice::NoError) fail(QStringLiteral("Could not read"), text);
  const QStringList page_lines =
      print_page_lines(split_text_lines(QString::fromUtf8(bytes)), web_site_address);
  write_lines(page, page_lines);
  close_output(page);
  text.close();
}

QString print_preview_title(const QString& name) {
  return QStringLiteral("Print [ ") + trim_spaces(name) + QStringLiteral(" ] Recipe");
}

}  // namespace savorin
