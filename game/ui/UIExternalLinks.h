#pragma once

// The link buttons of the menus: each opens one of the game's external pages. The addresses are
// settings of the build (scene data), defaulting to pages of the game's own site.

#include <string>

#include "engine/core/Component.h"

namespace game {

class UIExternalLinks : public engine::Component {
public:
    std::string _privacyPolicyUrl = "https://shatterworld.example/privacy";
    std::string _twitterUrl = "https://shatterworld.example/twitter";
    std::string _discordUrl = "https://shatterworld.example/discord";
    std::string _youtubeUrl = "https://shatterworld.example/youtube";

    // The privacy button, the share button, the chat button and the video button call these.
    void URLPrivacyPolicy();
    void URLTwitter();
    void URLDiscord();
    void URLYoutube();
};

}  // namespace game
