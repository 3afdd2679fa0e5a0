// XML documents on pugixml; nodes carry pugixml's internal node pointer as an opaque handle.

#include "platform/Xml.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <string>

namespace {

// The wrapper owns nothing. The handle is good only while the document that holds the node keeps
// its tree.
pugi::xml_node toPugi(void* handle) { return pugi::xml_node(static_cast<pugi::xml_node_struct*>(handle)); }

// The node after `at` in document order within `root`'s subtree, or null at its end. Walks by
// parent and sibling links instead of recursing: a feed may nest elements as deep as its size
// allows, far deeper than the stack.
pugi::xml_node nextInSubtree(const pugi::xml_node& root, pugi::xml_node at) {
  // The root is let in by comparison because it may be the document node, which is not of element
  // type.
  if ((at == root || at.type() == pugi::node_element) && at.first_child()) return at.first_child();
  // Testing for the root before asking for a sibling keeps the walk from leaving the subtree. In
  // <a><b>x</b><c/></a> the text x has no sibling, so the walk climbs to b and goes on to c.
  while (at != root) {
    if (pugi::xml_node sibling = at.next_sibling()) return sibling;
    at = at.parent();
  }
  return pugi::xml_node();
}

// Joins text and CDATA from every depth in document order, so <a>x<b>y</b>z</a> gives "xyz";
// comments inside the subtree add nothing.
void appendText(const pugi::xml_node& root, std::string& out) {
  for (pugi::xml_node n = nextInSubtree(root, root); n; n = nextInSubtree(root, n)) {
    if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) out += n.value();
  }
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::string quoted(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  out += text;
  out += '"';
  return out;
}

}  // namespace

// ---- XmlNode

std::string XmlNode::name() const { return exists() ? toPugi(handle_).name() : ""; }

// A missing attribute gives nullopt, while one present with an empty value gives an empty string.
// The name is copied because pugixml wants a terminated string, which a string_view does not
// promise.
std::optional<std::string> XmlNode::attribute(std::string_view attributeName) const {
  if (!exists()) return std::nullopt;
  pugi::xml_attribute a = toPugi(handle_).attribute(std::string(attributeName).c_str());
  if (!a) return std::nullopt;
  return std::string(a.value());
}

// A missing node or child gives an empty XmlNode, so calls can be chained and tested once at the
// end.
XmlNode XmlNode::child(std::string_view childName) const {
  if (!exists()) return XmlNode();
  pugi::xml_node c = toPugi(handle_).child(std::string(childName).c_str());
  return c ? XmlNode(c.internal_object()) : XmlNode();
}

std::string XmlNode::innerText() const {
  std::string out;
  if (exists()) appendText(toPugi(handle_), out);
  return out;
}

// ---- XmlDocument

struct XmlDocument::Impl {
  pugi::xml_document doc;
  bool parsed = false;
  // Mutable because select() is const and still records its failure here.
  mutable std::string error;
};

XmlDocument::XmlDocument() : impl_(std::make_unique<Impl>()) {}
XmlDocument::~XmlDocument() = default;
// Moving hands over the Impl without moving the tree inside it, so node handles stay good. The
// moved-from document has no Impl and may only be destroyed or assigned to.
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

bool XmlDocument::parse(std::string_view text) {
  // load_buffer works on its own copy, so text need not outlive the call. The earlier tree is
  // dropped, and with it every XmlNode taken from it.
  pugi::xml_parse_result result = impl_->doc.load_buffer(text.data(), text.size());
  impl_->parsed = bool(result);
  impl_->error.clear();
  if (!impl_->parsed) {
    // pugixml keeps what it read before the error; the reset discards that partial tree.
    impl_->doc.reset();
    impl_->error = "XML is not well-formed at offset " + std::to_string(result.offset) + ": " + result.description();
  }
  return impl_->parsed;
}

const std::string& XmlDocument::error() const { return impl_->error; }

XmlNodeList XmlDocument::select(std::string_view path) const {
  XmlNodeList nodes;
  if (!impl_->parsed) return nodes;
  try {
    pugi::xpath_query query(std::string(path).c_str());
    pugi::xpath_node_set set = query.evaluate_node_set(impl_->doc);
    // XPath results may come unsorted; this puts them in document order.
    set.sort();
    for (const pugi::xpath_node& n : set) {
      // A path that matches attributes yields entries without a node, which are skipped.
      if (n.node()) nodes.push_back(XmlNode(n.node().internal_object()));
    }
    impl_->error.clear();
  } catch (const pugi::xpath_exception& e) {
    impl_->error = std::string("not a valid XML path ") + quoted(path) + ": " + e.what();
    nodes.clear();
  }
  return nodes;
}

// ---- text to int16

Int16Conversion toInt16(std::string_view text) {
  Int16Conversion out;
  std::string_view t = trimmed(text);
  bool negative = false;
  if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
    negative = t.front() == '-';
    t.remove_prefix(1);
  }
  // At most one sign has been removed, so "", "-" and "+-5" all fail here.
  if (t.empty() || !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    out.error = quoted(text) + " is not a whole number";
    return out;
  }
  long value = 0;
  for (char c : t) {
    value = value * 10 + (c - '0');
    if (value > 32768) break;  // already out of range; stop before overflowing
  }
  // The loop lets 32768 through because the sign is applied only now: "-32768" is accepted and
  // "32768" fails the range check.
  if (negative) value = -value;
  if (value < -32768 || value > 32767) {
    out.error = quoted(text) + " is outside the 16-bit range -32768 to 32767";
    return out;
  }
  out.ok = true;
  out.value = static_cast<int16_t>(value);
  return out;
}
