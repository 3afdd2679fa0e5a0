#pragma once
// Level numbers: the game has levels 1 to 12. Numbers that come from scene data (a test level,
// a board or picker button) are checked here before they reach the progress record.

#include <string>

class Component;

namespace Levels {

constexpr int First = 1;
constexpr int Last = 12;

bool valid(int level);
// level when it is 1 to 12; otherwise logs one line naming the owner and what gave the number,
// and returns 1.
int checked(const Component& owner, int level, const std::string& source);

}  // namespace Levels

namespace Levels {
// Whether the level's completion flag ("Level" followed by the number) holds 1.
bool completed(int level);
}  // namespace Levels
