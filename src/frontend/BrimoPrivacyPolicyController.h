#pragma once
// The privacy consent screen: continue accepts (stored as "PolicyAgreed" = 1) and goes on to
// the next scene in build order, quit leaves, and a third button opens the policy page. Once
// accepted, the screen passes straight on at every later start.

#include <string>

#include "platform/Component.h"
#include "platform/SceneRefs.h"

template <class T> class ClassBuilder;

class BrimoPrivacyPolicyController : public Component {
 public:
  // The policy page on the maker's web server; empty when no server address is configured.
  static std::string PrivacyPolicyLink();

  // With consent stored: panel off and on to the next scene. Otherwise the panel waits.
  void start() override;
  void OnClickContinueButton();  // accept and go on
  void OnClickQuitButton();      // quit; nothing is stored
  void OnClickPrivayButton();    // opens the policy page; the screen stays

  static void describe(ClassBuilder<BrimoPrivacyPolicyController>& c);

 private:
  void loadNextScene();
  SceneRefs refs_;
};
