#include "frontend/BrimoAutoType.h"

#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"

namespace {
// Length of the UTF-8 character that starts at byte i: a character is never split on screen.
size_t characterLength(const std::string& s, size_t i) {
  size_t n = 1;
  while (i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80) ++n;
  return n;
}
}  // namespace

void BrimoAutoType::typeText(Text* txt, std::string messg) {
  message = std::move(messg);
  if (!txt) {
    Log::line("BrimoAutoType: typeText has no text label on " + object().path());
    return;
  }
  txt->text.clear();
  startSequence(TypeText(txt));
}

Sequence BrimoAutoType::TypeText(Text* txt) {
  if (!txt) co_return;
  const std::string text = message;  // a later typeText does not change this run
  for (size_t i = 0; i < text.size();) {
    const size_t n = characterLength(text, i);
    txt->text += text.substr(i, n);
    i += n;
    co_await Wait::frame();
    co_await Wait::seconds(letterPause);
  }
}

void BrimoAutoType::describe(ClassBuilder<BrimoAutoType>& c) {
  c.field("letterPause", &BrimoAutoType::letterPause).field("message", &BrimoAutoType::message);
  c.op("typeText", &BrimoAutoType::typeText).op("TypeText", &BrimoAutoType::TypeText);
}
