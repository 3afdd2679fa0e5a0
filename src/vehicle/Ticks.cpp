/*
 * Supplies the scene-file names that turn the shared hinged-part behaviour into this attachment;
 * all motion stays in the base class.
 */
#include "vehicle/Ticks.h"

#include "vehicle/RearArron.h"

namespace {
// Constant with static lifetime, as the base class keeps a reference to it. The constructor and
// describe must use the same table.
constexpr TickAnimation::Names kNames{
    .pistonA = "Piston1A",
    .pistonB = "Piston2A",
    .joint = {.node = "target_Ticks",
              .forwardKey = "KeyFOR",
              .enableKey = "KeyAB",
              .backKey = "KeyBAK",
              .speed = "speed",
              .minValue = "minValue",
              .maxValue = "maxValue",
              .axis = "myRotAxis"},
    .stored = "myRotation",
    .sound = "soundR",
    .forwardOp = "Ticksup",
    .backOp = "Ticksdowen",
};
}  // namespace

Ticks::Ticks() : TickAnimation(kNames) {}

void Ticks::describe(ClassBuilder<Ticks>& c) { describeAs(c, kNames); }
