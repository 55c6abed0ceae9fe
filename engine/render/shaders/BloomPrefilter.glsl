// First bloom step: a 4-tap box downsample of the scene that keeps only what is brighter than the
// threshold, with a soft knee so the cut does not flicker.
#pragma include "Bloom.glsli"

uniform float _Threshold;

#ifdef FRAGMENT
void main() {
    vec3 c = BoxDownsample(v_UV);
    float brightness = max(c.r, max(c.g, c.b));
    float knee = _Threshold * 0.5;
    float soft = clamp(brightness - _Threshold + knee, 0.0, 2.0 * knee);
    soft = soft * soft / (4.0 * knee + 1e-5);
    float contribution = max(soft, brightness - _Threshold) / max(brightness, 1e-5);
    o_Color = vec4(c * contribution, 1.0);
}
#endif
