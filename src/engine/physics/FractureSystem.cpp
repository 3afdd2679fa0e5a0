/*
 * Keeps one record per wall and drives it around each simulation step: beforeStep() turns waiting
 * walls into chunk objects, and afterStep() reads the impulses of the finished step and lets
 * chunks go. A wall's layout and its chunk list share one index, so the cell above a chunk leads
 * straight to the chunk standing there. Lookups by component and by object id point into the wall
 * records, which are held by unique_ptr so that their addresses survive growth of the list.
 * forget() has to run when an object goes away, because the records hold raw object pointers.
 */
#include "engine/physics/FractureSystem.h"

#include <algorithm>

#include "engine/physics/PhysicsModule.h"
#include "platform/BoxCollider.h"
#include "platform/FracturedObject.h"
#include "platform/Log.h"
#include "platform/MeshRenderer.h"
#include "platform/Rigidbody.h"
#include "platform/SceneObject.h"

namespace physics {

namespace {
// The log text in split() spells this number out, so both have to change together.
constexpr int MaxChunks = 10000;
}

FractureSystem::FractureSystem(PhysicsModule& module) : module_(module) {}

FractureSystem::~FractureSystem() = default;

// A second call for a known wall does nothing, so switching a wall off and on again keeps its
// record and its split flag.
void FractureSystem::enable(FracturedObject& wall) {
  if (byComponent_.count(&wall)) return;
  auto w = std::make_unique<Wall>();
  w->component = &wall;
  w->object = &wall.object();
  byComponent_[&wall] = w.get();
  walls_.push_back(std::move(w));
}

// Only compares addresses and never reads through the component pointer, which may already be
// dangling. The object itself must still exist, which is why forget() drops the walls of an object
// that goes away.
bool FractureSystem::alive(const Wall& wall) const {
  for (const auto& c : wall.object->components()) {
    if (c.get() == wall.component) return true;
  }
  return false;
}

void FractureSystem::beforeStep() {
  std::erase_if(walls_, [&](const auto& w) {
    if (alive(*w)) return false;
    byComponent_.erase(w->component);
    return true;
  });
  // Index loop: splitting creates objects, which may enable more walls.
  for (std::size_t i = 0; i < walls_.size(); ++i) {
    // This reference stays good while split() makes walls_ grow, since the list moves only the
    // owning pointers. A disabled wall keeps waiting here until it is enabled.
    Wall& wall = *walls_[i];
    if (!wall.split && wall.component->isActiveAndEnabled()) split(wall);
  }
}

void FractureSystem::split(Wall& wall) {
  // Set before any object is created, so nothing that happens during the split can start a second
  // one.
  wall.split = true;
  FracturedObject& f = *wall.component;
  SceneObject& object = f.object();
  // The wall's box: its collider, else its renderer, else a metre cube.
  Vec3 size(1.0f), center(0.0f);
  MeshRenderer* look = object.getComponent<MeshRenderer>();
  if (BoxCollider* box = object.getComponent<BoxCollider>()) {
    size = box->size;
    center = box->center;
    // The chunks get colliders of their own in the same space, so the whole box must stop
    // colliding.
    box->setEnabled(false);
  } else if (look) {
    size = look->size;
  }
  if (look) look->setEnabled(false);
  if (f.chunks < 1 || f.chunks > MaxChunks) {
    Log::line("FracturedObject on " + object.path() + ": chunks must be 1 to 10000, not " + std::to_string(f.chunks));
  }
  // An out of range count is logged but still splits: 0 gives one chunk, 20000 gives 10000.
  wall.layout = std::make_unique<FractureLayout>(size, center, std::clamp(f.chunks, 1, MaxChunks));
  const Vec3 cellSize = wall.layout->cellSize();
  bool warned = false;
  for (int i = 0; i < wall.layout->count(); ++i) {
    SceneObject& c = SceneObject::create("Chunk " + std::to_string(i), &object);
    c.setTag(object.tag());
    c.setLocalPosition(wall.layout->cell(i).center);
    chunks_[c.id()] = {&wall, i};  // before its collider binds: it reports its hits
    MeshRenderer* r = c.addComponent<MeshRenderer>();
    r->mesh = "box";
    r->size = cellSize;
    if (look) {
      r->color = look->color;
      r->material = look->material;
    }
    BoxCollider* box = c.addComponent<BoxCollider>();
    box->size = cellSize;
    // Appended in cell order, so that chunks[i] is the chunk of layout cell i.
    wall.chunks.push_back({&c, box, true});
    if (!f.chunkComponent.empty() && !c.addComponent(f.chunkComponent) && !warned) {
      warned = true;
      Log::line("FracturedObject on " + object.path() + ": no component type \"" + f.chunkComponent +
                "\" for its chunks");
    }
  }
}

void FractureSystem::afterStep() {
  for (std::size_t w = 0; w < walls_.size(); ++w) {
    Wall& wall = *walls_[w];
    if (!wall.split || !alive(wall) || !wall.component->isActiveAndEnabled()) continue;
    const float threshold = wall.component->breakImpulse;
    // Hits are gathered before anything breaks, so each chunk of the wall is judged on the
    // impulses of the same step.
    std::vector<int> hit;
    for (int i = 0; i < static_cast<int>(wall.chunks.size()); ++i) {
      const Chunk& c = wall.chunks[i];
      if (!c.attached || !c.object) continue;
      const PhysicsCollider* collider = module_.colliderOf(*c.collider);
      if (collider && module_.world().impulseOn(collider) > threshold) hit.push_back(i);
    }
    // In a wall of 10 x 6 x 1 cells a hit on chunk 23 frees 23, 33, 43 and 53, then above()
    // returns -1. A chunk already freed by a lower hit ends its own climb at once.
    for (int i : hit) {
      // The chunks resting on a loose one come down with it.
      for (int j = i; j >= 0 && wall.chunks[j].attached && wall.chunks[j].object; j = wall.layout->above(j)) {
        breakLoose(wall, j);
      }
    }
  }
  const double now = module_.clock();
  std::vector<Removal> due;
  // Due entries leave the list before any object is destroyed, because forget() erases from the
  // same list. The small tolerance absorbs rounding in the summed clock.
  std::erase_if(removals_, [&](const Removal& r) {
    if (r.due > now + 1e-9) return false;
    due.push_back(r);
    return true;
  });
  // Removals of objects already gone were dropped by forget().
  for (const Removal& r : due) {
    if (!r.object->isDestroyed()) SceneObject::destroy(*r.object);
  }
}

void FractureSystem::breakLoose(Wall& wall, int index) {
  Chunk& c = wall.chunks[index];
  c.attached = false;
  SceneObject& chunk = *c.object;
  Rigidbody* body = chunk.addComponent<Rigidbody>();
  // The floor keeps a zero or negative chunkMass from reaching the body.
  body->mass = std::max(wall.component->chunkMass, 0.01f);
  if (!wall.component->keepChunks) {
    // A negative delay counts as zero, and a zero delay is already due when afterStep() reaches
    // its removals.
    removals_.push_back({chunk.id(), &chunk, module_.clock() + std::max(wall.component->removeDelay, 0.0f)});
  }
  callHooks(chunk, chunk);
  callHooks(*wall.object, chunk);
}

// Works on a copy of the component list, so a hook may add components to the holder without
// upsetting the loop. Disabled hooks are passed over.
void FractureSystem::callHooks(SceneObject& holder, SceneObject& chunk) {
  std::vector<Component*> receivers;
  for (const auto& c : holder.components()) receivers.push_back(c.get());
  for (Component* c : receivers) {
    if (auto* hook = dynamic_cast<ChunkDetachHook*>(c); hook && c->isActiveAndEnabled()) {
      hook->onChunkDetached(chunk);
    }
  }
}

// Stays true for a chunk that has broken loose, until forget() drops it.
bool FractureSystem::isChunk(const SceneObject& object) const { return chunks_.count(object.id()) > 0; }

void FractureSystem::forget(const SceneObject& object) {
  if (const auto it = chunks_.find(object.id()); it != chunks_.end()) {
    Chunk& c = it->second.first->chunks[it->second.second];
    // The slot is emptied, not erased, because erasing it would shift the indices of the chunks
    // after it.
    c.object = nullptr;
    c.attached = false;
    chunks_.erase(it);
  }
  std::erase_if(removals_, [&](const Removal& r) { return r.id == object.id(); });
  for (auto it = walls_.begin(); it != walls_.end(); ++it) {
    if ((*it)->object != &object) continue;
    // These entries point into the wall record, so they go before it is freed.
    for (const Chunk& c : (*it)->chunks) {
      if (c.object) chunks_.erase(c.object->id());
    }
    byComponent_.erase((*it)->component);
    walls_.erase(it);
    break;
  }
}

}  // namespace physics
