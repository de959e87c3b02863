#pragma once

// The boundary between savorin-db and its PDF part (savorin-pdf.so), which
// holds Qt's painting: loaded only by export-recipes ... pdf. Only plain C
// calls cross it, and nothing is thrown across: the tool reads the book and
// hands each recipe over; the module draws.

#include <cstddef>
#include <string>

#include "store/jet/database.h"

namespace savorin_db {

struct PdfRecipe {
  const char* category;
  const char* name;
  const char* author;
  const char* ingredients;
  const char* instructions;
};
// Returns false to stop the walk.
using PdfEachFunction = bool (*)(void* each_context, const PdfRecipe* recipe);
// Calls `each` with every recipe in order; returns false when reading failed.
using PdfWalkFunction = bool (*)(void* walk_context, PdfEachFunction each, void* each_context);

struct ModulePdf {
  bool ok = false;
  std::string message;
  std::size_t recipes = 0;
};

inline constexpr const char* kPdfModuleSymbol = "savorin_pdf_module_write";
inline constexpr const char* kPdfModuleFile = "savorin-pdf.so";
using ModulePdfFunction = void (*)(PdfWalkFunction walk, void* walk_context, const char* path,
                                   ModulePdf* out);

// write_pdf_cookbook through the module. Throws jet::Error: what reading
// the book throws, kIoError when the file cannot be written, kUnsupported
// when the module cannot be found or loaded (saying which file and why).
std::size_t write_pdf_through_module(jet::Database& db, const std::string& path,
                                     const std::string& category, const std::string& name);

}  // namespace savorin_db
