// A debris rock thrown out of the terrain: lit rock whose "_Temperature" (-1 frozen to 10 white
// hot) shows as frost below 0 and as an HDR glow above 0 that bloom picks up, from dull red to a
// yellow-white as it heats. The vertex colour darkens the rock a little per vertex for grain.
#pragma include "MeshVertex.glsli"
#pragma property _Color color 0.5 0.4 0.33 1
#pragma property _HotColor color 1.0 0.35 0.05 1
#pragma property _WhiteHotColor color 1.0 0.85 0.5 1
#pragma property _ColdColor color 0.75 0.88 1.0 1
#pragma property _Temperature float 0

#ifdef FRAGMENT
layout(location = 0) out vec4 o_Color;

void main() {
    vec3 rock = _Color.rgb * v_Color.rgb;
    float cold = clamp(-_Temperature, 0.0, 1.0);
    rock = mix(rock, _ColdColor.rgb, cold * 0.8);
    vec3 n = normalize(v_Normal);
    vec3 lit = rock * _AmbientColor + ShadeLights(v_WorldPos, n, rock, vec3(0.05), 16.0);
    float hot = clamp(_Temperature, 0.0, 10.0);
    vec3 glow = mix(_HotColor.rgb, _WhiteHotColor.rgb, clamp((hot - 1.0) / 4.0, 0.0, 1.0));
    o_Color = vec4(lit + glow * min(hot, 3.0) * 1.5, 1.0);
}
#endif
