#pragma once
// Reading JSON that comes from outside (scene files, driver lines): nesting is bounded before
// the library parses, and every library error becomes a message instead of an exception.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace BoundedJson {
// Parses text; false with a message when it is not JSON or nests deeper than the limit.
bool parse(std::string_view text, nlohmann::json& out, std::string& error);
// True when no bracket of text (outside strings) opens more than maxDepth levels deep.
bool depthWithin(std::string_view text, int maxDepth);
// The start of a value's JSON text, at most maxChars long, for error messages.
std::string excerpt(const nlohmann::json& value, size_t maxChars = 200);
}  // namespace BoundedJson
