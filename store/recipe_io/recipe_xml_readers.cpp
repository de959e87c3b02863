/*
 * Turns a parsed XML tree into a list of recipes for two formats, each with a test on the root
 * element's name and a reader for such a tree. The readers collect ingredient and direction lines
 * in vectors and join them into the recipe's text fields at the end, so the order of the pushes is
 * the order of the finished text. Data that is not kept is recorded by kind through leave_out. The
 * helpers share no state and append to a vector the caller owns, which is how nested groups end up
 * in one flat list.
 */
#include "store/recipe_io/recipe_xml_readers.h"

#include "store/recipe_io/import_fields.h"

namespace savorin::recipe_io {

namespace {

// The empty separator line goes in only between two texts that both have lines, so a recipe with
// modifications but no instructions does not start with a blank line.
void append_paragraphs(std::vector<std::string>& to, const std::string& text) {
  auto lines = trimmed_lines(text);
  if (lines.empty()) return;
  if (!to.empty()) to.emplace_back();
  to.insert(to.end(), lines.begin(), lines.end());
}

// Groups may nest: each call writes the group's heading first, then its content into the same
// vector, so the nesting itself is lost and only the order remains.
void gourmet_ingredients(const XmlNode& list, std::vector<std::string>& out) {
  for (const XmlNode& c : list.children) {
    if (same_name(c.name, "inggroup")) {
      if (auto name = c.child_text("groupname"); !name.empty()) out.push_back(heading_line(name));
      gourmet_ingredients(c, out);
    } else if (same_name(c.name, "ingredient") || same_name(c.name, "ingref")) {
      std::string line;
      // An element without children holds the whole ingredient as its own text; otherwise the
      // parts are taken in the fixed order below, whatever their order in the file.
      if (c.children.empty()) {
        append_word(line, c.text);
      } else {
        for (const char* part : {"amount", "unit", "item"}) append_word(line, c.child_text(part));
      }
      // Checked against an empty line so that an optional element without text does not become a
      // line of its own.
      if (c.attribute("optional") == "yes" && !line.empty()) line += " (optional)";
      if (!line.empty()) out.push_back(std::move(line));
    }
  }
}

// Collects pointers into the caller's tree, so they are valid only while that tree lives and is
// unchanged. The search does not go below a recipe it has found, so a recipe nested in another is
// not listed separately. The depth limit bounds the recursion; anything deeper is passed over
// without an error.
void find_recipes(const XmlNode& node, std::vector<const XmlNode*>& out, int depth) {
  if (depth > kMaxXmlDepth) return;
  for (const XmlNode& c : node.children) {
    if (same_name(c.name, "recipe")) {
      out.push_back(&c);
    } else {
      find_recipes(c, out, depth + 1);
    }
  }
}

// A missing yield (null) gives "", which lets the caller pass the result of child() unchecked.
std::string recipeml_yield(const XmlNode* y) {
  if (!y) return {};
  if (y->children.empty()) return std::string(trim_blanks(y->text));
  std::string out;
  for (const XmlNode& c : y->children) append_word(out, c.text);
  return out;
}

void recipeml_ingredients(const XmlNode& list, std::vector<std::string>& out) {
  for (const XmlNode& c : list.children) {
    if (same_name(c.name, "ing-div")) {
      if (auto t = c.child_text("title"); !t.empty()) out.push_back(heading_line(t));
      recipeml_ingredients(c, out);
    } else if (same_name(c.name, "ing")) {
      std::string line;
      if (const XmlNode* amt = c.child("amt")) {
        append_word(line, amt->child_text("qty"));
        append_word(line, amt->child_text("unit"));
      }
      append_word(line, c.child_text("item"));
      // The preparation follows the item after a comma: "onion" with "chopped" gives "onion,
      // chopped".
      if (auto prep = c.child_text("prep"); !prep.empty()) line += ", " + prep;
      if (!line.empty()) out.push_back(std::move(line));
    }
  }
}

}  // namespace

bool is_gourmet(const XmlNode& root) {
  return same_name(root.name, "gourmetDoc");
}

std::vector<ReadRecipe> read_gourmet(const XmlNode& root) {
  std::vector<ReadRecipe> out;
  for (const XmlNode* r : root.children_named("recipe")) {
    ReadRecipe rr;
    rr.recipe.name = r->child_text("title");
    rr.recipe.author = r->child_text("source");
    // The link stands in as the author only when no source is given.
    if (rr.recipe.author.empty()) rr.recipe.author = r->child_text("link");
    std::vector<std::string> ingredients;
    std::string yield = r->child_text("yields");
    if (yield.empty()) yield = r->child_text("servings");
    // Pushed before the list is read, since the yield has to be the first ingredient line.
    if (auto s = servings_line(yield); !s.empty()) ingredients.push_back(s);
    if (const XmlNode* list = r->child("ingredient-list")) gourmet_ingredients(*list, ingredients);
    rr.recipe.ingredients = join_lines(ingredients);
    std::vector<std::string> directions;
    append_paragraphs(directions, r->child_text("instructions"));
    append_paragraphs(directions, r->child_text("modifications"));
    rr.recipe.instructions = join_lines(directions);
    if (auto c = r->child_text("category"); !c.empty()) rr.categories.push_back(c);
    if (!r->child_text("image").empty() || !r->child_text("thumb").empty()) leave_out(rr, kPhotos);
    if (!r->child_text("rating").empty()) leave_out(rr, kRatings);
    if (!r->child_text("preptime").empty() || !r->child_text("cooktime").empty())
      leave_out(rr, kTimes);
    out.push_back(std::move(rr));
  }
  return out;
}

bool is_recipeml(const XmlNode& root) {
  return same_name(root.name, "recipeml");
}

std::vector<ReadRecipe> read_recipeml(const XmlNode& root) {
  std::vector<const XmlNode*> recipes;
  find_recipes(root, recipes, 0);
  std::vector<ReadRecipe> out;
  for (const XmlNode* r : recipes) {
    ReadRecipe rr;
    const XmlNode* head = r->child("head");
    std::vector<std::string> ingredients;
    // A recipe without a head is still returned, with no name, author, yield or categories.
    if (head) {
      rr.recipe.name = head->child_text("title");
      rr.recipe.author = head->child_text("source");
      if (auto s = servings_line(recipeml_yield(head->child("yield"))); !s.empty()) {
        ingredients.push_back(s);
      }
      if (const XmlNode* cats = head->child("categories")) {
        for (const XmlNode* c : cats->children_named("cat")) {
          if (auto t = std::string(trim_blanks(c->text)); !t.empty()) rr.categories.push_back(t);
        }
      }
      // The element's presence is enough here, even if it is empty; the Gourmet reader asks for
      // text instead.
      if (head->child("preptime")) leave_out(rr, kTimes);
    }
    if (const XmlNode* list = r->child("ingredients")) recipeml_ingredients(*list, ingredients);
    rr.recipe.ingredients = join_lines(ingredients);
    std::vector<std::string> directions;
    if (const XmlNode* d = r->child("directions")) {
      const auto steps = d->children_named("step");
      // Without steps the element's own text is used and split into lines. With steps, blank lines
      // are dropped, and a step of several lines gives several direction lines.
      if (steps.empty()) {
        append_paragraphs(directions, d->text);
      } else {
        for (const XmlNode* s : steps) {
          for (auto& l : trimmed_lines(s->text)) {
            if (!l.empty()) directions.push_back(std::move(l));
          }
        }
      }
    }
    rr.recipe.instructions = join_lines(directions);
    if (r->child("nutrition")) leave_out(rr, kNutrition);
    out.push_back(std::move(rr));
  }
  return out;
}

}  // namespace savorin::recipe_io
