/*
 * Turns JSON text into a table of materials keyed by id, and layers an optional file over a
 * built-in set. Both sources go through the same parser, which fills a temporary table and swaps
 * it in only once every entry has passed. The small readers treat a missing key as success and
 * leave the default in place, so an entry names only what differs from a plain material. Error
 * text grows on the way out: the reader says what was expected, the parser adds the id, and the
 * file loader adds the path.
 */
#include "engine/render/RenderMaterial.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

using nlohmann::json;

bool readColor(const json& node, const char* key, Color& out, std::string& error) {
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
    // With three numbers the alpha already in out survives, which is 1 for a new material. A fault
    // further on leaves the earlier channels written, so the caller must discard the material on
    // false.
    out[int(i)] = c[i].get<float>();
  }
  return true;
}

bool readPattern(const json& node, MaterialPattern& out, std::string& error) {
  if (!node.contains("pattern")) return true;
  static const std::pair<const char*, MaterialPattern> names[] = {{"solid", MaterialPattern::Solid},
                                                                  {"stripes", MaterialPattern::Stripes},
                                                                  {"checker", MaterialPattern::Checker},
                                                                  {"noise", MaterialPattern::Noise},
                                                                  {"grid", MaterialPattern::Grid}};
  // A value that is not a string skips the search and ends in the same error as an unknown name.
  if (node["pattern"].is_string())
    for (const auto& [name, pattern] : names)
      if (node["pattern"] == name) {
        out = pattern;
        return true;
      }
  error = "pattern: expected one of solid, stripes, checker, noise, grid";
  return false;
}

}  // namespace

const char* MaterialTable::defaultsJson() {
  return R"({
  "paint_yellow": { "color": [0.96, 0.72, 0.08, 1] },
  "paint_white": { "color": [0.92, 0.92, 0.9, 1] },
  "paint_red": { "color": [0.78, 0.12, 0.1, 1] },
  "metal": { "color": [0.45, 0.47, 0.5, 1] },
  "tyre": { "color": [0.1, 0.1, 0.1, 1], "pattern": "stripes", "color2": [0.16, 0.16, 0.16, 1], "scale": 6 },
  "glass": { "color": [0.55, 0.75, 0.85, 0.45] },
  "ground": { "color": [0.36, 0.52, 0.24, 1], "pattern": "noise", "color2": [0.3, 0.45, 0.2, 1], "scale": 0.5 },
  "dirt": { "color": [0.45, 0.31, 0.18, 1], "pattern": "noise", "color2": [0.36, 0.24, 0.13, 1], "scale": 2 },
  "sand": { "color": [0.82, 0.72, 0.5, 1], "pattern": "noise", "color2": [0.76, 0.65, 0.44, 1], "scale": 2 },
  "rock": { "color": [0.5, 0.48, 0.45, 1], "pattern": "noise", "color2": [0.4, 0.38, 0.36, 1], "scale": 3 },
  "brick": { "color": [0.66, 0.28, 0.2, 1], "pattern": "grid", "color2": [0.8, 0.78, 0.72, 1], "scale": 4 },
  "concrete": { "color": [0.68, 0.68, 0.66, 1], "pattern": "noise", "color2": [0.62, 0.62, 0.6, 1], "scale": 4 },
  "asphalt": { "color": [0.22, 0.22, 0.24, 1], "pattern": "noise", "color2": [0.26, 0.26, 0.28, 1], "scale": 3 },
  "road_marking": { "color": [0.95, 0.95, 0.9, 1] },
  "wood": { "color": [0.55, 0.38, 0.2, 1], "pattern": "stripes", "color2": [0.48, 0.32, 0.16, 1], "scale": 5 },
  "pipe": { "color": [0.3, 0.32, 0.35, 1], "pattern": "stripes", "color2": [0.26, 0.28, 0.3, 1], "scale": 2 },
  "marker_zone": { "color": [1, 0.85, 0.1, 0.5], "pattern": "stripes", "color2": [0.1, 0.1, 0.1, 0.5], "scale": 1 },
  "checker": { "color": [0.9, 0.9, 0.9, 1], "pattern": "checker", "color2": [0.2, 0.2, 0.2, 1], "scale": 1 }
})";
}

bool MaterialTable::loadDefaultsAndFile(const std::string& path, std::string& error) {
  std::string unused;
  loadJson(defaultsJson(), unused);
  std::ifstream probe(path);
  if (!probe) return true;
  // The file goes into a table of its own, because loading it straight into this one would replace
  // the built-ins. If it is bad, the built-ins stay loaded even though the result is false.
  MaterialTable file;
  if (!file.loadFile(path, error)) return false;
  // Overrides whole entries, not single fields: a file entry "tyre" with only a color loses the
  // built-in stripes and becomes solid with scale 1.
  for (const auto& [id, m] : file.materials_) materials_[id] = m;
  return true;
}

std::vector<std::string> MaterialTable::ids() const {
  std::vector<std::string> out;
  for (const auto& [id, m] : materials_) out.push_back(id);
  return out;
}

bool MaterialTable::loadJson(const std::string& text, std::string& error) {
  // The last argument turns parse exceptions off; bad syntax comes back as a discarded value,
  // tested next.
  const json root = json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    error = "materials: expected a JSON object of id -> material";
    return false;
  }
  std::map<std::string, RenderMaterial> table;
  for (const auto& [id, node] : root.items()) {
    RenderMaterial m;
    m.id = id;
    std::string why;
    const bool ok = node.is_object() && readColor(node, "color", m.color, why) &&
                    readColor(node, "color2", m.color2, why) && readPattern(node, m.pattern, why);
    // The reason is still empty when the node is not an object or scale is not a number, so those
    // two cases get the general message.
    if (!ok || (node.contains("scale") && !node["scale"].is_number())) {
      error = "materials." + id + ": " + (why.empty() ? "expected an object with color, pattern, color2, scale" : why);
      return false;
    }
    if (node.contains("scale")) m.scale = node["scale"].get<float>();
    table[id] = m;
  }
  // Replacing the map destroys the old entries, so pointers handed out earlier by find() end here.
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
    // A full message reads like "path: materials.dirt: color: expected numbers".
    error = path + ": " + error;
    return false;
  }
  return true;
}

const RenderMaterial* MaterialTable::find(const std::string& id) const {
  auto it = materials_.find(id);
  return it == materials_.end() ? nullptr : &it->second;
}
