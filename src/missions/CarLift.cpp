/*
 * Leaves its registration entirely to the place-once pattern.
 */
#include "missions/CarLift.h"

void CarLift::describe(ClassBuilder<CarLift>& c) { describePlaceOnce(c); }
