/*
 * Turns one parsed JSON object into a ReadRecipe. is_tandoor_recipe decides first, and
 * read_tandoor_recipe relies on that answer, as it goes through the steps array without checking
 * for it again. It walks the steps once, filling the ingredient lines and the numbered
 * instructions side by side, and joins both at the end. What has no field of its own is noted
 * through leave_out.
 */
#include "store/recipe_io/tandoor_reader.h"

#include "store/recipe_io/import_fields.h"

namespace savorin::recipe_io {

namespace {

// "1.5" stays, "2.0" is "2".
std::string amount_text(const JsonValue* v) {
  std::string t = json_text(v);
  // Zeros are cut only after a decimal point, so "10" keeps its own; a number with an exponent
  // stays as it is, since the last zero of "1.5e10" belongs to the exponent.
  if (t.find('.') != std::string::npos && t.find_first_of("eE") == std::string::npos) {
    while (!t.empty() && t.back() == '0') t.pop_back();
    if (!t.empty() && t.back() == '.') t.pop_back();
  }
  // Zero means no amount: "0.00" loses its zeros and then its point, and the "0" left gives an
  // empty text.
  return t == "0" ? std::string() : t;
}

std::string ingredient_text(const JsonValue& i) {
  std::string out;
  const JsonValue* no_amount = i.member("no_amount");
  if (!(no_amount && no_amount->boolean)) append_word(out, amount_text(i.member("amount")));
  append_word(out, json_name(i.member("unit")));
  append_word(out, json_name(i.member("food")));
  if (auto note = json_text(i.member("note")); !note.empty()) {
    // With no amount, unit or food before it, the note is the ingredient itself and stands without
    // brackets.
    append_word(out, out.empty() ? note : "(" + note + ")");
  }
  return out;
}

}  // namespace

bool is_tandoor_recipe(const JsonValue& v) {
  // "@type" and "@context" are the marks of JSON-LD, which is not this format even when a name and
  // steps are there.
  if (!v.is_object() || v.member("@type") || v.member("@context")) return false;
  const JsonValue* steps = v.member("steps");
  return v.member("name") && steps && steps->is_array();
}

ReadRecipe read_tandoor_recipe(const JsonValue& v) {
  ReadRecipe out;
  out.recipe.name = json_text(v.member("name"));
  out.recipe.author = json_text(v.member("source_url"));

  std::vector<std::string> ingredients;
  std::string yield = json_text(v.member("servings"));
  // Words alone make no yield: "portions" without a servings value is dropped.
  if (auto words = json_text(v.member("servings_text")); !words.empty() && !yield.empty()) {
    yield += " " + words;
  }
  if (auto s = servings_line(yield); !s.empty()) ingredients.push_back(s);
  NumberedSteps steps;
  for (const auto& s : v.member("steps")->items) {
    if (!s.is_object()) continue;
    if (const JsonValue* list = s.member("ingredients"); list && list->is_array()) {
      for (const auto& i : list->items) {
        if (!i.is_object()) continue;
        const JsonValue* header = i.member("is_header");
        if (header && header->boolean) {
          std::string name = json_text(i.member("note"));
          if (name.empty()) name = json_name(i.member("food"));
          if (!name.empty()) ingredients.push_back(heading_line(name));
        } else if (auto t = ingredient_text(i); !t.empty()) {
          ingredients.push_back(t);
        }
      }
    }
    steps.section(json_text(s.member("name")));
    steps.step(json_text(s.member("instruction")));
    if (json_present(s.member("time"))) leave_out(out, kTimes);
  }
  out.recipe.ingredients = join_lines(ingredients);
  out.recipe.instructions = steps.text();

  if (const JsonValue* k = v.member("keywords"); k && k->is_array()) {
    for (const auto& item : k->items) {
      if (auto name = json_name(&item); !name.empty()) out.categories.push_back(name);
    }
    if (out.categories.size() > 1) leave_out(out, kTags);
  }
  if (json_present(v.member("image"))) leave_out(out, kPhotos);
  if (json_present(v.member("nutrition"))) leave_out(out, kNutrition);
  for (const char* key : {"working_time", "waiting_time"}) {
    if (json_present(v.member(key))) leave_out(out, kTimes);
  }
  return out;
}

}  // namespace savorin::recipe_io
