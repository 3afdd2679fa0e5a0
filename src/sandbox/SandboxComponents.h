#pragma once
// The sandbox scene's components, as scene files name them.

class Registry;

void registerSandboxComponents(Registry& r);
