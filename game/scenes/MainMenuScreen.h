#pragma once

// The main menu's screen: a persistent canvas carrying UIMainMenu (so it shows itself only in the
// "MainMenu" scene), UIExternalLinks and the click's audio source. On it: the title and tagline,
// the two mode buttons, the sound and graphics buttons, a row of round buttons (language, the four
// links, quit) and the language panel. Laid out for landscape (everything on the left, the world on
// the right) and portrait (title on top, buttons at the bottom, the world between them).
//
// Button object names, for scripts and tests: PlanetButton, SolarButton, SoundButton,
// GraphicsButton, LanguageButton, PrivacyButton, ShareButton, ChatButton, VideoButton,
// QuitButton; in the language panel Language_<Name> (Language_Arabic, ...), LanguageCloseButton
// and LanguageBackdrop (the dimmed screen around the panel, which closes it too).

#include "engine/math/Vector.h"

namespace engine {
class RectTransform;
}

namespace game {

// Builds the screen the first time it is called in a run; later calls (every return to the menu)
// find UIMainMenu's instance and do nothing. Returns the canvas root, or null when one exists.
engine::RectTransform* AddMainMenuScreen();

// The part of a screen of `screen` pixels that the menu leaves to the world, as fractions of the
// screen (0..1 from the bottom left): min and max corners.
struct MenuWorldArea {
    engine::Vector2 min{0.0f};
    engine::Vector2 max{1.0f};
};
MenuWorldArea MainMenuWorldArea(engine::Vector2 screen);

}  // namespace game
