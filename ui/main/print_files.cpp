/*
 * Turns a recipe's fields into two print files in one folder, a plain text and an HTML page made
 * from it. The fields become text lines, which are written out, read back, split again, escaped
 * and wrapped into the page. check_print_fields() tells whether there is enough to print, but
 * write_print_files() does not call it, so that is up to the caller. A file that cannot be written
 * or read ends the run with a std::runtime_error.
 */
#include "ui/main/print_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <stdexcept>

#include "store/private_file.h"

namespace savorin {

namespace {

// The page's headings speak the user's language; the recipe's text stays as typed.
QString heading(const char* text) {
  // The context must match the one in the QT_TRANSLATE_NOOP marks, or no translation is found and
  // the English text comes back.
  return QCoreApplication::translate("savorin::print", text);
}

constexpr char kLineEnd[] = "\r\n";
// Four fields of a book hold far less.
constexpr std::size_t kMostPrintBytes = std::size_t{1} << 30;

// All three values go into one arg() call, so a percent sign in the path or the reason is not
// taken for a placeholder.
[[noreturn]] void fail(const QString& what, const QString& path, const std::string& why) {
  throw std::runtime_error(
      QStringLiteral("%1 %2: %3")
          .arg(what, QDir::toNativeSeparators(path), QString::fromStdString(why))
          .toStdString());
}

// A field's own breaks, whichever form the text box holds, each end a line.
QStringList field_lines(const QString& text) {
  QString unified = text;
  // Pairs go first: if each \r were replaced before them, "\r\n" would become "\n\n" and one break
  // would count as two.
  unified.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  unified.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return unified.split(QLatin1Char('\n'));
}

// The file, all of it at once: a print shows a recipe of a possibly
// protected book, so it is the user's alone, and never written through a
// link someone placed at its name.
void write_lines(const QString& path, const QStringList& lines) {
  QByteArray bytes;
  for (const QString& line : lines) bytes += line.toUtf8() + kLineEnd;
  std::string why;
  if (!write_private_file(QFile::encodeName(path).toStdString(), bytes.toStdString(), &why)) {
    fail(QStringLiteral("Could not create"), path, why);
  }
}

}  // namespace

PrintCheck check_print_fields(const PrintFields& fields) {
  // Only a completely empty name means no recipe; a name of spaces gives kNothingToPrint. The
  // author is not checked and may be blank.
  if (fields.name.isEmpty()) return PrintCheck::kNoRecipe;
  if (trim_spaces(fields.name).isEmpty() || trim_spaces(fields.ingredients).isEmpty() ||
      trim_spaces(fields.instructions).isEmpty()) {
    return PrintCheck::kNothingToPrint;
  }
  return PrintCheck::kReady;
}

// Strips plain spaces only, unlike QString::trimmed(), so tabs and line breaks at the ends stay.
QString trim_spaces(const QString& text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && text[begin] == QLatin1Char(' ')) ++begin;
  while (end > begin && text[end - 1] == QLatin1Char(' ')) --end;
  return text.mid(begin, end - begin);
}

QStringList print_text_lines(const PrintFields& fields) {
  QStringList lines;
  lines << heading(QT_TRANSLATE_NOOP("savorin::print", "Name: ")) + trim_spaces(fields.name)
        << QString()
        << heading(QT_TRANSLATE_NOOP("savorin::print", "Author: ")) + trim_spaces(fields.author)
        << QString() << heading(QT_TRANSLATE_NOOP("savorin::print", "Ingredints:"));
  lines << field_lines(trim_spaces(fields.ingredients));
  lines << QString() << QString() << heading(QT_TRANSLATE_NOOP("savorin::print", "Instructions:"));
  lines << field_lines(trim_spaces(fields.instructions));
  return lines;
}

// Takes apart what write_lines() joined: a \r ends a line and a \n right after it belongs to the
// same break, while a lone \n stays in the text. "a\r\n\r\nb\r\n" gives "a", "" and "b", with no
// empty line after the last break.
QStringList split_text_lines(const QString& text) {
  QStringList lines;
  qsizetype start = 0;
  const qsizetype size = text.size();
  for (qsizetype i = 0; i < size; ++i) {
    if (text[i] != QLatin1Char('\r')) continue;
    lines << text.mid(start, i - start);
    if (i + 1 < size && text[i + 1] == QLatin1Char('\n')) ++i;
    start = i + 1;
  }
  if (start < size) lines << text.mid(start);
  return lines;
}

// Works in one pass into a new string, so the ampersand of an inserted entity is not escaped
// again. Quotes are left alone, which suits text between tags but not attribute values.
QString html_escape(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (const QChar c : text) {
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
        << QStringLiteral("    <TITLE>") +
               heading(QT_TRANSLATE_NOOP("savorin::print", "This Recipe by Savorin")) +
               QStringLiteral("</TITLE>")
        << QStringLiteral("</HEAD>") << QStringLiteral("<BODY><FONT SIZE=\"3\" FACE=\"Arial\">")
        << QStringLiteral("<U>") +
               heading(QT_TRANSLATE_NOOP("savorin::print", "Printed from This Recipe by %1"))
                   .arg(QStringLiteral("<B>Savorin (") + html_escape(web_site_address) +
                        QStringLiteral(")</B>")) +
               QStringLiteral("</U><br><br><B>");
  // HTML shows a line end as a mere space, so each line needs a break of its own.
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
  const QString text = print_text_path(folder);
  write_lines(text, print_text_lines(fields));
  // The page is built from what print.txt holds, as read back from the disk.
  std::string why;
  // The text file must be written before this. If this read or the page's write fails, print.txt
  // is already the new one, with no page to match it.
  const auto bytes =
      read_private_file(QFile::encodeName(text).toStdString(), kMostPrintBytes, &why);
  if (!bytes) fail(QStringLiteral("Could not read"), text, why);
  write_lines(print_page_path(folder),
              print_page_lines(split_text_lines(QString::fromStdString(*bytes)), web_site_address));
}

QString print_preview_title(const QString& name) {
  return heading(QT_TRANSLATE_NOOP("savorin::print", "Print [ %1 ] Recipe")).arg(trim_spaces(name));
}

}  // namespace savorin
