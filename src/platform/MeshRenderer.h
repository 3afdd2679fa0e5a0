#pragma once
// Draws a primitive mesh with a colour or a material.

#include <string>

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Math.h"

template <class T>
class ClassBuilder;

class MeshRenderer : public Component {
 public:
  std::string mesh = "box";         // "box", "cylinder", "sphere", "capsule", "plane" or "heightfield"
  Vec3 size = Vec3(1.0f);           // extent in metres along x, y, z
  Color color = Color(1.0f);        // tint, used when no material is set
  Material material = {};           // material id from data/materials.json
  Vec2 textureOffset = Vec2(0.0f);  // shifts the material's pattern, in pattern cells

  void setMaterial(const Material& m) { material = m; }

  static void describe(ClassBuilder<MeshRenderer>& c);
};
