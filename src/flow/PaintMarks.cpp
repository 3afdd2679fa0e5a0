/*
 * Each update lights the mark of the stored colour and touches only marks whose state differs:
 * colour 2 lights entry 1.
 */
#include "flow/PaintMarks.h"

#include "platform/PrefsStore.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "progress/PrefsKeys.h"

int PaintMarks::chosen() {
  // Without idC, the value under C is not read.
  if (!PrefsStore::hasKey(PrefsKeys::idC)) return 1;
  return PrefsStore::getInt(PrefsKeys::C);
}

void PaintMarks::update() {
  const int colour = chosen();
  for (size_t i = 0; i < marks.size(); ++i)
    if (marks[i] && marks[i]->activeSelf() != (static_cast<int>(i) + 1 == colour))
      marks[i]->setActive(!marks[i]->activeSelf());
}

void PaintMarks::describe(ClassBuilder<PaintMarks>& c) { c.field("marks", &PaintMarks::marks); }
