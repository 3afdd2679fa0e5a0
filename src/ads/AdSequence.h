#pragma once
// One sequence of an ad plan: formats shown in turn, two fail-over formats, a skip-first flag.

#include "ads/AdNetwork.h"

#include <vector>

template <class R>
class RecordBuilder;

class AdSequence {
 public:
  // Position counter (not written out).
  int Count() const { return count; }
  void Count(int value) { count = value; }
  // True on the first read of a record, false on every later one.
  bool IsFirst();

  std::vector<AdNetwork> adSequence;       // formats shown in turn
  AdNetwork failOver = AdNetwork::EMPTY;   // shown when a format of the sequence has no ad
  AdNetwork failOver2 = AdNetwork::EMPTY;  // shown when the first fail-over has none either
  bool skipFirst = true;

  static void describe(RecordBuilder<AdSequence>& r);

 private:
  int count = 0;
  bool isFirst = true;
};
