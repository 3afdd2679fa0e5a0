/*
 * Registers the mesh with its size, colour, material and texture offset, so each can be set by
 * name.
 */
#include "platform/MeshRenderer.h"

#include "platform/Registry.h"

void MeshRenderer::describe(ClassBuilder<MeshRenderer>& c) {
  c.field("mesh", &MeshRenderer::mesh);
  c.field("size", &MeshRenderer::size);
  c.field("color", &MeshRenderer::color);
  c.field("material", &MeshRenderer::material);
  c.field("textureOffset", &MeshRenderer::textureOffset);
}
