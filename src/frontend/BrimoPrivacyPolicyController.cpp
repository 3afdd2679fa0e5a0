#include "frontend/BrimoPrivacyPolicyController.h"

#include "platform/App.h"
#include "platform/Log.h"
#include "platform/PrefsStore.h"
#include "platform/Registry.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "progress/PrefsKeys.h"

std::string BrimoPrivacyPolicyController::PrivacyPolicyLink() {
  const std::string& base = App::serverBase();
  return base.empty() ? std::string() : base + "/privacy-policy.html";
}

void BrimoPrivacyPolicyController::start() {
  if (PrefsStore::getInt(PrefsKeys::PolicyAgreed) != 1) return;
  object().setActive(false);
  loadNextScene();
}

void BrimoPrivacyPolicyController::OnClickContinueButton() {
  loadNextScene();  // takes effect at the end of the frame, after the consent is stored
  PrefsStore::setInt(PrefsKeys::PolicyAgreed, 1);
  object().setActive(false);
}

void BrimoPrivacyPolicyController::OnClickQuitButton() { App::quit(); }

void BrimoPrivacyPolicyController::OnClickPrivayButton() {
  const std::string link = PrivacyPolicyLink();
  if (link.empty()) {
    Log::line("BrimoPrivacyPolicyController: no privacy policy address is configured (no server base address)");
    return;
  }
  App::openURL(link);
}

void BrimoPrivacyPolicyController::loadNextScene() {
  const int current = SceneManager::activeBuildIndex();
  // Outside the build order the next index would be the first scene, this one again.
  if (current < 0) {
    refs_.report(*this, "the scene \"" + SceneManager::activeSceneName() +
                            "\" is not in the build order: no next scene to load");
    return;
  }
  SceneManager::loadScene(current + 1);
}

void BrimoPrivacyPolicyController::describe(ClassBuilder<BrimoPrivacyPolicyController>& c) {
  c.op("OnClickContinueButton", &BrimoPrivacyPolicyController::OnClickContinueButton)
      .op("OnClickQuitButton", &BrimoPrivacyPolicyController::OnClickQuitButton)
      .op("OnClickPrivayButton", &BrimoPrivacyPolicyController::OnClickPrivayButton);
}
