#pragma once
// General-purpose triggers and relays whose effect lies mostly in scene event lists.
//
//   generictrrigerenter  counts tagged entries; at `total` invokes completeprocess
//   trrigerenter         a tagged entry invokes Middle and freezes the vehicle
//   water                the player's vehicle entering ends the game
//   onenable, ondisable  invoke managerevent each time the object is enabled / disabled
//   AssignLayer          inert; kept so scenes that carry it load

#include <string>
#include <vector>

#include "missions/TriggerObjective.h"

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

class trrigerenter : public MissionComponent {
 public:
  EventList Middle;                // invoked on a tagged entry
  std::string Tag;
  SceneObject* vehcile = nullptr;  // the vehicle, carrying its Rigidbody

  // Logs the entering object's name; a tagged one invokes Middle, then freezes the vehicle.
  void onTriggerEnter(SceneObject& other) override;

  static void describe(ClassBuilder<trrigerenter>& c);
};

class water : public MissionComponent {
 public:
  GameManager* gm = nullptr;  // looked up at the first activation

  void onEnable() override;
  // "Player" entering ends the game; any other tag (a tool part) does not.
  void onTriggerEnter(SceneObject& other) override;

  static void describe(ClassBuilder<water>& c);

 private:
  bool activated_ = false;
};

class onenable : public Component {
 public:
  EventList managerevent;  // invoked each time the component becomes enabled

  void onEnable() override;
  static void describe(ClassBuilder<onenable>& c);
};

class ondisable : public Component {
 public:
  EventList managerevent;  // invoked each time the component becomes disabled (also on destroy)

  void onDisable() override;
  static void describe(ClassBuilder<ondisable>& c);
};

class AssignLayer : public Component {
 public:
  std::vector<SceneObject*> assignObject;
  int layernumber = 8;

  // First activation: schedules "assign" 10 s later.
  void onEnable() override;
  // Does nothing.
  void assign();

  static void describe(ClassBuilder<AssignLayer>& c);

 private:
  bool activated_ = false;
};
