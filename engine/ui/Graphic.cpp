/*
 * Multiplies colour by tint per channel; group alpha scales only the alpha.
 */
#include "engine/ui/Graphic.h"

namespace engine {

Color Graphic::DrawColor(float groupAlpha) const {
    Color c(_color * _stateTint);
    c.a *= groupAlpha;
    return c;
}

}  // namespace engine
