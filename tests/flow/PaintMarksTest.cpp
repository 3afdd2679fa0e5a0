// The paint panel marks the colour the machine wears.
#include "FlowGame.h"

namespace {

TEST(PaintMarks, TheChosenColourIsMarkedYellowUntilAChoice) {
  FlowGame game;
  game.loadJson(R"({ "name": "Paint", "objects": [
    { "name": "Panel", "components": [ { "type": "PaintMarks", "marks": ["/Panel/M1", "/Panel/M2", "/Panel/M3"] } ],
      "children": [ { "name": "M1", "active": false }, { "name": "M2", "active": false }, { "name": "M3" } ] } ] })");
  game.frames(1);
  const auto marked = [&] {
    std::string on;
    for (const char* m : {"/Panel/M1", "/Panel/M2", "/Panel/M3"}) on += game.object(m).activeSelf() ? "x" : "-";
    return on;
  };
  // M3 starts active and M1 inactive in the scene, so this result needs the panel to switch marks
  // off as well as on.
  EXPECT_EQ(marked(), "x--") << "yellow before any choice";
  PrefsStore::setInt("idC", 1);
  PrefsStore::setInt("C", 3);
  // A frame must pass before the marks follow the stored values; C of 3 then lights the third
  // entry, M3.
  game.frames(1);
  EXPECT_EQ(marked(), "--x");
  PrefsStore::setInt("C", 2);
  game.frames(1);
  EXPECT_EQ(marked(), "-x-");
}

}  // namespace
