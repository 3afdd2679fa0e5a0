#pragma once
// Invokes managerevent each time the object is disabled.

#include "platform/Component.h"
#include "platform/EventList.h"

template <class T>
class ClassBuilder;

class ondisable : public Component {
 public:
  EventList managerevent;  // invoked each time the component becomes disabled (also on destroy)

  void onDisable() override;
  static void describe(ClassBuilder<ondisable>& c);
};
