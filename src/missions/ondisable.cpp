/*
 * Passes each disable of the component on to the managerevent list.
 */
#include "missions/ondisable.h"

#include "platform/Registry.h"

void ondisable::onDisable() { managerevent.invoke(); }

void ondisable::describe(ClassBuilder<ondisable>& c) { c.field("managerevent", &ondisable::managerevent); }
