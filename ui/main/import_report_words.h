#pragma once

// The import's report (recipe_io::describe_import) in the window's language.

#include <string>

namespace savorin::import_report {

// A text of the report in the loaded language: one of the report's own,
// else one of the engine's (a reason a recipe was skipped), else as given.
std::string translate(const std::string& english);

}  // namespace savorin::import_report
