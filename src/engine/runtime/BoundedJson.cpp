#include "engine/runtime/BoundedJson.h"

#include <vector>

#include "engine/runtime/Limits.h"

using nlohmann::json;

namespace BoundedJson {

bool depthWithin(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false, escaped = false;
  for (const char c : text) {
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return false;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return true;
}

bool parse(std::string_view text, json& out, std::string& error) {
  // The library parses and frees nested values recursively: too deep a text must never reach it.
  if (!depthWithin(text, Limits::kMaxNestingDepth)) {
    error = "nested deeper than " + std::to_string(Limits::kMaxNestingDepth) + " levels";
    return false;
  }
  try {
    out = json::parse(text);
    return true;
  } catch (const json::exception& e) {
    // Not only syntax: a number beyond the range of a double is an out_of_range error.
    error = e.what();
    return false;
  }
}

std::string excerpt(const json& value, size_t maxChars) {
  // Written element by element, without recursion, and stopped once long enough.
  std::string out;
  struct Frame {
    const json* container;
    json::const_iterator next;
  };
  std::vector<Frame> open;
  auto begin = [&](const json& v) {
    if (v.is_structured() && !v.empty()) {
      out += v.is_object() ? '{' : '[';
      open.push_back({&v, v.cbegin()});
    } else {
      out += v.dump(-1, ' ', false, json::error_handler_t::replace);
    }
  };
  begin(value);
  while (!open.empty() && out.size() < maxChars) {
    Frame& f = open.back();
    if (f.next == f.container->cend()) {
      out += f.container->is_object() ? '}' : ']';
      open.pop_back();
      continue;
    }
    if (f.next != f.container->cbegin()) out += ',';
    if (f.container->is_object()) out += json(f.next.key()).dump(-1, ' ', false, json::error_handler_t::replace) + ':';
    const json& element = *f.next;
    ++f.next;
    begin(element);  // may move `open`: f is not used after this
  }
  const bool cut = !open.empty() || out.size() > maxChars;
  if (out.size() > maxChars) out.resize(maxChars);
  if (cut) out += "...";
  return out;
}

}  // namespace BoundedJson
