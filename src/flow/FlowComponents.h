#pragma once
// The game-flow components: level controller, level activation, vehicle placement with the
// level board, and the tree scene.

class Registry;

void registerFlowComponents(Registry& r);
