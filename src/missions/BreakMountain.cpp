/*
 * Registers the shared drill fields and operation for this type.
 */
#include "missions/BreakMountain.h"

void BreakMountain::describe(ClassBuilder<BreakMountain>& c) { describeDrill(c); }
