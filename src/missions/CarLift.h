#pragma once
// Single use: moves one scene object (a car) into place; four of them fill the bar, and the
// entering object is tagged "Un".

#include "missions/PlaceOnce.h"

class CarLift : public PlaceOnce<CarLift> {
 public:
  static constexpr bool kTakesEntering = true;  // the entering object is tagged "Un"
  float fill() const { return count * 0.25f; }  // the bar after the move, 0...1
  static void describe(ClassBuilder<CarLift>& c);
};

extern template class PlaceOnce<CarLift>;
