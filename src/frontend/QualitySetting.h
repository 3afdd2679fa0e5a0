#pragma once
// Sets the platform's graphics quality level.

#include "platform/Component.h"

template <class T>
class ClassBuilder;

class QualitySetting : public Component {
 public:
  // Quality level i (0 low, 3 medium, 5 high), with its expensive changes applied at once.
  void changeQuality(int i);

  static void describe(ClassBuilder<QualitySetting>& c);
};
