// UI and overlay quads in pixels: rounded rectangles by signed distance with one pixel of
// antialiasing, textured images, and glyph coverage from an R8 atlas, all tinted.
// Modes: 0 solid, 1 textured, 2 alpha mask (glyphs).
#pragma include "UiQuad.glsli"
#pragma blend alpha
#pragma cull off
#pragma depthwrite off
#pragma depthtest always

uniform sampler2D _UiTexture;

#ifdef FRAGMENT
layout(location = 0) out vec4 o_Color;

void main() {
    float radius = v_RadiusMode.x;
    vec2 q = abs(v_Local) - v_HalfSize + radius;
    float distance = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
    float coverage = clamp(0.5 - distance, 0.0, 1.0);
    vec4 colour = v_Color;
    if (v_RadiusMode.y > 1.5) {
        colour.a *= texture(_UiTexture, v_UV).r;
    } else if (v_RadiusMode.y > 0.5) {
        colour *= texture(_UiTexture, v_UV);
    }
    o_Color = vec4(colour.rgb, colour.a * coverage);
}
#endif
