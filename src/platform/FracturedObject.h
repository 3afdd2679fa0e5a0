#pragma once
// Splits its object's box into chunks that break loose on hard hits.

#include "platform/Component.h"
#include "platform/Math.h"

template <class T> class ClassBuilder;

class FracturedObject : public Component {
 public:
  int chunks = 60;  // number of chunks
  float breakImpulse = 5000.0f;  // newton seconds a hit needs to break a chunk loose
  float removeDelay = 5.0f;  // seconds a loose chunk stays before it is removed

  static void describe(ClassBuilder<FracturedObject>& c);
};
