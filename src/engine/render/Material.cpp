/*
 * Parses materials from JSON into a table looked up by id. A load builds a separate table and
 * installs it only when every entry is valid, so an error leaves the existing materials as they
 * were. Error texts gain context on the way out: the field, then the material id, then the file
 * path.
 */
#include "engine/render/Material.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

using nlohmann::json;

bool readColor(const json& node, const char* key, Color& out, std::string& error) {
  // A missing key is fine and keeps the default. The test also has to precede the lookup, as a
  // const JSON object must not be indexed with an absent key.
  if (!node.contains(key)) return true;
  const json& c = node[key];
  if (!c.is_array() || c.size() < 3 || c.size() > 4) {
    error = std::string(key) + ": expected [r, g, b] or [r, g, b, a]";
    return false;
  }
  for (size_t i = 0; i < c.size(); ++i) {
    if (!c[i].is_number()) {
      error = std::string(key) + ": expected numbers";
      return false;
    }
    // With three numbers the alpha keeps its default. A bad later element leaves earlier ones
    // written, which doesn't matter because the caller drops the material.
    out[int(i)] = c[i].get<float>();
  }
  return true;
}

bool readPattern(const json& node, MaterialPattern& out, std::string& error) {
  if (!node.contains("pattern")) return true;
  static const std::pair<const char*, MaterialPattern> names[] = {
      {"solid", MaterialPattern::Solid}, {"stripes", MaterialPattern::Stripes},
      {"checker", MaterialPattern::Checker}, {"noise", MaterialPattern::Noise},
      {"grid", MaterialPattern::Grid}};
  if (node["pattern"].is_string())
    for (const auto& [name, pattern] : names)
      if (node["pattern"] == name) {
        out = pattern;
        return true;
      }
  // Reached both for an unknown name and for a value that isn't a string.
  error = "pattern: expected one of solid, stripes, checker, noise, grid";
  return false;
}

}  // namespace

bool MaterialTable::loadJson(const std::string& text, std::string& error) {
  // Exceptions are switched off, so malformed text comes back as a discarded value.
  const json root = json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    error = "materials: expected a JSON object of id -> material";
    return false;
  }
  std::map<std::string, Material> table;
  for (const auto& [id, node] : root.items()) {
    Material m;
    m.id = id;
    std::string why;
    // The object test comes first: the readers find no keys in a non-object and would accept it.
    // The chain stops at the first failure, so the message is about that field.
    const bool ok = node.is_object() && readColor(node, "color", m.color, why) &&
                    readColor(node, "color2", m.color2, why) && readPattern(node, m.pattern, why);
    if (!ok || (node.contains("scale") && !node["scale"].is_number())) {
      // The reason is still empty when the entry isn't an object or its scale isn't a number; the
      // general message covers both.
      error = "materials." + id + ": " + (why.empty() ? "expected an object with color, pattern, color2, scale" : why);
      return false;
    }
    if (node.contains("scale")) m.scale = node["scale"].get<float>();
    table[id] = m;
  }
  // Replaces the whole table rather than merging, so pointers obtained from find() before a
  // successful load are no longer valid.
  materials_ = std::move(table);
  return true;
}

bool MaterialTable::loadFile(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot open " + path;
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  if (!loadJson(text.str(), error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

// The result points into the table, which keeps ownership; null means the id is unknown.
const Material* MaterialTable::find(const std::string& id) const {
  auto it = materials_.find(id);
  return it == materials_.end() ? nullptr : &it->second;
}
