/*
 * The first enabling queues assign under the name registered in describe; activated_ keeps later
 * ones from queueing it again.
 */
#include "missions/AssignLayer.h"

#include "platform/Registry.h"

void AssignLayer::onEnable() {
  if (activated_) return;
  activated_ = true;
  invoke("assign", 10);
}

void AssignLayer::assign() {}

void AssignLayer::describe(ClassBuilder<AssignLayer>& c) {
  c.field("assignObject", &AssignLayer::assignObject)
      .field("layernumber", &AssignLayer::layernumber)
      .op("assign", &AssignLayer::assign);
}
