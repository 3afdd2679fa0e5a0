/*
 * Passes each enable of the component on to the managerevent list.
 */
#include "missions/onenable.h"

#include "platform/Registry.h"

void onenable::onEnable() { managerevent.invoke(); }

void onenable::describe(ClassBuilder<onenable>& c) { c.field("managerevent", &onenable::managerevent); }
