#pragma once
// Simple procedural materials: a base colour and a pattern drawn in world space.
// data/materials.json maps ids to them:
//   { "paint_yellow": { "color": [1, 0.75, 0.1, 1] },
//     "dirt": { "color": [0.45, 0.3, 0.18, 1], "pattern": "noise", "color2": [0.35, 0.22, 0.12, 1], "scale": 2 } }

#include <map>
#include <string>
#include <vector>

#include "platform/Math.h"

enum class MaterialPattern { Solid = 0, Stripes = 1, Checker = 2, Noise = 3, Grid = 4 };

struct RenderMaterial {
  std::string id;
  Color color{1, 1, 1, 1};
  Color color2{0.5f, 0.5f, 0.5f, 1};  // the pattern's second colour
  MaterialPattern pattern = MaterialPattern::Solid;
  float scale = 1.0f;  // pattern cells per metre
};

class MaterialTable {
 public:
  // Replaces the table from JSON text; on a fault keeps the old table and fills error with
  // the id and what was expected.
  bool loadJson(const std::string& text, std::string& error);
  // Reads a file with loadJson's rules.
  bool loadFile(const std::string& path, std::string& error);

  // The game's built-in materials (paints, ground, dirt, rock, ...); data/materials.json adds
  // to them and overrides them by id.
  static const char* defaultsJson();
  // Loads the built-ins, then the file when it exists; false (with error) when the file is bad.
  bool loadDefaultsAndFile(const std::string& path, std::string& error);
  std::vector<std::string> ids() const;

  // The material of an id, or null when the id names none.
  const RenderMaterial* find(const std::string& id) const;
  size_t size() const { return materials_.size(); }

 private:
  std::map<std::string, RenderMaterial> materials_;
};
