// Background loads whose requester is gone: one held back is dropped with its parsed scene (a
// loading screen left before it let its load in); one allowed to activate still comes in.
#include <memory>

#include "SceneTestAssets.h"
#include "platform/SceneManager.h"
#include "support/TestGame.h"
