#pragma once
// XML documents: parse text, select nodes by a relative path, read attributes, child elements
// and inner text; and the text to signed 16-bit integer conversion that feeds rely on.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A node of a parsed document; valid while its document lives. A default node is null.
class XmlNode {
 public:
  XmlNode() = default;

  // False for the null node (a missing child, a default node).
  bool exists() const { return handle_ != nullptr; }
  // The element's name, "" for the null node.
  std::string name() const;
  // The named attribute's value; none when absent (case-sensitive).
  std::optional<std::string> attribute(std::string_view attributeName) const;
  // The first child element with that name (case-sensitive), or the null node.
  XmlNode child(std::string_view childName) const;
  // All text below this node at any depth, concatenated in document order.
  std::string innerText() const;

 private:
  friend class XmlDocument;
  explicit XmlNode(void* handle) : handle_(handle) {}
  void* handle_ = nullptr;
};

using XmlNodeList = std::vector<XmlNode>;

// A parsed XML document.
class XmlDocument {
 public:
  XmlDocument();
  ~XmlDocument();
  XmlDocument(XmlDocument&&) noexcept;
  XmlDocument& operator=(XmlDocument&&) noexcept;

  // Parses text; false (and error() says why and where) when it is not well-formed.
  bool parse(std::string_view text);
  // Why the last parse or select failed; empty after success.
  const std::string& error() const;
  // The nodes a relative path (an XPath such as "games/game") selects, in document order.
  // Empty before a successful parse or for a path that is not valid XPath (error() says so).
  XmlNodeList select(std::string_view path) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The outcome of a text to signed 16-bit integer conversion.
struct Int16Conversion {
  bool ok = false;
  int16_t value = 0;
  std::string error;  // says what was wrong with the text when !ok
};

// Decimal text with an optional sign and surrounding blanks, -32768 to 32767.
Int16Conversion toInt16(std::string_view text);
