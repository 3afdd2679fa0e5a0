/*
 * Hands out a first-read flag that clears itself when read, and lists the four fields that are
 * written out.
 */
#include "ads/AdSequence.h"

#include "platform/Codec.h"

bool AdSequence::IsFirst() {
  const bool first = isFirst;
  isFirst = false;
  return first;
}

void AdSequence::describe(RecordBuilder<AdSequence>& r) {
  r.field("adSequence", &AdSequence::adSequence)
      .field("failOver", &AdSequence::failOver)
      .field("failOver2", &AdSequence::failOver2)
      .field("skipFirst", &AdSequence::skipFirst);
}
