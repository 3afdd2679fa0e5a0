#pragma once
// Game time. Frame time is the real frame time (capped at 1/3 s) times the time scale; at time
// scale 0 no physics step, tween, timed sequence or delayed call advances.

namespace Time {

// Seconds of game time of this frame (0.02 inside a physics step).
float deltaTime();
// Real seconds of this frame, ignoring the time scale.
float unscaledDeltaTime();
// The physics step, 0.02 s.
float fixedDeltaTime();
// Game seconds since the engine started.
double time();
// Real seconds since the engine started.
double realtimeSinceStartup();
float timeScale();
void setTimeScale(float scale);
// Frames run since the engine started.
long frameCount();

}  // namespace Time
