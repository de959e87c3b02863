/*
 * Writes a PDF cookbook by lending a loaded library a callback that reads the book. The library
 * calls walk_recipes, which visits the chosen recipes and passes each one on as plain C strings. A
 * reading error waits in the Walk while control returns through the library, and is thrown once
 * the library's function is done.
 */
#include <optional>

#include "store/jet/error.h"
#include "store/recipe_io/recipe_export.h"
#include "tools/savorin-db/modules/module_loader.h"
#include "tools/savorin-db/pdf/pdf_module.h"

namespace savorin_db {

namespace {

ModulePdfFunction load_module() {
  static const ModulePdfFunction function = [] {
    const auto found = module_symbol(kPdfModuleFile, kPdfModuleSymbol);
    if (!found.symbol) {
      throw jet::Error(jet::ErrorCode::kUnsupported,
                       "A PDF cannot be written: Savorin's PDF part " + found.path.string() + " " +
                           found.why + ".");
    }
    return reinterpret_cast<ModulePdfFunction>(found.symbol);
  }();
  return function;
}

struct Walk {
  jet::Database& db;
  const std::string& category;
  const std::string& name;
  std::optional<jet::Error> failure;  // kept here: nothing is thrown through the module
};

bool walk_recipes(void* context, PdfEachFunction each, void* each_context) {
  auto* w = static_cast<Walk*>(context);
  try {
    savorin::recipe_io::visit_recipes(
        w->db, w->category, w->name,
        [&](const savorin::recipe_io::Recipe& r, const std::string& category) {
          // These pointers borrow from r and category and hold only during this call to each; a
          // receiver that keeps a recipe must copy it.
          const PdfRecipe recipe{category.c_str(), r.name.c_str(), r.author.c_str(),
                                 r.ingredients.c_str(), r.instructions.c_str()};
          return each(each_context, &recipe);
        });
    return true;
  } catch (const jet::Error& e) {
    // Stored whole so that its error code survives; other exceptions carry none and become
    // kIoError.
    w->failure = e;
  } catch (const std::exception& e) {
    w->failure = jet::Error(jet::ErrorCode::kIoError, e.what());
  }
  return false;
}

}  // namespace

std::size_t write_pdf_through_module(jet::Database& db, const std::string& path,
                                     const std::string& category, const std::string& name) {
  const ModulePdfFunction write = load_module();
  Walk walk{db, category, name, std::nullopt};
  ModulePdf result;
  write(walk_recipes, &walk, path.c_str(), &result);
  // Checked before result.ok: after a failed read the module returns ok false with an empty
  // message, and the reason is only here.
  if (walk.failure) throw *walk.failure;
  if (!result.ok) throw jet::Error(jet::ErrorCode::kIoError, result.message);
  return result.recipes;
}

}  // namespace savorin_db
