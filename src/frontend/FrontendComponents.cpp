/*
 * Puts the front-end component classes into the registry that the caller passes in, each under a
 * string equal to its class name. A further component needs both its include and its own line here
 * to join them.
 */
#include "frontend/FrontendComponents.h"

#include "frontend/BlackScreenHandler.h"
#include "frontend/BrimoAutoType.h"
#include "frontend/BrimoPrivacyPolicyController.h"
#include "frontend/CameraSpeedSetting.h"
#include "frontend/ControlsHelp.h"
#include "frontend/ControlsPage.h"
#include "frontend/EscapeKey.h"
#include "frontend/LevelSelection.h"
#include "frontend/LoadingScene.h"
#include "frontend/MainMenuUI.h"
#include "frontend/QualitySetting.h"
#include "frontend/SettingControll.h"
#include "frontend/SimpleSoundAdjustMent.h"
#include "frontend/SiteTip.h"
#include "frontend/SoundOnOff.h"
#include "frontend/SplashScene.h"
#include "frontend/StayAwake.h"
#include "frontend/TouchControlsSetting.h"
#include "platform/Registry.h"

// The compiler does not compare the string with the type, so renaming a class leaves its
// registered name as it was. Spellings such as "SettingControll" and "SimpleSoundAdjustMent" are
// part of the names, and whatever looks a component up by name has to use them unchanged.
void registerFrontendComponents(Registry& r) {
  r.add<SplashScene>("SplashScene");
  r.add<MainMenuUI>("MainMenuUI");
  r.add<LoadingScene>("LoadingScene");
  r.add<SiteTip>("SiteTip");
  r.add<BlackScreenHandler>("BlackScreenHandler");
  r.add<SettingControll>("SettingControll");
  r.add<ControlsPage>("ControlsPage");
  r.add<ControlsHelp>("ControlsHelp");
  r.add<EscapeKey>("EscapeKey");
  r.add<SoundOnOff>("SoundOnOff");
  r.add<SimpleSoundAdjustMent>("SimpleSoundAdjustMent");
  r.add<QualitySetting>("QualitySetting");
  r.add<CameraSpeedSetting>("CameraSpeedSetting");
  r.add<StayAwake>("StayAwake");
  r.add<BrimoAutoType>("BrimoAutoType");
  r.add<LevelSelection>("LevelSelection");
  r.add<TouchControlsSetting>("TouchControlsSetting");
  r.add<BrimoPrivacyPolicyController>("BrimoPrivacyPolicyController");
}
