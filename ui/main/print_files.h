#pragma once

// The two files a print writes into the data folder: print.txt (the recipe as
// plain text) and print.htm (the page the preview shows), both in UTF-8 with
// CR LF line ends, overwritten on every print.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace savorin {

// The four recipe fields as shown at the moment of the print.
struct PrintFields {
  QString name;          // Text1
  QString author;        // Text2
  QString ingredients;   // Text3
  QString instructions;  // Text4
};

enum class PrintCheck {
  kNoRecipe,        // Text1 is empty: tell the user "Please Choose a Recipe"
  kNothingToPrint,  // trimmed Text1, Text3 or Text4 is empty: end silently
  kReady,
};

inline constexpr char kChooseRecipeMessage[] = "Please Choose a Recipe";

// The checks of the main window's print command, before anything is written.
PrintCheck check_print_fields(const PrintFields& fields);

// Space characters (code 32 only) removed at both ends; tabs and breaks stay.
QString trim_spaces(const QString& text);

// The lines of print.txt, without line ends. A field's own line breaks
// (CR LF, LF or CR) split it into several lines.
QStringList print_text_lines(const PrintFields& fields);

// Splits text read back from print.txt into lines: a line ends at CR LF or at
// a lone CR; the break is not part of the line. A final break opens no line.
QStringList split_text_lines(const QString& text);

// &, < and > as entities, so recipe text shows as typed in the page.
QString html_escape(const QString& text);

// The lines of print.htm built from the lines of print.txt.
QStringList print_page_lines(const QStringList& text_lines, const QString& web_site_address);

// print.txt and print.htm in `folder`.
QString print_text_path(const QString& folder);
QString print_page_path(const QString& folder);

// Writes print.txt, reads it back and writes print.htm from it, each file
// whole in one step, readable by the user alone, replacing a link at its
// name rather than writing through it. Throws std::runtime_error with a
// message naming the file when a file cannot be written or read.
void write_print_files(const QString& folder, const PrintFields& fields,
                       const QString& web_site_address);

// The preview window's own title for a recipe name: "Print [ name ] Recipe".
QString print_preview_title(const QString& name);

}  // namespace savorin
