/*
 * Builds a node tree from expat's callbacks and looks names up in it. parse_xml feeds the text to
 * the parser, whose handlers share a Builder: a start tag adds a node, text goes to the innermost
 * open one, and an end tag passes the finished text up. A handler that refuses the document
 * records why and stops the parser, and parse_xml then returns no tree.
 */
#include "store/recipe_io/xml_tree.h"

#include "store/recipe_io/expat_library.h"

#include "store/recipe_io/recipe.h"

namespace savorin::recipe_io {

namespace {

// Cuts up to the last colon: "g:title" gives "title", and a name without a colon stays whole.
std::string local_name(const char* name) {
  std::string_view n(name);
  const auto colon = n.rfind(':');
  return std::string(colon == std::string_view::npos ? n : n.substr(colon + 1));
}

struct Builder {
  XML_Parser parser = nullptr;
  std::optional<XmlNode> root;
  std::vector<XmlNode*> open;
  std::string refused;

  void stop(std::string why) {
    // The first reason is kept, as expat may still call some handlers after a stop.
    if (refused.empty()) refused = std::move(why);
    expat().StopParser(parser, XML_FALSE);
  }

  static void on_start(void* self, const XML_Char* name, const XML_Char** attrs) {
    auto& b = *static_cast<Builder*>(self);
    if (b.open.size() >= static_cast<std::size_t>(kMaxXmlDepth)) {
      b.stop("its elements nest deeper than " + std::to_string(kMaxXmlDepth) + " levels");
      return;
    }
    XmlNode node;
    node.name = local_name(name);
    for (int i = 0; attrs[i]; i += 2)
      node.attributes.emplace_back(local_name(attrs[i]), attrs[i + 1]);
    if (b.open.empty()) {
      b.root = std::move(node);
      b.open.push_back(&*b.root);
    } else {
      b.open.back()->children.push_back(std::move(node));
      // Adding a child may move its siblings in memory, but those are closed; the nodes on the
      // stack are its ancestors, which stay put, so the pointers in open hold.
      b.open.push_back(&b.open.back()->children.back());
    }
  }
  static void on_end(void* self, const XML_Char*) {
    auto& b = *static_cast<Builder*>(self);
    if (b.open.empty()) return;
    const XmlNode* done = b.open.back();
    b.open.pop_back();
    // Passing text up at the end tag keeps document order: for an element holding "x", a child
    // with "y", then "z", the text grows from "x" to "xy" to "xyz".
    if (!b.open.empty()) b.open.back()->text += done->text;
  }
  static void on_text(void* self, const XML_Char* s, int len) {
    auto& b = *static_cast<Builder*>(self);
    if (!b.open.empty()) b.open.back()->text.append(s, static_cast<std::size_t>(len));
  }
  static void on_entity(void* self, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                        const XML_Char*, const XML_Char*, const XML_Char*) {
    static_cast<Builder*>(self)->stop("it declares entities, which Savorin never expands");
  }
  // Expat hands this handler the parser, not the user data, so no reason is recorded here; the
  // error status ends the parse.
  static int on_external(XML_Parser, const XML_Char*, const XML_Char*, const XML_Char*,
                         const XML_Char*) {
    return XML_STATUS_ERROR;  // never fetched
  }
};

}  // namespace

bool same_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    // Only A to Z are folded, so the result does not depend on the locale, and the bytes of
    // non-ASCII characters must match exactly.
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

const XmlNode* XmlNode::child(std::string_view n) const {
  for (const auto& c : children) {
    if (same_name(c.name, n)) return &c;
  }
  return nullptr;
}

std::vector<const XmlNode*> XmlNode::children_named(std::string_view n) const {
  std::vector<const XmlNode*> out;
  for (const auto& c : children) {
    if (same_name(c.name, n)) out.push_back(&c);
  }
  return out;
}

std::string XmlNode::attribute(std::string_view n) const {
  for (const auto& [k, v] : attributes) {
    if (same_name(k, n)) return v;
  }
  return {};
}

std::string XmlNode::child_text(std::string_view n) const {
  const XmlNode* c = child(n);
  return c ? std::string(trim_blanks(c->text)) : std::string();
}

std::optional<XmlNode> parse_xml(std::string_view text, std::string* error) {
  // The declaration is left out: the text is UTF-8 whatever it declares, and
  // some programs write it out of order ("standalone" before "encoding").
  if (text.substr(0, 5) == "<?xml") {
    const auto end = text.find("?>");
    if (end != std::string_view::npos) text.remove_prefix(end + 2);
  }
  Builder b;
  b.parser = expat().ParserCreate("UTF-8");
  if (!b.parser) {
    if (error) *error = "out of memory";
    return std::nullopt;
  }
  expat().SetUserData(b.parser, &b);
  expat().SetElementHandler(b.parser, &Builder::on_start, &Builder::on_end);
  expat().SetCharacterDataHandler(b.parser, &Builder::on_text);
  expat().SetEntityDeclHandler(b.parser, &Builder::on_entity);
  expat().SetExternalEntityRefHandler(b.parser, &Builder::on_external);
  expat().SetParamEntityParsing(b.parser, XML_PARAM_ENTITY_PARSING_NEVER);
  bool ok = true;
  // Expat takes an int length: large texts go in pieces.
  constexpr std::size_t kPiece = 1 << 24;
  // A text of 41943040 bytes goes as two pieces of 16777216 and one of 8388608, marked last. An
  // empty text still makes one call, with length 0, so that expat reports the missing root.
  for (std::size_t at = 0; ok; at += kPiece) {
    const std::size_t n = at < text.size() ? std::min(kPiece, text.size() - at) : 0;
    const bool last = at + n >= text.size();
    ok = expat().Parse(b.parser, text.data() + at, static_cast<int>(n), last) == XML_STATUS_OK;
    if (last) break;
  }
  if (!ok || !b.root) {
    // The message is made before ParserFree, as the error code and line number come from the
    // parser. A recorded refusal goes first, since expat would only say that parsing was aborted.
    if (error) {
      *error = !b.refused.empty()
                   ? b.refused
                   : std::string("it is not well-formed XML (") +
                         expat().ErrorString(expat().GetErrorCode(b.parser)) + " at line " +
                         std::to_string(expat().GetCurrentLineNumber(b.parser)) + ")";
    }
    expat().ParserFree(b.parser);
    return std::nullopt;
  }
  expat().ParserFree(b.parser);
  return std::move(b.root);
}

}  // namespace savorin::recipe_io
