#pragma once
// A window with a GL context for rendering tests: SDL's offscreen driver first, then an Xvfb
// server started by the test itself. When neither gives a context, tests skip with the reason.

#include <string>

#include "engine/desktop/GlWindow.h"

namespace GlTestContext {

// Opens `window` at the given size; false (with why) when no context can be made.
bool open(GlWindow& window, int width, int height, std::string& why);

// Stops the Xvfb server if this process started one.
void shutdown();

}  // namespace GlTestContext
