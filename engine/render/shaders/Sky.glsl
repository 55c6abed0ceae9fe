// The default background: a vertical gradient through the horizon with procedural stars above it.
// Drawn as a full-screen pass before the scene.
#pragma include "FullScreen.glsli"
#pragma property _SkyTopColor color 0.01 0.01 0.04 1
#pragma property _SkyHorizonColor color 0.05 0.06 0.12 1
#pragma property _SkyBottomColor color 0.0 0.0 0.01 1
#pragma property _StarDensity float 90
#pragma property _StarBrightness float 1.5
#pragma depthwrite off
#pragma depthtest always
#pragma cull off
#pragma queue 1000

#ifdef FRAGMENT
#pragma include "Noise.glsli"

layout(location = 0) out vec4 o_Color;

void main() {
    vec4 farPoint = _MatrixInvVP * vec4(v_UV * 2.0 - 1.0, 1.0, 1.0);
    vec3 dir = normalize(farPoint.xyz / farPoint.w - _WorldSpaceCameraPos);
    float up = dir.y;
    vec3 colour = up >= 0.0 ? mix(_SkyHorizonColor.rgb, _SkyTopColor.rgb, sqrt(up))
                            : mix(_SkyHorizonColor.rgb, _SkyBottomColor.rgb, sqrt(-up));
    // One candidate star per cell of a grid over directions; a few cells hold one.
    vec3 cell = floor(dir * _StarDensity);
    float h = Hash(cell);
    if (h > 0.985) {
        vec3 centre = (cell + 0.5 + (vec3(Hash(cell + 1.7), Hash(cell + 3.1), Hash(cell + 5.3)) - 0.5) * 0.6) / _StarDensity;
        float d = length(dir - normalize(centre)) * _StarDensity;
        float twinkle = 0.75 + 0.25 * sin(_Time.y * (1.0 + h * 3.0) + h * 40.0);
        colour += vec3(exp(-d * d * 30.0) * _StarBrightness * twinkle * (h - 0.985) / 0.015);
    }
    o_Color = vec4(colour, 1.0);
}
#endif
