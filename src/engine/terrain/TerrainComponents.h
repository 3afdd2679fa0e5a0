#pragma once
// The terrain's components, as scene files name them.

class Registry;

void registerTerrainComponents(Registry& r);
