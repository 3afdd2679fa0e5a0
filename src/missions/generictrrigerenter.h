#pragma once
// Counts tagged entries (repeated ones too); at `total` it invokes completeprocess and starts
// over. In level 7 the bar follows the count.

#include <string>

#include "missions/MissionComponent.h"
#include "platform/EventList.h"

template <class T>
class ClassBuilder;

class generictrrigerenter : public MissionComponent {
 public:
  std::string Tag;              // tag of the objects that count
  EventList Trrigerenter;       // invoked on every counted entry
  EventList Trrigerexit;        // declared for the scene; not invoked
  EventList completeprocess;    // invoked when the count reaches total
  bool entertrriger = false;    // declared for the scene; not read
  bool exittrriger = false;     // declared for the scene; not read
  bool childoffhud = false;     // declared for the scene; not read
  int total = 35;               // entries needed
  static inline int count = 0;  // entries since the last completion (class-wide)
  GameManager* gm = nullptr;    // looked up at the first activation

  static constexpr int kBarLevel = 7;  // the one level whose bar follows this count

  // First activation: count = 0, gm looked up.
  void onEnable() override;
  // Every tagged entry counts, repeated ones too; plays the wall-break sound.
  void onTriggerEnter(SceneObject& other) override;

  static void describe(ClassBuilder<generictrrigerenter>& c);

 private:
  bool activated_ = false;
};
