#pragma once

// Cooklang .cook files: the steps are paragraphs in which ingredients
// ("@flour{500%g}", "@salt"), cookware ("#pan{}") and timers
// ("~{10%minutes}") are marked; metadata comes as ">> key: value" lines or
// a front matter between "---" lines; "--" and "[- -]" are comments,
// "= Name" a section, "> " a note. Fields:
//   Name          the title (metadata), else `fallback_name` (the file's);
//   Author        author, else source;
//   Ingredients   the servings line, then each marked ingredient in order
//                 ("500 g flour"), sections as heading lines;
//   Instructions  the steps with their marks as plain words, one paragraph
//                 each, sections and notes on lines of their own.
// Images, times and tags in the metadata are left out.

#include <string>
#include <string_view>

#include "store/recipe_io/recipe.h"

namespace savorin::recipe_io {

// Whether UTF-8 text reads as Cooklang: a metadata line, or marks with braces.
bool looks_like_cooklang(std::string_view text);
ReadRecipe read_cooklang(std::string_view text, const std::string& fallback_name);

}  // namespace savorin::recipe_io
