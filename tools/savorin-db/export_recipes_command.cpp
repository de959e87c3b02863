// export-recipes: the book, a category or one recipe in an open format:
// jsonld (one file), nextcloud (a folder of recipe folders) or pdf (a
// cookbook, where the tool is built with Qt).

#include <iostream>

#include "store/jet/database.h"
#include "store/recipe_io/open_export.h"
#include "tools/savorin-db/recipe_commands.h"
#ifdef SAVORIN_HAVE_PDF
#include "tools/savorin-db/pdf/pdf_module.h"
#endif

namespace savorin_db {

// Checks the arguments, opens the database for reading only, and hands it to one of two writers:
// the PDF module or the open-format exporter. Each returns the number of recipes it wrote, which
// picks the singular or plural of the closing message. Failures leave as exceptions, which main
// turns into an exit status.
int cmd_export_recipes(const Args& args) {
  if (args.positional.size() < 3 || args.positional.size() > 5) {
    throw UsageError{
        i18n("expected a database file, a format, where to write, and a category and a "
             "recipe name if wanted")};
  }
  const std::string& format = args.positional[1];
  const std::string& out = args.positional[2];
  // An empty string stands for an argument left out, so giving "" for the category or the name has
  // the same effect as not giving it.
  const std::string category = args.positional.size() > 3 ? args.positional[3] : "";
  const std::string name = args.positional.size() > 4 ? args.positional[4] : "";
  // Checked before the database is opened, so a mistyped format is a usage error even when the
  // file is missing or locked.
  if (format != "jsonld" && format != "nextcloud" && format != "pdf") {
    throw UsageError{i18n("the format is one of jsonld, nextcloud, pdf")};
  }
  auto db = jet::OpenDatabase(args.positional[0], false, true, connect_string(args));
  std::size_t written = 0;
  if (format == "pdf") {
#ifdef SAVORIN_HAVE_PDF
    written = write_pdf_through_module(*db, out, category, name);
#else
    throw jet::Error(jet::ErrorCode::kUnsupported,
                     i18n("This savorin-db was built without Qt and cannot write a PDF."));
#endif
  } else {
    written = savorin::recipe_io::export_open(*db,
                                              format == "jsonld"
                                                  ? savorin::recipe_io::OpenFormat::kJsonLd
                                                  : savorin::recipe_io::OpenFormat::kNextcloud,
                                              out, category, name);
  }
  std::cout << i18np("%1 recipe written to %2.", "%1 recipes written to %2.", written, {out})
            << "\n";
  return 0;
}

}  // namespace savorin_db
