/*
 * Switches between the main menu and sandbox scenes through two operations that describe registers
 * under the names open and menu.
 */
#include "sandbox/SandboxLauncher.h"

#include "platform/Registry.h"
#include "platform/SceneManager.h"

void SandboxLauncher::open() { SceneManager::loadScene("Sandbox"); }

void SandboxLauncher::menu() { SceneManager::loadScene("MainMenu"); }

void SandboxLauncher::describe(ClassBuilder<SandboxLauncher>& c) {
  c.op("open", &SandboxLauncher::open).op("menu", &SandboxLauncher::menu);
}
