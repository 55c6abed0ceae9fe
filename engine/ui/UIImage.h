#pragma once

// A rectangle of colour: plain, from a texture (a part of it given by the uv rect), or drawn by a
// material's shader (icons). Corners may be rounded (radius in reference pixels). A fill amount below
// 1 shows that share of the image from its origin edge, for progress bars.

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/render/UiBatch.h"
#include "engine/ui/Graphic.h"

namespace engine {

class UIImage final : public Graphic {
public:
    // Filled images show FillAmount() of their rectangle, growing from the origin edge.
    enum class FillMethod : uint8_t { None, Horizontal, Vertical };
    // Horizontal: Left or Right; vertical: Bottom or Top.
    enum class FillOrigin : uint8_t { Left, Right, Bottom, Top };

    // The texture and material are shared with their other users; they live as long as any image uses them.
    const std::shared_ptr<Texture2D>& Texture() const { return _texture; }
    void SetTexture(std::shared_ptr<Texture2D> texture) { _texture = std::move(texture); }
    // The part of the texture shown, 0..1 with the origin at its bottom left.
    ScreenRect UvRect() const { return _uvRect; }
    void SetUvRect(const ScreenRect& uv) { _uvRect = uv; }
    // A material replaces the texture; its shader reads the UI vertex layout.
    const std::shared_ptr<Material>& GetMaterial() const { return _material; }
    void SetMaterial(std::shared_ptr<Material> material) { _material = std::move(material); }
    float CornerRadius() const { return _cornerRadius; }
    void SetCornerRadius(float radius) { _cornerRadius = radius; }

    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { _fillMethod = method; }
    FillOrigin GetFillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(FillOrigin origin) { _fillOrigin = origin; }
    float FillAmount() const { return _fillAmount; }
    // Clamped to [0, 1].
    void SetFillAmount(float amount);

    void Paint(UiBatch& batch, const RectTransform& rect, const UIPaintContext& context) override;

private:
    std::shared_ptr<Texture2D> _texture;
    std::shared_ptr<Material> _material;
    ScreenRect _uvRect{0.0f, 0.0f, 1.0f, 1.0f};
    float _cornerRadius = 0.0f;
    FillMethod _fillMethod = FillMethod::None;
    FillOrigin _fillOrigin = FillOrigin::Left;
    float _fillAmount = 1.0f;
};

}  // namespace engine
