#pragma once

// The ears of the game: its volume scales everything that plays (0 mutes).

namespace engine {

class AudioListener {
public:
    static void SetVolume(float volume);
    static float Volume();
};

}  // namespace engine
