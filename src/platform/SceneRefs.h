#pragma once
// A broken scene must not crash the game: components ask here before they use a scene
// reference or a list entry, and whatever is missing is logged once, naming the class, the
// field and the object ("GameManager: pnPause is not set on /GameManager").

#include <set>
#include <string>
#include <vector>

class Component;

class SceneRefs {
 public:
  // ref, or null after logging the missing field the first time.
  template <class T>
  T* need(const Component& owner, T* ref, const char* field) {
    if (!ref) missing(owner, field);
    return ref;
  }
  // list[index], or null after logging once that the list is too short or the entry unset.
  template <class T>
  T* entry(const Component& owner, const std::vector<T*>& list, int index, const char* field) {
    if (!has(owner, list.size(), index, field)) return nullptr;
    if (!list[index]) missing(owner, std::string(field) + "[" + std::to_string(index) + "]");
    return list[index];
  }
  // Whether a list of `size` entries has entry `index`; logs once per list when it has not.
  bool has(const Component& owner, size_t size, int index, const char* field);
  // Logs "<Class>: <field> is not set on <path>" the first time for this field.
  void missing(const Component& owner, const std::string& field);
  // Logs "<Class>: <text>" the first time this text (or this key) comes up.
  void report(const Component& owner, const std::string& text);
  void report(const Component& owner, const std::string& key, const std::string& text);

 private:
  std::set<std::string> reported_;
};
