/*
 * Supplies the names under which one hinged part's fields and operations are registered; the
 * behaviour comes from TickAnimation.
 */
#include "vehicle/FrontBucket.h"

#include "vehicle/RearArron.h"

namespace {
constexpr TickAnimation::Names kNames{
    .pistonA = "Pis1T",
    .pistonB = "Pis2T",
    .joint = {.node = "target",
              .forwardKey = "KeyFOR",
              .enableKey = "KeyAB",
              .backKey = "KeyBAK",
              .speed = "speed",
              .minValue = "minValue",
              .maxValue = "maxValue",
              .axis = "myRotAxis"},
    .stored = "myRotation",
    .sound = "soundT",
    .forwardOp = "Frontbucketfor",
    .backOp = "Frontbucketrea",
};
}  // namespace

// The constructor and describe() use the same table, so both work from the same names.
FrontBucket::FrontBucket() : TickAnimation(kNames) {}

void FrontBucket::describe(ClassBuilder<FrontBucket>& c) { describeAs(c, kNames); }
