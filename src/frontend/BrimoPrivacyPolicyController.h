#pragma once
// The privacy consent screen: continue accepts (stored as "PolicyAgreed" = 1) and goes on to
// the next scene in build order, quit leaves, and a third button opens the policy page, or,
// offline, shows the policy bundled with the game (data/privacy-policy.txt) in a panel read
// page by page. Once accepted, the screen passes straight on at every later start.

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/SceneRefs.h"

template <class T>
class ClassBuilder;
class SceneObject;
class Text;

class BrimoPrivacyPolicyController : public Component {
 public:
  // The policy page on the maker's web server; empty when no server address is configured.
  static std::string PrivacyPolicyLink();

  // With consent stored: panel off and on to the next scene. Otherwise the panel waits.
  void start() override;
  void OnClickContinueButton();  // accept and go on
  void OnClickQuitButton();      // quit; nothing is stored
  void OnClickPrivayButton();    // opens the policy page (offline: the bundled one); the screen stays
  void OnClickPolicyNext();      // the bundled policy's next / previous page
  void OnClickPolicyPrevious();
  void OnClickPolicyClose();

  SceneObject* policyPanel = nullptr;  // the panel of the bundled policy
  Text* policyText = nullptr;          // its page of text
  Text* policyPage = nullptr;          // "page 1 of 3"
  int page = 0;

  static void describe(ClassBuilder<BrimoPrivacyPolicyController>& c);

 private:
  void loadNextScene();
  void showBundledPolicy();
  void showPage(int index);
  std::vector<std::string> pages_;
  SceneRefs refs_;
};
