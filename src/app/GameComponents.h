#pragma once
class Registry;
// Registers the engine's and every area's components.
void registerGameComponents(Registry& registry);
