#pragma once
// A linked GLSL program with cached uniform locations.

#include <string>
#include <unordered_map>

#include "platform/Math.h"

class ShaderProgram {
 public:
  ShaderProgram() = default;
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // Compiles and links, or loads the program from the ProgramCache; false with the compiler's log.
  bool build(const char* vertexSource, const char* fragmentSource, std::string& error);
  void use() const;
  unsigned id() const { return program_; }

  void set(const char* name, int v);
  void set(const char* name, float v);
  void set(const char* name, const Vec2& v);
  void set(const char* name, const Vec3& v);
  void set(const char* name, const Vec4& v);
  void set(const char* name, const glm::mat3& m);
  void set(const char* name, const Mat4& m);

 private:
  int location(const char* name);

  unsigned program_ = 0;
  std::unordered_map<std::string, int> locations_;
};
