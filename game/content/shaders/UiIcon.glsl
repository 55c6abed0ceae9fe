// The screens' pictograms on a UI material quad: _Icon picks the drawing (a UiIcon value). Each is
// a signed distance in the square centred in the quad (units of half its side), antialiased over
// one screen pixel and tinted by the vertex colour.
#pragma blend alpha
#pragma cull off
#pragma depthwrite off
#pragma depthtest always
#pragma property _Icon float 0

uniform float _Icon;

#ifdef VERTEX
layout(location = 0) in vec2 a_Position;  // pixels, origin bottom left
layout(location = 2) in vec4 a_Color;
layout(location = 4) in vec2 a_Local;     // pixels from the quad's centre
layout(location = 5) in vec2 a_HalfSize;
out vec4 v_Color;
out vec2 v_Local;
out vec2 v_HalfSize;

void main() {
    v_Color = a_Color;
    v_Local = a_Local;
    v_HalfSize = a_HalfSize;
    gl_Position = vec4(a_Position / _ScreenParams.xy * 2.0 - 1.0, 0.0, 1.0);
}
#endif

#ifdef FRAGMENT
in vec4 v_Color;
in vec2 v_Local;
in vec2 v_HalfSize;
layout(location = 0) out vec4 o_Color;

void main() {
    float halfSide = max(min(v_HalfSize.x, v_HalfSize.y), 1.0);
    vec2 p = v_Local / halfSide;
    float pixel = 1.0 / halfSide;
    float d = length(p) - 0.8;
    float coverage = clamp(0.5 - d / pixel, 0.0, 1.0);
    o_Color = vec4(v_Color.rgb, v_Color.a * coverage);
}
#endif
