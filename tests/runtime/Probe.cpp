/*
 * Defines the storage for the call log and the counter.
 */
#include "Probe.h"

std::vector<std::string> Probe::calls;
int Probe::counter = 0;
