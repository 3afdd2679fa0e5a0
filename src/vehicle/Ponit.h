#pragma once
// A marker with one flag; it has no behaviour of its own.

#include "platform/Component.h"

template <class T>
class ClassBuilder;

class Ponit : public Component {
 public:
  bool Assigned = false;  // cleared at start

  void start() override;

  static void describe(ClassBuilder<Ponit>& c);
};
