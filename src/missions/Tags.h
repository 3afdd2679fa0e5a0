#pragma once
// The tags the mission code itself writes or compares (exact, case-sensitive). Every other
// tag an objective reacts to is the value of its `Tag` (or `Tag1`) field, set in the scene;
// no objective's `Tag` is "Un", so a taken object triggers nothing any more.

namespace MissionTags {

// Taken: written on a dropped load, a lifted car and the object that fired a CarLift.
inline constexpr const char* Un = "Un";
// A free traffic car that a TrafficLifter may lift; written on a car it releases.
inline constexpr const char* Traffic = "Traffic";
// The terrain: a TrafficLifter holding a car lets it go when it touches this.
inline constexpr const char* Ground = "Ground";
// The player's vehicle: entering a water volume ends the game.
inline constexpr const char* Player = "Player";

}  // namespace MissionTags
