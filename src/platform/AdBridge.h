#pragma once
// Requests to the host activity to run a public method by name, fire and forget. On desktop
// there is no host: each request is logged as "ad request: NAME" and recorded for the driver.

#include <string>
#include <vector>

namespace AdBridge {

void request(const std::string& hostMethod);
// The requests made since the last drain.
std::vector<std::string> drain();

}  // namespace AdBridge
