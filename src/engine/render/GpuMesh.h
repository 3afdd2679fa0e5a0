#pragma once
// A mesh uploaded to the GPU: vertex array, vertex and index buffers.

#include "engine/render/MeshGeometry.h"

class GpuMesh {
 public:
  GpuMesh() = default;
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  void upload(const MeshGeometry& geometry);
  void draw() const;
  // Binds the vertex array (to add per-instance attributes), then draws `count` instances.
  void bind() const;
  void drawInstances(int count) const;
  int indexCount() const { return count_; }

 private:
  unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
  int count_ = 0;
};
