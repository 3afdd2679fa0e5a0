#pragma once
// The trigger-objective pattern: `Tag`, `events`, `after`, `Lock`, and a class-wide `count`
// (one counter per class: TriggerObjective<dighole>::count is not
// TriggerObjective<Placedirt>::count) zeroed at the first activation of any instance.

#include <string>

#include "missions/MissionComponent.h"
#include "platform/EventList.h"
#include "platform/Registry.h"

template <class Self>
class TriggerObjective : public MissionComponent {
 public:
  std::string Tag;              // tag an entering object must carry (exact, case-sensitive)
  EventList events;             // invoked when an entry is accepted
  EventList after;              // invoked when the scripted motion has finished
  static inline int count = 0;  // class-wide progress counter
  bool Lock = false;            // entries are ignored while set

  // Sets the class-wide count; the paired objective calls it with 0.
  void setcount(int value) { count = value; }

 protected:
  // True once, at the first activation: zeroes count and clears Lock.
  bool firstActivation() {
    if (activated_) return false;
    activated_ = true;
    count = 0;
    Lock = false;
    return true;
  }

  // Registers the pattern's fields and operations on a class's description.
  static void describePattern(ClassBuilder<Self>& c) {
    c.field("Tag", &Self::Tag)
        .field("events", &Self::events)
        .field("after", &Self::after)
        .classField("count", &Self::count)
        .field("Lock", &Self::Lock)
        .op("setcount", &Self::setcount)
        .op("onoff", &Self::onoff);
  }

 private:
  bool activated_ = false;
};
