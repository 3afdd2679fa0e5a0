#pragma once
// `backhoe --headless --demo`: plays every level script (playthrough/levelN.json in the game's
// assets) in a row from a fresh save, one line per level, then a summary. Each level ends as
// a player's does: next on the level-complete panel, through the loading screen.

class Engine;
class Driver;

// Returns the exit code: 0 when every level completed.
int runDemo(Engine& engine, Driver& driver);
