#pragma once
// Tells the runtime which asset ids exist, so that a scene naming an unknown sprite, clip or
// material loads it as a placeholder with one log line. Reads the generated folders
// (sprites/*.png, sounds/*.wav) and the material table; needs no window.

#include <string>

class MaterialTable;

namespace AssetCatalog {

// Declares every sprite, sound clip and material found under the assets folder (and the
// built-in materials). Call once at start-up, headless or windowed, before loading scenes.
void declareAll(const std::string& assetsDir);

// The material table of the assets folder: built-ins plus data/materials.json. A bad file
// is logged once and the built-ins are kept.
const MaterialTable& materials(const std::string& assetsDir);

}  // namespace AssetCatalog
