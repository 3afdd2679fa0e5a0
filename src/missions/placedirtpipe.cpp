/*
 * Supplies the unload table and the closing animations that its third unload runs. Extraplace and
 * pickToPlace both go through moveOntoPoses, which pairs two scene lists by index and starts
 * delayed tweens. It returns without waiting for them, so their length has to be weighed against
 * completeAfter.
 */
#include "missions/placedirtpipe.h"

#include "platform/SceneObject.h"
#include "platform/Tween.h"

const UnloadPlan& placedirtpipe::plan() {
  using F = UnloadFinish;
  static const UnloadPlan plan{
      .countOnEntry = false,
      .loaderparticleAfter = 0,
      .third = {F::ProcessComplete, F::Extraplace, F::PickToPlace, F::HideMarkers, F::CompleteLater},
      .completeAfter = 4,
  };
  return plan;
}

// Note the directions: extraplace moves onto extrapicks, but picks move onto placings.
void placedirtpipe::Extraplace() {
  // The movers set the count, so surplus poses in extrapicks are ignored.
  moveOntoPoses(extraplace.size(), extraplace, "extraplace", extrapicks, "extrapicks", 3.0f, 0.5f);
}

// Here the poses set the count: picks beyond placings.size() stay where they are. The piece at
// index 2 starts at 2 s and ends at 4 s.
void placedirtpipe::pickToPlace() { moveOntoPoses(placings.size(), picks, "picks", placings, "placings", 2.0f, 1.0f); }

void placedirtpipe::moveOntoPoses(size_t n, const std::vector<SceneObject*>& movers, const char* moversField,
                                  const std::vector<SceneObject*>& poses, const char* posesField, float seconds,
                                  float stagger) {
  for (size_t i = 0; i < n; ++i) {
    SceneObject* mover = entry(movers, i, moversField);
    SceneObject* pose = entry(poses, i, posesField);
    if (!mover || !pose) continue;
    // The delay follows the index, so a skipped entry leaves a gap in the sequence instead of
    // pulling later pieces forward.
    const float delay = static_cast<float>(i) * stagger;
    Tween::localMove(*mover, pose->localPosition(), seconds).setDelay(delay).setEase(Ease::Linear);
    Tween::localRotate(*mover, pose->localEulerAngles(), seconds).setDelay(delay).setEase(Ease::Linear);
  }
}

void placedirtpipe::describe(ClassBuilder<placedirtpipe>& c) {
  describeUnloader(c);
  c.field("processcomplete", &placedirtpipe::processcomplete)
      .field("finalDigObjects", &placedirtpipe::finalDigObjects)
      .field("placings", &placedirtpipe::placings)
      .field("picks", &placedirtpipe::picks)
      .field("extrapicks", &placedirtpipe::extrapicks)
      .field("extraplace", &placedirtpipe::extraplace)
      .op("latelevelcomplete", &placedirtpipe::latelevelcomplete)
      .op("Extraplace", &placedirtpipe::Extraplace);
}
