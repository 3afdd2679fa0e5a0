#include "missions/housedighole.h"

#include "missions/digholepipe.h"
#include "vehicle/RearArron.h"

// The house dig is the trench dig.
const DigPlan& housedighole::plan() { return digholepipe::plan(); }

void housedighole::describe(ClassBuilder<housedighole>& c) {
  describeDigger(c);
  c.field("arrow_1", &housedighole::arrow_1).field("RA", &housedighole::RA);
}
