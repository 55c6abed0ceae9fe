// UI and overlay quads in pixels: rounded rectangles by signed distance with one pixel of
// antialiasing, textured images, and glyph coverage from an R8 atlas, all tinted.
// Modes: 0 solid, 1 textured, 2 alpha mask (glyphs).
#pragma blend alpha
#pragma cull off
#pragma depthwrite off
#pragma depthtest always

uniform sampler2D _UiTexture;

#ifdef VERTEX
layout(location = 0) in vec2 a_Position;  // pixels, origin bottom left
layout(location = 2) in vec4 a_Color;
layout(location = 3) in vec2 a_UV0;
layout(location = 4) in vec2 a_Local;     // pixels from the quad's centre
layout(location = 5) in vec2 a_HalfSize;
layout(location = 6) in vec2 a_RadiusMode;
out vec4 v_Color;
out vec2 v_UV;
out vec2 v_Local;
out vec2 v_HalfSize;
out vec2 v_RadiusMode;

void main() {
    v_Color = a_Color;
    v_UV = a_UV0;
    v_Local = a_Local;
    v_HalfSize = a_HalfSize;
    v_RadiusMode = a_RadiusMode;
    gl_Position = vec4(a_Position / _ScreenParams.xy * 2.0 - 1.0, 0.0, 1.0);
}
#endif

#ifdef FRAGMENT
in vec4 v_Color;
in vec2 v_UV;
in vec2 v_Local;
in vec2 v_HalfSize;
in vec2 v_RadiusMode;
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
