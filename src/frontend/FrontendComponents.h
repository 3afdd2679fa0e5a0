#pragma once
// The front-end components: splash, main menu, loading screen, black transition, settings,
// briefing, typewriter, level picker and privacy consent.

class Registry;

void registerFrontendComponents(Registry& r);
