#pragma once
// A typewriter effect: writes a message into a text label one character at a time.

#include <string>

#include "platform/Component.h"

class Text;
template <class T>
class ClassBuilder;

class BrimoAutoType : public Component {
 public:
  float letterPause = 0.2f;  // seconds between two characters (after one frame)
  std::string message;       // the message being written

  // Empties txt and starts writing messg into it.
  void typeText(Text* txt, std::string messg);
  // Appends each character of message to txt, then waits a frame and letterPause s.
  Sequence TypeText(Text* txt);

  static void describe(ClassBuilder<BrimoAutoType>& c);
};
