/*
 * Turns the state of the digging and unloading work into one line of text, worked out afresh on
 * each update, so no step counter has to be kept in sync. describeStep() tests the situations in
 * order of precedence and returns at the first that fits, passing the plain dig and unload cases
 * to digStep() and unloadStep(). It is more than a query: on the way it also switches the markers
 * and the glow. Its inputs are the dump marker, the counts and lock of the components on the two
 * spots, and the positions of machine and bucket.
 */
#include "flow/ObjectiveLine.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/Codec.h"
#include "platform/HudMarker.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"

namespace {
// Height is left out, so a pad lying lower than the machine's centre does not add to the distance.
float flatDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

std::string loadOf(int load, int loads) { return "load " + std::to_string(load) + " of " + std::to_string(loads); }

HudMarker* markerOf(SceneObject* marker) { return marker ? marker->getComponent<HudMarker>() : nullptr; }

bool shown(SceneObject* marker) { return markerOf(marker) && markerOf(marker)->shown; }

void setShown(SceneObject* marker, bool on) {
  if (HudMarker* m = markerOf(marker)) m->shown = on;
}
}  // namespace

void ObjectiveLine::onEnable() { write(describeStep()); }

void ObjectiveLine::onDisable() { write(""); }

void ObjectiveLine::update() { write(describeStep()); }

std::string ObjectiveLine::describeStep() {
  // One spot is enough to go on. The helpers accept the other as null and answer 0 or false for
  // it.
  if (!digSpot && !dumpSpot) return fixedText;
  // The missions switch the dig and dump markers as the bucket fills and empties.
  const bool loaded = shown(dumpMarker);
  // Set before any of the returns below, so the glow also goes out on the update in which the
  // bucket stops being full.
  if (dumpGlow) dumpGlow->setActive(loaded && over(dumpSpot, frameHalfWidth));
  if (loaded && locked(dumpSpot, unloader)) return "Unloading - the machine tips the bucket, wait";
  const int unloaded = classCount(dumpSpot, unloader);
  // Tested after the unloading lock, so the last load still shows its wait message while the
  // bucket is tipping.
  if (unloaded >= loads) {
    hideMarkers();
    return "Done: all " + std::to_string(loads) + " loads unloaded";
  }
  // The count holds finished loads, so with 1 unloaded the text speaks of load 2.
  const int load = unloaded + 1;
  // Before parking only the pad's marker has a role; after, the dig marker while the bucket is empty.
  setShown(parkMarker, !parked());
  setShown(digMarker, parked() && !loaded);
  // The bucket has had enough dips but the dump marker is not on yet, so the player has to wait.
  // This comes before the parking test and so wins over it.
  if (!loaded && classCount(digSpot, digger) >= hitsToFill)
    return "Digging " + loadOf(load, loads) + " - the machine fills the bucket, wait";
  // Parking is tested afresh each time, so driving off the pad brings this line back, even with a
  // full bucket.
  if (!parked()) return "Park: drive onto the yellow pad and stop - drive W A S D, brake Left Shift";
  return loaded ? unloadStep(load) : digStep(load);
}

std::string ObjectiveLine::digStep(int load) {
  const std::string head = "Dig: " + loadOf(load, loads) + " - ";
  if (!over(digSpot, spotHalfWidth))
    return head + (towards(digSpot, dumpSpot) ? "swing back J" : "swing right L") + " over the dirt patch";
  // Reached only with fewer than hitsToFill dips, so this wording needs hitsToFill of 2 or more;
  // with 1, the first dip already leads to the waiting line.
  if (classCount(digSpot, digger) > 0) return head + "dig again: boom up I, boom down K";
  return head + "boom up I, boom down K into the dirt";
}

std::string ObjectiveLine::unloadStep(int load) {
  const std::string head = "Unload: " + loadOf(load, loads) + " - ";
  if (over(dumpSpot, spotHalfWidth)) return head + "bucket over the yellow frame: lower it, boom down K";
  return head + (towards(dumpSpot, digSpot) ? "swing right L" : "swing back J") + " over the yellow frame";
}

