#pragma once
// The switch that turns the drawing of all HUD markers on or off, for components that hold no
// reference to the scene's marker manager.

namespace HudSwitch {

// Sets the drawing switch of the scene's HudMarkerManager; a scene without one has no markers.
void setDrawing(bool on);

}  // namespace HudSwitch
