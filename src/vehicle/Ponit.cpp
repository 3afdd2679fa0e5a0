/*
 * Clears the flag at start, whatever value it held before.
 */
#include "vehicle/Ponit.h"

#include "platform/Registry.h"

void Ponit::start() { Assigned = false; }

void Ponit::describe(ClassBuilder<Ponit>& c) { c.field("Assigned", &Ponit::Assigned); }
