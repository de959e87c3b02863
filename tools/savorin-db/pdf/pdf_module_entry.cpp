// The PDF module's one entry point: write_pdf_cookbook behind a C name.

#include <exception>

#include "tools/savorin-db/pdf/pdf_cookbook.h"
#include "tools/savorin-db/pdf/pdf_module.h"

namespace {

struct WalkFailed {};

struct EachContext {
  const savorin_db::CookbookEach* each;
  std::exception_ptr failure;  // thrown by `each`, carried back over the tool's frames
};

bool each_recipe(void* context, const savorin_db::PdfRecipe* r) {
  auto* c = static_cast<EachContext*>(context);
  try {
    savorin::recipe_io::Recipe recipe;
    recipe.name = r->name;
    recipe.author = r->author;
    recipe.ingredients = r->ingredients;
    recipe.instructions = r->instructions;
    return (*c->each)(recipe, r->category);
  } catch (...) {
    c->failure = std::current_exception();
    return false;
  }
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void savorin_pdf_module_write(
    savorin_db::PdfWalkFunction walk, void* walk_context, const char* path,
    savorin_db::ModulePdf* out) {
  try {
    const auto cookbook = [&](const savorin_db::CookbookEach& each) {
      EachContext context{&each, nullptr};
      const bool read = walk(walk_context, each_recipe, &context);
      if (context.failure) std::rethrow_exception(context.failure);
      if (!read) throw WalkFailed{};
    };
    out->recipes = savorin_db::write_pdf_cookbook(cookbook, path);
    out->ok = true;
  } catch (const WalkFailed&) {
    // The tool knows why and says it.
  } catch (const std::exception& e) {
    out->message = e.what();
  }
}
