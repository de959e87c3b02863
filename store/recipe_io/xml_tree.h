#pragma once

// XML documents of recipe programs as a small tree (expat underneath).
// Documents that declare entities are refused outright, so neither entity
// expansion ("billion laughs") nor external entities can happen, and
// nothing is ever fetched. Nesting deeper than kMaxXmlDepth is refused.
// The text is UTF-8: callers decode it first, whatever it declares.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace savorin::recipe_io {

inline constexpr int kMaxXmlDepth = 200;

struct XmlNode {
  std::string name;  // without a namespace prefix
  std::vector<std::pair<std::string, std::string>> attributes;
  std::string text;  // all text inside, children's included, in document order
  std::vector<XmlNode> children;

  // Names compare ignoring ASCII case; nullptr or empty when absent.
  const XmlNode* child(std::string_view name) const;
  std::vector<const XmlNode*> children_named(std::string_view name) const;
  std::string attribute(std::string_view name) const;
  // The trimmed text of the child of that name, "" when absent.
  std::string child_text(std::string_view name) const;
};

bool same_name(std::string_view a, std::string_view b);

// The root element, or nullopt with *error saying why the text is refused.
std::optional<XmlNode> parse_xml(std::string_view text, std::string* error = nullptr);

}  // namespace savorin::recipe_io
