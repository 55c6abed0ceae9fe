// The high post profile's last step: scene plus bloom, exposure, then a fitted ACES curve, drawn
// over the window at its full size.
#pragma include "FullScreen.glsli"

uniform sampler2D _MainTex;
uniform sampler2D _BloomTex;
uniform float _BloomIntensity;
uniform float _Exposure;

#ifdef FRAGMENT
layout(location = 0) out vec4 o_Color;

vec3 Aces(vec3 x) {
    return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
}

void main() {
    vec3 c = texture(_MainTex, v_UV).rgb + texture(_BloomTex, v_UV).rgb * _BloomIntensity;
    o_Color = vec4(Aces(c * _Exposure), 1.0);
}
#endif
