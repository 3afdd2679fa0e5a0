#pragma once
// The vehicle rig and controls components.

class Registry;

// Adds RearArron, FrontArrow, FrontBucket, FrontLift, CarControllerEX, editSteer, WheelMover,
// Cabin, Ticks, updateHand, exanimation, CameraOrbitEx, Rotate and Ponit.
void registerVehicleComponents(Registry& registry);
