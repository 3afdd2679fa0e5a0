/*
 * Checks level numbers against the range 1 to 12 and reads completion flags from the stored
 * preferences; checked() passes 12 through and turns 0 or 13 into 1.
 */
#include "flow/Levels.h"

#include "platform/Component.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"

namespace Levels {

bool valid(int level) { return level >= First && level <= Last; }

int checked(const Component& owner, int level, const std::string& source) {
  if (valid(level)) return level;
  Log::line(owner.typeName() + ": " + source + " of " + std::to_string(level) + " on " + owner.object().path() +
            " is not a level 1 to 12: using 1");
  return First;
}

}  // namespace Levels

#include "platform/PrefsStore.h"
#include "progress/PrefsKeys.h"

namespace Levels {
// A flag that was never written reads as 0, hence not completed.
bool completed(int level) { return PrefsStore::getInt(PrefsKeys::levelCompleted(level), 0) == 1; }
}  // namespace Levels
