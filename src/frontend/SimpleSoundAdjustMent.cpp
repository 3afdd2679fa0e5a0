/*
 * Reads the stored sound choice once, at start, so a choice saved later does not reach AS through
 * this component.
 */
#include "frontend/SimpleSoundAdjustMent.h"

#include "platform/AudioSource.h"
#include "platform/PrefsStore.h"
#include "platform/Registry.h"
#include "progress/PrefsKeys.h"

void SimpleSoundAdjustMent::start() {
  if (!PrefsStore::hasKey(PrefsKeys::Sound)) return;
  if (refs_.need(*this, AS, "AS")) AS->setEnabled(PrefsStore::getInt(PrefsKeys::Sound) == 1);
}

void SimpleSoundAdjustMent::describe(ClassBuilder<SimpleSoundAdjustMent>& c) {
  c.field("AS", &SimpleSoundAdjustMent::AS);
}
