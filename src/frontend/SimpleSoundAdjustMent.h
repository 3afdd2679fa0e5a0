#pragma once
// Applies the stored sound choice to one audio source when it starts: on only for "Sound" 1.

#include "platform/Component.h"
#include "platform/SceneRefs.h"

class AudioSource;
template <class T>
class ClassBuilder;

class SimpleSoundAdjustMent : public Component {
 public:
  AudioSource* AS = nullptr;

  // With "Sound" stored: AS enabled exactly when it is 1. Without it AS stays as it is.
  void start() override;

  static void describe(ClassBuilder<SimpleSoundAdjustMent>& c);

 private:
  SceneRefs refs_;
};
