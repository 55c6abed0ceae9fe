// The synthesised sound library: every second the next sound plays and its sphere pulses.

#include <memory>
#include <vector>

#include "app/demos/DemoParts.h"
#include "app/demos/Demos.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

using namespace engine;

namespace {

// Steps through clips on a one-second clock and swells the pad with the same index. The builder
// must therefore fill clips and pads in the same order.
class SoundBoard final : public Component {
public:
    std::vector<std::shared_ptr<const AudioClip>> clips;
    std::vector<Ref<GameObject>> pads;

    void Start() override { _source = GetGameObject().GetComponent<AudioSource>(); }

    void Update() override {
        _clock += Time::DeltaTime();
        if (_clock >= 1.0f && !clips.empty()) {
            // Subtracting the second instead of zeroing the clock carries the overshoot on: 1.02
            // becomes 0.02, so the beat doesn't drift with the frame rate.
            _clock -= 1.0f;
            // The index moves before the sound plays, so the first sound heard is clip 1, and clip
            // 0 follows after the wrap.
            _current = (_current + 1) % clips.size();
            if (_source) _source->PlayOneShot(clips[_current]);
        }
        for (size_t i = 0; i < pads.size(); ++i) {
            if (GameObject* pad = pads[i].Get()) {
                // The current pad jumps to 1.5 times its size as the clock restarts and shrinks
                // back to 1.0 by the next beat. Other pads are set to 1.0 each frame, which resets
                // the one that just finished.
                const float pulse = i == _current ? 1.0f + 0.5f * (1.0f - _clock) : 1.0f;
                pad->GetTransform().SetLocalScale(Vector3(pulse));
            }
        }
    }

private:
    AudioSource* _source = nullptr;
    float _clock = 0.0f;
    size_t _current = 0;
};

}  // namespace

void demo::BuildAudio(Scene& scene) {
    AddCameraAndSun(scene, {0.0f, 3.0f, -11.0f}, {0.0f, 0.0f, 0.0f});
    GameObject* board = scene.CreateGameObject("SoundBoard");
    board->AddComponent<AudioSource>();
    auto* sounds = board->AddComponent<SoundBoard>();
    sounds->clips = {
        std::make_shared<const AudioClip>(Synth::Explosion("explosion", {})),
        std::make_shared<const AudioClip>(Synth::Laser("laser", {})),
        std::make_shared<const AudioClip>(Synth::Zap("zap", {})),
        std::make_shared<const AudioClip>(Synth::Impact("impact", {})),
        std::make_shared<const AudioClip>(Synth::Whoosh("whoosh", {})),
        std::make_shared<const AudioClip>(Synth::Click("click", {})),
    };
    const auto mesh = Primitives::Icosphere(0.6f, 2);
    for (size_t i = 0; i < sounds->clips.size(); ++i) {
        // Dividing by the count keeps the hue below 1, where it would be red again: six clips give
        // 0, 1/6 and so on up to 5/6.
        const float hue = float(i) / float(sounds->clips.size());
        const Color c = HSVToRGB(hue, 0.7f, 1.0f);
        GameObject* pad =
            AddMesh(scene, "Pad", mesh, Lit(c, c * 0.6f), {-5.0f + 2.0f * float(i), 0.0f, 0.0f});
        // Pads sit 2 units apart from x = -5, so six of them end at +5 and the row is centred.
        sounds->pads.emplace_back(pad);
    }
}