bool ObjectiveLine::parked() const {
  if (!vehicle || !pad) return true;  // a site without a pad has no parking step
  return flatDistance(vehicle->position(), pad->position()) <= padRadius;
}

// Across the machine only: the swing moves the bucket sideways, the boom along the machine.
bool ObjectiveLine::over(const SceneObject* spot, float halfWidth) const {
  if (!spot || !bucket || !vehicle) return false;
  // Projects the offset onto the machine's right vector. With side (1, 0, 0) and an offset of 0.3
  // across and 2 ahead, the result is 0.3, which is within 0.4 and counts as over the spot.
  const Vec3 d = bucket->position() - spot->position(), side = vehicle->right();
  return std::fabs(d.x * side.x + d.z * side.z) <= halfWidth;
}

// Whether the bucket sits on the `to` side of spot `from`: then it swings back the other way.
bool ObjectiveLine::towards(const SceneObject* from, const SceneObject* to) const {
  if (!from || !to || !bucket) return false;
  const Vec3 f = from->position(), t = to->position(), b = bucket->position();
  // The sign of a dot product on the ground plane. With from at x 0 and to at x 4, a bucket at x 1
  // gives 4, so true; at x -1 it gives -4, so false. Exactly on from counts as false.
  return (b.x - f.x) * (t.x - f.x) + (b.z - f.z) * (t.z - f.z) > 0.0f;
}

// Reads a class-wide field, hence encode() without an object. A missing spot, component or field,
// or a value that is not an integer, gives 0, which reads as work not begun.
int ObjectiveLine::classCount(const SceneObject* spot, const std::string& cls) const {
  Component* c = spot ? spot->getComponent(cls) : nullptr;
  const ClassFieldInfo* f = c ? c->classInfo().findClassField("count") : nullptr;
  if (!f) return 0;
  Json value;
  f->encode(value);
  return value.is_number_integer() ? value.get<int>() : 0;
}

bool ObjectiveLine::locked(const SceneObject* spot, const std::string& cls) const {
  Component* c = spot ? spot->getComponent(cls) : nullptr;
  const FieldInfo* f = c ? c->classInfo().findField("Lock") : nullptr;
  if (!f) return false;
  Json value;
  // Unlike the count, the lock belongs to one object, so the component is passed along.
  f->encode(*c, value);
  return value.is_boolean() && value.get<bool>();
}

void ObjectiveLine::hideMarkers() {
  setShown(parkMarker, false);
  setShown(digMarker, false);
  setShown(dumpMarker, false);
}

void ObjectiveLine::write(const std::string& line) {
  // Stored before the label is checked, so text stays current even when no label is set.
  text = line;
  if (refs_.need(*this, label, "label")) label->text = line;
}

void ObjectiveLine::describe(ClassBuilder<ObjectiveLine>& c) {
  c.classField("text", &ObjectiveLine::text)
      .field("label", &ObjectiveLine::label)
      .field("vehicle", &ObjectiveLine::vehicle)
      .field("bucket", &ObjectiveLine::bucket)
      .field("pad", &ObjectiveLine::pad)
      .field("digSpot", &ObjectiveLine::digSpot)
      .field("dumpSpot", &ObjectiveLine::dumpSpot)
      .field("parkMarker", &ObjectiveLine::parkMarker)
      .field("digMarker", &ObjectiveLine::digMarker)
      .field("dumpMarker", &ObjectiveLine::dumpMarker)
      .field("dumpGlow", &ObjectiveLine::dumpGlow)
      .field("fixedText", &ObjectiveLine::fixedText)
      .field("digger", &ObjectiveLine::digger)
      .field("unloader", &ObjectiveLine::unloader)
      .field("hitsToFill", &ObjectiveLine::hitsToFill)
      .field("loads", &ObjectiveLine::loads)
      .field("padRadius", &ObjectiveLine::padRadius)
      .field("spotHalfWidth", &ObjectiveLine::spotHalfWidth)
      .field("frameHalfWidth", &ObjectiveLine::frameHalfWidth);
}
