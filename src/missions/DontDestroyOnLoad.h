#pragma once
// Keeps the first such object alive across scene loads and destroys later ones.

#include "platform/Component.h"

template <class T>
class ClassBuilder;

class DontDestroyOnLoad : public Component {
 public:
  static inline bool created = false;  // an instance has been kept (for the life of the process)

  // Creation: the first instance's object survives scene loads; a later one is destroyed.
  void awake() override;

  static void describe(ClassBuilder<DontDestroyOnLoad>& c);
};
