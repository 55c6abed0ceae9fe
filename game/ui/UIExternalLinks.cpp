/*
 * Hands each link button's configured address to the application as it stands, so the scene data
 * decides which page opens.
 */
#include "game/ui/UIExternalLinks.h"

#include "engine/platform/Application.h"

namespace game {

using namespace engine;

void UIExternalLinks::URLPrivacyPolicy() { Application::OpenURL(_privacyPolicyUrl); }
void UIExternalLinks::URLTwitter() { Application::OpenURL(_twitterUrl); }
void UIExternalLinks::URLDiscord() { Application::OpenURL(_discordUrl); }
void UIExternalLinks::URLYoutube() { Application::OpenURL(_youtubeUrl); }

}  // namespace game
