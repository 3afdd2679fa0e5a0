/*
 * Holds the player at the privacy policy until agreement is stored, then moves on to the next
 * scene in the build order. start skips the screen when agreement is already stored; the continue
 * button stores it. The policy button opens the web page when a server address is configured and
 * otherwise shows the bundled text: showBundledPolicy fills pages_, and showPage moves through
 * them, with page as the current index.
 */
#include "frontend/BrimoPrivacyPolicyController.h"

#include <algorithm>
#include <fstream>

#include "platform/App.h"
#include "platform/Log.h"
#include "platform/PrefsStore.h"
#include "platform/Registry.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "progress/PrefsKeys.h"

namespace {
constexpr size_t kPolicyLimit = 64 * 1024;  // the bundled text is a few kB
// Compared with std::string sizes, so it counts bytes: a UTF-8 character outside ASCII takes more
// than one.
constexpr size_t kPageChars = 700;          // what the panel holds at its font size

// Whole sections (lines up to a blank one) per page, as many as fit; a longer section gets a
// page of its own.
std::vector<std::string> paginate(std::istream& in) {
  std::vector<std::string> pages(1);
  std::string line, section;
  size_t read = 0;
  const auto place = [&pages, &section] {
    // With sections of 300, 350 and 100 bytes, the first two share a page (301 + 350 = 651) and
    // the third opens a new one (652 + 100 = 752). An empty page takes a section of whatever
    // length, so a long one is not split.
    if (!pages.back().empty() && pages.back().size() + section.size() > kPageChars) pages.emplace_back();
    pages.back() += section + "\n";
    section.clear();
  };
  // The limit is tested before each line, so the line that crosses it is still kept whole.
  while (read < kPolicyLimit && std::getline(in, line)) {
    read += line.size() + 1;
    if (!line.empty())
      section += line + "\n";
    else if (!section.empty())
      place();
  }
  // Text that does not end in a blank line leaves its last section to be placed here.
  if (!section.empty()) place();
  return pages;
}
}  // namespace

std::string BrimoPrivacyPolicyController::PrivacyPolicyLink() {
  const std::string& base = App::serverBase();
  // An empty result is the signal for OnClickPrivayButton to fall back to the bundled text.
  return base.empty() ? std::string() : base + "/privacy-policy.html";
}

void BrimoPrivacyPolicyController::start() {
  if (PrefsStore::getInt(PrefsKeys::PolicyAgreed) != 1) return;
  object().setActive(false);
  loadNextScene();
}

void BrimoPrivacyPolicyController::OnClickContinueButton() {
  loadNextScene();  // takes effect at the end of the frame, after the consent is stored
  // This is the value start looks for, so the screen is skipped the next time it starts.
  PrefsStore::setInt(PrefsKeys::PolicyAgreed, 1);
  object().setActive(false);
}

void BrimoPrivacyPolicyController::OnClickQuitButton() { App::quit(); }

void BrimoPrivacyPolicyController::OnClickPrivayButton() {
  const std::string link = PrivacyPolicyLink();
  if (link.empty()) {
    Log::line("BrimoPrivacyPolicyController: no privacy policy address is configured (no server base address)");
    showBundledPolicy();
    return;
  }
  App::openURL(link);
}

void BrimoPrivacyPolicyController::showBundledPolicy() {
  const std::string path = App::assetsDir() + "/privacy-policy.txt";
  std::ifstream in(path);
  if (!in) {
    refs_.report(*this, "no server address and no bundled policy at " + path);
    return;
  }
  // paginate returns at least one page, so an empty file shows as "page 1 of 1".
  pages_ = paginate(in);
  if (!refs_.need(*this, policyPanel, "policyPanel")) return;
  policyPanel->setActive(true);
  showPage(0);
}

void BrimoPrivacyPolicyController::showPage(int index) {
  if (pages_.empty()) return;
  // Clamping lets Next and Previous pass their index unchecked: with three pages, Next on index 2
  // asks for 3 and stays on 2.
  page = std::clamp(index, 0, static_cast<int>(pages_.size()) - 1);
  if (refs_.need(*this, policyText, "policyText")) policyText->text = pages_[page];
  if (refs_.need(*this, policyPage, "policyPage"))
    policyPage->text = "page " + std::to_string(page + 1) + " of " + std::to_string(pages_.size());
}

void BrimoPrivacyPolicyController::OnClickPolicyNext() { showPage(page + 1); }

void BrimoPrivacyPolicyController::OnClickPolicyPrevious() { showPage(page - 1); }

void BrimoPrivacyPolicyController::OnClickPolicyClose() {
  if (refs_.need(*this, policyPanel, "policyPanel")) policyPanel->setActive(false);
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
  c.field("policyPanel", &BrimoPrivacyPolicyController::policyPanel)
      .field("policyText", &BrimoPrivacyPolicyController::policyText)
      .field("policyPage", &BrimoPrivacyPolicyController::policyPage)
      .field("page", &BrimoPrivacyPolicyController::page);
  c.op("OnClickContinueButton", &BrimoPrivacyPolicyController::OnClickContinueButton)
      .op("OnClickQuitButton", &BrimoPrivacyPolicyController::OnClickQuitButton)
      .op("OnClickPrivayButton", &BrimoPrivacyPolicyController::OnClickPrivayButton)
      .op("OnClickPolicyNext", &BrimoPrivacyPolicyController::OnClickPolicyNext)
      .op("OnClickPolicyPrevious", &BrimoPrivacyPolicyController::OnClickPolicyPrevious)
      .op("OnClickPolicyClose", &BrimoPrivacyPolicyController::OnClickPolicyClose);
}
