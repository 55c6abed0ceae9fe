#pragma once

// The controller of one game scene: its mode, the physics layer masks every query of the game
// uses, the shared one-shot sound player (at most two sounds start per frame) and the speed
// switch with its pitch event.

#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/SingleInstance.h"
#include "game/core/UpdateOrder.h"

namespace engine {
class AudioSource;
}

namespace game {

class GameController : public engine::Component {
public:
    enum class GameType : int32_t { Menu = 0, Planet = 1, Solar = 2, Shoot = 3, Create = 4 };

    // Layer numbers fixed in code (matched by the masks below).
    static constexpr int kUILayer = 5;
    static constexpr int kPlanetBodyLayer = 10;
    static constexpr int kExplodeBallLayer = 15;
    static constexpr int kStarLayer = 16;
    static constexpr int kShieldLayer = 17;
    static constexpr int kVoxelAsteroidLayer = 18;
    static constexpr int kShieldPowerSourceLayer = 19;
    static constexpr int kSaucerLayer = 21;
    static constexpr int kDebrisLayer = 22;
    static constexpr int kGasGiantLayer = 26;

    static inline engine::SingleInstance<GameController> Control;
    static inline int _starLayer = kStarLayer;
    static inline int _shieldLayer = kShieldLayer;
    // Raised after every SetSpeed with the new effect pitch.
    static inline engine::Event<float> onSlowMoClick;
    // Raised by SetGameType after the type changed; what depends on the mode (the camera's
    // follow speed) listens instead of being called from here.
    static inline engine::Event<> onGameTypeChanged;

    GameType _gameType = GameType::Menu;
    // Terrain chunks, shields, voxel asteroids, power sources, debris and the gas giant.
    uint32_t _bodyMask = Bit(kPlanetBodyLayer) | Bit(kShieldLayer) | Bit(kVoxelAsteroidLayer) |
                         Bit(kShieldPowerSourceLayer) | Bit(kDebrisLayer) | Bit(kGasGiantLayer);
    // What a touch may aim at.
    uint32_t _selectableMask = Bit(kPlanetBodyLayer) | Bit(kStarLayer) | Bit(kShieldLayer) |
                               Bit(kVoxelAsteroidLayer) | Bit(kShieldPowerSourceLayer) | Bit(kSaucerLayer) |
                               Bit(kDebrisLayer) | Bit(kGasGiantLayer);
    uint32_t _ballMask = Bit(kExplodeBallLayer);
    engine::AudioSource* _audioSource = nullptr;
    int soundsForFrame = 0;
    float pitch = 1.0f;

    // Plays a one-shot effect on the shared player unless two have started this frame. With
    // defaultPitch (menu clicks) it plays at the time scale, otherwise at the current effect
    // pitch give or take a tenth.
    void PlaySound(const std::shared_ptr<const engine::AudioClip>& sound, bool defaultPitch);
    // Sets the time scale; the same speed twice returns to normal.
    void SetSpeed(float speedChange);
    // Stores a type from 0 to 3 (Create comes only from the scene).
    void SetGameType(int type);

    void Awake() override;
    void OnDestroy() override;
    // Runs after every other per-frame handler: the sound limit counts per frame.
    int LateUpdateOrder() const override { return game::UpdateOrder::kFrameReset; }
    void LateUpdate() override { soundsForFrame = 0; }

    static constexpr uint32_t Bit(int layer) { return 1u << layer; }
};

}  // namespace game
