#pragma once
// Small scene utilities.
//
//   WaterFlow          scrolls its renderer's texture with game time
//   DontDestroyOnLoad  keeps the first such object alive across scene loads, destroys later ones
//   KeyPressPaused     digit keys set the game speed: pause, 0.05, 0.3, normal

#include "platform/Component.h"
#include "platform/Input.h"
#include "platform/Math.h"

template <class T> class ClassBuilder;

class WaterFlow : public Component {
 public:
  float m_SpeedU = 0.1f;   // texture units per second along u
  float m_SpeedV = -0.1f;  // texture units per second along v

  // Sets the main texture offset of the object's renderer to game time x speed.
  void update() override;
  // The offset of the last update, texture units.
  Vec2 offset() const { return offset_; }

  static void describe(ClassBuilder<WaterFlow>& c);

 private:
  Vec2 offset_{0.0f};
};

class DontDestroyOnLoad : public Component {
 public:
  static inline bool created = false;  // an instance has been kept (for the life of the process)

  // Creation: the first instance's object survives scene loads; a later one is destroyed.
  void awake() override;

  static void describe(ClassBuilder<DontDestroyOnLoad>& c);
};

class KeyPressPaused : public Component {
 public:
  int motionSlow0 = '7';   // time scale 0
  int motionSlow1 = '8';   // time scale 0.05
  int motionMedium = '9';  // time scale 0.3
  int motionFast = '0';    // time scale 1

  // The first of the four keys pressed this frame sets the time scale.
  void update() override;

  static void describe(ClassBuilder<KeyPressPaused>& c);
};
