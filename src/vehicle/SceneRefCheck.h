#pragma once
// A broken scene must not crash the game: a component asks here before it uses a reference,
// and a missing one is logged once per field ("<Class>: <field> is not set on <path>").

#include <set>
#include <string>

class Component;

class SceneRefCheck {
 public:
  // True when ref is set; otherwise logs the missing field the first time and returns false.
  bool present(const void* ref, const char* field, const Component& owner);

 private:
  std::set<std::string> reported_;
};
