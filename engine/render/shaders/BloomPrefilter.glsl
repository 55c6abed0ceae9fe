// First bloom step: a 4-tap box downsample of the scene that keeps only what is brighter than the
// threshold, with a soft knee so the cut does not flicker.

uniform sampler2D _MainTex;
uniform vec2 _TexelSize;  // of _MainTex
uniform float _Threshold;

#ifdef VERTEX
out vec2 v_UV;

void main() { gl_Position = FullScreenTriangle(v_UV); }
#endif

#ifdef FRAGMENT
in vec2 v_UV;
layout(location = 0) out vec4 o_Color;

void main() {
    vec4 o = _TexelSize.xyxy * vec4(-1.0, -1.0, 1.0, 1.0);
    vec3 c = (texture(_MainTex, v_UV + o.xy).rgb + texture(_MainTex, v_UV + o.zy).rgb +
              texture(_MainTex, v_UV + o.xw).rgb + texture(_MainTex, v_UV + o.zw).rgb) * 0.25;
    float brightness = max(c.r, max(c.g, c.b));
    float knee = _Threshold * 0.5;
    float soft = clamp(brightness - _Threshold + knee, 0.0, 2.0 * knee);
    soft = soft * soft / (4.0 * knee + 1e-5);
    float contribution = max(soft, brightness - _Threshold) / max(brightness, 1e-5);
    o_Color = vec4(c * contribution, 1.0);
}
#endif
