#pragma once

// Process-wide shader values ("_DamageAmount", "_LightPos", "NebulaColour1"), seen by every shader
// that declares a uniform of that name and that neither the material nor the draw item sets.
// Game code sets and reads them back; the renderer reads them each frame. Main thread only.

#include <memory>
#include <span>
#include <string_view>

#include "engine/render/PropertyBlock.h"

namespace engine {

class GlobalShaderProperties {
public:
    static void SetFloat(std::string_view name, float value);
    static void SetVector(std::string_view name, const Vector4& value);
    static void SetColor(std::string_view name, const Color& value);
    static void SetMatrix(std::string_view name, const Matrix4x4& value);
    static void SetTexture(std::string_view name, std::shared_ptr<const Texture> texture);
    static void SetFloatArray(std::string_view name, std::span<const float> values);
    static void SetVectorArray(std::string_view name, std::span<const Vector4> values);

    // Unset names read as zero (a null texture), as an unset uniform would.
    static float GetFloat(std::string_view name);
    static Vector4 GetVector(std::string_view name);
    static Color GetColor(std::string_view name);
    static std::shared_ptr<const Texture> GetTexture(std::string_view name);
    static bool Has(std::string_view name);

    // Forgets every value (tests; a full game reset).
    static void Clear();

    // The values themselves, for backends and for code that works with ids.
    static PropertyBlock& Values();
};

}  // namespace engine
