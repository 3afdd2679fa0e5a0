/*
 * Slides the mission panel between two anchored heights. The briefing button toggles it: an
 * opening fills in the picture and steps, slides the panel in and, while autoclose holds,
 * schedules close() by its registered name. The active flag decides which way the next press goes.
 * The close button switches the panel object off instead of sliding it, and clears autoclose so
 * that later openings schedule nothing.
 */
#include "flow/MissionUI.h"

#include "flow/GameManager.h"
#include "flow/HudSwitch.h"
#include "platform/AdBridge.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "progress/Preferences.h"

namespace {
constexpr float kShown = 105.0f, kHidden = 1537.0f;
constexpr float kSlideSeconds = 0.1f;
constexpr double kAutoCloseSeconds = 5.0;
}  // namespace

void MissionUI::start() {
  active = false;
  if (auto* found = SceneObject::findObjectOfType<GameManager>()) gm = found;
  currentPage = 0;
  autoclose = true;
}

void MissionUI::btnOpenBriefing() {
  AdBridge::request("ShowYS");
  AdBridge::request("ShowBanner");
  if (active) {
    slide(kHidden);
    active = false;
  } else {
    // Drops the timer of an earlier opening. Otherwise a panel opened at 0 s, hidden at 2 s and
    // reopened at 3 s would be hidden again at 5 s instead of 8 s.
    cancelInvoke("close");
    showLevelPicture();
    slide(kShown);
    active = true;
    if (autoclose) invoke("close", kAutoCloseSeconds);
    HudSwitch::setDrawing(*this, refs_, true);
  }
  // Runs on both branches because btnCloseBriefing() may have switched the object off, and a slide
  // alone would not switch it on again.
  if (refs_.need(*this, panelMission, "panelMission")) panelMission->setActive(true);
}

void MissionUI::btnCloseBriefing() {
  if (refs_.need(*this, panelMission, "panelMission")) panelMission->setActive(false);
  autoclose = false;
}

void MissionUI::close() {
  slide(kHidden);
  active = false;
}

void MissionUI::showLevelPicture() {
  if (!refs_.need(*this, gm, "gm") || !refs_.need(*this, panelMission, "panelMission")) return;
  const int level = Preferences::Instance().Level();
  // Levels count from 1 and the lists from 0, so level 3 reads entry 2. Leaving here also keeps
  // the old steps text.
  if (!refs_.has(*this, gm->instruction.size(), level - 1, "gm.instruction")) return;
  if (auto* picture = panelMission->getComponent<Image>())
    picture->sprite = gm->instruction[level - 1];
  else
    refs_.missing(*this, "the Image of panelMission");
  if (stepsText && refs_.has(*this, steps.size(), level - 1, "steps")) stepsText->text = steps[level - 1];
}

void MissionUI::slide(float y) {
  if (!refs_.need(*this, panelMission, "panelMission")) return;
  if (auto* rect = panelMission->getComponent<RectTransform>())
    Tween::anchorPosY(*rect, y, kSlideSeconds).setEase(Ease::Linear);
  else
    refs_.missing(*this, "the RectTransform of panelMission");
}

void MissionUI::describe(ClassBuilder<MissionUI>& c) {
  c.field("txtMission", &MissionUI::txtMission)
      .field("statement", &MissionUI::statement)
      .field("panelMission", &MissionUI::panelMission)
      .field("dialog", &MissionUI::dialog)
      .field("missions", &MissionUI::missions)
      .field("active", &MissionUI::active)
      .field("autoclose", &MissionUI::autoclose)
      .field("gm", &MissionUI::gm)
      .field("currentPage", &MissionUI::currentPage)
      .field("steps", &MissionUI::steps)
      .field("stepsText", &MissionUI::stepsText);
  c.op("btnOpenBriefing", &MissionUI::btnOpenBriefing)
      .op("btnCloseBriefing", &MissionUI::btnCloseBriefing)
      .op("close", &MissionUI::close);
}
