#pragma once
// The switch that turns the drawing of all HUD markers on or off, for components that hold no
// reference to the scene's marker manager.

class Component;
class SceneRefs;

namespace HudSwitch {

// Sets the drawing switch of the scene's HudMarkerManager. Without one nothing is switched
// and owner logs "<Class>: no HudMarkerManager in the scene to show (hide) the markers" once.
void setDrawing(const Component& owner, SceneRefs& refs, bool on);

}  // namespace HudSwitch
