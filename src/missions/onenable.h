#pragma once
// Invokes managerevent each time the object is enabled.

#include "platform/Component.h"
#include "platform/EventList.h"

template <class T>
class ClassBuilder;

class onenable : public Component {
 public:
  EventList managerevent;  // invoked each time the component becomes enabled

  void onEnable() override;
  static void describe(ClassBuilder<onenable>& c);
};
